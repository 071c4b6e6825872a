#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// A graphic downloaded to the printer's memory (~DG), as a one-bit image (black where the
// printer burns a dot). Its hexadecimal data may use the printer's ASCII compression: G..Y and
// g..z repeat counts, ',' the rest of the row blank, '!' the rest black, ':' the row before
// again.
struct ZplGraphic
{
    QString name; // as ^XG recalls it: device and extension removed, upper case
    QImage image; // null when the data could not be read
};

// The ~DG parameters: "R:NAME.GRF,total bytes,bytes per row,data".
ZplGraphic zplDownloadGraphic(const QByteArray &parameters);

// The key under which a graphic is kept and recalled: "R:LOGO.GRF" and "logo" are the same.
QString zplGraphicName(const QByteArray &reference);
