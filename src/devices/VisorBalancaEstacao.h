#pragma once

#include "devices/WeighingDisplay.h"

class TF_ImpressaoEtiquetas;

// The scale readers' view of the station window: its weight labels, confirm button and lamp,
// automatic weighing box and the product in entry.
class VisorBalancaEstacao : public WeighingDisplay
{
public:
    explicit VisorBalancaEstacao(TF_ImpressaoEtiquetas &estacao)
        : m_estacao(estacao)
    { }

    void setGrossText(const QString &text) override;
    void setNetText(const QString &text) override;
    void setConfirmIndicator(bool on) override;
    bool automaticWeighing() const override;
    QString productDescription() const override;
    bool productDetailsOpen() const override;
    double limitePeso() const override;
    void disparaPesagemAutomatica() override;
    void processEvents() override;
    void wait(int milliseconds) override;
    void showError(const QString &text) override;

private:
    TF_ImpressaoEtiquetas &m_estacao;
};
