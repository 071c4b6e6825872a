#pragma once

#include "frame/FormatSettings.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <map>

class ConexaoEtiquetas;

// The database side of composing labels: the connection (the label worker's, or the module's
// for a diagnostic), the station's name and the number formats in force when the work started,
// and a count of the round trips to the server.
//
// On the worker's connection (conexao set) statements are prepared once and reused, and
// constants are answered from what the connection keeps; on any other each runs on its own.
struct SessaoEtiqueta
{
    QSqlDatabase db;
    ConexaoEtiquetas *conexao = nullptr;
    QString nomeTerminal;
    FormatSettings formato;
    int statements = 0;

    // The statement run with its values. The query is the session's (or the worker
    // connection's) prepared statement, which runs again when the same text next does: read it
    // before that.
    QSqlQuery &run(const QString &sql, const QVariantMap &binds = {});
    QVariant scalar(const QString &sql, const QVariantMap &binds = {});
    // The statement ready for its values: prepared on the server (counted) unless it was before.
    QSqlQuery &prepara(const QString &sql);
    // The rows of a statement that reads what a station's work does not change.
    QList<QSqlRecord> constante(const QString &sql, const QVariantMap &binds = {});
    // The first column of its first row, or a null QVariant.
    QVariant valorConstante(const QString &sql, const QVariantMap &binds = {});
    enum class Acesso { LeituraEscrita, SomenteLeitura };
    // Runs fn in one transaction: committed when it returns, rolled back when it throws. In a
    // read-only one every write fn attempts (a data-modifying statement, a function that writes,
    // a sequence drawn, a row locked) fails with SQLSTATE 25006. Its begin and end are counted.
    void emTransacao(const std::function<void()> &fn, Acesso acesso = Acesso::LeituraEscrita);
    // For helpers that run their own statement on db.
    void conta(int quantos = 1) { statements += quantos; }
    // The layout's "last used" date, after a copy was sent, once per layout for the session's
    // work (a job): bookkeeping that must never undo the copy, so a failure is logged and goes
    // no further.
    void registraUsoLayout(double idLayout);

private:
    QSet<double> m_layoutsRegistrados;
    // Without the worker's connection, the session's own prepared statements.
    std::map<QString, QSqlQuery> m_preparados;
};
