/*
 * Settles a pallet's unit, displayed quantity, warehouse and what becomes of the previous pallet,
 * each from the arguments alone.
 */
#include "station/RegrasPallet.h"

#include "labels/NumeroCaixa.h"

bool palletEmCaixas(const QString &unidade)
{
    // Blanks and case are ignored, so " cx " and "c" both mean boxes; any other text counts as not
    // boxes.
    return unidade.trimmed().compare(QStringLiteral("Cx"), Qt::CaseInsensitive) == 0
        || unidade.trimmed().compare(QStringLiteral("C"), Qt::CaseInsensitive) == 0;
}

QString formataQuantidadePallet(double quantidade, bool emCaixas)
{
    return formataPicture(quantidade, emCaixas ? QStringLiteral("0") : QStringLiteral(",0.000"));
}

QVariant almoxarifadoPallet(bool comProcesso, const QVariant &almoxarifadoProcesso,
    const QVariant &almoxarifadoLinha, const QVariant &almoxarifadoItem)
{
    // A null process warehouse converts to 0 and so falls through to the line's.
    if (comProcesso && almoxarifadoProcesso.toDouble() > 0)
        return almoxarifadoProcesso;
    return almoxarifadoLinha.isNull() ? almoxarifadoItem : almoxarifadoLinha;
}

PalletAnterior decidePalletAnterior(const SituacaoPalletAnterior &s)
{
    if (!s.existe || s.produzidoAtual > 0)
        return PalletAnterior::Nenhum;
    // During a reversal, a previous pallet with 8 of 10 is taken back; one with 10 of 10 is only
    // offered.
    if (s.podeRetomar && s.estorno && s.produzidoAnterior < s.programado)
        return PalletAnterior::Retoma;
    return PalletAnterior::Oferece;
}
