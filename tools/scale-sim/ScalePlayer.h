#pragma once

#include "ScaleScript.h"

#include <QElapsedTimer>
#include <QObject>
#include <QQueue>
#include <QTimer>

// Plays the script: what the scale shows at any moment (weight, stable or not). Lines that
// hold for a while delay the ones after them; lines arriving meanwhile wait their turn.
class ScalePlayer : public QObject
{
    Q_OBJECT

public:
    explicit ScalePlayer(QObject *parent = nullptr);

    void show(double weight, bool stable);
    void append(const ScriptCommand &command);
    // Plays the script over and over (a box put on and taken off all day).
    void setRepeat(bool repeat) { m_repeat = repeat; }

    // The reading of this moment; every call during a settle swings the other way.
    double weight();
    bool stable() const { return m_stable; }

signals:
    void raw(const QByteArray &bytes);
    void quitRequested();

private:
    void next();
    void stepEnded();

    QQueue<ScriptCommand> m_queue;
    ScriptCommand m_step;
    bool m_busy = false;
    bool m_quitting = false;
    bool m_repeat = false;
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_weight = 0;
    double m_from = 0;
    bool m_stable = true;
    unsigned m_swing = 0;
};
