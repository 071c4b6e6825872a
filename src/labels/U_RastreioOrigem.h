#pragma once

#include <QDateTime>
#include <QString>

// The balance of a traced received item: what its goods receipt entered, what the orders that
// consume it have produced from it so far, and what remains. All zero when the item has no box.
struct TRastreioOrigem
{
    double idOrdemRecebimento = 0; // the goods receipt
    QDateTime dataRecebimento;
    double idRastreioOrigem = 0;
    double pesoRecepcionado = 0;
    double pesoProduzido = 0;
    double saldoProduzir = 0;
    QString unidadeMedida; // of the received product
};
