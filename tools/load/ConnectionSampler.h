#pragma once

#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

// The connections in use in the plant database (the client backends of pg_stat_activity on
// it, the sampler's own left out), read every few milliseconds on a thread and a connection of
// its own, so that a slow answer under load holds up nothing of the run. Keeps the most seen.
class ConnectionSampler : public QThread
{
public:
    explicit ConnectionSampler(int periodMs);
    ~ConnectionSampler() override;

    // Ends the sampling and waits for the thread.
    void finish();
    int most() const;
    // Why sampling stopped early (no connection, a statement refused), or empty.
    QString problem() const;

protected:
    void run() override;

private:
    const int m_periodMs;
    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    bool m_stop = false;
    int m_most = 0;
    QString m_problem;
};
