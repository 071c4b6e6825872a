#pragma once

#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

// The run's printer emulator (PrinterEmulator, on a free loopback port) on a thread of its own
// at a higher scheduling priority than the stations and the server: it stands for each
// station's own printer, which no load on this machine would slow down, so that it answers a
// label as soon as the label is in, however busy the machine is.
class PrinterThread : public QThread
{
public:
    explicit PrinterThread(QString folder);
    ~PrinterThread() override;

    // Starts the thread and the emulator; false with the reason when it cannot listen.
    bool begin(QString *error);
    quint16 port() const { return m_port; }
    // Empty when the thread got its priority, else why not (it then runs as the stations do).
    const QString &priorityProblem() const { return m_priorityProblem; }

protected:
    void run() override;

private:
    const QString m_folder;
    QMutex m_mutex;
    QWaitCondition m_listening;
    bool m_started = false;
    quint16 m_port = 0;
    QString m_error;
    QString m_priorityProblem;
};
