#include "labels/preview/ZplBarcode.h"

#include <memory>
#include <zint.h>

namespace {

struct SymbolDeleter
{
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};

int zintSymbology(ZplSymbology symbology)
{
    switch (symbology) {
    case ZplSymbology::Code128:
        return BARCODE_CODE128;
    case ZplSymbology::Ean13:
        return BARCODE_EANX;
    case ZplSymbology::Interleaved2of5:
        return BARCODE_C25INTER;
    case ZplSymbology::QrCode:
        return BARCODE_QRCODE;
    }
    return BARCODE_CODE128;
}

} // namespace

ZplSymbol encodeZplSymbol(
    ZplSymbology symbology, const QByteArray &data, const ZplSymbolOptions &options)
{
    ZplSymbol result;
    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        result.error = QStringLiteral("libzint: out of memory");
        return result;
    }
    symbol->symbology = zintSymbology(symbology);
    symbol->input_mode = symbology == ZplSymbology::QrCode ? UNICODE_MODE : DATA_MODE;
    // One pixel per module, no text, no margins: the label places and sizes what it draws.
    symbol->scale = 0.5f;
    symbol->show_hrt = 0;
    symbol->whitespace_width = 0;
    symbol->whitespace_height = 0;
    symbol->border_width = 0;
    if (symbology == ZplSymbology::Interleaved2of5 && options.checkDigit)
        symbol->option_2 = 1;
    if (symbology == ZplSymbology::QrCode)
        symbol->option_1 = qBound(1, options.qrErrorLevel, 4);
    const int status = ZBarcode_Encode_and_Buffer(symbol.get(),
        reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()), 0);
    if (status >= ZINT_ERROR) {
        result.error = QString::fromUtf8(symbol->errtxt);
        return result;
    }
    result.text = QString::fromUtf8(reinterpret_cast<const char *>(symbol->text));
    const bool linear = symbology != ZplSymbology::QrCode;
    const int width = symbol->bitmap_width;
    const int height = linear ? 1 : symbol->bitmap_height;
    QImage modules(width, height, QImage::Format_Mono);
    modules.setColor(0, qRgb(255, 255, 255));
    modules.setColor(1, qRgb(0, 0, 0));
    modules.fill(0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char *rgb = symbol->bitmap + 3 * (y * width + x);
            if (rgb[0] < 128)
                modules.setPixel(x, y, 1);
        }
    result.modules = modules;
    return result;
}
