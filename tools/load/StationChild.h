#pragma once

#include "StationReport.h"

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include <chrono>

// The tool's side of one station process: started, told to go, read line by line, and held to
// time limits. A station that does not open, dies or falls silent is ended and each box it did
// not weigh becomes a failure with the reason; it never holds up the run. With restarts on, a
// process that dies after the start (killed by a fault run) is started again for the boxes it
// had not reported, and goes at once.
class StationChild : public QObject
{
    Q_OBJECT

public:
    // The program and arguments of the station process; it has `boxes` boxes to weigh, the
    // first one `offsetMs` after "go" and the others every `intervalMs`.
    StationChild(QString program, QStringList arguments, int boxes, int offsetMs, int intervalMs,
        QObject *parent = nullptr);
    ~StationChild() override;

    void setRestarts(bool on) { m_restarts = on; }
    void start();
    void go();
    // The run is over: the station process may close (it waits for this, so that stations
    // closing early do not take the processor from those still weighing).
    void end();

    bool isReady() const { return m_ready; }
    bool hasEnded() const { return m_ended; }
    // Every box is reported (or lost), the process may still be waiting for end().
    bool isDone() const { return m_done || m_ended; }
    // Every box the station reported, refused ones included, in order.
    const QList<StationReport> &boxes() const { return m_boxes; }
    // One entry per box lost to a failure of the station, with its reason.
    const QStringList &failures() const { return m_failures; }
    qint64 peakRssKb() const { return m_rssKb; }
    // How often its process died and was started again.
    int restartCount() const { return m_restartCount; }
    // When its last box was reported.
    std::chrono::steady_clock::time_point lastBoxAt() const { return m_lastBoxAt; }

signals:
    void ready();
    void done();
    void ended();

private:
    void read();
    void take(const StationReport &report);
    void exited(int code, QProcess::ExitStatus status);
    void timedOut();
    // The station's remaining boxes fail with the reason, and the process is ended.
    void fail(const QString &reason);
    // The next report is due by then.
    void expectNextBy(qint64 ms);
    // A process for the boxes not reported yet, told to go once it is open; false when the
    // station may not be started again.
    bool restart(QProcess::ExitStatus status);

    QProcess m_process;
    QTimer m_limit;
    QString m_program;
    QStringList m_arguments;
    int m_expected;
    int m_offsetMs;
    int m_intervalMs;
    QElapsedTimer m_sinceGo;
    bool m_restarts = false;
    int m_restartCount = 0;
    bool m_gone = false;
    bool m_ready = false;
    bool m_done = false;
    bool m_ended = false;
    QString m_failed;
    QList<StationReport> m_boxes;
    QStringList m_failures;
    qint64 m_rssKb = 0;
    std::chrono::steady_clock::time_point m_lastBoxAt;
};
