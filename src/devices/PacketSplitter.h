#pragma once

#include "devices/PacketBuffer.h"

#include <QIODevice>
#include <QObject>
#include <QPointer>

// Delivers the packets of a device (a serial port, a socket) on the thread the device lives
// on, cut by a start text and a stop text as PacketBuffer describes. Received bytes are read
// as Latin-1 text. Changing the device or the texts drops any partial packet.
class PacketSplitter : public QObject
{
    Q_OBJECT

public:
    explicit PacketSplitter(QObject *parent = nullptr);

    // nullptr detaches the splitter from its device.
    void setDevice(QIODevice *device);
    QIODevice *device() const { return m_device; }

    void setStartText(const QString &text);
    void setStopText(const QString &text);
    void setIncludeTexts(bool include) { m_buffer.setIncludeTexts(include); }
    const QString &startText() const { return m_buffer.startText(); }
    const QString &stopText() const { return m_buffer.stopText(); }

signals:
    void packet(const QString &text);
    // Each chunk read from the device, before it is cut into packets.
    void received(const QByteArray &bytes);

private:
    void readAvailable();

    QPointer<QIODevice> m_device;
    QMetaObject::Connection m_connection;
    PacketBuffer m_buffer;
};
