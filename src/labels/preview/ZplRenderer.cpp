#include "labels/preview/ZplRenderer.h"

#include "labels/Cp1252.h"
#include "labels/preview/ZplBarcode.h"
#include "labels/preview/ZplCommands.h"
#include "labels/preview/ZplGraphic.h"
#include "labels/preview/ZplTextBlock.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <optional>

namespace {

// Larger than any label a printer takes (about 1.3 m at 12 dots per millimetre): text that
// asks for more is refused room, not memory.
constexpr int kMaxDots = 16000;
// The printer's scalable font is a condensed sans serif: the bold sans drawn at this share of
// its width comes close.
constexpr double kCondensed = 0.8;
// What a missing graphic's outline measures, in millimetres, before its magnification.
constexpr double kMissingGraphicMm = 12;

// Commands known to have no effect on the printed image.
const QList<QByteArray> kWithoutImage = { "PQ", "MM", "FX" };

int number(const QList<QByteArray> &values, int i, int fallback)
{
    if (i >= values.size() || values.at(i).isEmpty())
        return fallback;
    bool ok = false;
    const int value = int(values.at(i).toDouble(&ok));
    return ok ? value : fallback;
}

char letter(const QList<QByteArray> &values, int i, char fallback)
{
    if (i >= values.size() || values.at(i).isEmpty())
        return fallback;
    return char(QChar::fromLatin1(values.at(i).at(0)).toUpper().toLatin1());
}

char orientation(char c)
{
    return c == 'R' || c == 'I' || c == 'B' ? c : 'N';
}

// Moves the painter to a field's origin and turns it as the field's orientation asks; size is
// the field unturned, so that the turned field's top left stays at the origin.
void orient(QPainter &painter, QPointF origin, char turn, QSizeF size)
{
    painter.translate(origin);
    switch (turn) {
    case 'R':
        painter.translate(size.height(), 0);
        painter.rotate(90);
        break;
    case 'I':
        painter.translate(size.width(), size.height());
        painter.rotate(180);
        break;
    case 'B':
        painter.translate(0, size.width());
        painter.rotate(270);
        break;
    default:
        break;
    }
}

// The label font at a height and width in dots.
class LabelFont
{
public:
    LabelFont(int height, int width)
        : m_font(QStringLiteral("DejaVu Sans"))
    {
        m_font.setBold(true);
        m_font.setStyleStrategy(QFont::NoAntialias);
        m_font.setPixelSize(100);
        const QFontMetricsF reference(m_font);
        m_font.setPixelSize(qMax(1, qRound(100.0 * height / reference.height())));
        const QFontMetricsF metrics(m_font);
        m_ascent = metrics.ascent();
        m_metrics.emplace(metrics);
        m_scaleX = kCondensed * double(width > 0 ? width : height) / double(qMax(1, height));
    }

    double width(const QString &text) const
    {
        return m_metrics->horizontalAdvance(text) * m_scaleX;
    }
    double ascent() const { return m_ascent; }

    void draw(QPainter &painter, QPointF baselineLeft, const QString &text) const
    {
        painter.save();
        painter.translate(baselineLeft);
        painter.scale(m_scaleX, 1);
        painter.setFont(m_font);
        painter.drawText(QPointF(0, 0), text);
        painter.restore();
    }

private:
    QFont m_font;
    std::optional<QFontMetricsF> m_metrics;
    double m_ascent = 0;
    double m_scaleX = 1;
};

enum class FieldKind { Text, Symbol, Box, Ellipse, Graphic };

struct Field
{
    QPoint origin;
    bool baseline = false; // ^FT: the origin is the text's baseline (the bars' bottom)
    char turn = 'N';
    int fontHeight = 0; // 0: the default font
    int fontWidth = 0;
    ZplFieldBlock block;
    FieldKind kind = FieldKind::Text;
    QList<QByteArray> shape; // the parameters of ^GB, ^GE, ^XG or the bar code command
    ZplSymbology symbology = ZplSymbology::Code128;
    QByteArray data;
    bool hasData = false;
};

using Drawing = std::function<void(QPainter &)>;

class Interpreter
{
public:
    Interpreter(
        ZplPreview &preview, QHash<QString, QImage> &graphics, QSize defaultSize, double dotsPerMm)
        : m_preview(preview)
        , m_graphics(graphics)
        , m_size(defaultSize)
        , m_dotsPerMm(dotsPerMm)
    { }

