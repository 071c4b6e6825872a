/*
 * Shuts a device down according to its real type, found by qobject_cast; a null pointer matches
 * neither type and nothing happens.
 */
#include "devices/FechaDispositivo.h"

#include "devices/ArquivoPortas.h"
#include "devices/DeviceLog.h"

#include <QSerialPort>
#include <QTcpSocket>

#include <exception>

void FechaDispositivo(QObject *dispositivo)
{
    if (auto *port = qobject_cast<QSerialPort *>(dispositivo)) {
        if (!port->isOpen())
            return;
        try {
            GravaConfiguracaoPorta(*port, QString(), kArquivoPortas);
        } catch (const std::exception &e) {
            qCWarning(lcDevices) << "serial settings not stored:" << e.what();
        }
        port->clear();
        port->close();
        return;
    }
    if (auto *socket = qobject_cast<QTcpSocket *>(dispositivo)) {
        // abort() drops the connection at once and discards unsent data, where
        // disconnectFromHost() would first wait for it to be written.
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->abort();
    }
}
