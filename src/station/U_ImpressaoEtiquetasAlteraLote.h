#pragma once

#include "lookup/C_Filter5.h"

#include <QSqlRecord>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

// "Informe o Lote": the production lot the operator's next boxes take, or (with "Alterar
// Definitivo") the order item's lot from now on. The number is checked when the operator leaves
// it and on OK against the lots of the session's company, the station's origin and operation
// that the session user may use; a number none of them has keeps the dialog open. The station
// changes nothing until OK: it reads the lot found (Q_ParametroLote) afterwards.
class TF_ImpressaoEtiquetasAlteraLote : public TFilter5
{
    Q_OBJECT

public:
    static constexpr int kOk = 1;
    static constexpr int kCancela = 2;

    TF_ImpressaoEtiquetasAlteraLote(QString origem, QString operacao, QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr; // lot number
    QToolButton *SpeedButton3 = nullptr; // lot search (also F3 in Edit1)
    QLabel *Label16 = nullptr; // the lot's description
    QCheckBox *CheckBox1 = nullptr; // "Alterar Definitivo"

    // kOk after OK, kCancela after cancel or any other close; 0 while the dialog is open.
    int botaoSaida = 0;

    // The lot last found for the number typed: id_parametro_lote, descricao, valida_qtde_peca,
    // numero_lote, valida_peso; empty until one is found.
    const QSqlRecord &Q_ParametroLote() const { return m_lote; }

    void SpeedButton3Click();
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool previewKey(QWidget *target, QKeyEvent *event) override;
    void SpeedButton2Click() override;
    void SpeedButton1Click() override;

private:
    // Edit1's exit: true when its number is a lot the user may use; otherwise the operator is
    // told and Edit1 takes the focus back.
    bool validaLote();

    QString m_origem;
    QString m_operacao;
    QSqlRecord m_lote;
    bool m_fechando = false; // a cancel leaves the number unchecked
};
