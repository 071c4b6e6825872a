#include "devices/PortaDisponivel.h"

#include "devices/PortMap.h"

#include <QSerialPort>

bool PortaDisponivel(const QString &porta)
{
    const QString device = portMap().devicePath(porta);
    if (device.isEmpty())
        return false;
    // Opening as a serial port takes the same exclusive lock a real user of the port takes,
    // so a port that another program holds counts as busy.
    QSerialPort probe(device);
    if (!probe.open(QIODevice::ReadWrite))
        return false;
    probe.close();
    return true;
}
