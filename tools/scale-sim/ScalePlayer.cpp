/*
 * Plays queued script commands against the clock and answers what the scale shows right now.
 * append queues a command and next runs commands until one takes time; the single-shot timer then
 * calls stepEnded, which finishes that step and goes on with next. m_busy marks the time between,
 * when new commands just wait in the queue.
 */
#include "ScalePlayer.h"

#include <algorithm>
#include <cmath>

ScalePlayer::ScalePlayer(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ScalePlayer::stepEnded);
}

void ScalePlayer::show(double weight, bool stable)
{
    m_weight = weight;
    m_stable = stable;
}

void ScalePlayer::append(const ScriptCommand &command)
{
    if (command.kind == ScriptCommand::Nothing || m_quitting)
        return;
    m_queue.enqueue(command);
    next();
}

// Settling from 0 to 10 over 1000 ms, halfway left is 0.5: the curve stands at 10 - 10 * 0.25 =
// 7.5 and the swing is 0.51 * 0.5 = 0.255, so readings alternate between 7.245 and 7.755.
double ScalePlayer::weight()
{
    if (!m_busy || m_step.kind != ScriptCommand::Settle || m_step.milliseconds <= 0)
        return m_weight;
    // A box settling: a damped swing around the target that dies out by the end.
    const double left = 1.0 - std::min(1.0, double(m_clock.elapsed()) / m_step.milliseconds);
    const double target = m_step.weight;
    const double swing
        = (0.05 * std::abs(m_from - target) + 0.01) * left * ((m_swing++ % 2) ? 1 : -1);
    return target + (m_from - target) * left * left + swing;
}

void ScalePlayer::next()
{
    // A repeated script of steps that all take no time would turn here for ever: one round at
    // most per call.
    qsizetype rodada = m_queue.size();
    while (!m_busy && !m_queue.isEmpty() && !m_quitting && rodada-- > 0) {
        m_step = m_queue.dequeue();
        // Goes back to the end of the queue before it plays, which keeps the script's order from
        // round to round.
        if (m_repeat)
            m_queue.enqueue(m_step);
        switch (m_step.kind) {
        case ScriptCommand::Show:
            show(m_step.weight, m_step.stable);
            break;
        case ScriptCommand::Settle:
            m_from = m_weight;
            m_stable = false;
            break;
        case ScriptCommand::Wait:
            break;
        case ScriptCommand::Raw:
            emit raw(m_step.raw);
            continue;
        case ScriptCommand::Quit:
            m_quitting = true;
            emit quitRequested();
            return;
        case ScriptCommand::Nothing:
            continue;
        }
        // A settle of 0 ms goes through the timer as well, since stepEnded is what shows its
        // target as stable.
        if (m_step.milliseconds > 0 || m_step.kind == ScriptCommand::Settle) {
            m_busy = true;
            m_clock.start();
            m_timer.start(m_step.milliseconds);
        }
    }
}

void ScalePlayer::stepEnded()
{
    if (m_step.kind == ScriptCommand::Settle)
        show(m_step.weight, true);
    m_busy = false;
    next();
}
