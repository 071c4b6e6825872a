#pragma once

#include <QString>

#include <optional>

// Text helpers of the scale decoders. Positions are 1-based, as the settings give them.

// count characters of s from position pos; a position before the first counts as the first,
// past the end or a count below 1 gives empty text.
QString copyAt(const QString &s, qsizetype pos, qsizetype count);

// 1-based position of the first needle in s, 0 when absent or when needle is empty.
qsizetype positionOf(const QString &needle, const QString &s);

// The character at a 1-based position, or a null character outside the text.
QChar charAt(const QString &s, qsizetype pos);

// Without the control characters and blanks (codes up to 32) at either end.
QString trimBlanks(const QString &s);

// A decimal number with "." as separator, whatever the process locale; blanks around it are
// allowed, group separators and non-finite values are not.
std::optional<double> readDecimal(const QString &s);

// Weights as the station shows them: three decimals with ".", at least minIntegerDigits
// digits before it ("###0.000" is 1, "#000.000" is 3). No "-" on a value that shows as zero.
QString formatWeight(double value, int minIntegerDigits = 1);

// The character of a settings code (start or end of a frame), narrowed to 16 bits.
QChar charOfCode(int code);
