#pragma once

#include <QSqlDatabase>
#include <QString>

// What the station's barcode reader (StationReader) sees and changes of the station window:
// the product box and the product entry behind it. The window implements it over its controls.
class StationReaderView
{
public:
    virtual ~StationReaderView() = default;

    // The connection of the product lookup.
    virtual QSqlDatabase database() const = 0;
    virtual int companyCode() const = 0; // the line's CODIGO_EMPRESA
    // Barcode-only product identification on this line (ProdutoIdentificadoPorCodigoBarras,
    // which also sets whether the product box is read-only).
    virtual bool barcodeIdentification() = 0;

    virtual bool productEntryEnabled() const = 0; // Edit2 enabled
    virtual QString productCode() const = 0;
    virtual void setProductCode(const QString &code) = 0;
    virtual void clearProductCode() = 0;
    // A code arrives: the product box, the product description and the pieces are emptied.
    virtual void clearProductEntry() = 0;
    virtual void focusProductCode() = 0;
    virtual void clearLotLabels() = 0; // Label22 and Label16
    virtual void productEntry() = 0; // Edit2Exit

    // The scale file's switch b_Liga and its polling timer Timer2.
    virtual void setScaleSwitch(bool on) = 0;
    virtual void setFilePolling(bool on) = 0;
    virtual void stopWedgeTimer() = 0; // TimerLeitorUSB

    // The GTIN digits a keyboard-wedge reader typed, the last GTIN found, and the previous
    // product code of the product entry.
    virtual QString &codigoEAN13Lido() = 0;
    virtual QString &codigoEAN13LidoOld() = 0;
    virtual void forgetPreviousProduct() = 0; // codigo_produto_old
};
