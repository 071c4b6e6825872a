/*
 * Runs the entry of a box's slaughter lots, from showing the panel to handing the lots to the
 * issued box. Focus entering the group loads the previous box's lots, disables the weights panel
 * and pauses weighing; the lot confirm undoes both. In between, typed text lives in the list's
 * buffer until it is validated and stored, and a refused row throws, which leaves it open for
 * correction. When the box is issued, confirmaLotesDaCaixa first drops unfinished and empty rows,
 * then lotesDaCaixaEmitida hands over the rest. After a change of row, rolou must note its pieces
 * before the buffer is overwritten.
 */
#include "station/LotesAbateEstacao.h"

#include "frame/Errors.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_MensagemPadrao.h"
#include "station/ConsultasLote.h"
#include "station/EstiloEstacao.h"
#include "station/RegrasLote.h"

#include <QFrame>
#include <QGroupBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>

using namespace EstiloEstacao;

namespace {

// The operator's slaughter lot: the sequence of a lot of the order, never 0 (which the order's
// statement reads as "any lot").
bool sequenciaDeLote(const QString &sequencia)
{
    bool ok = false;
    // The left side runs first and sets ok before it is read. "12" passes; "0", "-3", "1a" and
    // empty text do not.
    return sequencia.trimmed().toLongLong(&ok) > 0 && ok;
}

// Compares text, not a number: only empty text and "0" count as no pieces. "00" is let through and
// is refused later by ValidaLoteOP, where it counts as 0.
bool semPecas(const QString &pecas)
{
    const QString texto = pecas.trimmed();
    return texto.isEmpty() || texto == u"0";
}

// A lot read from a box, as the list keeps it: the pieces as whole numbers, as typed.
LoteAbateLinha linhaDaCaixa(const LoteAbateDaCaixa &lote)
{
    LoteAbateLinha linha { lote.numeroLote, lote.idLoteAbate, lote.quantidadePeca, lote.sequencia };
    // A stored "3.000" becomes "3", the form the operator would type.
    linha.quantidadePeca = QString::number(linha.pecas());
    return linha;
}

} // namespace

// A line edit does not own its validator, so each is created as a child of its field. Both ranges
// admit 0, which is why lot and pieces are checked again before a row is stored.
LotesAbateEstacao::LotesAbateEstacao(LotesAbateTela &tela, ControlesLoteAbate controles)
    : m_tela(tela)
    , m_c(controles)
{
    // Lots and pieces are whole numbers.
    m_c.numeroLote->setValidator(new QIntValidator(0, 999999999, m_c.numeroLote));
    m_c.pecasLote->setValidator(new QIntValidator(0, 99999, m_c.pecasLote));
}

void LotesAbateEstacao::ExibePainelLoteAbate()
{
    const QSqlRecord &produto = m_tela.produtoEmEntrada();
    const QSqlRecord linha = m_tela.linhaDaOrdem();
    SituacaoLoteAbate s;
    s.produtoAberto = !produto.isEmpty();
    s.ordemImprimeLoteAbate = produto.value(QStringLiteral("lote_abate_etiqueta")).toInt() == 1;
    s.linhaConsultaDestino
        = linha.value(QStringLiteral("lote_abate_etiqueta_op_destino")).toInt() == 1;
    // The query runs only when product, order and order line all call for it; otherwise this field
    // keeps its initial value.
    if (s.produtoAberto && s.ordemImprimeLoteAbate && s.linhaConsultaDestino)
        s.destinoImprimeLoteAbate = consultaDestinoExigeLoteAbate(
            Data_Base(), produto.value(QStringLiteral("id_ordem_venda")));
    const bool necessario = painelLoteAbateNecessario(s);

    m_c.painel->setVisible(necessario);
    m_c.painelResumo->setVisible(necessario);
    if (necessario) {
        // While lots are asked for, the piece count is the sum of the lots, so the operator may
        // not type it.
        m_c.pecas->setReadOnly(true);
        corDeBotao(m_c.pecas);
        return;
    }
    // Lots no longer asked for give the weights panel back.
    m_c.pesos->setEnabled(true);
    // Typing pieces needs both: the order line asks for them and the product requires no internal
    // label.
    const bool digita = linha.value(QStringLiteral("informar_qtde_pecas")).toInt() == 1
        && produto.value(QStringLiteral("exige_etiqueta_interna")).toInt() != 1;
    m_c.pecas->setReadOnly(!digita);
    if (digita)
        corBranca(m_c.pecas);
    else
        corDeBotao(m_c.pecas);
}

