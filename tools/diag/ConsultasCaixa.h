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

// The box of that number, when the label job registered it. Stations weighing at the same
// time each find their own box by the number their station drew.
std::optional<CaixaRegistrada> caixaRegistrada(const QSqlDatabase &db, const QString &numero);
