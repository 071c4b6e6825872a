// The station window's side of the production stop control: the stop window created with the
// station, the manual stop, and what the window tells it (order, line, activity).

#include "station/U_ImpressaoEtiquetas.h"
#include "stops/DetectorOcioso.h"

#include <QFrame>

void TF_ImpressaoEtiquetas::IniciaControleParadas()
{
    m_paradas->gerenciarParada(
        TPrograma::SaidaProducao, linhaAtual().value(QStringLiteral("id_linha_producao")));
}

void TF_ImpressaoEtiquetas::b_pararClick()
{
    if (!pnlParar->isVisibleTo(this))
        return;
    informaOrdemParadas();
    m_paradas->ativaParadaProducao();
}

void TF_ImpressaoEtiquetas::informaOrdemParadas()
{
    m_paradas->setIdTabelaPCP(m_ordens->idTabelaPcp().toDouble());
}

void TF_ImpressaoEtiquetas::informaLinhaParadas()
{
    if (pnlParar->isVisibleTo(this))
        m_paradas->atualizaLinhaProducao(linhaAtual().value(QStringLiteral("id_linha_producao")));
}

void TF_ImpressaoEtiquetas::sinalizaAtividadeParadas()
{
    if (pnlParar->isVisibleTo(this))
        DetectorOcioso::sinalizaAtividade(this);
}
