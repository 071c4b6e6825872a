/*
 * Works out the working day, weight limits, preset pieces and font size of a product entry from
 * plain values, with no state between calls. The pieces preset also says whether the field is
 * locked; the range check is a separate call and is not applied to the preset here.
 */
#include "station/RegrasEntrada.h"

QDate dataDeTrabalho(const QDateTime &agoraServidor, const QString &horaInicioDia)
{
    // Text order equals clock order only with zero-padded hours: "05:00" puts 04:59 on the day
    // before, whereas "5:00" would put 12:00 there too.
    const QDate dia = agoraServidor.date();
    // Compared as text, as the server's HH24:MI values are.
    if (!horaInicioDia.isEmpty()
        && agoraServidor.time().toString(QStringLiteral("HH:mm")) < horaInicioDia)
        return dia.addDays(-1);
    return dia;
}

LimitesPeso limitesPeso(
    bool tendal, double pesoBruto, double limiteMinimoItem, double limiteMaximoItem)
{
    if (tendal)
        return LimitesPeso { pesoBruto * 1.9, pesoBruto * 0.9 };
    // The maximum comes first in the braces. Each limit falls back on its own: gross 10 with an
    // item minimum of 8 and no maximum gives 17 and 8.
    return LimitesPeso {
        limiteMaximoItem > 0 ? limiteMaximoItem : pesoBruto * 1.7,
        limiteMinimoItem > 0 ? limiteMinimoItem : pesoBruto * 0.7,
    };
}

PecasIniciais pecasIniciais(const EntradaPecas &e)
{
    // Tested first, so a portioned bar code or the slaughter-lot panel has no effect on a tendal
    // product.
    if (e.tendal) {
        if (!e.informarQuantidadePecas)
            return PecasIniciais { 1, true };
        return PecasIniciais { e.exigeEtiquetaInterna ? 1 : e.quantidadeEmbalagem, false };
    }
    if (e.exigeEtiquetaInterna)
        return PecasIniciais { 1, true };
    if (e.pecasPorcionado)
        return PecasIniciais { *e.pecasPorcionado, true };
    if (e.loteAbateComPainel)
        return PecasIniciais { 0, true };
    if (!e.informarQuantidadePecas)
        return PecasIniciais { 1, true };
    // Limits 6 and 6 preset 6; limits 0 and 0 are equal but unset, so the packaging quantity is
    // used.
    const bool faixaUnica = e.minimo > 0 && e.maximo > 0 && e.minimo == e.maximo;
    return PecasIniciais { faixaUnica ? e.minimo : e.quantidadeEmbalagem, false };
}

bool pecasNoIntervalo(int pecas, int minimo, int maximo)
{
    return pecas == 0 || (pecas >= minimo && pecas <= maximo);
}

int tamanhoFonteDescricao(const QString &descricao)
{
    if (descricao.size() <= 30)
        return 24;
    if (descricao.size() <= 40)
        return 21;
    return 18;
}
