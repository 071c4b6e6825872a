#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QTranslator>

// The optional translation file of Qt's own texts beside the host's executable. An ini-style
// text: each [section] is a language, in the order the file defines them; each line
// "source=translation" gives the text to show for one of Qt's texts ("&Yes=&Sim").
// Lines starting with ';' or '#' are comments.
class IniLocalizer : public QTranslator
{
public:
    struct Language
    {
        QString name;
        QHash<QString, QString> texts;
    };

    // Reads the file; ModuleError when it cannot be read or defines no language.
    static QList<Language> readFile(const QString &path);
    static QList<Language> parse(const QString &text);

    // Selects the language at index (0-based); an index past the last selects the last.
    IniLocalizer(QList<Language> languages, int index);

    const QString &languageName() const { return m_language.name; }

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
        int n) const override;
    bool isEmpty() const override { return m_language.texts.isEmpty(); }

private:
    Language m_language;
};
