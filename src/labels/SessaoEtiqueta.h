#pragma once

#include "frame/FormatSettings.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantMap>

#include <functional>

// The database side of composing labels: the connection (the label job's own, or the module's
// for a diagnostic), the station's name and the number formats in force when the work started,
// and a count of the statements sent.
struct SessaoEtiqueta
{
    QSqlDatabase db;
    QString nomeTerminal;
    FormatSettings formato;
    int statements = 0;

    QSqlQuery run(const QString &sql, const QVariantMap &binds = {});
    QVariant scalar(const QString &sql, const QVariantMap &binds = {});
    // Runs fn in one transaction: committed when it returns, rolled back when it throws.
    void emTransacao(const std::function<void()> &fn);
    // For helpers that run their own statement on db.
    void conta(int quantos = 1) { statements += quantos; }
    // The layout's "last used" date, after a copy was sent, once per layout for the session's
    // work (a job): bookkeeping that must never undo the copy, so a failure is logged and goes
    // no further.
    void registraUsoLayout(double idLayout);

private:
    QSet<double> m_layoutsRegistrados;
};