    void run(const QByteArray &zpl)
    {
        for (const ZplCommand &command : zplCommands(zpl))
            apply(command);
        // A text cut short still shows what it drew.
        endField();
        if (!m_drawings.isEmpty())
            endLabel();
    }

private:
    void apply(const ZplCommand &command)
    {
        const QList<QByteArray> p = zplParameters(command.parameters);
        const QByteArray &code = command.code;
        if (command.prefix == '~') {
            if (code == "DG") {
                const ZplGraphic graphic = zplDownloadGraphic(command.parameters);
                if (graphic.image.isNull())
                    m_preview.problems
                        << QStringLiteral("graphic %1 could not be read").arg(graphic.name);
                else
                    m_graphics.insert(graphic.name, graphic.image);
            } else {
                unknown(command);
            }
            return;
        }
        if (code == "XA") {
            m_drawings.clear();
            m_field = Field {};
        } else if (code == "XZ") {
            endField();
            endLabel();
        } else if (code == "CI") {
            m_utf8 = number(p, 0, 0) == 28;
        } else if (code == "PW") {
            m_size.setWidth(qBound(1, number(p, 0, m_size.width()), kMaxDots));
        } else if (code == "LL") {
            m_size.setHeight(qBound(1, number(p, 0, m_size.height()), kMaxDots));
        } else if (code == "LH") {
            m_home = QPoint(number(p, 0, 0), number(p, 1, 0));
        } else if (code == "FO" || code == "FT") {
            m_field.origin = m_home + QPoint(number(p, 0, 0), number(p, 1, 0));
            m_field.baseline = code == "FT";
        } else if (code == "A") {
            const QByteArray font = command.parameters.mid(1);
            const QList<QByteArray> size = zplParameters(font);
            m_field.turn = orientation(letter(size, 0, 'N'));
            m_field.fontHeight = number(size, 1, m_field.fontHeight);
            m_field.fontWidth = number(size, 2, m_field.fontHeight);
        } else if (code == "FB") {
            m_field.block.width = qMax(0, number(p, 0, 0));
            m_field.block.maxLines = qBound(1, number(p, 1, 1), 9999);
            m_field.block.lineSpacing = number(p, 2, 0);
            m_field.block.justification = letter(p, 3, 'L');
            m_field.block.hangingIndent = number(p, 4, 0);
        } else if (code == "FD") {
            m_field.data = command.parameters;
            m_field.hasData = true;
        } else if (code == "FS") {
            endField();
        } else if (code == "GB" || code == "GE" || code == "XG") {
            m_field.kind = code == "GB" ? FieldKind::Box
                : code == "GE"          ? FieldKind::Ellipse
                                        : FieldKind::Graphic;
            m_field.shape = p;
        } else if (code == "BY") {
            m_moduleWidth = qBound(1, number(p, 0, m_moduleWidth), 10);
            m_barHeight = qMax(1, number(p, 2, m_barHeight));
        } else if (code == "BC" || code == "BE" || code == "B2" || code == "BQ") {
            m_field.kind = FieldKind::Symbol;
            m_field.symbology = code == "BC" ? ZplSymbology::Code128
                : code == "BE"               ? ZplSymbology::Ean13
                : code == "B2"               ? ZplSymbology::Interleaved2of5
                                             : ZplSymbology::QrCode;
            m_field.turn = orientation(letter(p, 0, 'N'));
            m_field.shape = p;
        } else if (!kWithoutImage.contains(code)) {
            unknown(command);
        }
    }

