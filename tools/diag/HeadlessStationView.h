#pragma once

#include "devices/HeadlessWeighingDisplay.h"
#include "devices/StationReaderView.h"
#include "devices/StationScalesView.h"

#include <QObject>
#include <QString>

// The station window as the scales and the reader see it, without a window: a station in
// production with a product named, no automatic weighing, no standard weight and no scale file,
// whose display keeps what the readers show.
class HeadlessStationView : public StationScalesView, public StationReaderView
{
public:
    HeadlessStationView(QSqlDatabase db, QString terminal, int company)
        : m_db(std::move(db))
        , m_terminal(std::move(terminal))
        , m_company(company)
    { }

    // What the readers show; errors go to its onError.
    HeadlessWeighingDisplay weighing;
    int scaleItem = 0;

    // StationScalesView
    WeighingDisplay &display() override { return weighing; }
    QSqlDatabase database() const override { return m_db; }
    QString terminalName() const override { return m_terminal; }
    int companyCode() const override { return m_company; }
    QString processOrigin() const override { return QString(); }
    bool genericOrder() const override { return true; }
    QString scaleFile() const override { return QString(); }
    QObject *deviceOwner() override { return &m_devices; }
    void showScaleItems(QAbstractItemModel *, int) override { }
    int currentScaleItem() const override { return scaleItem; }
    void setCurrentScaleItem(int row) override { scaleItem = row; }
    void setScalePickerVisible(bool) override { }
    void setScalePickerFixed(bool) override { }
    void setProductionEnabled(bool) override { }
    void setScaleStatus(bool) override { }
    void setScaleSwitchVisible(bool) override { }
    void setScaleSwitchEnabled(bool) override { }
    void setScaleSwitch(bool) override { }
    void setFilePolling(bool) override { }
    bool standardWeight() const override { return false; }
    QString productCode() const override { return QStringLiteral("PRODUTO"); }
    void adjustDecimalSeparators() override { }
    void updateTare() override { }
    void checkProducedQuantity() override { }
    void applyStandardWeightMode() override { }
    void confirmWeighing() override { }
    void confirmRequestedWeighing() override { }

    // StationReaderView: codes are read and dropped.
    bool barcodeIdentification() override { return false; }
    bool productEntryEnabled() const override { return false; }
    void setProductCode(const QString &) override { }
    void clearProductCode() override { }
    void clearProductEntry() override { }
    void focusProductCode() override { }
    void clearLotLabels() override { }
    void productEntry() override { }
    void stopWedgeTimer() override { }
    QString &codigoEAN13Lido() override { return m_lido; }
    QString &codigoEAN13LidoOld() override { return m_lidoOld; }
    void forgetPreviousProduct() override { }

private:
    QSqlDatabase m_db;
    QString m_terminal;
    int m_company;
    QObject m_devices;
    QString m_lido;
    QString m_lidoOld;
};
