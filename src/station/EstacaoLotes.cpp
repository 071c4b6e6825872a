// The station window's production lot and the box's slaughter lots: the controls handed to
// their collaborators, the window's steps passed on to them, and what they read of the window.

#include "frame/ModuleGuard.h"
#include "login/U_ImpressaoEtiquetasLogin.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

// Creates the two lot collaborators before connecting anything, because the handlers use
// m_lotesAbate as soon as a field is edited or the focus moves.
void TF_ImpressaoEtiquetas::criaLotes()
{
    LotesEstacaoTela &lote = *this;
    m_lotes = std::make_unique<LotesEstacao>(
        lote, ControlesLote { Label22, Label16, B_Lote }, estadoBalanca);
    LotesAbateTela &lotesAbate = *this;
    // The cast gives null if the summary grid has no QStandardItemModel, so that model must be set
    // on the grid before this runs.
    m_lotesAbate = std::make_unique<LotesAbateEstacao>(lotesAbate,
        ControlesLoteAbate { pnlLoteAbate, pnlResumoLote, GroupBox3, dbeNumeroLote,
            dbeQuantidadePecas, DBCtrlGrid3, Q_LoteAbateGrade, b_confirmaLote,
            qobject_cast<QStandardItemModel *>(grdResumoLote->model()), PnlPesos,
            AdrockSpinEdit1 });

    // Either field sends both texts, so lot number and pieces are always judged together. Values
    // written by code raise no textEdited and do not come back through here.
    const auto edita = ModuleGuard::slot(this, [this](const QString &) {
        m_lotesAbate->edita(dbeNumeroLote->text(), dbeQuantidadePecas->text());
    });
    connect(dbeNumeroLote, &QLineEdit::textEdited, this, edita);
    connect(dbeQuantidadePecas, &QLineEdit::textEdited, this, edita);
    // The connection goes with the collaborator, before the window's controls do.
    connect(qApp, &QApplication::focusChanged, m_lotesAbate->contexto(),
        ModuleGuard::slot(
            this, [this](QWidget *, QWidget *agora) { m_lotesAbate->focoMudou(agora); }));
    // A view gets a new selection model with each setModel, so DBCtrlGrid1 must have its model by
    // now, and replacing it later would lose this connection.
    connect(DBCtrlGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        ModuleGuard::slot(this, [this](const QModelIndex &) { Q_ResumoAfterScroll(); }));
}

void TF_ImpressaoEtiquetas::BuscaLote()
{
    m_lotes->BuscaLote();
}

void TF_ImpressaoEtiquetas::CarregaParametroLote()
{
    m_lotes->CarregaParametroLote();
}

void TF_ImpressaoEtiquetas::B_LoteClick()
{
    m_lotes->B_LoteClick(this);
}

// The lots shown are refreshed along with the panel, since no row change occurs to do it.
void TF_ImpressaoEtiquetas::ExibePainelLoteAbate()
{
    m_lotesAbate->ExibePainelLoteAbate();
    Q_ResumoAfterScroll();
}

void TF_ImpressaoEtiquetas::AbreLotesAbateOrdem()
{
    m_lotesAbate->AbreLotesAbateOrdem();
}

void TF_ImpressaoEtiquetas::ReiniciaLoteAbate()
{
    m_lotesAbate->reinicia();
}

void TF_ImpressaoEtiquetas::GroupBox3Enter()
{
    m_lotesAbate->GroupBox3Enter();
}

void TF_ImpressaoEtiquetas::CarregaUltimosLotes()
{
    m_lotesAbate->CarregaUltimosLotes();
}

void TF_ImpressaoEtiquetas::SomaPecasLotes()
{
    m_lotesAbate->SomaPecasLotes();
}

void TF_ImpressaoEtiquetas::b_confirmaLoteClick()
{
    m_lotesAbate->b_confirmaLoteClick();
}

// The lots of the summary's current box.
void TF_ImpressaoEtiquetas::Q_ResumoAfterScroll()
{
    const QModelIndex atual = DBCtrlGrid1->currentIndex();
    // With no current row the lots shown are left as they are.
    if (!atual.isValid())
        return;
    // The box's key is kept as user data in the first column, so only the row counts, whichever
    // cell is current.
    m_lotesAbate->Q_ResumoAfterScroll(Q_Resumo->index(atual.row(), 0).data(Qt::UserRole));
}

// --- What the lots see of the window.

QVariant TF_ImpressaoEtiquetas::empresaDaLinha() const
{
    // A line without this field gives an invalid value and not an error, so callers must allow for
    // it.
    return linhaAtual().value(QStringLiteral("codigo_empresa"));
}

QString TF_ImpressaoEtiquetas::origemDasCaixas() const
{
    return contexto.Origem;
}

QString TF_ImpressaoEtiquetas::operacaoDaEstacao() const
{
    return contexto.Operacao;
}

QVariant TF_ImpressaoEtiquetas::ordemDaCaixa() const
{
    return m_ordens->idTabelaPcp();
}

void TF_ImpressaoEtiquetas::modoPesoPadraoDoLote()
{
    // Passes false, where loading a product passes true.
    DefineModoPesoPadrao(false);
}

void TF_ImpressaoEtiquetas::defineReclassificacao(bool reclassifica)
{
    correcoes.reclassifica = reclassifica;
}

void TF_ImpressaoEtiquetas::focaProduto()
{
    // A hidden or disabled field is skipped, leaving the focus where it is.
    if (Edit2->isVisible() && Edit2->isEnabled())
        Edit2->setFocus();
}

// The counterpart of pausaPesagem. The buffers are emptied here too, so weights that arrived
// during the pause are not taken for the next box.
void TF_ImpressaoEtiquetas::retomaPesagem()
{
    estadoBalanca.pesagemAtiva = true;
    LimpaBuffersBalanca();
}