    void unknown(const ZplCommand &command)
    {
        ++m_preview.unknownCommands;
        const QString written = QLatin1Char(command.prefix) + QString::fromLatin1(command.code);
        if (!m_preview.unknownCodes.contains(written))
            m_preview.unknownCodes << written;
    }

    QString text(const QByteArray &data) const
    {
        return m_utf8 ? QString::fromUtf8(data) : deCp1252(data);
    }

    void endField()
    {
        const Field field = m_field;
        m_field = Field {};
        switch (field.kind) {
        case FieldKind::Text:
            if (field.hasData)
                addText(field);
            break;
        case FieldKind::Symbol:
            if (field.hasData)
                addSymbol(field);
            break;
        case FieldKind::Box:
        case FieldKind::Ellipse:
            addShape(field);
            break;
        case FieldKind::Graphic:
            addGraphic(field);
            break;
        }
    }

    void addText(const Field &field)
    {
        // Without a font command the field prints in the printer's small default font.
        const int height = field.fontHeight > 0 ? field.fontHeight : 9;
        const int width = field.fontHeight > 0 ? field.fontWidth : 5;
        const QString value = text(field.data);
        m_drawings << [field, height, width, value](QPainter &painter) {
            const LabelFont font(height, width);
            const QList<ZplTextLine> lines = layoutZplText(
                value, field.block, [&font](const QString &s) { return font.width(s); });
            int rows = 1;
            for (const ZplTextLine &line : lines)
                rows = qMax(rows, line.row + 1);
            const double lineHeight = height + field.block.lineSpacing;
            const QSizeF size(
                field.block.width > 0 ? field.block.width : font.width(lines.constFirst().text),
                height + (rows - 1) * lineHeight);
            QPointF origin = field.origin;
            if (field.baseline)
                origin.ry() -= font.ascent() + (rows - 1) * lineHeight;
            painter.save();
            orient(painter, origin, field.turn, size);
            for (const ZplTextLine &line : lines) {
                const double baseline = line.row * lineHeight + font.ascent();
                if (line.wordGap < 0) {
                    font.draw(painter, QPointF(line.x, baseline), line.text);
                    continue;
                }
                double x = line.x;
                for (const QString &word : line.text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    font.draw(painter, QPointF(x, baseline), word);
                    x += font.width(word) + line.wordGap;
                }
            }
            painter.restore();
        };
    }

    // The data a symbol holds: Code 128's subset invocations (">;", ">:", ">9" and the
    // others) are the printer's, not data; a QR code's data follows its error correction
    // and input mode ("QA,").
    static QByteArray symbolData(ZplSymbology symbology, const QByteArray &data, int &qrLevel)
    {
        if (symbology == ZplSymbology::Code128) {
            QByteArray plain;
            for (qsizetype i = 0; i < data.size(); ++i) {
                if (data.at(i) == '>' && i + 1 < data.size()) {
                    if (data.at(i + 1) == '<')
                        plain += '>';
                    ++i;
                    continue;
                }
                plain += data.at(i);
            }
            return plain;
        }
        if (symbology == ZplSymbology::QrCode) {
            const qsizetype comma = data.indexOf(',');
            if (comma < 0)
                return data;
            const QByteArray head = data.left(comma).toUpper();
            qrLevel = head.startsWith('L') ? 1
                : head.startsWith('Q')     ? 3
                : head.startsWith('H')     ? 4
                                           : 2;
            QByteArray rest = data.mid(comma + 1);
            // Manual input: a character mode letter, a byte count after a B.
            if (head.size() > 1 && head.at(1) == 'M' && !rest.isEmpty())
                rest.remove(0, rest.at(0) == 'B' ? 5 : 1);
            return rest;
        }
        return data;
    }

