#pragma once

#include <QString>

// What the scale readers may see and change of the station window. The window implements it
// over its controls; tools and tests implement it headless.
class WeighingDisplay
{
public:
    virtual ~WeighingDisplay() = default;

    virtual void setGrossText(const QString &text) = 0; // lblPesoBruto
    virtual void setNetText(const QString &text) = 0; // lblPesoLiq
    // LedConfirma on and BitBtn3 enabled, or both off.
    virtual void setConfirmIndicator(bool on) = 0;

    virtual bool automaticWeighing() const = 0; // CheckBox2 "&Pesagem Automática"
    virtual QString productDescription() const = 0; // Label5: empty or "-" without a product
    virtual bool productDetailsOpen() const = 0; // the product details query is open
    virtual double limitePeso() const = 0; // of the product details

    // Concludes a stable weighing (the station's DisparaPesagemAutomatica).
    virtual void disparaPesagemAutomatica() = 0;
    // Lets the labels repaint (and pending events run) before a decision.
    virtual void processEvents() = 0;
    // The generic reader's pause before decoding (TempoEspera).
    virtual void wait(int milliseconds) = 0;
    // An error dialog with an OK button.
    virtual void showError(const QString &text) = 0;
};
