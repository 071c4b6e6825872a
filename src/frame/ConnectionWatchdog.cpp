#include "frame/ConnectionWatchdog.h"

#include "frame/PgHandle.h"

#include <QLoggingCategory>
#include <QSqlDriver>

#include <sys/socket.h>
#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcWatchdog, "nivor.frame.watchdog")

// The watchdog of the statements this thread runs; an inner one hides the outer until it goes.
thread_local ConnectionWatchdog *t_watchdog = nullptr;

} // namespace

ConnectionWatchdog::ConnectionWatchdog(const QSqlDatabase &db, std::chrono::milliseconds limit)
    : m_driver(db.driver())
    , m_limit(limit)
    , m_outer(std::exchange(t_watchdog, this))
    , m_thread([this](const std::stop_token &stop) { watch(stop); })
{ }

ConnectionWatchdog::~ConnectionWatchdog()
{
    t_watchdog = m_outer;
    // m_thread goes first: its stop request wakes the wait, and the destructor joins it.
}

std::uint64_t ConnectionWatchdog::begin()
{
    const std::lock_guard lock(m_mutex);
    m_running = true;
    // Read here, in the thread that owns the connection, while nothing else uses it.
    m_socket = connectionSocket(m_driver);
    m_deadline = std::chrono::steady_clock::now() + m_limit;
    m_changed.notify_all();
    return ++m_number;
}

void ConnectionWatchdog::end()
{
    const std::lock_guard lock(m_mutex);
    m_running = false;
    m_changed.notify_all();
}

bool ConnectionWatchdog::cutDuring(std::uint64_t number)
{
    const std::lock_guard lock(m_mutex);
    return m_cutNumber == number;
}

void ConnectionWatchdog::watch(const std::stop_token &stop)
{
    std::unique_lock lock(m_mutex);
    while (!stop.stop_requested()) {
        if (!m_running || m_cutNumber == m_number) {
            m_changed.wait(lock, stop, [this] { return m_running && m_cutNumber != m_number; });
            continue;
        }
        const std::uint64_t number = m_number;
        // True when the statement ended (or another began) in time; false on the deadline and on
        // a stop request.
        if (m_changed.wait_until(
                lock, stop, m_deadline, [this, number] { return !m_running || m_number != number; })
            || stop.stop_requested())
            continue;
        // The statement is still waiting (end() needs the lock held here): the connection is
        // still its own, and so is the socket.
        if (m_socket >= 0)
            ::shutdown(m_socket, SHUT_RDWR);
        m_cutNumber = number;
        m_fired.store(true);
        qCWarning(lcWatchdog) << "the database server did not answer within" << m_limit.count()
                              << "ms: the connection was cut";
    }
}

ConnectionWatchdog::Statement::Statement(const QSqlDriver *driver)
{
    // A statement inside another (a helper's) is part of it.
    ConnectionWatchdog *watchdog = t_watchdog;
    if (!watchdog || !driver || driver != watchdog->m_driver || watchdog->m_running)
        return;
    m_watchdog = watchdog;
    m_number = watchdog->begin();
}

ConnectionWatchdog::Statement::~Statement()
{
    if (m_watchdog)
        m_watchdog->end();
}

bool ConnectionWatchdog::Statement::cut() const
{
    return m_watchdog && m_watchdog->cutDuring(m_number);
}
