/*
 * Ties a QSerialPort to the plant's name for it and writes decided settings onto it. The port's
 * own name has to hold the device path, so the plant name travels with the object as a dynamic
 * property. The enum mappings have no default branch: a value outside the enumeration falls
 * through to the return after the switch.
 */
#include "devices/SerialPortSetup.h"

#include "devices/PortMap.h"

#include <QSerialPort>

namespace {

// The writer and the reader of the property must use this same key.
constexpr char kLogicalName[] = "nivorLogicalPortName";

// A path that no device has: opening it fails like a missing port.
const QString kNoDevice = QStringLiteral("/nonexistent/nivor-port");

QSerialPort::Parity parityOf(TParidadePeriferico p)
{
    switch (p) {
    case ppNenhum:
        return QSerialPort::NoParity;
    case ppPar:
        return QSerialPort::EvenParity;
    case ppImpar:
        return QSerialPort::OddParity;
    case ppMarca:
        return QSerialPort::MarkParity;
    case ppEspaco:
        break;
    }
    return QSerialPort::SpaceParity;
}

QSerialPort::FlowControl flowOf(TControleFluxo f)
{
    switch (f) {
    case cfHardware:
        return QSerialPort::HardwareControl;
    case cfSoftware:
        return QSerialPort::SoftwareControl;
    case cfNenhum:
        break;
    }
    return QSerialPort::NoFlowControl;
}

QSerialPort::StopBits stopBitsOf(StopBitsChoice s)
{
    switch (s) {
    case StopBitsChoice::One:
        return QSerialPort::OneStop;
    case StopBitsChoice::OneAndHalf:
        return QSerialPort::OneAndHalfStop;
    case StopBitsChoice::Two:
        break;
    }
    return QSerialPort::TwoStop;
}

} // namespace

void setLogicalPortName(QSerialPort &port, const QString &name)
{
    // Stored before the map is consulted, so an unmapped port still reports the name it was given.
    port.setProperty(kLogicalName, name);
    const QString device = portMap().devicePath(name);
    port.setPortName(device.isEmpty() ? kNoDevice : device);
}

QString logicalPortName(const QSerialPort &port)
{
    const QVariant name = port.property(kLogicalName);
    // A port that never went through setLogicalPortName has no such property and answers with its
    // own port name.
    return name.isValid() ? name.toString() : port.portName();
}

void applySerialSettings(QSerialPort &port, const SerialSettings &settings)
{
    if (settings.baudRate)
        port.setBaudRate(*settings.baudRate);
    // The cast works because the DataBits enumerators equal the bit counts 5 to 8, the range
    // dataBitsFor lets through.
    if (settings.dataBits)
        port.setDataBits(static_cast<QSerialPort::DataBits>(*settings.dataBits));
    port.setStopBits(stopBitsOf(settings.stopBits));
    port.setParity(parityOf(settings.parity));
    port.setFlowControl(flowOf(settings.flowControl));
}
