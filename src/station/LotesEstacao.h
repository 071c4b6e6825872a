#pragma once

#include <QSqlRecord>
#include <QString>
#include <QVariant>

class QLabel;
class QPushButton;
class QWidget;
struct WeighingState;

// What the production lot reads of the station window and asks of it.
class LotesEstacaoTela
{
public:
    virtual ~LotesEstacaoTela() = default;

    // The line's company, the boxes' origin and the station's operation ("PR").
    virtual QVariant empresaDaLinha() const = 0;
    virtual QString origemDasCaixas() const = 0;
    virtual QString operacaoDaEstacao() const = 0;
    // The order the boxes go to (null or 0 without one), the product in entry with its order
    // item (empty without one) and the product code the product field names.
    virtual QVariant ordemDaCaixa() const = 0;
    virtual const QSqlRecord &produtoEmEntrada() const = 0;
    virtual QString codigoProdutoDaEntrada() const = 0;
    // The lot decides the standard-weight mode (a leftover lot ignores fixed standard weights)
    // and whether the boxes are a reclassification.
    virtual void modoPesoPadraoDoLote() = 0;
    virtual void defineReclassificacao(bool reclassifica) = 0;
    // Weighing paused with the scale's buffers cleared, and resumed when no scale file feeds it.
    virtual void pausaPesagem() = 0;
    virtual void pesagemSemArquivo(bool ativa) = 0;
    // The product field takes the focus when it can.
    virtual void focaProduto() = 0;
};

// The lot label, its description and the lot button.
struct ControlesLote
{
    QLabel *numero = nullptr; // Label22
    QLabel *descricao = nullptr; // Label16
    QPushButton *botao = nullptr; // B_Lote
};

// The production lot in force.
struct EstadoLotes
{
    bool gerandoCaixaEmLoteEspecificadoPeloUsuario = false;
    QVariant parametro_lote; // the lot of the box in entry
    QVariant operacao_lote;
    bool valida_qtde_peca = false; // the lot refuses a pieces count outside the item's range
    bool loteSobra = false; // leftover production: fixed standard weights are not used
    // The lot searches' statements as written, kept when the window is created.
    QString sqlBuscaLote;
    QString sqlBuscaLoteOP;
};

// The production lot of the station's boxes: found from the order item or among the lots the
// user may use for the operation, its validation flags, and the operator's own lot, chosen in
// the lot dialog for the next boxes or made the order item's lot for good. The weight-validation
// flag goes to the weighing (the scale readers read it).
class LotesEstacao
{
public:
    LotesEstacao(LotesEstacaoTela &tela, ControlesLote controles, WeighingState &pesagem);

    // At the window's creation: no operator's lot, the searches kept.
    void guardaConsultas();
    void BuscaLote();
    void CarregaParametroLote();
    // Chooses a lot, or with the operator's lot in force returns to the automatic one. `janela`
    // owns the release login and the lot dialog.
    void B_LoteClick(QWidget *janela);
    // The lot of the order item just loaded, unless the operator chose one.
    void leLoteDoItem();

    const EstadoLotes &estado() const { return m_estado; }

private:
    // Red while the operator's lot is in force, blue otherwise.
    void pintaLote();
    bool permiteAlterarLote(QWidget *janela);
    void aplicaLoteEscolhido(const QSqlRecord &lote, bool definitivo);

    LotesEstacaoTela &m_tela;
    ControlesLote m_c;
    WeighingState &m_pesagem;
    EstadoLotes m_estado;
};
