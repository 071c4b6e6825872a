#pragma once

#include <QObject>
#include <QString>

// The hidden player of the message windows' error sound (PlayerErro). It plays its file
// without waiting when the file exists and sound files can be played here; otherwise it
// sounds the default beep. A failing player is ignored. The sound stops with its window.
class ErrorSoundPlayer : public QObject
{
    Q_OBJECT

public:
    enum class Outcome { NotPlayed, Played, Beeped };

    // The file is the module's error sound setting.
    explicit ErrorSoundPlayer(QObject *parent);

    const QString &fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }

    Outcome play() noexcept;
    Outcome lastOutcome() const { return m_lastOutcome; }

    // False when the module was built without Qt Multimedia: every sound is then a beep.
    static bool canPlayFiles();

private:
    QString m_fileName;
    Outcome m_lastOutcome = Outcome::NotPlayed;
    QObject *m_effect = nullptr; // child; a QSoundEffect when Qt Multimedia is there
};
