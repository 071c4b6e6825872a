#pragma once

#include <QDateTime>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <optional>

class QComboBox;
class QSqlQueryModel;

// What the order search reads of the station window and asks of it.
class OrdemProducaoTela
{
public:
    virtual ~OrdemProducaoTela() = default;

    // The login's line (id, company, process type, whether the operator picks the order).
    virtual QSqlRecord linhaDaOrdem() const = 0;
    // The chosen process when the line has processes, else 0 (any process).
    virtual QVariant processoDaOrdem() const = 0;
    // The product code the product field names (empty without one).
    virtual QString codigoProdutoDaEntrada() const = 0;
    virtual QString horaInicioDia() const = 0; // 'HH:mm', empty when not set
    // The order is inactive: the station waits for another order, corrections off.
    virtual void ordemInativa(const QString &mensagem) = 0;
    // No active order for the product: the station waits for an order.
    virtual void semOrdemAtiva(const QString &mensagem) = 0;
    // The slaughter-date panel: hidden, or shown (with the item's slaughter date when given).
    virtual void painelDataAbate(bool mostra, const std::optional<QDateTime> &data) = 0;
    // The order in force changed: its production summary and slaughter lots.
    virtual void ordemEmVigor(const QVariant &idTabelaPcp) = 0;
    // The search of the next active order of the product (no order under the priorities).
    virtual void LocalizaProximaOrdem() = 0;
    // The candidate orders were read again and the picker stands on the order in force.
    virtual void ordensAbertas() = 0;
};

// An order found for a product: the candidate the next-order search takes.
struct OrdemEncontrada
{
    double vIdTabelaPcP = -1;
    double generica = 1; // no order found yet counts as generic
    bool data_etiqueta_informada_op = false;
    QVariant idItemTabelaPcp;
};

// The production order the station's boxes go to: the search of the order of a product in the
// line (programmed for the working day first, then every active order of the line, or by
// priority), the candidate list the operator may pick from, and the order of an order label.
class OrdemProducaoEstacao
{
public:
    OrdemProducaoEstacao(
        OrdemProducaoTela &tela, QComboBox *cmbPrioridadeOP, QSqlQueryModel *Q_OrdemProducao);

    // On a change of line or process: no candidates, the picker empty and disabled.
    void reiniciaOrdens(const QString &descricaoLinha);
    // True when the line differs from the one the candidates were last built for.
    bool linhaMudou(const QString &descricaoLinha) const { return descricaoLinha != m_ultimaLinha; }

    void LocalizaOrdemProducao(const QString &codigoProduto);
    // The first active order of a product (or of the product of an EAN) by priority; nothing
    // when none. `produtoDoEan` is the product the EAN names, empty when it names none.
    std::optional<OrdemEncontrada> buscaProximaOrdem(const QString &texto, QString &produtoDoEan);
    // Both order searches forgotten (the product is not in the order).
    void fechaConsultas();

    // The picked order's row (empty without one), its order and item.
    QSqlRecord ordemEscolhida() const;
    QVariant idTabelaPcp() const;
    QVariant idItemTabelaPcp() const;
    // The order id as the product details take it: 0 when not positive.
    QVariant ordemParaDetalhes() const;
    // Positions the picker on an order; false when it is not a candidate.
    bool posiciona(const QVariant &idTabelaPcp);
    void selecionaPrimeiraSemChave();
    bool temCandidatas() const;

    // The code and item as the last product entry left them (Edit2Enter).
    void lembraProduto(const QString &codigoProduto);

    // Whether the picked order prints the slaughter date on reprocessing.
    bool imprimeDataAbateReprocesso() const { return m_imprimeDataAbateReprocesso; }
    double generica() const { return m_encontrada.generica; }
    bool dataEtiquetaInformada() const { return m_encontrada.data_etiqueta_informada_op; }
    const QString &codigoProdutoNovo() const { return m_codigoProdutoNew; }
    void defineCodigoProdutoNovo(const QString &codigo) { m_codigoProdutoNew = codigo; }
    const QString &codigoProdutoAnterior() const { return m_codigoProdutoOld; }
    void esqueceProdutoAnterior() { m_codigoProdutoOld.clear(); }
    // The item of the last candidate list, as the last search left it, and the one before.
    const QVariant &itemNovo() const { return m_idItemNew; }
    const QVariant &itemAnterior() const { return m_idItemOld; }
    double vIdTabelaPcP() const { return m_encontrada.vIdTabelaPcP; }
    // At the confirm: the candidates read again for the product, keeping the picked order.
    void reabreParaConfirmacao();

    // Whether the slaughter-date panel may be used at all (configuration).
    void permiteDataAbate(bool permite) { m_permiteDataAbate = permite; }

private:
    void reabreCandidatas();
    void leSituacaoOrdem(const QString &codigoProduto);

    OrdemProducaoTela &m_tela;
    QComboBox *m_picker;
    QSqlQueryModel *m_candidatas;
    QString m_ultimaLinha;
    QString m_codigoProdutoNew;
    QString m_codigoProdutoOld;
    QVariant m_idItemNew;
    QVariant m_idItemOld;
    OrdemEncontrada m_encontrada;
    bool m_padraoAberta = false; // Q_OrdemProducaoDefault has rows
    bool m_prioridadeAberta = false; // Q_Prioridade_OP has rows
    bool m_permiteDataAbate = false; // v_permite_data_abate_impres_etq
    bool m_imprimeDataAbateReprocesso = false; // v_imprime_data_abate_reprocesso
};
