/*
 * Checks names part by part between the dots, and quotes names and literals through one helper
 * that differs only in the quote character.
 */
#include "frame/SqlIdentifier.h"

#include <QStringList>

namespace {

bool isPart(QStringView part)
{
    // split gives an empty part for "", ".a" and "a..b", so these are refused here.
    if (part.isEmpty() || part.size() > 63 || part.front().isDigit())
        return false;
    for (QChar c : part) {
        const bool ascii = c.unicode() < 128;
        if (!(ascii && (c.isLetterOrNumber() || c == u'_' || c == u'$')))
            return false;
    }
    return true;
}

QString quoted(const QString &text, QChar quote)
{
    QString doubled = text;
    // With a single quote, d'água becomes 'd''água'.
    doubled.replace(quote, QString(2, quote));
    return quote + doubled + quote;
}

} // namespace

bool isSqlIdentifier(const QString &name)
{
    const QStringList parts = name.split(u'.');
    for (const QString &part : parts) {
        if (!isPart(part))
            return false;
    }
    return true;
}

QString quoteSqlIdentifier(const QString &name)
{
    return quoted(name, u'"');
}

QString quoteSqlLiteral(const QString &text)
{
    return quoted(text, u'\'');
}
