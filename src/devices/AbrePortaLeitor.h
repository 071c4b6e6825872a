#pragma once

#include "devices/ParametrizacaoPeriferico.h"

class PacketSplitter;
class QObject;

// Opens the barcode reader's serial port with the reader settings (or PORT.INI for a station
// without settings) and attaches the packet splitter with the reader's start and stop texts.
// True when opened. A missing port and a device that is not a serial port are told to the
// operator.
bool AbrePortaLeitor(QObject *dispositivo, PacketSplitter &divisor, TParametrizacaoPeriferico p);
