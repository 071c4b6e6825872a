#pragma once

#include "devices/SerialSettings.h"

#include <QString>

class QSerialPort;

// A serial port object carries the port's name as the plant knows it (COM1); the device it
// opens comes from the port map. An unmapped or non-device name opens nothing.
void setLogicalPortName(QSerialPort &port, const QString &name);
QString logicalPortName(const QSerialPort &port);

void applySerialSettings(QSerialPort &port, const SerialSettings &settings);
