/*
 * Waits briefly for a socket that is already connecting and reports the outcome. The wait runs
 * local event loops, so slots of other objects can run before the call returns.
 */
#include "devices/ConfirmaConexaoBalanca.h"

#include "devices/DeviceWarnings.h"
#include "frame/MessageSeam.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

namespace {

constexpr int kRoundMs = 300;

// One round: events run until the connection is settled either way, or the round ends.
void aguardaRodada(QTcpSocket &socket)
{
    // A settled socket may send no further signal, and the loop would then last the full 300 ms
    // for nothing.
    if (socket.state() == QAbstractSocket::ConnectedState
        || socket.state() == QAbstractSocket::UnconnectedState)
        return;
    QEventLoop loop;
    QTimer::singleShot(kRoundMs, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::connected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

bool ConfirmaConexaoBalanca(QTcpSocket &socket)
{
    // The stored request comes first because peerPort is 0 while a socket is not connected, which
    // is the case when the warning is needed.
    const QVariant pedidoHost = socket.property(kScaleHostProperty);
    const QVariant pedidoPorta = socket.property(kScalePortProperty);
    const QString host = pedidoHost.isValid() ? pedidoHost.toString() : socket.peerName();
    const int porta = pedidoPorta.isValid() ? pedidoPorta.toInt() : socket.peerPort();
    aguardaRodada(socket);
    aguardaRodada(socket);
    if (socket.state() == QAbstractSocket::ConnectedState)
        return true;
    warnOperator(DeviceWarnings::portaIndisponivel(QStringLiteral("%1:%2").arg(host).arg(porta)));
    return false;
}
