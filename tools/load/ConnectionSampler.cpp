/*
 * Polls the database on its own thread and keeps the highest connection count. One mutex guards
 * the stop flag, the maximum and the problem text, which run() and the callers share. finish()
 * sets the flag, wakes the loop and joins the thread; the problem text is stored last, so it is
 * complete only after finish().
 */
#include "ConnectionSampler.h"

#include "DiagDatabase.h"
#include "LoadQueries.h"

#include <QSqlDatabase>

namespace {

const QString kConexao = QStringLiteral("etiquetas-load-sampler");

} // namespace

ConnectionSampler::ConnectionSampler(int periodMs)
    : m_periodMs(periodMs)
{ }

ConnectionSampler::~ConnectionSampler()
{
    finish();
}

void ConnectionSampler::finish()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stop = true;
        m_wake.wakeAll();
    }
    wait();
}

int ConnectionSampler::most() const
{
    QMutexLocker lock(&m_mutex);
    return m_most;
}

QString ConnectionSampler::problem() const
{
    QMutexLocker lock(&m_mutex);
    return m_problem;
}

void ConnectionSampler::run()
{
    QString motivo;
    {
        QSqlDatabase db = openDiagDatabase(kConexao, &motivo);
        try {
            QMutexLocker lock(&m_mutex);
            while (db.isOpen() && !m_stop) {
                // Unlocked during the query, so that most() and finish() do not wait for the
                // server.
                lock.unlock();
                const int agora = conexoesEmUso(db);
                lock.relock();
                m_most = qMax(m_most, agora);
                // finish() may have sent its wake-up during the query, when nobody was waiting;
                // without this check a whole period would pass first.
                if (!m_stop)
                    m_wake.wait(&m_mutex, m_periodMs);
            }
        } catch (const std::exception &e) {
            motivo = QString::fromUtf8(e.what());
        }
    }
    QSqlDatabase::removeDatabase(kConexao);
    QMutexLocker lock(&m_mutex);
    m_problem = motivo;
}