void LotesAbateEstacao::AbreLotesAbateOrdem()
{
    // Asks whether the panel is meant to be shown within its window, which also holds while the
    // window itself is not on screen.
    if (!m_c.painel->isVisibleTo(m_c.painel->window()))
        return;
    m_c.numeroLote->setReadOnly(false);
    m_c.pecasLote->setReadOnly(false);
    reinicia();
    m_c.pecas->setValue(0);
}

void LotesAbateEstacao::reinicia()
{
    m_lista.esvazia();
    mostra();
}

// Calls GroupBox3Enter only when focus comes from outside the group. Moving from the lot field to
// the pieces field is no entry. Focus in another window returns before m_focoAnterior changes, so
// coming back from a message to the same field is none either.
void LotesAbateEstacao::focoMudou(QWidget *agora)
{
    // Another window (a message) taking the focus and giving it back is no entering.
    if (!agora || agora->window() != m_c.grupo->window())
        return;
    const bool estavaNoGrupo = m_focoAnterior && m_c.grupo->isAncestorOf(m_focoAnterior);
    m_focoAnterior = agora;
    if (m_c.grupo->isAncestorOf(agora) && !estavaNoGrupo)
        GroupBox3Enter();
}

void LotesAbateEstacao::GroupBox3Enter()
{
    CarregaUltimosLotes();
    // The panel, not its inputs: each input keeps its own state (a scale that lights the
    // confirm meanwhile included), which shows again with the panel.
    m_c.pesos->setEnabled(false);
    m_tela.pausaPesagem();
    m_c.confirma->setEnabled(true);
}

// The lots of the product's previous box in the order, when the list is empty; a lot the order
// no longer holds is told and left out.
void LotesAbateEstacao::CarregaUltimosLotes()
{
    try {
        // A current row without a lot number is dropped first, so a list holding only such a row
        // counts as empty and gets the previous lots.
        if (m_lista.atual() >= 0 && m_lista.buffer.sequencia.trimmed().isEmpty())
            exclui();
        if (m_lista.vazia()) {
            const QSqlRecord &produto = m_tela.produtoEmEntrada();
            const QList<LoteAbateDaCaixa> ultimos = consultaUltimosLotes(Data_Base(),
                produto.value(QStringLiteral("sequencial_produto")), m_tela.ordemDaCaixa());
            for (const LoteAbateDaCaixa &lote : ultimos) {
                m_lista.acrescenta();
                // The buffer is still blank here, so the old piece count becomes 0 before the
                // box's lot is copied in.
                rolou();
                m_lista.buffer = linhaDaCaixa(lote);
                try {
                    grava();
                } catch (const SilentAbort &) {
                    // ValidaLoteOP refused this lot and has already shown why. Its provisional row
                    // goes away and the loop carries on with the next lot.
                    m_lista.cancela();
                    rolou();
                }
            }
        }
    } catch (const DatabaseError &) { }
    mostra();
}

void LotesAbateEstacao::edita(const QString &numeroLote, const QString &pecas)
{
    // Has to be read before edita, which appends a row to an empty list and so changes the index.
    // Only then is there a new row whose old piece count must be noted.
    const bool novaLinha = m_lista.atual() < 0;
    m_lista.edita();
    if (novaLinha)
        rolou();
    m_lista.buffer.sequencia = numeroLote;
    m_lista.buffer.quantidadePeca = pecas;
    mostra();
}

// Leaves the open row before moving. If grava refuses it, the exception skips the rest and the row
// stays open. Down on the last row appends a new one; Up on the first stays where it is.
void LotesAbateEstacao::move(int tecla)
{
    if (m_lista.estado() != ListaLoteAbate::Estado::Navegando) {
        // A row without pieces is not kept.
        if (!m_c.pecasLote->text().trimmed().isEmpty())
            grava();
        else
            m_lista.cancela();
    }
    if (tecla == Qt::Key_Up) {
        if (!m_lista.primeira())
            m_lista.anterior();
    } else if (m_lista.ultima()) {
        acrescenta();
    } else {
        m_lista.proxima();
    }
    rolou();
    mostra();
}

