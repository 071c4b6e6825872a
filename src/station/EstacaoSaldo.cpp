// The station window's production balance, products grid and label quantities: the
// collaborators and dialogs created with the window, its calls into them and what they read of
// it.

#include "frame/MessageSeam.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "station/U_ImpressaoEtiquetaSaldoProducao.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QLineEdit>

// The station's own dialogs: tare, production balance, label quantity, stop control. They are
// the window's children and go with it; they are made here, with the window, and not while it
// shows, where a dialog's set-up would let the start-up's pending events run halfway.
void TF_ImpressaoEtiquetas::CriaJanelasAuxiliares()
{
    criaTaras();
    SaldoProducaoTela &saldo = *this;
    m_saldo = std::make_unique<SaldoProducaoEstacao>(saldo, this);
    GradeProdutosTela &grade = *this;
    m_grade = std::make_unique<GradeProdutosEstacao>(
        grade, ControlesGrade { cmbItens, cmbClassificar, ctrlProdutos });
    QuantidadeEtiquetasTela &quantidade = *this;
    F_ImpressaoEtiquetaQuantidade = new TF_ImpressaoEtiquetaQuantidade(quantidade, this);
    m_paradas = new TF_ControleParadaProducao(this);
}

void TF_ImpressaoEtiquetas::B_SaldoProducaoClick()
{
    m_saldo->B_SaldoProducaoClick();
}

void TF_ImpressaoEtiquetas::VerificaQuantidadeProduzida()
{
    m_saldo->VerificaQuantidadeProduzida();
}

void TF_ImpressaoEtiquetas::PreparaGradeProdutos()
{
    m_grade->prepara();
}

void TF_ImpressaoEtiquetas::atualizarGridProdutosProcessos(const QString &terminal,
    TOrdemProdutosProcesso ordem, int filtro, const QVariant &idProcesso,
    const QVariant &idTabelaPcp)
{
    m_grade->atualizarGridProdutosProcessos(terminal, ordem, filtro, idProcesso, idTabelaPcp);
}

void TF_ImpressaoEtiquetas::atualizaGradeProdutos()
{
    m_grade->atualiza();
}

void TF_ImpressaoEtiquetas::MostraQuantidadeEtiquetas()
{
    presentWindow(*F_ImpressaoEtiquetaQuantidade,
        { QMessageBox::NoIcon, F_ImpressaoEtiquetaQuantidade->windowTitle(), QString(),
            QMessageBox::Ok, QMessageBox::Ok });
}

// --- What the balance, the products grid and the label quantities see of the window.

const QSqlRecord &TF_ImpressaoEtiquetas::detalhesDoSaldo() const
{
    return detalhesProduto();
}

QVariant TF_ImpressaoEtiquetas::ordemDoSaldo() const
{
    return ordemDaGrade();
}

bool TF_ImpressaoEtiquetas::gradeAtiva() const
{
    return pnlProcesso->isVisibleTo(this);
}

QString TF_ImpressaoEtiquetas::terminalDaGrade() const
{
    return contexto.nomeTerminal;
}

QVariant TF_ImpressaoEtiquetas::ordemDaGrade() const
{
    return m_ordens->idTabelaPcp();
}

QVariant TF_ImpressaoEtiquetas::processoDaGrade() const
{
    return processoDaOrdem();
}

void TF_ImpressaoEtiquetas::produtoDaGrade(const QString &codigoProduto)
{
    if (!Edit2->isEnabled())
        return;
    Edit2->setText(codigoProduto);
    Edit2Exit();
}

QVariant TF_ImpressaoEtiquetas::empresaDasEtiquetas() const
{
    return m_parametros.parametro(QStringLiteral("codigo_empresa"));
}

bool TF_ImpressaoEtiquetas::jobEmAndamento() const
{
    return m_jobEmissao && !m_jobEmissao->processoTerminado();
}

void TF_ImpressaoEtiquetas::emiteEtiquetas(int quantidade)
{
    QString numero;
    ImprimeEtiqueta(quantidade, QString(), numero, false);
}

void TF_ImpressaoEtiquetas::paraJob()
{
    if (m_jobEmissao)
        m_jobEmissao->solicitaParada();
}

void TF_ImpressaoEtiquetas::esqueceJob()
{
    m_jobEmissao.clear();
}

void TF_ImpressaoEtiquetas::multiplasEtiquetas(bool ativas)
{
    pesagem.multiplas_etiquetas = ativas;
}
