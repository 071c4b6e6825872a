/*
 * Prepares the barcode reader's port in a fixed order: close it, settle which port name applies,
 * check that the port exists, configure it, attach the splitter and only then open it. The name
 * comes from the station's settings or from the ports file, and the splitter's texts come from the
 * settings structure in both cases.
 */
#include "devices/AbrePortaLeitor.h"

#include "devices/ArquivoPortas.h"
#include "devices/DeviceConnection.h"
#include "devices/DeviceWarnings.h"
#include "devices/FechaDispositivo.h"
#include "devices/PacketSplitter.h"
#include "devices/PastaArquivoPortas.h"
#include "devices/PortaDisponivel.h"
#include "devices/SerialPortSetup.h"
#include "frame/MessageSeam.h"

#include <QSerialPort>

bool AbrePortaLeitor(QObject *dispositivo, PacketSplitter &divisor, TParametrizacaoPeriferico p)
{
    const QString pasta = PastaArquivoPortas();
    FechaDispositivo(dispositivo);
    auto *port = qobject_cast<QSerialPort *>(dispositivo);
    if (!port) {
        warnOperator(DeviceWarnings::dispositivoDesconhecido());
        return false;
    }
    if (!p.Parametrizado) {
        CarregaConfiguracaoPorta(*port, pasta, kArquivoPortas);
        // The name loaded from the file is copied back so that the check below tests the port that
        // will really be opened.
        p.PortaComunicacaoLeitor = logicalPortName(*port);
    }
    if (!PortaDisponivel(p.PortaComunicacaoLeitor)) {
        warnOperator(DeviceWarnings::portaIndisponivel(p.PortaComunicacaoLeitor));
        return false;
    }
    // The file's values were already applied to the port while loading, so only station settings
    // are applied here.
    if (p.Parametrizado) {
        setLogicalPortName(*port, p.PortaComunicacaoLeitor);
        applySerialSettings(*port, readerSerialSettings(p));
    }
    // Attached before opening, so the first bytes to arrive are already split by this reader's
    // start and stop texts.
    divisor.setDevice(port);
    divisor.setStartText(p.StringInicioLeitor);
    divisor.setStopText(p.StringFimLeitor);
    if (!port->open(QIODevice::ReadWrite))
        return false;
    // Discards what was buffered before this point, so a leftover fragment does not begin the
    // first packet.
    port->clear();
    return true;
}

DeviceConnection *criaConexaoLeitor(const QString &porta, QObject *dono)
{
    auto *leitor = new DeviceConnection(new QSerialPort(porta), dono);
    leitor->setObjectName(QStringLiteral("DataPacketLeitor"));
    leitor->device()->setObjectName(QStringLiteral("ComPortLeitor"));
    leitor->setIncludeDelimiters(false);
    return leitor;
}
