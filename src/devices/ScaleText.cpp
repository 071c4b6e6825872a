#include "devices/ScaleText.h"

#include <QLocale>

#include <cmath>

QString copyAt(const QString &s, qsizetype pos, qsizetype count)
{
    if (pos < 1)
        pos = 1;
    if (count < 1 || pos > s.size())
        return {};
    return s.mid(pos - 1, count);
}

qsizetype positionOf(const QString &needle, const QString &s)
{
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
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(t, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString formatWeight(double value, int minIntegerDigits)
{
    if (!std::isfinite(value))
        value = 0;
    QString text = QString::number(std::abs(value), 'f', 3);
    const qsizetype dot = text.indexOf(u'.');
    if (dot < minIntegerDigits)
        text.prepend(QString(minIntegerDigits - dot, u'0'));
    const bool showsZero = text.count(u'0') == text.size() - 1;
    if (value < 0 && !showsZero)
        text.prepend(u'-');
    return text;
}

QChar charOfCode(int code)
{
    return QChar(static_cast<char16_t>(static_cast<quint16>(code)));
}