    void addSymbol(const Field &field)
    {
        const QList<QByteArray> &p = field.shape;
        ZplSymbolOptions options;
        const bool qr = field.symbology == ZplSymbology::QrCode;
        const QByteArray data = symbolData(field.symbology, field.data, options.qrErrorLevel);
        options.checkDigit
            = field.symbology == ZplSymbology::Interleaved2of5 && letter(p, 4, 'N') == 'Y';
        const ZplSymbol symbol = encodeZplSymbol(field.symbology, data, options);
        if (symbol.modules.isNull()) {
            m_preview.problems << QStringLiteral("bar code \"%1\" not drawn: %2")
                                      .arg(QString::fromLatin1(data), symbol.error);
            return;
        }
        // A QR code's module is its magnification; the default suits the resolution.
        const int module
            = qr ? qBound(1, number(p, 2, qMax(1, qRound(m_dotsPerMm / 4))), 100) : m_moduleWidth;
        const int barHeight = qr ? symbol.modules.height() * module : number(p, 1, m_barHeight);
        const bool interpretation = !qr && letter(p, 2, 'Y') == 'Y';
        const bool above = letter(p, 3, 'N') == 'Y';
        const int textHeight = interpretation ? qMax(10, module * 9) : 0;
        const int gap = interpretation ? 2 * module : 0;
        QPointF origin = field.origin;
        if (field.baseline)
            origin.ry() -= barHeight;
        const QImage modules = symbol.modules;
        const QString readable = symbol.text;
        m_drawings << [=](QPainter &painter) {
            const QSizeF size(modules.width() * module, barHeight + textHeight + gap);
            painter.save();
            orient(painter, origin, field.turn, size);
            const int barsTop = above ? textHeight + gap : 0;
            for (int y = 0; y < modules.height(); ++y) {
                const int top = qr ? barsTop + y * module : barsTop;
                const int height = qr ? module : barHeight;
                for (int x = 0; x < modules.width();) {
                    if (modules.pixelIndex(x, y) == 0) {
                        ++x;
                        continue;
                    }
                    const int start = x;
                    while (x < modules.width() && modules.pixelIndex(x, y) == 1)
                        ++x;
                    painter.fillRect(
                        QRect(start * module, top, (x - start) * module, height), Qt::black);
                }
            }
            if (interpretation) {
                const LabelFont font(textHeight, textHeight);
                const double baseline = above ? font.ascent() : barHeight + gap + font.ascent();
                font.draw(painter, QPointF((size.width() - font.width(readable)) / 2, baseline),
                    readable);
            }
            painter.restore();
        };
    }

    void addShape(const Field &field)
    {
        const QList<QByteArray> &p = field.shape;
        const int thickness = qMax(1, number(p, 2, 1));
        const int width = qBound(thickness, number(p, 0, thickness), kMaxDots);
        const int height = qBound(thickness, number(p, 1, thickness), kMaxDots);
        const QColor color = letter(p, 3, 'B') == 'W' ? Qt::white : Qt::black;
        const bool ellipse = field.kind == FieldKind::Ellipse;
        const int rounding = ellipse ? 0 : qBound(0, number(p, 4, 0), 8);
        const QRectF outer(field.origin, QSizeF(width, height));
        m_drawings << [=](QPainter &painter) {
            const QRectF inner = outer.adjusted(thickness, thickness, -thickness, -thickness);
            if (!ellipse && rounding == 0) {
                // A border at least half the box wide is a filled box (how lines are drawn).
                if (inner.width() <= 0 || inner.height() <= 0) {
                    painter.fillRect(outer, color);
                    return;
                }
                painter.fillRect(QRectF(outer.left(), outer.top(), width, thickness), color);
                painter.fillRect(
                    QRectF(outer.left(), outer.bottom() - thickness, width, thickness), color);
                painter.fillRect(
                    QRectF(outer.left(), inner.top(), thickness, inner.height()), color);
                painter.fillRect(
                    QRectF(outer.right() - thickness, inner.top(), thickness, inner.height()),
                    color);
                return;
            }
            const double radius = rounding * qMin(width, height) / 16.0;
            QPainterPath path;
            path.setFillRule(Qt::OddEvenFill);
            if (ellipse) {
                path.addEllipse(outer);
                if (inner.width() > 0 && inner.height() > 0)
                    path.addEllipse(inner);
            } else {
                path.addRoundedRect(outer, radius, radius);
                if (inner.width() > 0 && inner.height() > 0)
                    path.addRoundedRect(
                        inner, qMax(0.0, radius - thickness), qMax(0.0, radius - thickness));
            }
            painter.fillPath(path, color);
        };
    }

