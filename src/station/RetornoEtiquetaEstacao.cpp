/*
 * Passes the label job's feedback on to the station window. Most calls go straight through to the
 * window or the objects it holds, and progress calls reach the label-quantity window only while
 * there is one. Two single-shot timers defer work to the event loop: one hides the confirmation
 * panel, the other rereads the products grid.
 */
#include "station/RetornoEtiquetaEstacao.h"

#include "frame/ModuleGuard.h"
#include "frame/U_NIVOR.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QFrame>
#include <QTimer>

RetornoEtiquetaEstacao::RetornoEtiquetaEstacao(TF_ImpressaoEtiquetas &estacao)
    : QObject(&estacao)
    , m_estacao(estacao)
{
    setObjectName(QStringLiteral("RetornoEtiqueta"));
    // Starting a running timer restarts it, so with boxes in quick succession the panel stays
    // until 800 ms after the last one.
    m_fimConfirmacao.setSingleShot(true);
    m_fimConfirmacao.setInterval(800);
    connect(&m_fimConfirmacao, &QTimer::timeout, this,
        [this] { m_estacao.pnlEtiquetaExpedida->setVisible(false); });
    m_refrescaGrade.setSingleShot(true);
    m_refrescaGrade.setInterval(0);
    // Whether the grid is active is asked when the timer fires, not when the reread was requested,
    // since that may change in between.
    connect(&m_refrescaGrade, &QTimer::timeout, this, [this] {
        ModuleGuard::run(this, [this] {
            if (m_estacao.gradeAtiva())
                m_estacao.atualizaGradeProdutos();
        });
    });
}

void RetornoEtiquetaEstacao::barraStatusInicia(const QString &texto)
{
    // With no label-quantity window the text is dropped; the null test is needed here and in the
    // three methods below.
    if (TF_ImpressaoEtiquetaQuantidade *janela = m_estacao.F_ImpressaoEtiquetaQuantidade)
        janela->barraStatusInicia(texto);
}

void RetornoEtiquetaEstacao::barraStatusTexto(const QString &texto)
{
    if (TF_ImpressaoEtiquetaQuantidade *janela = m_estacao.F_ImpressaoEtiquetaQuantidade)
        janela->barraStatusTexto(texto);
}

void RetornoEtiquetaEstacao::barraProgressaoInicia(int maximo)
{
    if (TF_ImpressaoEtiquetaQuantidade *janela = m_estacao.F_ImpressaoEtiquetaQuantidade)
        janela->barraProgressaoInicia(maximo);
}

void RetornoEtiquetaEstacao::barraProgressaoAvanca()
{
    if (TF_ImpressaoEtiquetaQuantidade *janela = m_estacao.F_ImpressaoEtiquetaQuantidade)
        janela->barraProgressaoAvanca();
}

void RetornoEtiquetaEstacao::reabreRastreabilidade()
{
    m_estacao.mostraRastreabilidade();
}

void RetornoEtiquetaEstacao::reabreResumo()
{
    m_estacao.BuscaResumoProducao(UsuarioAtual(), m_estacao.m_ordens->idTabelaPcp());
}

void RetornoEtiquetaEstacao::reabreBuscaPallet()
{
    m_estacao.m_pallets->reabreBuscaPallet();
}

// "Pesagem Realizada" shows until the label-read timer hides it.
void RetornoEtiquetaEstacao::confirmacaoPesagem()
{
    m_estacao.pnlEtiquetaExpedida->setVisible(true);
    // Paints at once instead of waiting for the event loop, so the panel appears even if the main
    // thread stays busy after this call.
    m_estacao.pnlEtiquetaExpedida->repaint();
    m_estacao.TimerEtiquetaLida->start();
    m_fimConfirmacao.start();
}

void RetornoEtiquetaEstacao::caixaPendente()
{
    m_estacao.agendaEtiquetasPendentes();
}

void RetornoEtiquetaEstacao::reabreSaldoProducao()
{
    // With a zero interval the reread waits for the event loop; further calls before then only
    // restart the timer, so several requests end in one reread.
    m_refrescaGrade.start();
}
