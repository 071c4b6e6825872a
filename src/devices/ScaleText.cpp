/*
 * Cuts, trims, parses and formats scale text by C locale rules, so regional settings change
 * neither the values read nor the labels shown. Positions are 1-based for callers and shifted to
 * 0-based inside each helper. readDecimal trims first, tries readPlainDecimal for the usual shape
 * and leaves the rest, such as exponents, to cLocale.
 */
#include "devices/ScaleText.h"

#include <QLocale>

#include <charconv>
#include <cmath>

namespace {

// The C locale without group separators, set up once: a locale changed on each call copies its
// data each time, which a scale's reader does for every frame.
const QLocale &cLocale()
{
    static const QLocale c = [] {
        QLocale l = QLocale::c();
        l.setNumberOptions(QLocale::RejectGroupSeparator);
        return l;
    }();
    return c;
}

// A plain decimal ("00012.340", "-5"), the usual weight text, read directly; the value is the
// one the C locale reads. Anything else is left to the locale.
std::optional<double> readPlainDecimal(QStringView t)
{
    char text[32];
    qsizetype n = 0;
    qsizetype i = 0;
    // At most one character is written for each one read, so this single length check bounds all
    // the writes into text.
    if (t.size() >= qsizetype(sizeof text))
        return std::nullopt;
    // Reading the first character needs non-empty text, which readDecimal ensures. A plus is
    // skipped, not copied, because std::from_chars does not accept it.
    if (t.at(0) == u'-' || t.at(0) == u'+') {
        if (t.at(0) == u'-')
            text[n++] = '-';
        ++i;
    }
    // Copies a run of digits and reports whether there was at least one, so "5." and ".5" are not
    // plain decimals and go to the locale.
    const auto digits = [&] {
        const qsizetype first = i;
        while (i < t.size() && t.at(i) >= u'0' && t.at(i) <= u'9')
            text[n++] = char(t.at(i++).unicode());
        return i > first;
    };
    if (!digits())
        return std::nullopt;
    if (i < t.size() && t.at(i) == u'.') {
        text[n++] = '.';
        ++i;
        if (!digits())
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    double value = 0;
    const auto [end, erro] = std::from_chars(text, text + n, value);
    if (erro != std::errc() || end != text + n)
        return std::nullopt;
    return value;
}

} // namespace

QString copyAt(const QString &s, qsizetype pos, qsizetype count)
{
    if (pos < 1)
        pos = 1;
    // The start is clamped before this test, so position 0 with count 2 on "ABC" gives "AB"; a
    // count running past the end just gives shorter text.
    if (count < 1 || pos > s.size())
        return {};
    return s.mid(pos - 1, count);
}

qsizetype positionOf(const QString &needle, const QString &s)
{
    // indexOf finds an empty needle at 0, which would come out as position 1.
    if (needle.isEmpty())
        return 0;
    return s.indexOf(needle) + 1;
}

QChar charAt(const QString &s, qsizetype pos)
{
    if (pos < 1 || pos > s.size())
        return {};
    return s.at(pos - 1);
}

QString trimBlanks(const QString &s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && s.at(end - 1).unicode() <= 32)
        --end;
    return s.mid(begin, end - begin);
}

std::optional<double> readDecimal(const QString &s)
{
    const QString t = trimBlanks(s);
    if (t.isEmpty())
        return std::nullopt;
    if (const std::optional<double> plain = readPlainDecimal(t))
        return plain;
    bool ok = false;
    const double value = cLocale().toDouble(t, &ok);
    // The locale can accept words for infinity or NaN with ok set, hence the separate finiteness
    // test.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString formatWeight(double value, int minIntegerDigits)
{
    // A non-finite value would format without a dot and break the padding below, so it shows as
    // zero.
    if (!std::isfinite(value))
        value = 0;
    QString text = QString::number(std::abs(value), 'f', 3);
    const qsizetype dot = text.indexOf(u'.');
    // 12.5 with a minimum of 3 formats as "12.500"; the dot is at 2, so one zero is added:
    // "012.500".
    if (dot < minIntegerDigits)
        text.prepend(QString(minIntegerDigits - dot, u'0'));
    // True when everything but the dot is a zero: -0.0004 shows "0.000" without a sign, while
    // -0.0006 shows "-0.001".
    const bool showsZero = text.count(u'0') == text.size() - 1;
    if (value < 0 && !showsZero)
        text.prepend(u'-');
    return text;
}

QChar charOfCode(int code)
{
    return QChar(static_cast<char16_t>(static_cast<quint16>(code)));
}
