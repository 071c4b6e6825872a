#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The bar codes a label draws, encoded by libzint: the modules of the symbol, one pixel each
// (a linear symbol is one row high), and its human-readable text.
enum class ZplSymbology { Code128, Ean13, Interleaved2of5, QrCode };

struct ZplSymbol
{
    QImage modules; // Format_Mono, index 1 black; null when the data could not be encoded
    QString text;
    QString error; // libzint's reason when the data could not be encoded
};

struct ZplSymbolOptions
{
    bool checkDigit = false; // interleaved 2 of 5: add the modulo 10 digit
    int qrErrorLevel = 2; // 1 L, 2 M, 3 Q, 4 H
};

// data is what the symbol holds: bytes (Latin-1) for linear symbols, UTF-8 for QR codes.
ZplSymbol encodeZplSymbol(
    ZplSymbology symbology, const QByteArray &data, const ZplSymbolOptions &options = {});
