/*
 * Carries bytes between the simulated scale and whatever reads it, over TCP, a serial device or a
 * pseudo-terminal. The three functions at the end build a link, open it and return it only once it
 * works; on failure the half-made link is destroyed and the reason is left in *error. After that,
 * send pushes bytes out without waiting, and incoming bytes surface through the received signal,
 * driven by the event loop.
 */
#include "ScaleLink.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A line that is not being read keeps at most this much waiting.
constexpr qint64 kBacklog = 4096;

// Sends the same bytes to each connected client and merges what the clients send into the one
// received signal, without telling them apart.
class TcpLink : public ScaleLink
{
public:
    bool listen(const QString &hostAndPort, QString *error)
    {
        const qsizetype colon = hostAndPort.lastIndexOf(u':');
        const QString host = colon >= 0 ? hostAndPort.left(colon) : QStringLiteral("127.0.0.1");
        bool ok = false;
        const uint port = hostAndPort.mid(colon + 1).toUInt(&ok);
        QHostAddress address;
        if (!ok || port > 65535
            || !address.setAddress(host.isEmpty() ? QStringLiteral("127.0.0.1") : host)) {
            *error = QStringLiteral("--tcp wants [address:]port, got %1").arg(hostAndPort);
            return false;
        }
        if (!m_server.listen(address, static_cast<quint16>(port))) {
            *error = m_server.errorString();
            return false;
        }
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *client = m_server.nextPendingConnection()) {
                // The server hands out sockets as its own children; the link takes them over and
                // deletes those still there when it goes.
                client->setParent(this);
                m_clients << client;
                connect(client, &QTcpSocket::readyRead, this,
                    [this, client] { emit received(client->readAll()); });
                // deleteLater waits for the event loop, so the socket is not destroyed inside its
                // own signal. The QPointer in m_clients then turns null and the next send drops
                // it.
                connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            }
        });
        return true;
    }

    void send(const QByteArray &bytes) override
    {
        m_clients.removeAll(nullptr);
        for (const QPointer<QTcpSocket> &client : std::as_const(m_clients)) {
            // The backlog is checked before writing, so a frame is queued whole or skipped whole,
            // and a slow client does not hold up the others. The queue can pass kBacklog by part
            // of one frame.
            if (client->state() == QAbstractSocket::ConnectedState
                && client->bytesToWrite() < kBacklog)
                client->write(bytes);
        }
    }

    // Asks the server for its address, so that after listening on port 0 the port the system
    // picked is shown.
    QString describe() const override
    {
        return QStringLiteral("tcp %1:%2")
            .arg(m_server.serverAddress().toString())
            .arg(m_server.serverPort());
    }

private:
    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_clients;
};

class DeviceLink : public ScaleLink
{
public:
    bool open(const QString &path, QString *error)
    {
        m_path = path;
        m_port.setPortName(path);
        if (!m_port.open(QIODevice::ReadWrite)) {
            *error = QStringLiteral("%1: %2").arg(path, m_port.errorString());
            return false;
        }
        connect(
            &m_port, &QSerialPort::readyRead, this, [this] { emit received(m_port.readAll()); });
        return true;
    }

    void send(const QByteArray &bytes) override
    {
        // Same rule as for TCP: a frame is taken whole or dropped, so an unread port does not pile
        // up old readings.
        if (m_port.bytesToWrite() < kBacklog)
            m_port.write(bytes);
    }

    QString describe() const override { return QStringLiteral("serial %1").arg(m_path); }

private:
    QString m_path;
    QSerialPort m_port;
};

// Holds both ends of a pseudo-terminal. What is written to the master arrives as input on the
// slave path, which the station opens like a serial port.
class PtyLink : public ScaleLink
{
public:
    // Also runs when create gives up half way. The descriptors start at -1 and m_link empty, so
    // only what was really made is undone.
    ~PtyLink() override
    {
        if (!m_link.isEmpty())
            QFile::remove(m_link);
        if (m_master >= 0)
            ::close(m_master);
        if (m_slave >= 0)
            ::close(m_slave);
    }

    bool create(const QString &linkPath, QString *error)
    {
        // Raw mode turns off echo, line editing and newline translation. With echo on, frames
        // would come back to the master as if the station had sent them.
        termios raw {};
        cfmakeraw(&raw);
        char name[256] = {};
        if (openpty(&m_master, &m_slave, name, &raw, nullptr) != 0) {
            *error = QStringLiteral("openpty: %1").arg(QString::fromLocal8Bit(strerror(errno)));
            return false;
        }
        // Non-blocking, so that a write to a full line returns at once instead of stopping the
        // event loop.
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
        fcntl(m_master, F_SETFD, FD_CLOEXEC);
        fcntl(m_slave, F_SETFD, FD_CLOEXEC);
        m_slavePath = QString::fromLocal8Bit(name);
        if (!linkPath.isEmpty()) {
            // Only a link of ours is ever replaced.
            const QFileInfo existing(linkPath);
            // exists() follows links and is false for one whose target is gone, such as a link to
            // a terminal that has been closed; isSymLink() still finds it.
            if (existing.exists() || existing.isSymLink()) {
                if (!existing.isSymLink()) {
                    *error = QStringLiteral("%1 exists and is not a link").arg(linkPath);
                    return false;
                }
                QFile::remove(linkPath);
            }
            if (!QFile::link(m_slavePath, linkPath)) {
                *error = QStringLiteral("cannot link %1").arg(linkPath);
                return false;
            }
            // Set only after the link was made, because the destructor removes whatever m_link
            // names.
            m_link = linkPath;
        }
        m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { readMaster(); });
        return true;
    }

    void send(const QByteArray &bytes) override
    {
        // A full line (nobody reading) drops the frame.
        const ssize_t n = ::write(m_master, bytes.constData(), static_cast<size_t>(bytes.size()));
        Q_UNUSED(n);
    }

    QString describe() const override
    {
        return m_link.isEmpty() ? QStringLiteral("serial %1").arg(m_slavePath)
                                : QStringLiteral("serial %1 (%2)").arg(m_link, m_slavePath);
    }

private:
    // Takes up to 256 bytes per activation; if more are waiting, the notifier fires again. An
    // error or an empty read emits nothing.
    void readMaster()
    {
        char buffer[256];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0)
            emit received(QByteArray(buffer, n));
    }

    int m_master = -1;
    int m_slave = -1; // held so the line stays up while the station closes and reopens it
    QString m_slavePath;
    QString m_link;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace

std::unique_ptr<ScaleLink> listenTcp(const QString &hostAndPort, QString *error)
{
    auto link = std::make_unique<TcpLink>();
    if (!link->listen(hostAndPort, error))
        return nullptr;
    return link;
}

std::unique_ptr<ScaleLink> openSerialDevice(const QString &path, QString *error)
{
    auto link = std::make_unique<DeviceLink>();
    if (!link->open(path, error))
        return nullptr;
    return link;
}

std::unique_ptr<ScaleLink> createPty(const QString &linkPath, QString *error)
{
    auto link = std::make_unique<PtyLink>();
    if (!link->create(linkPath, error))
        return nullptr;
    return link;
}
