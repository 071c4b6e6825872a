/*
 * Turns escaped one-line text into raw characters and back. Decoding is a single pass that stops
 * at the first bad escape, so the caller gets the whole text or none of it. Encoded text can be
 * decoded again, except that a character above 0xff has become "?".
 */
#include "devices/EscapedText.h"

namespace {

int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

} // namespace

std::optional<QString> decodeEscapes(const QString &line, QString *error)
{
    QString out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (i + 1 >= line.size()) {
            if (error)
                *error = QStringLiteral("a lone \\ at the end of the line");
            return std::nullopt;
        }
        const QChar e = line.at(++i);
        switch (e.unicode()) {
        case u'r':
            out += u'\r';
            break;
        case u'n':
            out += u'\n';
            break;
        case u't':
            out += u'\t';
            break;
        case u'0':
            out += QChar(0);
            break;
        case u'\\':
            out += u'\\';
            break;
        case u'x': {
            // Each index is checked before it is read, so \x4 at the end of a line gives low = -1
            // and an error, not a read past the end.
            const int high = i + 1 < line.size() ? hexValue(line.at(i + 1)) : -1;
            const int low = i + 2 < line.size() ? hexValue(line.at(i + 2)) : -1;
            if (high < 0 || low < 0) {
                if (error)
                    *error = QStringLiteral("\\x needs two hex digits");
                return std::nullopt;
            }
            // For \x1B this is 1 * 16 + 11 = 27. Skipping two places leaves the loop's own ++i to
            // step past the last digit.
            out += QChar(high * 16 + low);
            i += 2;
            break;
        }
        default:
            if (error)
                *error = QStringLiteral("unknown escape \\%1").arg(e);
            return std::nullopt;
        }
    }
    return out;
}

QString encodeEscapes(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The backslash is escaped too, or the decoder would take it for the start of an escape.
        // Tab and NUL have no short form here and come out as \x09 and \x00.
        if (u == u'\\')
            out += QLatin1String("\\\\");
        else if (u == u'\r')
            out += QLatin1String("\\r");
        else if (u == u'\n')
            out += QLatin1String("\\n");
        else if (u < 0x20 || (u >= 0x7f && u <= 0xa0) || u > 0xff)
            out += u > 0xff ? QStringLiteral("?")
                            : QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}
