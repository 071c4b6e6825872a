#include "labels/preview/ZplTextBlock.h"

#include <QStringList>

namespace {

// Greedy wrapping of one paragraph into lines no wider than width.
QStringList wrap(const QString &paragraph, double width,
    const std::function<double(const QString &)> &widthOf, double firstIndent, double indent)
{
    QStringList lines;
    QString line;
    const auto room = [&] { return width - (lines.isEmpty() ? firstIndent : indent); };
    for (const QString &word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (widthOf(joined) <= room()) {
            line = joined;
            continue;
        }
        if (!line.isEmpty()) {
            lines.append(line);
            line.clear();
        }
        // A word wider than the block: as many characters as fit on each line.
        QString rest = word;
        while (widthOf(rest) > room()) {
            int n = 1;
            while (n < rest.size() && widthOf(rest.left(n + 1)) <= room())
                ++n;
            lines.append(rest.left(n));
            rest.remove(0, n);
        }
        line = rest;
    }
    if (!line.isEmpty() || lines.isEmpty())
        lines.append(line);
    return lines;
}

} // namespace

QList<ZplTextLine> layoutZplText(const QString &text, const ZplFieldBlock &block,
    const std::function<double(const QString &)> &widthOf)
{
    QString source = text;
    source.replace(QStringLiteral("\\&"), QStringLiteral("\n"));
    if (block.width <= 0)
        return { ZplTextLine { source.split(QLatin1Char('\n')).join(QLatin1Char(' ')) } };

    QStringList lines;
    QList<bool> lastOfParagraph;
    for (const QString &paragraph : source.split(QLatin1Char('\n'))) {
        const QStringList wrapped = wrap(paragraph, block.width, widthOf,
            lines.isEmpty() ? 0 : block.hangingIndent, block.hangingIndent);
        for (qsizetype i = 0; i < wrapped.size(); ++i) {
            lines.append(wrapped.at(i));
            lastOfParagraph.append(i == wrapped.size() - 1);
        }
    }
    QList<ZplTextLine> placed;
    const int lastRow = qMax(1, block.maxLines) - 1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        ZplTextLine line { lines.at(i) };
        line.row = int(qMin<qsizetype>(i, lastRow));
        const double indent = i > 0 ? block.hangingIndent : 0;
        const double free = block.width - indent - widthOf(line.text);
        switch (block.justification) {
        case 'C':
            line.x = indent + free / 2;
            break;
        case 'R':
            line.x = indent + free;
            break;
        case 'J': {
            line.x = indent;
            const QStringList words = line.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (!lastOfParagraph.at(i) && words.size() > 1) {
                double inked = 0;
                for (const QString &word : words)
                    inked += widthOf(word);
                line.wordGap = (block.width - indent - inked) / double(words.size() - 1);
            }
            break;
        }
        default:
            line.x = indent;
        }
        placed.append(line);
    }
    return placed;
}
