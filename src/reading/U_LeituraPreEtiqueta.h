#pragma once

#include "lookup/EnterKeyDialog.h"

#include <QSqlRecord>
#include <QString>
#include <QVariant>

class QLineEdit;
class QPushButton;

// What the pre-label reading reads of the station and asks of it.
class PreEtiquetaTela
{
public:
    virtual ~PreEtiquetaTela() = default;

    // The login's line row (PRE_ETIQUETA_IDALFANUMERICO, UTILIZA_PRE_ETQ_QUANTIDADE).
    virtual QSqlRecord linhaDaPreEtiqueta() const = 0;
    // The company collects samples of its lots (utiliza_coleta_amostra_lote).
    virtual bool coletaAmostraLote() const = 0;
    // vUtilizaPrePesagem: the product uses pre-weighing.
    virtual void usaPrePesagem(bool usa) = 0;
    // The product named in the product field and entered, as the operator does.
    virtual void entraProdutoDaPreEtiqueta(const QString &codigoProduto) = 0;
    // The station's current order (0 without one).
    virtual QVariant ordemDaPreEtiqueta() const = 0;
    // The reading given up: the line's automated pre-label reading off, the station goes on.
    virtual void preEtiquetaCancelada() = 0;
};

// "Leitura de Pré-Etiqueta": the pre-label printed when the box was packed is read, checked
// (it exists, its sample was collected, it belongs to the station's order, no box was made
// from it) and names the station's product; its pieces come from a quantity label, from the
// pre-label under pre-weighing, or from the operator. The station binds the box it confirms
// next to the pre-label.
class TF_LeituraPreEtiqueta : public EnterKeyDialog
{
    Q_OBJECT

public:
    TF_LeituraPreEtiqueta(PreEtiquetaTela &tela, QWidget *parent);
    ~TF_LeituraPreEtiqueta() override;

    QLineEdit *edtEtiqueta = nullptr;
    QLineEdit *edtQtdePecas = nullptr;
    QPushButton *btnConfirmar = nullptr;
    QPushButton *btnCancelar = nullptr;

    QString FNumeroCaixa;
    QString FProduto;
    QString FQtdePecas;
    double vID_PreEtiqueta = 0;

    void habilitaCamposPrePesagem(bool trava);
    void edtEtiquetaExit();
    void edtQtdePecasExit();
    void btnConfirmarClick();
    void btnCancelarClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool previewKey(QWidget *target, QKeyEvent *event) override;

private:
    void atualizaConfirmar();
    // The line reads the box's pieces from a quantity label.
    bool lePecasDaEtiqueta() const;

    PreEtiquetaTela &m_tela;
    bool m_prePesagem = false;
};
