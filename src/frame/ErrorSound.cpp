/*
 * Plays the configured sound file when it exists and Qt Multimedia is built in, and otherwise
 * sounds the system beep. The result is also kept as the last outcome.
 */
#include "frame/ErrorSound.h"

#include "frame/Beep.h"
#include "frame/ModuleSettings.h"

#include <QFileInfo>
#include <QUrl>

#ifdef NIVOR_HAVE_MULTIMEDIA
#include <QSoundEffect>
#endif

ErrorSoundPlayer::ErrorSoundPlayer(QObject *parent)
    : QObject(parent)
    , m_fileName(ModuleSettings::load().errorSoundFile)
{
    setObjectName(QStringLiteral("PlayerErro"));
}

bool ErrorSoundPlayer::canPlayFiles()
{
#ifdef NIVOR_HAVE_MULTIMEDIA
    return true;
#else
    return false;
#endif
}

ErrorSoundPlayer::Outcome ErrorSoundPlayer::play() noexcept
{
    try {
#ifdef NIVOR_HAVE_MULTIMEDIA
        if (QFileInfo(m_fileName).isFile()) {
            // Null on the first play; the effect created then belongs to this object and is reused
            // by later plays.
            auto *effect = qobject_cast<QSoundEffect *>(m_effect);
            if (!effect) {
                effect = new QSoundEffect(this);
                m_effect = effect;
            }
            const QUrl source = QUrl::fromLocalFile(QFileInfo(m_fileName).absoluteFilePath());
            // Replays of an unchanged file keep the source already set.
            if (effect->source() != source)
                effect->setSource(source);
            // Starts once the file is loaded; a file that cannot be decoded stays silent.
            effect->play();
            return m_lastOutcome = Outcome::Played;
        }
#endif
        systemBeep();
        return m_lastOutcome = Outcome::Beeped;
    } catch (...) {
        // play() is noexcept, so an exception, such as one from an installed beep sink, must end
        // here or it would terminate the process.
        return m_lastOutcome = Outcome::NotPlayed;
    }
}
