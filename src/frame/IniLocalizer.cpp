/*
 * Reads translations from an ini-style text and serves one language of them to Qt. readFile()
 * passes the decoded text to parse(), which lists the languages in file order; the constructor
 * keeps one of them and translate() looks texts up in it.
 */
#include "frame/IniLocalizer.h"

#include "frame/Errors.h"

#include <QFile>
#include <QStringList>

#include <algorithm>

QList<IniLocalizer::Language> IniLocalizer::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ModuleError(QStringLiteral("Não foi possível ler o arquivo de tradução %1: %2")
                              .arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ModuleError(QStringLiteral("Não foi possível ler o arquivo de tradução %1: %2")
                              .arg(path, file.errorString()));
    // A file that defines no language (an empty one) means no translations.
    return parse(QString::fromUtf8(bytes));
}

QList<IniLocalizer::Language> IniLocalizer::parse(const QString &text)
{
    QList<Language> languages;
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // A repeated section name starts a new entry instead of extending the earlier one, so
            // each header takes one index.
            languages.append({ line.mid(1, line.size() - 2).trimmed(), {} });
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // The first '=' divides the line, so "a=b=c" maps "a" to "b=c". Lines with an empty
        // source, or before the first section, are dropped.
        if (equals <= 0 || languages.isEmpty())
            continue;
        languages.last().texts.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return languages;
}

IniLocalizer::IniLocalizer(QList<Language> languages, int index)
{
    // With three languages, index 7 selects 2 and -1 selects 0. An empty list must be kept out, as
    // its upper bound would be -1, below the lower one.
    if (!languages.isEmpty())
        m_language = languages.at(std::clamp<qsizetype>(index, 0, languages.size() - 1));
}

QString IniLocalizer::translate(const char *, const char *sourceText, const char *, int) const
{
    // Only the source text counts, not context or plural. An unknown text gives a null string,
    // which tells Qt there is no translation.
    return m_language.texts.value(QString::fromUtf8(sourceText));
}
