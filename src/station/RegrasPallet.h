#pragma once

#include <QString>
#include <QVariant>

// The pallet rules of the station that need neither window nor database.

// The order list shows the item's pallet unit as "Cx" (boxes) or "Kg".
bool palletEmCaixas(const QString &unidade);

// A pallet quantity as the pallet panel shows it: boxes whole, kilograms with three decimals
// and grouped thousands.
QString formataQuantidadePallet(double quantidade, bool emCaixas);

// The warehouse a new pallet goes to: the chosen process's when the line works by processes and
// the process names one, else the line's production warehouse, else the item's.
QVariant almoxarifadoPallet(bool comProcesso, const QVariant &almoxarifadoProcesso,
    const QVariant &almoxarifadoLinha, const QVariant &almoxarifadoItem);

// What the station does with the previous pallet of an item while the open pallet is empty.
enum class PalletAnterior {
    Nenhum, // nothing to offer: no previous pallet, or the open one already holds boxes
    Oferece, // offered by the reopen button
    Retoma, // after a reversal left it short, it becomes the open pallet again
};
struct SituacaoPalletAnterior
{
    bool existe = false;
    double produzidoAnterior = 0;
    double produzidoAtual = 0;
    double programado = 0;
    bool estorno = false; // a reversal is running
    bool podeRetomar = true; // only the full look-up may take it back
};
PalletAnterior decidePalletAnterior(const SituacaoPalletAnterior &s);
