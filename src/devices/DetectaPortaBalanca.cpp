/*
 * Looks for a scale by opening ports in turn and listening; nothing is sent, so the scale must
 * transmit on its own. The first port that delivers any byte wins. The trials change only the name
 * of the caller's port object, so its rate and other line settings must be set beforehand, and on
 * success it stays open under the name found.
 */
#include "devices/DetectaPortaBalanca.h"

#include "devices/ConsultasDispositivos.h"
#include "devices/DeviceLog.h"
#include "devices/DeviceWarnings.h"
#include "devices/SerialPortSetup.h"
#include "frame/MessageSeam.h"

#include <QSerialPort>

namespace {

constexpr int kReadAttempts = 31;
constexpr int kReadWaitMs = 4;
constexpr qint64 kReadMax = 1024;
constexpr int kLastComPort = 20;

} // namespace

QString LeituraTestePorta(QSerialPort &port, const QString &porta)
{
    // Closed first because open fails on a port that is already open.
    port.close();
    setLogicalPortName(port, porta);
    if (!port.open(QIODevice::ReadWrite))
        return {};
    for (int i = 0; i < kReadAttempts; ++i) {
        if (port.bytesAvailable() == 0)
            port.waitForReadyRead(kReadWaitMs);
        const QByteArray lido = port.read(kReadMax);
        traceDeviceBytes("<", &port, lido);
        if (!lido.isEmpty())
            return QString::fromLatin1(lido);
        // A timeout only means that nothing came within this wait; another error ends the trial
        // early.
        if (port.error() != QSerialPort::NoError && port.error() != QSerialPort::TimeoutError)
            return {};
    }
    return {};
}

void GravaPortaDetectada(const QSqlDatabase &db, const TParametrizacaoPeriferico &p,
    const QString &porta, const QString &estacao)
{
    if (porta.trimmed().isEmpty())
        return;
    gravaPortaSerialBalanca(db, p.id_parametro_balanca_item.toDouble(), porta, estacao);
}

void DetectaPortaBalanca(const TParametrizacaoPeriferico &p, QSerialPort &port,
    const QSqlDatabase &db, const QString &estacao)
{
    if (p.detectar_porta_serial != 1)
        return;
    if (!LeituraTestePorta(port, logicalPortName(port)).isEmpty())
        return;

    // With the first trial above, a full search makes 21 trials, up to about 2.6 s of waiting (21
    // x 124 ms) that blocks the caller.
    for (int n = 1; n <= kLastComPort; ++n) {
        const QString nome = QStringLiteral("COM%1").arg(n);
        if (LeituraTestePorta(port, nome).isEmpty())
            continue;
        if (nome != p.PortaComunicacao)
            GravaPortaDetectada(db, p, nome, estacao);
        return;
    }
    port.close();
    warnOperator(DeviceWarnings::balancaNaoLocalizada());
}
