#pragma once

#include "labels/TEtiqueta.h"
#include "station/ListaLoteAbate.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSqlRecord>
#include <QVariant>

class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QWidget;

// What the box's slaughter lots read of the station window and ask of it.
class LotesAbateTela
{
public:
    virtual ~LotesAbateTela() = default;

    // The product in entry with its order item (empty without one), the login's line and the
    // order the boxes go to (null or 0 without one).
    virtual const QSqlRecord &produtoEmEntrada() const = 0;
    virtual QSqlRecord linhaDaOrdem() const = 0;
    virtual QVariant ordemDaCaixa() const = 0;
    // The pieces feed the tare.
    virtual void atualizaTaras() = 0;
    // Weighing paused with the scale's buffers cleared, and resumed.
    virtual void pausaPesagem() = 0;
    virtual void retomaPesagem() = 0;
};

// The panels, fields and grids of the slaughter lots, and what they hold back while the lots
// are typed: the weights panel and the box's pieces.
struct ControlesLoteAbate
{
    QFrame *painel = nullptr; // pnlLoteAbate
    QFrame *painelResumo = nullptr; // pnlResumoLote
    QGroupBox *grupo = nullptr; // GroupBox3
    QLineEdit *numeroLote = nullptr; // dbeNumeroLote
    QLineEdit *pecasLote = nullptr; // dbeQuantidadePecas
    QTableView *grade = nullptr; // DBCtrlGrid3
    QStandardItemModel *linhas = nullptr; // what DBCtrlGrid3 shows of Q_LoteAbate
    QPushButton *confirma = nullptr; // b_confirmaLote
    QStandardItemModel *resumo = nullptr; // Q_ResumoLote, the lots of the summary's box
    QFrame *pesos = nullptr; // PnlPesos
    QSpinBox *pecas = nullptr; // AdrockSpinEdit1
};

// The slaughter lots of the box being weighed, for orders that print them on the labels: which
// lots of the order's raw material the pieces come from and how many from each. The list fixes
// the box's pieces, is proposed from the product's previous box when the operator enters it,
// and goes to the label job with the box (rows without pieces left out).
class LotesAbateEstacao
{
public:
    LotesAbateEstacao(LotesAbateTela &tela, ControlesLoteAbate controles);

    const ListaLoteAbate &lista() const { return m_lista; }
    // The pieces of the row last scrolled to (qtdePecaLoteOld).
    int pecasLembradas() const { return m_qtdePecaLoteOld; }

    // Shows the panels for an order that prints the slaughter lots (its destination's, when the
    // line asks the destination), and sets the pieces field for the lots or for typing.
    void ExibePainelLoteAbate();
    // The order searched or picked: the list starts afresh (the pieces with it). Each row is
    // checked against the order's raw material as it is stored.
    void AbreLotesAbateOrdem();
    // The list emptied, with no order yet.
    void reinicia();
    // A product loaded: no row scrolled to yet.
    void esquecePecasLembradas() { m_qtdePecaLoteOld = 0; }

    // The focus moved: into the lot fields from elsewhere in the window is GroupBox3Enter.
    void focoMudou(QWidget *agora);
    // What connections to the collaborator are made on: they go with it.
    QObject *contexto() { return &m_contexto; }

    void GroupBox3Enter();
    void CarregaUltimosLotes();
    // The fields were typed into: the current row is being edited (a new one on an empty list).
    void edita(const QString &numeroLote, const QString &pecas);
    // Up / Down in the fields: the row is stored (or dropped without pieces) and the next one
    // made current; Down past the last row starts a new one.
    void move(int tecla);
    // Enter and Ctrl+Delete in the fields; true when the key was theirs.
    bool tecla(const QWidget *foco, int tecla, Qt::KeyboardModifiers modificadores);
    void b_confirmaLoteClick();
    // The pieces field := the pieces of every row.
    void SomaPecasLotes();

    // At the confirm of a box whose order prints slaughter lots: the rows without pieces go, and
    // the pieces of the rest are the box's. False when no row is left.
    bool confirmaLotesDaCaixa();
    // The box's lots for its label job; they are shown as the issued box's lots.
    QList<TLoteAbate> lotesDaCaixaEmitida();
    // The lots of the summary's box (the issued box's while it is not registered yet).
    void Q_ResumoAfterScroll(const QVariant &idLoteEntrada);

private:
    // Stores the row being edited or inserted: checked against the order, the pieces adjusted,
    // the tare recomputed. Throws SilentAbort after telling the operator when the row is refused.
    void grava();
    void ValidaLoteOP(LoteAbateLinha &linha);
    void acrescenta();
    void exclui();
    // The current row changed: its pieces are remembered.
    void rolou();
    void mostra();
    void mostraResumo(const QList<LoteAbateLinha> &lotes);

    QObject m_contexto;
    LotesAbateTela &m_tela;
    ControlesLoteAbate m_c;
    ListaLoteAbate m_lista;
    int m_qtdePecaLoteOld = 0;
    QList<LoteAbateLinha> m_lotesEmitidos;
    // Set while the lot fields hold the weights panel back, with what its inputs were.
    QPointer<QWidget> m_focoAnterior; // the window's last focused control
};
