#pragma once

#include "lookup/C_Filter5.h"

#include <QVariant>

class QLabel;
class QProgressBar;
class QStatusBar;
class TNumEdit;

// What the label-quantity window asks of the station.
class QuantidadeEtiquetasTela
{
public:
    virtual ~QuantidadeEtiquetasTela() = default;

    // The company whose QUANTIDADE_MAX_ETIQ_MULTIPLA applies.
    virtual QVariant empresaDasEtiquetas() const = 0;
    // The station's label job is there and has not finished.
    virtual bool jobEmAndamento() const = 0;
    // The station's label issue for that many labels of the weighing: one job, started.
    virtual void emiteEtiquetas(int quantidade) = 0;
    // The station's label job (when there is one) asked to stop after the copy in hand.
    virtual void paraJob() = 0;
    // The station forgets its label job; a running job goes on to its end.
    virtual void esqueceJob() = 0;
    virtual void multiplasEtiquetas(bool ativas) = 0;
};

// "Informe a Quantidade de Etiquetas.....": prints a number of labels of one weighing as one
// label job, whose progress the gauge and the status bar show; "&Cancela" stops the job after
// the copy in hand, so every box printed keeps its label and no label goes without its box.
// The station creates it with itself and shows it modally from its confirm.
class TF_ImpressaoEtiquetaQuantidade : public TFilter5
{
    Q_OBJECT

public:
    TF_ImpressaoEtiquetaQuantidade(QuantidadeEtiquetasTela &tela, QWidget *parent);
    ~TF_ImpressaoEtiquetaQuantidade() override;

    TNumEdit *nedQtdEtq = nullptr;
    QProgressBar *Gauge1 = nullptr;
    QLabel *Label2 = nullptr;
    QStatusBar *BarEtiquetas = nullptr;
    QToolButton *B_Sair = nullptr;

    // The labels the run prints (the integer part of the quantity asked for).
    int qtde_etiquetas = 0;

    // The running job's progress, handed over in the main thread.
    void barraProgressaoInicia(int maximo);
    void barraProgressaoAvanca();
    void barraStatusInicia(const QString &texto);
    void barraStatusTexto(const QString &texto);

    // nedQtdEtq's exit: false (the operator told) when the quantity exceeds the maximum.
    bool nedQtdEtqExit();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool previewKey(QWidget *target, QKeyEvent *event) override;
    // "&Imprimir" and "&Cancela"; Enter and Escape do the same.
    void SpeedButton2Click() override;
    void SpeedButton1Click() override;

private:
    QuantidadeEtiquetasTela &m_tela;
    int m_maximo = 0;
};
