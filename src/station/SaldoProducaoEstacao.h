#pragma once

#include <QSqlRecord>
#include <QString>
#include <QVariant>

class QWidget;
class TF_ImpressaoEtiquetaSaldoProducao;

// What the production balance reads of the station window.
class SaldoProducaoTela
{
public:
    virtual ~SaldoProducaoTela() = default;

    // The product code the product field names (empty without one).
    virtual QString codigoProdutoDaEntrada() const = 0;
    // The station's product details (empty without a product).
    virtual const QSqlRecord &detalhesDoSaldo() const = 0;
    // The current order of the station's order list (null or 0 without one).
    virtual QVariant ordemDoSaldo() const = 0;
};

// The balance window of the product in entry, and the check that concludes an order item once
// it has produced its planned quantity (the server then closes the order whose items are all
// concluded).
class SaldoProducaoEstacao
{
public:
    // The balance window is a child of `janela`.
    SaldoProducaoEstacao(SaldoProducaoTela &tela, QWidget *janela);

    // Shows the balance window without waiting, with a product in entry.
    void B_SaldoProducaoClick();
    void VerificaQuantidadeProduzida();

    TF_ImpressaoEtiquetaSaldoProducao *janelaSaldo() const { return m_janela; }

private:
    SaldoProducaoTela &m_tela;
    TF_ImpressaoEtiquetaSaldoProducao *m_janela = nullptr; // owned by the station window
};
