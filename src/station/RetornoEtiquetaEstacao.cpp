#include "station/RetornoEtiquetaEstacao.h"

#include "frame/U_NIVOR.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QFrame>
#include <QTimer>

RetornoEtiquetaEstacao::RetornoEtiquetaEstacao(TF_ImpressaoEtiquetas &estacao)
    : QObject(&estacao)
    , m_estacao(estacao)
{
    setObjectName(QStringLiteral("RetornoEtiqueta"));
}

void RetornoEtiquetaEstacao::reabreRastreabilidade()
{
    m_estacao.mostraRastreabilidade();
}

void RetornoEtiquetaEstacao::reabreResumo()
{
    m_estacao.BuscaResumoProducao(UsuarioAtual(), m_estacao.m_ordens->idTabelaPcp());
}

// "Pesagem Realizada" shows until the label-read timer hides it.
void RetornoEtiquetaEstacao::confirmacaoPesagem(bool visivel)
{
    m_estacao.pnlEtiquetaExpedida->setVisible(visivel);
    if (visivel) {
        m_estacao.pnlEtiquetaExpedida->repaint();
        m_estacao.TimerEtiquetaLida->start();
    }
}

std::optional<QList<double>> RetornoEtiquetaEstacao::etiquetasInternas()
{
    QList<double> ids;
    for (const TEtiquetaInterna &etiqueta : m_estacao.m_entradaProduto.etiquetaInterna)
        ids.append(etiqueta.ID);
    return ids;
}

void RetornoEtiquetaEstacao::reabreEtiquetasInternas()
{
    m_estacao.m_entradaProduto.etiquetaInterna.clear();
}