    void addGraphic(const Field &field)
    {
        const QList<QByteArray> &p = field.shape;
        const QString name = zplGraphicName(p.value(0));
        const int magnifyX = qBound(1, number(p, 1, 1), 10);
        const int magnifyY = qBound(1, number(p, 2, 1), 10);
        const QPointF origin = field.origin;
        QImage graphic = m_graphics.value(name);
        if (!graphic.isNull()) {
            // Only the graphic's dots print: its blank stays whatever is below.
            graphic.setColor(0, qRgba(255, 255, 255, 0));
            m_drawings << [=](QPainter &painter) {
                painter.drawImage(
                    QRectF(origin, QSizeF(graphic.width() * magnifyX, graphic.height() * magnifyY)),
                    graphic);
            };
            return;
        }
        m_preview.problems << QStringLiteral("graphic %1 is not in the printer's memory").arg(name);
        const double side = kMissingGraphicMm * m_dotsPerMm;
        const QSizeF size(side * magnifyX, side * magnifyY);
        const int line = qMax(1, qRound(m_dotsPerMm / 4));
        m_drawings << [=](QPainter &painter) {
            const QRectF box(origin, size);
            QPainterPath outline;
            outline.setFillRule(Qt::OddEvenFill);
            outline.addRect(box);
            outline.addRect(box.adjusted(line, line, -line, -line));
            painter.fillPath(outline, Qt::black);
            const int height = qMax(8, int(size.height() / 5));
            const LabelFont font(height, height);
            font.draw(painter,
                QPointF(
                    box.center().x() - font.width(name) / 2, box.center().y() + font.ascent() / 2),
                name);
        };
    }

    void endLabel()
    {
        QImage image(m_size, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            for (const Drawing &drawing : std::as_const(m_drawings))
                drawing(painter);
        }
        m_preview.labels << image.convertToFormat(QImage::Format_Grayscale8);
        m_drawings.clear();
    }

    ZplPreview &m_preview;
    QHash<QString, QImage> &m_graphics;
    QSize m_size;
    double m_dotsPerMm;
    QPoint m_home;
    bool m_utf8 = false;
    int m_moduleWidth = 2;
    int m_barHeight = 10;
    Field m_field;
    QList<Drawing> m_drawings;
};

} // namespace

ZplRenderer::ZplRenderer(double dotsPerMm, QSizeF defaultSizeMm)
    : m_dotsPerMm(dotsPerMm > 0 ? dotsPerMm : 8)
    , m_defaultSize(qBound(1, qRound(defaultSizeMm.width() * m_dotsPerMm), kMaxDots),
          qBound(1, qRound(defaultSizeMm.height() * m_dotsPerMm), kMaxDots))
{ }

ZplPreview ZplRenderer::render(const QByteArray &zpl)
{
    ZplPreview preview;
    Interpreter(preview, m_graphics, m_defaultSize, m_dotsPerMm).run(zpl);
    return preview;
}

double dotsPerMmOfResolution(const QString &resolution)
{
    const QString r = resolution.trimmed();
    return r == QLatin1String("3") ? 24 : r == QLatin1String("2") ? 12 : 8;
}

QString labelImagePath(const QString &firstPng, qsizetype index)
{
    if (index == 0)
        return firstPng;
    const QFileInfo first(firstPng);
    return first.path() + QLatin1Char('/') + first.completeBaseName()
        + QStringLiteral("-%1.png").arg(index + 1);
}
