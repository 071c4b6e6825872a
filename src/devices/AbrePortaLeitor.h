#pragma once

#include "devices/ParametrizacaoPeriferico.h"

class DeviceConnection;
class PacketSplitter;
class QObject;
class QString;

// Opens the barcode reader's serial port with the reader settings (or PORT.INI for a station
// without settings) and attaches the packet splitter with the reader's start and stop texts.
// True when opened. A missing port and a device that is not a serial port are told to the
// operator.
bool AbrePortaLeitor(QObject *dispositivo, PacketSplitter &divisor, TParametrizacaoPeriferico p);

// A barcode reader's serial connection (ComPortLeitor, split into packets by DataPacketLeitor,
// the packets without their start and stop texts) on `porta` until the reader settings open it.
DeviceConnection *criaConexaoLeitor(const QString &porta, QObject *dono);