// Returns true when the key was used up here. Ctrl+Delete removes the row, while Delete alone is
// left to the field. Enter goes from lot to pieces; from any other widget it returns to the lot
// field and, with both fields filled, starts a new row.
bool LotesAbateEstacao::tecla(const QWidget *foco, int tecla, Qt::KeyboardModifiers modificadores)
{
    if (tecla == Qt::Key_Delete && (modificadores & Qt::ControlModifier)) {
        exclui();
        mostra();
        return true;
    }
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return false;
    if (foco == m_c.numeroLote) {
        m_c.pecasLote->setFocus();
        return true;
    }
    m_c.numeroLote->setFocus();
    if (!m_c.numeroLote->text().trimmed().isEmpty() && !m_c.pecasLote->text().trimmed().isEmpty())
        acrescenta();
    return true;
}

void LotesAbateEstacao::acrescenta()
{
    // Stored first: if the row is refused, no new one is appended.
    grava();
    m_lista.acrescenta();
    rolou();
    mostra();
    m_c.numeroLote->setFocus();
    m_c.numeroLote->selectAll();
}

void LotesAbateEstacao::exclui()
{
    m_lista.exclui();
    rolou();
    SomaPecasLotes();
}

// Notes the pieces the current row had before any typing, which grava later passes on as the old
// amount. Called after the buffer is filled with new text, it would note the new amount instead.
void LotesAbateEstacao::rolou()
{
    m_qtdePecaLoteOld = m_lista.buffer.pecas();
}

void LotesAbateEstacao::grava()
{
    if (m_lista.estado() == ListaLoteAbate::Estado::Navegando)
        return;
    // Read now, because storing the row puts the list back to browsing.
    const bool edicao = m_lista.estado() == ListaLoteAbate::Estado::Editando;
    // Comes before any change, since it may throw. It also writes the lot's id and number into the
    // buffer, so that the stored row carries them.
    ValidaLoteOP(m_lista.buffer);
    const int pecas = m_lista.buffer.pecas();
    // The total is set before atualizaTaras is called, while the row is not yet in the list. Once
    // it is stored, SomaPecasLotes sets the total again from the rows themselves.
    m_c.pecas->setValue(totalPecasAoGravar(m_c.pecas->value(), m_qtdePecaLoteOld, edicao, pecas));
    m_qtdePecaLoteOld = pecas;
    m_tela.atualizaTaras();
    m_lista.grava();
    SomaPecasLotes();
    mostra();
}

// A row with pieces must name a lot of the order's raw material, and its pieces be positive;
// the row takes that lot. Rows without pieces go as they are (the confirm drops them).
void LotesAbateEstacao::ValidaLoteOP(LoteAbateLinha &linha)
{
    if (semPecas(linha.quantidadePeca))
        return;
    const QString sequencia = linha.sequencia.trimmed();
    // A sequence that is not a positive number never reaches the query; the empty record leads to
    // the same refusal as an unknown lot.
    const QSqlRecord lote = sequenciaDeLote(sequencia)
        ? consultaLoteAbateDaOrdem(Data_Base(), m_tela.ordemDaCaixa(), sequencia)
        : QSqlRecord();
    // Does not return: the throw is what lets the code below rely on a lot that was found and on
    // positive pieces.
    const auto recusa = [this](const QString &mensagem) {
        ExibeMensagemPadrao(mensagem, 15, false);
        m_c.numeroLote->setFocus();
        throw SilentAbort();
    };
    if (lote.isEmpty())
        recusa(QString::fromUtf8("Lote de Abate %1 não informado na Matéria-Prima da OP!")
                   .arg(sequencia));
    if (linha.pecas() <= 0)
        recusa(QString::fromUtf8("É necessário Informar a Quantidade de Peças!"));
    linha.idLoteAbate = lote.value(QStringLiteral("id_lote_abate"));
    linha.numeroLote = lote.value(QStringLiteral("numero_lote")).toString();
}

// Counts stored rows only; text still in the buffer is not included.
void LotesAbateEstacao::SomaPecasLotes()
{
    m_c.pecas->setValue(m_lista.somaPecas());
}

