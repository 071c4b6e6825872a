/*
 * Keeps the active language and swaps the installed translator of Qt's texts to match it. The
 * constructor uses the same setActiveLanguage() as later changes, and m_qtTexts owns the
 * translator while it is installed.
 */
#include "frame/LanguageDispatcher.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace {

const char *qtLocale(int language)
{
    switch (language) {
    case LanguageDispatcher::Spanish:
        return "es";
    case LanguageDispatcher::English:
        // Qt's source texts are already English, so no translator is needed.
        return nullptr;
    default:
        return "pt_BR";
    }
}

} // namespace

LanguageDispatcher::LanguageDispatcher()
{
    // m_active starts at 0, outside the valid range, so this first call is not taken for an
    // unchanged language.
    setActiveLanguage(Portuguese);
}

LanguageDispatcher::~LanguageDispatcher()
{
    if (m_qtTexts)
        QCoreApplication::removeTranslator(m_qtTexts.get());
}

void LanguageDispatcher::setActiveLanguage(int language)
{
    if (language < Portuguese || language > English)
        language = Portuguese;
    if (language == m_active)
        return;
    m_active = language;
    // The old translator goes before the new one is tried; if loading fails, Qt's texts are left
    // without one from here.
    if (m_qtTexts) {
        QCoreApplication::removeTranslator(m_qtTexts.get());
        m_qtTexts.reset();
    }
    if (const char *locale = qtLocale(language)) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral("qtbase_") + QLatin1String(locale),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(translator.get());
            // Kept only after a successful load, so a non-null m_qtTexts means an installed
            // translator.
            m_qtTexts = std::move(translator);
        }
    }
}

QString LanguageDispatcher::languageName(int language)
{
    switch (language) {
    case Spanish:
        return QStringLiteral("Spanish");
    case English:
        return QStringLiteral("English");
    default:
        return QStringLiteral("Portuguese");
    }
}
