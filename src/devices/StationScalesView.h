#pragma once

#include "devices/WeighingDisplay.h"

#include <QSqlDatabase>
#include <QString>

class QAbstractItemModel;
class QObject;

// What the station's scales (StationScales) see and change of the station window. The window
// implements it over its controls and its login; the diagnostic command implements it headless.
class StationScalesView
{
public:
    virtual ~StationScalesView() = default;

    // The weighing display the scale readers write to.
    virtual WeighingDisplay &display() = 0;
    // The connection of the station's statements.
    virtual QSqlDatabase database() const = 0;
    // The station and the login's line.
    virtual QString terminalName() const = 0; // NomeTerminal
    virtual int companyCode() const = 0; // the line's CODIGO_EMPRESA
    virtual QString processOrigin() const = 0; // the line's process type: D, E, M, I or T
    virtual bool genericOrder() const = 0; // the order found has no programming date
    // The scale file of the plant's settings; empty: no scale file.
    virtual QString scaleFile() const = 0;
    // Owner of the scale devices, which outlive the window (the login).
    virtual QObject *deviceOwner() = 0;

    // The scale picker (cmbBalanca with lblBalanca) over the station's scale items.
    virtual void showScaleItems(QAbstractItemModel *items, int column) = 0;
    virtual int currentScaleItem() const = 0;
    virtual void setCurrentScaleItem(int row) = 0;
    virtual void setScalePickerVisible(bool visible) = 0;
    // A single item: the picker is disabled and looks like a button.
    virtual void setScalePickerFixed(bool fixed) = 0;

    virtual void setProductionEnabled(bool enabled) = 0; // B_Producao
    virtual void setScaleStatus(bool on) = 0; // StatusBalanca

    // The scale file's switch b_Liga and its polling timer Timer2.
    virtual void setScaleSwitchVisible(bool visible) = 0;
    virtual void setScaleSwitchEnabled(bool enabled) = 0;
    virtual void setScaleSwitch(bool on) = 0;
    virtual void setFilePolling(bool on) = 0;

    virtual bool standardWeight() const = 0; // CheckBox5 "Peso Padrão"
    virtual QString productCode() const = 0; // the product the product field (Edit2) names

    // Steps of the weighing cycle.
    virtual void adjustDecimalSeparators() = 0; // AjustaSeparadoresDecimais
    virtual void updateTare() = 0; // Atualiza_Tara
    virtual void checkProducedQuantity() = 0; // VerificaQuantidadeProduzida
    virtual void applyStandardWeightMode() = 0; // DefineModoPesoPadrao outside product entry
    virtual void confirmWeighing() = 0; // a click on BitBtn3
    // The confirm action with the scale as sender: its answer completes a requested weighing.
    virtual void confirmRequestedWeighing() = 0;
};
