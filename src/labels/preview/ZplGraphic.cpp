#include "labels/preview/ZplGraphic.h"

#include <cctype>

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

int repeatCount(char c)
{
    if (c >= 'G' && c <= 'Y')
        return c - 'G' + 1;
    if (c >= 'g' && c <= 'z')
        return (c - 'g' + 1) * 20;
    return 0;
}

// The rows of hexadecimal digits the data stands for, expanded; empty when it is not readable.
QList<QByteArray> expandRows(const QByteArray &data, int digitsPerRow, int rowCount)
{
    QList<QByteArray> rows;
    QByteArray row;
    int count = 0;
    const auto endRow = [&](char fill) {
        row.append(QByteArray(qMax(0, digitsPerRow - int(row.size())), fill));
        rows.append(row.left(digitsPerRow));
        row.clear();
    };
    for (const char c : data) {
        if (rows.size() >= rowCount)
            break;
        if (const int n = repeatCount(c)) {
            count += n;
            continue;
        }
        if (c == ',' || c == '!') {
            endRow(c == ',' ? '0' : 'F');
        } else if (c == ':') {
            rows.append(rows.isEmpty() ? QByteArray(digitsPerRow, '0') : rows.last());
        } else if (hexValue(c) >= 0) {
            row.append(QByteArray(qMax(1, count), char(std::toupper(c))));
            while (row.size() >= digitsPerRow) {
                rows.append(row.left(digitsPerRow));
                row.remove(0, digitsPerRow);
            }
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            return {};
        }
        count = 0;
    }
    if (!row.isEmpty() && rows.size() < rowCount)
        endRow('0');
    while (rows.size() < rowCount)
        rows.append(QByteArray(digitsPerRow, '0'));
    return rows;
}

} // namespace

QString zplGraphicName(const QByteArray &reference)
{
    QString name = QString::fromLatin1(reference).trimmed().toUpper();
    if (name.size() > 1 && name.at(1) == QLatin1Char(':'))
        name.remove(0, 2);
    if (const qsizetype dot = name.lastIndexOf(QLatin1Char('.')); dot >= 0)
        name.truncate(dot);
    return name;
}

ZplGraphic zplDownloadGraphic(const QByteArray &parameters)
{
    const qsizetype c1 = parameters.indexOf(',');
    const qsizetype c2 = c1 < 0 ? -1 : parameters.indexOf(',', c1 + 1);
    const qsizetype c3 = c2 < 0 ? -1 : parameters.indexOf(',', c2 + 1);
    ZplGraphic graphic;
    graphic.name = zplGraphicName(parameters.left(c1 < 0 ? parameters.size() : c1));
    if (c3 < 0)
        return graphic;
    const int total = parameters.mid(c1 + 1, c2 - c1 - 1).trimmed().toInt();
    const int bytesPerRow = parameters.mid(c2 + 1, c3 - c2 - 1).trimmed().toInt();
    if (total <= 0 || bytesPerRow <= 0 || total % bytesPerRow != 0 || total > 16 * 1024 * 1024)
        return graphic;
    const int rowCount = total / bytesPerRow;
    const QList<QByteArray> rows = expandRows(parameters.mid(c3 + 1), bytesPerRow * 2, rowCount);
    if (rows.isEmpty())
        return graphic;
    QImage image(bytesPerRow * 8, rowCount, QImage::Format_Mono);
    // Index 1 is a burnt dot.
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    for (int y = 0; y < rowCount; ++y) {
        uchar *line = image.scanLine(y);
        const QByteArray &row = rows.at(y);
        for (int b = 0; b < bytesPerRow; ++b)
            line[b] = uchar(hexValue(row.at(2 * b)) << 4 | hexValue(row.at(2 * b + 1)));
    }
    graphic.image = image;
    return graphic;
}
