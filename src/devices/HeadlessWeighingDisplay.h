#pragma once

#include "devices/WeighingDisplay.h"

#include <QString>
#include <QStringList>

#include <functional>

// The weighing display without a window: keeps what the readers show, for the diagnostic
// command, tests and benchmarks. Waits are skipped.
class HeadlessWeighingDisplay : public WeighingDisplay
{
public:
    // What the station shows before the first reading.
    QString grossText = QStringLiteral("0.000");
    QString netText = QStringLiteral("0.000");
    bool confirmIndicator = false;

    // The station's context.
    bool automatic = false;
    QString product = QStringLiteral("PRODUTO");
    bool productOpen = true;
    double limite = 0;

    // What happened.
    int fired = 0;
    QStringList errors;
    std::function<void()> onFire;
    std::function<void(const QString &)> onError;

    void setGrossText(const QString &text) override { grossText = text; }
    void setNetText(const QString &text) override { netText = text; }
    void setConfirmIndicator(bool on) override { confirmIndicator = on; }
    bool automaticWeighing() const override { return automatic; }
    QString productDescription() const override { return product; }
    bool productDetailsOpen() const override { return productOpen; }
    double limitePeso() const override { return limite; }
    void disparaPesagemAutomatica() override
    {
        ++fired;
        if (onFire)
            onFire();
    }
    void processEvents() override { }
    void wait(int) override { }
    void showError(const QString &text) override
    {
        errors << text;
        if (onError)
            onError(text);
    }
};
