#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QStringList>

// A preview of label text as a printer would print it: each label (^XA ... ^XZ) drawn with Qt
// onto an image of the label's size in dots (^PW, ^LL), black on white, bar codes encoded by
// libzint. A command it does not know is skipped and counted; a field it cannot draw as the
// printer would (a bar code whose data the symbol cannot hold, a graphic not in memory, drawn
// as an outlined box with its name) is drawn as well as it can and told.
struct ZplPreview
{
    QList<QImage> labels;
    int unknownCommands = 0; // every occurrence
    QStringList unknownCodes; // each command skipped, once, as written ("^MN")
    QStringList problems;
};

class ZplRenderer
{
public:
    // dotsPerMm: the printer's resolution (8, 12 or 24 dots per millimetre); defaultSizeMm the
    // label when its text sets no width or length.
    explicit ZplRenderer(double dotsPerMm = 8, QSizeF defaultSizeMm = QSizeF(101.6, 152.4));

    // Graphics downloaded (~DG) stay for later texts, as in a printer's memory.
    ZplPreview render(const QByteArray &zpl);

    double dotsPerMm() const { return m_dotsPerMm; }

private:
    double m_dotsPerMm;
    QSize m_defaultSize;
    QHash<QString, QImage> m_graphics;
};

// Where the label of the given index (from 0) of a drawing is saved, the first at firstPng
// ("a.png"), the next ones beside it ("a-2.png", "a-3.png", ...).
QString labelImagePath(const QString &firstPng, qsizetype index);

// The dots per millimetre of a station's printer resolution setting ("1" 203 dpi, "2" 300 dpi,
// "3" 600 dpi).
double dotsPerMmOfResolution(const QString &resolution);
