#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

// Where the simulated scale talks: a TCP port (a network scale; every client hears it) or a
// serial line (a device path, or a pseudo-terminal pair it creates). Frames that the other
// side does not take are dropped rather than queued, as a scale's line would lose them.
class ScaleLink : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void send(const QByteArray &bytes) = 0;
    // What the station should open, for the start-up line ("tcp 127.0.0.1:4001", "serial
    // /dev/pts/3").
    virtual QString describe() const = 0;

signals:
    void received(const QByteArray &bytes);
};

// Each returns the link, or nullptr with the reason in *error.
std::unique_ptr<ScaleLink> listenTcp(const QString &hostAndPort, QString *error);
std::unique_ptr<ScaleLink> openSerialDevice(const QString &path, QString *error);
std::unique_ptr<ScaleLink> createPty(const QString &linkPath, QString *error);
