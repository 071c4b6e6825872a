#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

// The boxes a station registered, as the command line reads them back.

struct CaixaRegistrada
{
    QString numero; // NUMERO_CAIXA
    double liquido = 0; // PESO
    double tara = 0; // TARA_TOTAL
};

// The station's last box so far (ID_LOTE_ENTRADA), 0 without any.
QVariant ultimaCaixaDoTerminal(const QSqlDatabase &db, const QString &terminal);

// The station's first box registered after the one given, if any.
std::optional<CaixaRegistrada> caixaRegistradaDepois(
    const QSqlDatabase &db, const QString &terminal, const QVariant &ultima);
