#include "labels/PreviaEtiquetaCaixa.h"

#include "labels/ComposicaoLayout.h"
#include "labels/ConsultasGrf.h"

void carregaGraficosDoLayout(ZplRenderer &desenho, const QSqlDatabase &db, double idLayout)
{
    for (const QString &grafico : arquivosGrfDoLayout(db, idLayout))
        desenho.render(grafico.toUtf8());
}

PreviaEtiquetaCaixa previaEtiquetaCaixa(
    SessaoEtiqueta &sessao, const TEtiqueta &etiqueta, double idLayout)
{
    PreviaEtiquetaCaixa previa;
    previa.idLayout = idLayout != 0 ? idLayout : etiqueta.idLayoutImpressao;
    previa.composta = comporEtiquetaCaixa(sessao, etiqueta, previa.idLayout);
    previa.pontosPorMm = dotsPerMmOfResolution(resolucaoEstacao(sessao));
    ZplRenderer desenho(previa.pontosPorMm);
    carregaGraficosDoLayout(desenho, sessao.db, previa.idLayout);
    previa.previa = desenho.render(previa.composta.paraImpressora());
    return previa;
}
