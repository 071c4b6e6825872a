#include "labels/PreviaEtiquetaCaixa.h"

#include "labels/ComposicaoLayout.h"
#include "labels/ConsultasGrf.h"

PreviaEtiquetaCaixa previaEtiquetaCaixa(
    SessaoEtiqueta &sessao, const TEtiqueta &etiqueta, double idLayout)
{
    PreviaEtiquetaCaixa previa;
    previa.idLayout = idLayout != 0 ? idLayout : etiqueta.idLayoutImpressao;
    previa.composta = comporEtiquetaCaixa(sessao, etiqueta, previa.idLayout);
    previa.pontosPorMm = dotsPerMmOfResolution(resolucaoEstacao(sessao));
    ZplRenderer desenho(previa.pontosPorMm);
    for (const QString &grafico : arquivosGrfDoLayout(sessao.db, previa.idLayout))
        desenho.render(grafico.toUtf8());
    previa.previa = desenho.render(previa.composta.paraImpressora());
    return previa;
}
