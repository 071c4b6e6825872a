/*
 * Closes the scale's device and opens it again according to its real type, serial port or TCP
 * socket. The serial path finishes here and its result is the return value. The socket path only
 * validates the address, leaves host and port as properties on the socket and starts connecting,
 * so its outcome must be awaited elsewhere.
 */
#include "devices/AbreDispositivoBalanca.h"

#include "devices/ArquivoPortas.h"
#include "devices/ConfirmaConexaoBalanca.h"
#include "devices/DeviceWarnings.h"
#include "devices/FechaDispositivo.h"
#include "devices/PastaArquivoPortas.h"
#include "devices/PortaDisponivel.h"
#include "devices/SerialPortSetup.h"
#include "frame/MessageSeam.h"

#include <QSerialPort>
#include <QTcpSocket>
#include <QThread>

namespace {

// A scale may refuse a new connection until it has seen the old one go.
constexpr unsigned long kReconnectPauseMs = 250;

// `p` refers to the caller's by-value copy, so changes made here never reach the station's
// settings.
bool abreSerial(QSerialPort &port, TParametrizacaoPeriferico &p, const QString &pasta)
{
    if (!p.Parametrizado) {
        CarregaConfiguracaoPorta(port, pasta, kArquivoPortas);
        p.PortaComunicacao.clear();
    } else {
        setLogicalPortName(port, p.PortaComunicacao);
        applySerialSettings(port, scaleSerialSettings(p));
    }
    if (p.PortaComunicacao.isEmpty())
        return false;
    // Checked before opening so that a missing port gets its own warning; a failed open below only
    // returns false.
    if (!PortaDisponivel(p.PortaComunicacao)) {
        warnOperator(DeviceWarnings::portaIndisponivel(p.PortaComunicacao));
        return false;
    }
    if (!port.open(QIODevice::ReadWrite))
        return false;
    // Drops bytes already buffered, so an old partial reading is not joined to the first new one.
    port.clear();
    return true;
}

void abreSocket(QTcpSocket &socket, const TParametrizacaoPeriferico &p)
{
    // A socket still not unconnected is aborted, and the calling thread then blocks for 250 ms
    // before reconnecting.
    if (socket.state() != QAbstractSocket::UnconnectedState) {
        socket.abort();
        QThread::msleep(kReconnectPauseMs);
    }
    const int porta = p.balancaIpPorta;
    // Keeps the port within 1 to 65535, since the quint16 cast below would wrap: 65537 would
    // become 1.
    if (p.balancaIP.trimmed().isEmpty() || porta <= 0 || porta > 65535) {
        warnOperator(DeviceWarnings::erroSocket(
            p.balancaIP, porta, QString::fromUtf8("Endereço ou porta TCP inválidos.")));
        return;
    }
    // Kept for ConfirmaConexaoBalanca, which names the scale when the connection fails.
    socket.setProperty(kScaleHostProperty, p.balancaIP.trimmed());
    socket.setProperty(kScalePortProperty, porta);
    socket.connectToHost(p.balancaIP.trimmed(), static_cast<quint16>(porta));
    // Catches only a failure already known when connectToHost returns; a later one is not seen
    // here. UnknownSocketError is the value a socket holds before any error.
    if (socket.state() == QAbstractSocket::UnconnectedState
        && socket.error() != QAbstractSocket::UnknownSocketError)
        warnOperator(DeviceWarnings::erroSocket(p.balancaIP, porta, socket.errorString()));
}

} // namespace

bool AbreDispositivoBalanca(QObject *dispositivo, TParametrizacaoPeriferico p)
{
    const QString pasta = PastaArquivoPortas();
    FechaDispositivo(dispositivo);
    if (auto *port = qobject_cast<QSerialPort *>(dispositivo))
        return abreSerial(*port, p, pasta);
    if (auto *socket = qobject_cast<QTcpSocket *>(dispositivo)) {
        abreSocket(*socket, p);
        return false;
    }
    warnOperator(DeviceWarnings::dispositivoDesconhecido());
    return false;
}
