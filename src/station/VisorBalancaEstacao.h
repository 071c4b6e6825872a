/*
 * Lets one object serve the weight display, the scales and the barcode reader, so that device code
 * works against interfaces and needs no knowledge of the window's widgets. The scales and reader
 * views reach the display through display(), which returns this same object, so all three act on
 * one window.
 */
#pragma once

#include "devices/StationReaderView.h"
#include "devices/StationScalesView.h"

// A forward declaration is enough because only a reference is stored here; the full window is
// needed just where the methods are defined.
class TF_ImpressaoEtiquetas;

// The devices' view of the station window: its weight labels, confirm button and lamp, the
// scale picker and switch, the product box, the login's line and the weighing cycle's steps.
class VisorBalancaEstacao : public WeighingDisplay,
                            public StationScalesView,
                            public StationReaderView
{
public:
    // Only the reference is stored and no widget is touched, so the window may still be under
    // construction at this point. It is not owned and must outlive this object.
    explicit VisorBalancaEstacao(TF_ImpressaoEtiquetas &estacao)
        : m_estacao(estacao)
    { }

    // WeighingDisplay
    void setGrossText(const QString &text) override;
    void setNetText(const QString &text) override;
    void setConfirmIndicator(bool on) override;
    bool automaticWeighing() const override;
    QString productDescription() const override;
    bool productDetailsOpen() const override;
    double limitePeso() const override;
    void disparaPesagemAutomatica() override;
    // No event loop runs here despite the name: only the two weight labels are repainted.
    void processEvents() override;
    void wait(int milliseconds) override;
    void showError(const QString &text) override;

    // StationScalesView and StationReaderView
    WeighingDisplay &display() override { return *this; }
    // Where both views declare the same function, a single override answers for the two.
    QSqlDatabase database() const override;
    QString terminalName() const override;
    int companyCode() const override;
    QString processOrigin() const override;
    bool genericOrder() const override;
    QString scaleFile() const override;
    QObject *deviceOwner() override;
    void showScaleItems(QAbstractItemModel *items, int column) override;
    int currentScaleItem() const override;
    void setCurrentScaleItem(int row) override;
    void setScalePickerVisible(bool visible) override;
    void setScalePickerFixed(bool fixed) override;
    void setProductionEnabled(bool enabled) override;
    // The lamp and the switch are set separately; a caller that wants both to show the same state
    // must also call setScaleSwitch.
    void setScaleStatus(bool on) override;
    void setScaleSwitchVisible(bool visible) override;
    void setScaleSwitchEnabled(bool enabled) override;
    void setScaleSwitch(bool on) override;
    void setFilePolling(bool on) override;
    bool standardWeight() const override;
    QString productCode() const override;
    void adjustDecimalSeparators() override;
    void updateTare() override;
    void checkProducedQuantity() override;
    void applyStandardWeightMode() override;
    void confirmWeighing() override;
    void confirmRequestedWeighing() override;

    // StationReaderView
    bool barcodeIdentification() override;
    bool productEntryEnabled() const override;
    void setProductCode(const QString &code) override;
    void clearProductCode() override;
    void clearProductEntry() override;
    void focusProductCode() override;
    void clearLotLabels() override;
    void productEntry() override;
    void stopWedgeTimer() override;
    // These two return the station's own strings, not copies: what the reader assigns through them
    // is at once what the weighing cycle sees.
    QString &codigoEAN13Lido() override;
    QString &codigoEAN13LidoOld() override;
    void forgetPreviousProduct() override;

private:
    TF_ImpressaoEtiquetas &m_estacao;
};
