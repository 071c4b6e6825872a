/*
 * Turns a device's raw bytes into frame signals along one of two routes: through the splitter,
 * which works only while attached, or through a framer function fed by readyRead. Setting a framer
 * takes the splitter off the device, and attach then leaves it off, so the two do not compete for
 * the same bytes. Errors take a separate path through deviceError, which can also close a lost
 * serial port.
 */
#include "devices/DeviceConnection.h"

#include "devices/DeviceLog.h"
#include "devices/FechaDispositivo.h"
#include "devices/PacketSplitter.h"
#include "frame/ModuleGuard.h"

#include <QSerialPort>
#include <QTcpSocket>

// The device is destroyed together with this object; if it goes earlier, the QPointer turns null.
DeviceConnection::DeviceConnection(QIODevice *device, QObject *parent)
    : QObject(parent)
    , m_device(device)
    , m_splitter(new PacketSplitter(this))
{
    device->setParent(this);
    connect(m_splitter, &PacketSplitter::received, this,
        [this](const QByteArray &bytes) { traceDeviceBytes("<", m_device, bytes); });
    connect(m_splitter, &PacketSplitter::packet, this, &DeviceConnection::frame);
    if (auto *port = serialPort()) {
        connect(port, &QSerialPort::errorOccurred, this, &DeviceConnection::deviceError);
    } else if (auto *client = socket()) {
        connect(client, &QTcpSocket::errorOccurred, this, &DeviceConnection::deviceError);
    }
}

QSerialPort *DeviceConnection::serialPort() const
{
    return qobject_cast<QSerialPort *>(m_device.data());
}

QTcpSocket *DeviceConnection::socket() const
{
    return qobject_cast<QTcpSocket *>(m_device.data());
}

void DeviceConnection::setDelimiters(const QString &start, const QString &stop)
{
    m_splitter->setStartText(start);
    m_splitter->setStopText(stop);
}

void DeviceConnection::setIncludeDelimiters(bool include)
{
    m_splitter->setIncludeTexts(include);
}

// The splitter must let go first, or both would read the same device. UniqueConnection keeps a
// second call from making each readyRead run readChunk twice.
void DeviceConnection::setReadFramer(std::function<QString(const QString &)> framer)
{
    m_splitter->setDevice(nullptr);
    m_framer = std::move(framer);
    connect(
        m_device, &QIODevice::readyRead, this, &DeviceConnection::readChunk, Qt::UniqueConnection);
}

void DeviceConnection::attach()
{
    if (!m_framer)
        m_splitter->setDevice(m_device);
}

void DeviceConnection::detach()
{
    m_splitter->setDevice(nullptr);
}

bool DeviceConnection::isAttached() const
{
    return m_splitter->device() != nullptr;
}

bool DeviceConnection::isOpen() const
{
    // A socket can be open as a device while it is still connecting, so its state is asked
    // instead.
    if (const QTcpSocket *client = socket())
        return client->state() == QAbstractSocket::ConnectedState;
    return m_device && m_device->isOpen();
}

bool DeviceConnection::write(const QByteArray &bytes)
{
    if (!isOpen())
        return false;
    traceDeviceBytes(">", m_device, bytes);
    m_device->write(bytes);
    if (QSerialPort *port = serialPort())
        port->flush();
    return true;
}

void DeviceConnection::clearBuffers()
{
    if (QSerialPort *port = serialPort(); port && port->isOpen())
        port->clear();
}

void DeviceConnection::close()
{
    FechaDispositivo(m_device);
}

void DeviceConnection::readChunk()
{
    // The receivers' errors go to the module's error window, never into the event loop.
    ModuleGuard::run(this, [this] {
        const QByteArray bytes = m_device->readAll();
        traceDeviceBytes("<", m_device, bytes);
        // Latin-1 maps each byte to exactly one character, so the framer can count positions in
        // bytes.
        const QString quadro = m_framer(QString::fromLatin1(bytes));
        if (!quadro.trimmed().isEmpty())
            emit frame(quadro);
    });
}

void DeviceConnection::deviceError()
{
    // The text is taken now because closing the port resets it.
    QString texto = m_device->errorString();
    if (QSerialPort *port = serialPort()) {
        const QSerialPort::SerialPortError erro = port->error();
        // QSerialPort also signals when its error is reset to NoError, which is nothing to report.
        if (erro == QSerialPort::NoError)
            return;
        if (m_closesOnLoss && (erro == QSerialPort::ResourceError || erro == QSerialPort::ReadError)
            && port->isOpen())
            port->close();
    }
    qCDebug(lcDevicesIo).noquote() << "error:" << texto;
    emit errorOccurred(texto);
}
