#include "PrinterThread.h"

#include "PrinterEmulator.h"

#include <cerrno>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Well above the stations' and the server's 0; raising a priority takes root (or
// CAP_SYS_NICE).
constexpr int kNice = -15;

} // namespace

PrinterThread::PrinterThread(QString folder)
    : m_folder(std::move(folder))
{ }

PrinterThread::~PrinterThread()
{
    quit();
    wait();
}

bool PrinterThread::begin(QString *error)
{
    QMutexLocker lock(&m_mutex);
    start();
    while (!m_started)
        m_listening.wait(&m_mutex);
    *error = m_error;
    return m_port != 0;
}

void PrinterThread::run()
{
    // Linux keeps the nice value per thread: this one alone is raised.
    const QString prioridade = setpriority(PRIO_PROCESS, gettid(), kNice) == 0
        ? QString()
        : QString::fromLocal8Bit(std::strerror(errno));
    PrinterEmulator impressora(m_folder);
    const bool escuta = impressora.listen(0);
    {
        QMutexLocker lock(&m_mutex);
        m_priorityProblem = prioridade;
        m_port = escuta ? impressora.port() : 0;
        m_error = escuta ? QString() : impressora.errorString();
        m_started = true;
        m_listening.wakeAll();
    }
    if (escuta)
        exec();
}
