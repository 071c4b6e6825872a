#pragma once

#include "devices/ParametrizacaoPeriferico.h"

class QObject;

// Opens the scale's device with the station's settings: a QSerialPort (true when opened) or
// a QTcpSocket, whose connection is only started here (always false: confirm it with
// ConfirmaConexaoBalanca). The device is closed first. A missing port, a socket error and any
// other kind of device are told to the operator.
bool AbreDispositivoBalanca(QObject *dispositivo, TParametrizacaoPeriferico p);
