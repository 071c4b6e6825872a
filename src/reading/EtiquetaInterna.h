#pragma once

#include <QList>
#include <QString>

#include <optional>

// An internal label read for the box being assembled (a row of the station's qEtq).
struct TEtiquetaInterna
{
    double ID = 0;
    double CODIGO_PRODUTO = 0;
    QString CODIGO_BARRA;
};

// The internal label of a piece: 22 digits, the production order item in 1 to 10, the product
// in 11 to 18, four more digits.
constexpr qsizetype kTamanhoEtiquetaInterna = 22;
struct CodigoEtiquetaInterna
{
    qlonglong idItemTabelaPcp = 0;
    qlonglong codigoProduto = 0;
};
// Nothing when the code is not 22 digits.
std::optional<CodigoEtiquetaInterna> decodificaEtiquetaInterna(const QString &codigo);

// The conference's checks of a code before the database is asked: its length, a label read
// already, its digits, a product other than the last label's, an order item other than the
// station's. Nothing when the code may be looked up; else the operator's message.
std::optional<QString> recusaEtiquetaLida(
    const QString &codigo, const QList<TEtiquetaInterna> &lidas, double idItemTabelaPcp);
