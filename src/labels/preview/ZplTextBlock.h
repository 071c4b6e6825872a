#pragma once

#include <QList>
#include <QString>

#include <functional>

// The lines of a field block (^FB): the text wrapped at word boundaries into the block's width
// (a word wider than the block broken where it no longer fits), "\&" and line feeds breaking
// lines, each line placed by the block's justification. As on the printer, lines beyond the
// block's maximum are printed over its last line.
struct ZplFieldBlock
{
    int width = 0; // dots; 0: no block, one line as long as the text
    int maxLines = 1;
    int lineSpacing = 0; // dots added between lines (may be negative)
    char justification = 'L'; // L, C, R or J
    int hangingIndent = 0; // dots, every line after the first
};

struct ZplTextLine
{
    QString text;
    double x = 0; // left of the line within the block
    int row = 0; // the line's row (0-based), never beyond the block's last
    double wordGap = -1; // J: the width of each gap between words; -1 for a plain line
};

QList<ZplTextLine> layoutZplText(const QString &text, const ZplFieldBlock &block,
    const std::function<double(const QString &)> &widthOf);
