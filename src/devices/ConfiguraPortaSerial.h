#pragma once

class QSerialPort;
class QWidget;

// The serial port's own set-up window: speed, data bits, parity, stop bits and flow control of
// a closed port, changed in place when the operator confirms. True when confirmed.
bool configuraPortaSerial(QSerialPort &porta, QWidget *parent);
