/*
 * Writes device traffic to the io log category, one line per read or write with the device's name,
 * the direction and the bytes in hex: the bytes 0x02 and 0x31 show as "02 31".
 */
#include "devices/DeviceLog.h"

#include "devices/SerialPortSetup.h"

#include <QIODevice>
#include <QSerialPort>
#include <QTcpSocket>

Q_LOGGING_CATEGORY(lcDevices, "nivor.devices")
Q_LOGGING_CATEGORY(lcDevicesIo, "nivor.devices.io", QtWarningMsg)

namespace {

QString deviceName(const QIODevice *device)
{
    if (const auto *port = qobject_cast<const QSerialPort *>(device))
        return logicalPortName(*port);
    if (const auto *socket = qobject_cast<const QTcpSocket *>(device))
        return QStringLiteral("%1:%2").arg(socket->peerName()).arg(socket->peerPort());
    return device ? device->objectName() : QString();
}

} // namespace

void traceDeviceBytes(const char *direction, const QIODevice *device, const QByteArray &bytes)
{
    // Empty reads leave no line, so polling a quiet port does not fill the log.
    if (bytes.isEmpty() || !lcDevicesIo().isDebugEnabled())
        return;
    qCDebug(lcDevicesIo).noquote() << deviceName(device) << direction << bytes.toHex(' ');
}
