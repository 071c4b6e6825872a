/*
 * Plain text functions without shared state, each working on its arguments and returning a new
 * value. SubstituiTexto is the base of the SQL ones: it replaces text line by line and rewrites
 * the markers and colons of tagged sections.
 */
#include "frame/TextoSQL.h"

#include "frame/Errors.h"

QString SubstituiTexto(const QString &text, const QString &find, const QString &replacement)
{
    // An empty find would match at the same position for ever, and the loop below would not end.
    if (find.isEmpty())
        return text;
    QString result;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(find); at >= 0; at = text.indexOf(find, from)) {
        result += QStringView(text).mid(from, at - from);
        result += replacement;
        // The search resumes behind the match, so matches do not overlap: "aaa" with "aa" replaced
        // by "b" gives "ba".
        from = at + find.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

QString SubstituiNoSQL(const QString &sql, const QString &find, const QString &replacement)
{
    // Since each line is searched alone, a find that contains a line break matches nothing.
    QStringList lines = sql.split(u'\n');
    for (QString &line : lines)
        line = SubstituiTexto(line, find, replacement);
    return lines.join(u'\n');
}

QString AlternaTrechosSQL(const QString &sql, const QStringList &tags, bool activate)
{
    QString text = sql;
    for (const QString &tag : tags) {
        const QString activeStart = QStringLiteral("/*%1(I)*/").arg(tag);
        const QString activeEnd = QStringLiteral("/*%1(F)*/").arg(tag);
        const QString inactiveStart = QStringLiteral("/*%1(R)").arg(tag);
        const QString inactiveEnd = QStringLiteral("%1(R)*/").arg(tag);
        const QString &fromStart = activate ? inactiveStart : activeStart;
        const QString &fromEnd = activate ? inactiveEnd : activeEnd;
        const QString &toStart = activate ? activeStart : inactiveStart;
        const QString &toEnd = activate ? activeEnd : inactiveEnd;

        // Each pass converts one section and searches again from the start of the text. The loop
        // ends because a converted section no longer holds the start marker searched for.
        for (;;) {
            const qsizetype start = text.indexOf(fromStart);
            const qsizetype end = start < 0 ? -1 : text.indexOf(fromEnd, start);
            if (start < 0 || end < 0)
                break;
            const qsizetype last = end + fromEnd.size();
            QString section = text.mid(start, last - start);
            section = SubstituiTexto(section, fromStart, toStart);
            section = SubstituiTexto(section, fromEnd, toEnd);
            section = activate ? SubstituiTexto(section, QStringLiteral("::"), QStringLiteral(":"))
                               : SubstituiTexto(section, QStringLiteral(":"), QStringLiteral("::"));
            text = text.left(start) + section + text.mid(last);
        }
    }
    return text;
}

QString ValorAposIgual(const QString &text)
{
    const qsizetype equals = text.indexOf(u'=');
    return equals < 0 ? text.left(22) : text.mid(equals + 1, 22);
}

QString HexParaTexto(const QString &hex)
{
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        bool ok = false;
        const uint byte = QStringView(hex).mid(i, 2).toUInt(&ok, 16);
        if (!ok)
            throw ModuleError(
                QStringLiteral("Texto hexadecimal inválido: \"%1\".").arg(hex.mid(i, 2)));
        bytes.append(static_cast<char>(byte));
    }
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto low = static_cast<uchar>(bytes[i]);
        const auto high = static_cast<uchar>(bytes[i + 1]);
        // The low byte comes first: "E700" gives the bytes E7 and 00, which make U+00E7, 'ç'.
        text.append(QChar(static_cast<char16_t>(low | (high << 8))));
    }
    return text;
}

namespace {

QString asciiUpper(QString text)
{
    for (QChar &c : text) {
        // Only a to z change, whatever the locale: "ação" becomes "AçãO".
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return text;
}

} // namespace

QString EscolheNomeTerminal(const QString &clientName, const QString &computerName)
{
    const QString trimmed = clientName.trimmed();
    const bool useComputer = trimmed.isEmpty() || trimmed == QLatin1String("Console")
        || trimmed == QLatin1String("MS Sans Serif") || trimmed.size() < 4
        || clientName.contains(u'?') || clientName.contains(QChar(0xFF));
    // Only the computer's name is cut to 15 characters. An accepted client name goes out at full
    // length and untrimmed, as the trimmed copy serves the tests alone.
    return asciiUpper(useComputer ? computerName.left(15) : clientName);
}

bool RelogiosDivergem(const QDateTime &server, const QDateTime &local)
{
    const qint64 limit = 3 * 60 * 60 * 1000LL;
    // The difference is signed, negative when the local clock is behind, so the limit of
    // 10,800,000 ms is tested on both sides.
    const qint64 diff = server.msecsTo(local);
    return diff > limit || diff < -limit;
}
