#pragma once

#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class PacketSplitter;
class QSerialPort;
class QTcpSocket;

// One scale or reader: owns its device (a serial port or a network socket) and the packet
// splitter that cuts what the device sends into frames, delivers whole frames and the device's
// errors as signals, and traces every read and write under nivor.devices.io. The opening
// routines (AbreDispositivoBalanca, AbrePortaLeitor, ...) work on its device.
class DeviceConnection : public QObject
{
    Q_OBJECT

public:
    // Takes the device as its child.
    DeviceConnection(QIODevice *device, QObject *parent);

    QIODevice *device() const { return m_device; }
    QSerialPort *serialPort() const;
    QTcpSocket *socket() const;
    PacketSplitter &splitter() const { return *m_splitter; }

    // Frames lie between the start and the stop text (an empty text is no delimiter) and are
    // delivered with them or without them.
    void setDelimiters(const QString &start, const QString &stop);
    void setIncludeDelimiters(bool include);
    // Each read of the device is read whole and handed to `framer`, which returns the frame
    // the chunk completes (blank when none). The delimiters are then not used, and reads are
    // taken whether attached or not, so that nothing piles up in front of later frames.
    void setReadFramer(std::function<QString(const QString &chunk)> framer);

    // Frames flow from the device while attached; detaching drops a partial frame.
    void attach();
    void detach();
    bool isAttached() const;

    // A serial port whose device is lost (unplugged) is closed, so that its status shows it
    // and the next opening starts over.
    void setClosesOnLoss(bool closes) { m_closesOnLoss = closes; }

    // A serial port is open, a socket connected.
    bool isOpen() const;
    // Writes to an open device (a serial port is flushed at once); false when not open.
    bool write(const QByteArray &bytes);
    // Empties an open serial port's input and output buffers.
    void clearBuffers();
    // FechaDispositivo on the device.
    void close();

signals:
    void frame(const QString &text);
    void errorOccurred(const QString &text);

private:
    void readChunk();
    void deviceError();

    QPointer<QIODevice> m_device;
    PacketSplitter *m_splitter = nullptr;
    std::function<QString(const QString &)> m_framer;
    bool m_closesOnLoss = false;
};
