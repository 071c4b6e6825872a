#pragma once

#include <QObject>
#include <QTranslator>

#include <memory>

// The active language of the module: 1 Portuguese, 2 Spanish, 3 English. The module's own
// windows carry Portuguese texts; the active language selects the translation of Qt's own texts
// (standard buttons and dialogs) when Qt's translations are installed.
class LanguageDispatcher
{
public:
    LanguageDispatcher();
    ~LanguageDispatcher();

    static constexpr int Portuguese = 1;
    static constexpr int Spanish = 2;
    static constexpr int English = 3;

    int activeLanguage() const { return m_active; }
    // Languages outside 1..3 count as Portuguese.
    void setActiveLanguage(int language);

    static QString languageName(int language);

private:
    int m_active = 0;
    std::unique_ptr<QTranslator> m_qtTexts;
};