void LotesAbateEstacao::b_confirmaLoteClick()
{
    // A new row left blank is no row.
    if (m_lista.estado() == ListaLoteAbate::Estado::Inserindo
        && m_lista.buffer.sequencia.trimmed().isEmpty()
        && m_lista.buffer.quantidadePeca.trimmed().isEmpty()) {
        // Cancelled before the empty check, so a list with nothing but this blank row gets the
        // message below.
        m_lista.cancela();
        rolou();
        mostra();
    }
    if (m_lista.vazia()) {
        ExibeMensagemPadrao(
            QString::fromUtf8("É necessário Informar Lote Abate e a Quantidade de Peças!"), 15,
            false);
        return;
    }
    // A refusal throws from here, so the weights panel stays disabled and weighing paused until
    // the lots are right.
    grava();
    SomaPecasLotes();
    m_c.pesos->setEnabled(true);
    m_tela.retomaPesagem();
    m_c.confirma->setEnabled(false);
}

// Reduces the list to the rows the box may take and says whether any are left. The total is
// cleared first, so a false result leaves it at 0. Cancelling comes before the removal, because it
// drops a provisional row and returns the list to browsing.
bool LotesAbateEstacao::confirmaLotesDaCaixa()
{
    m_c.pecas->setValue(0);
    // Typing not confirmed with the lot confirm does not count.
    m_lista.cancela();
    m_lista.removeSemQuantidade();
    rolou();
    mostra();
    if (m_lista.vazia())
        return false;
    SomaPecasLotes();
    return true;
}

QList<TLoteAbate> LotesAbateEstacao::lotesDaCaixaEmitida()
{
    // This copy outlives the entry list, which may be emptied for the next box; the summary falls
    // back on it.
    m_lotesEmitidos = m_lista.linhas();
    mostraResumo(m_lotesEmitidos);
    return m_lista.lotesDaCaixa();
}

void LotesAbateEstacao::Q_ResumoAfterScroll(const QVariant &idLoteEntrada)
{
    if (!m_c.painelResumo->isVisibleTo(m_c.painelResumo->window()))
        return;
    // Without an entry to look up, the summary shows the lots of the box issued last.
    if (idLoteEntrada.isNull()) {
        mostraResumo(m_lotesEmitidos);
        return;
    }
    QList<LoteAbateLinha> lotes;
    for (const LoteAbateDaCaixa &lote : consultaResumoLote(Data_Base(), idLoteEntrada))
        lotes.append(linhaDaCaixa(lote));
    mostraResumo(lotes);
}

void LotesAbateEstacao::mostraResumo(const QList<LoteAbateLinha> &lotes)
{
    m_c.resumo->removeRows(0, m_c.resumo->rowCount());
    for (const LoteAbateLinha &lote : lotes)
        m_c.resumo->appendRow(
            { new QStandardItem(lote.numeroLote.isEmpty() ? lote.sequencia : lote.numeroLote),
                new QStandardItem(lote.quantidadePeca) });
}

// Redraws grid and fields from the list. The current row is taken from the buffer, so text not yet
// stored already shows in the grid.
void LotesAbateEstacao::mostra()
{
    const QList<LoteAbateLinha> &linhas = m_lista.linhas();
    m_c.linhas->setRowCount(static_cast<int>(linhas.size()));
    for (int row = 0; row < linhas.size(); ++row) {
        const LoteAbateLinha &linha = row == m_lista.atual() ? m_lista.buffer : linhas.at(row);
        m_c.linhas->setItem(row, 0, new QStandardItem(linha.sequencia));
        m_c.linhas->setItem(row, 1, new QStandardItem(linha.quantidadePeca));
    }
    if (m_lista.atual() >= 0)
        m_c.grade->selectRow(m_lista.atual());

    // The fields show the current row; writing them back is not an edit by the operator.
    const QSignalBlocker numero(m_c.numeroLote);
    // With its signals left on, setting the text could be taken for typing and put the row into
    // editing.
    const QSignalBlocker pecas(m_c.pecasLote);
    // Text is set only when it differs, because setText moves the cursor to the end, which would
    // disturb typing in the middle of a number.
    if (m_c.numeroLote->text() != m_lista.buffer.sequencia)
        m_c.numeroLote->setText(m_lista.buffer.sequencia);
    if (m_c.pecasLote->text() != m_lista.buffer.quantidadePeca)
        m_c.pecasLote->setText(m_lista.buffer.quantidadePeca);
}
