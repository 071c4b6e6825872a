#pragma once

#include <QSqlDatabase>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class QSqlDriver;

// Guards a connection against a server that stops answering (frozen, or its machine gone
// without a word): a statement that runs longer than the limit has the connection's socket shut
// down under it, so it fails as a lost connection instead of waiting for ever. The server's own
// statement and lock timeouts end every statement of a live server well before the limit.
//
// It watches the statements its owner's thread runs through the frame's database helpers on the
// given connection, from its creation to its destruction, both in that thread. Its own thread
// only waits; it ends with the object.
class ConnectionWatchdog
{
public:
    ConnectionWatchdog(const QSqlDatabase &db, std::chrono::milliseconds limit);
    ~ConnectionWatchdog();
    ConnectionWatchdog(const ConnectionWatchdog &) = delete;
    ConnectionWatchdog &operator=(const ConnectionWatchdog &) = delete;

    std::chrono::milliseconds limit() const { return m_limit; }
    // The connection was cut at least once.
    bool fired() const { return m_fired.load(); }

    // One statement on a connection, watched while it lasts when the calling thread's watchdog
    // watches that connection (otherwise it does nothing).
    class Statement
    {
    public:
        explicit Statement(const QSqlDriver *driver);
        ~Statement();
        Statement(const Statement &) = delete;
        Statement &operator=(const Statement &) = delete;

        // The watchdog cut the connection during this statement.
        bool cut() const;

    private:
        ConnectionWatchdog *m_watchdog = nullptr;
        std::uint64_t m_number = 0;
    };

private:
    std::uint64_t begin();
    void end();
    bool cutDuring(std::uint64_t number);
    void watch(const std::stop_token &stop);

    const QSqlDriver *m_driver;
    const std::chrono::milliseconds m_limit;
    ConnectionWatchdog *m_outer;

    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    bool m_running = false;
    std::uint64_t m_number = 0;
    std::uint64_t m_cutNumber = 0;
    int m_socket = -1;
    std::chrono::steady_clock::time_point m_deadline;
    std::atomic<bool> m_fired { false };

    // Last: it starts once everything above is set and stops before any of it goes.
    std::jthread m_thread;
};
