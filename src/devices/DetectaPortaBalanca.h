#pragma once

#include "devices/ParametrizacaoPeriferico.h"

#include <QSqlDatabase>
#include <QString>

class QSerialPort;

// When the scale item asks for it (detectar_porta_serial = 1), finds the serial port on which
// the scale is talking: first the port's current name, then COM1 ... COM20. A scale found on
// another port than the configured one has that port recorded on the server, for the station
// named (this station's terminal name). Nothing found: the operator is warned and the port is
// left closed.
void DetectaPortaBalanca(const TParametrizacaoPeriferico &p, QSerialPort &port,
    const QSqlDatabase &db, const QString &estacao);

// Opens the port under the name and returns the first text it delivers within about 124 ms
// (31 waits of 4 ms), or empty text. The port stays open.
QString LeituraTestePorta(QSerialPort &port, const QString &porta);

// Records the scale item's serial port on the server for the station named; a blank name
// records nothing.
void GravaPortaDetectada(const QSqlDatabase &db, const TParametrizacaoPeriferico &p,
    const QString &porta, const QString &estacao);
