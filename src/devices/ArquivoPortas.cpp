/*
 * Saves a serial port's settings to an INI file and applies them back to a port. Saving turns each
 * enum into a short text, and loading compares against those same texts, so the two sides must
 * change together. While loading, a missing key falls back to the port's current value, which lets
 * an absent or partial file leave those settings as they are. Saving throws when the file can't be
 * written.
 */
#include "devices/ArquivoPortas.h"

#include "devices/PastaArquivoPortas.h"
#include "devices/SerialPortSetup.h"
#include "frame/Errors.h"

#include <QDir>
#include <QSerialPort>
#include <QSettings>

namespace {

const QString kGroup = QStringLiteral("ComPort");

// A blank folder is replaced by the default one. The folder is created when loading as well as
// when saving.
QString caminho(const QString &pasta, const QString &arquivo)
{
    const QString folder = pasta.trimmed().isEmpty() ? PastaArquivoPortas() : pasta;
    QDir().mkpath(folder);
    return QDir(folder).filePath(arquivo);
}

// Loading parses this text as a number, so "1.5" must keep its decimal point. A value outside the
// three cases ends as "2".
QString stopBitsText(QSerialPort::StopBits s)
{
    switch (s) {
    case QSerialPort::OneStop:
        return QStringLiteral("1");
    case QSerialPort::OneAndHalfStop:
        return QStringLiteral("1.5");
    case QSerialPort::TwoStop:
        break;
    }
    return QStringLiteral("2");
}

QString parityText(QSerialPort::Parity p)
{
    switch (p) {
    case QSerialPort::NoParity:
        return QStringLiteral("None");
    case QSerialPort::EvenParity:
        return QStringLiteral("Even");
    case QSerialPort::OddParity:
        return QStringLiteral("Odd");
    case QSerialPort::MarkParity:
        return QStringLiteral("Mark");
    case QSerialPort::SpaceParity:
        break;
    }
    return QStringLiteral("Space");
}

QString flowText(QSerialPort::FlowControl f)
{
    switch (f) {
    case QSerialPort::HardwareControl:
        return QStringLiteral("Hardware");
    case QSerialPort::SoftwareControl:
        return QStringLiteral("Software");
    case QSerialPort::NoFlowControl:
        break;
    }
    return QStringLiteral("None");
}

} // namespace

void GravaConfiguracaoPorta(const QSerialPort &port, const QString &pasta, const QString &arquivo)
{
    QSettings ini(caminho(pasta, arquivo), QSettings::IniFormat);
    ini.beginGroup(kGroup);
    ini.setValue(QStringLiteral("Port"), logicalPortName(port));
    ini.setValue(QStringLiteral("BaudRate"), port.baudRate());
    ini.setValue(QStringLiteral("DataBits"), static_cast<int>(port.dataBits()));
    ini.setValue(QStringLiteral("StopBits"), stopBitsText(port.stopBits()));
    ini.setValue(QStringLiteral("Parity"), parityText(port.parity()));
    ini.setValue(QStringLiteral("FlowControl"), flowText(port.flowControl()));
    ini.endGroup();
    // Forces the write now, so that status() can report a failure; otherwise QSettings could write
    // later, after the check.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw ModuleError(
            QStringLiteral("PORT.INI: não foi possível gravar %1").arg(ini.fileName()));
}

void CarregaConfiguracaoPorta(QSerialPort &port, const QString &pasta, const QString &arquivo)
{
    QSettings ini(caminho(pasta, arquivo), QSettings::IniFormat);
    ini.beginGroup(kGroup);
    // " com3 " becomes "COM3"; without the key the port keeps its present name.
    if (ini.contains(QStringLiteral("Port")))
        setLogicalPortName(port, ini.value(QStringLiteral("Port")).toString().trimmed().toUpper());

    SerialSettings s;
    // Text that is no number gives 0 here, which the check near the end removes.
    s.baudRate = ini.value(QStringLiteral("BaudRate"), port.baudRate()).toInt();
    const int dataBits
        = ini.value(QStringLiteral("DataBits"), static_cast<int>(port.dataBits())).toInt();
    // A value such as 9 is not copied, so `s` keeps the data bits it was created with.
    if (dataBits >= 5 && dataBits <= 8)
        s.dataBits = dataBits;
    s.stopBits = stopBitsFor(
        ini.value(QStringLiteral("StopBits"), stopBitsText(port.stopBits())).toDouble());
    const QString parity
        = ini.value(QStringLiteral("Parity"), parityText(port.parity())).toString();
    // The comparison is exact and case-sensitive: "Even" gives ppPar, while "even" or any unlisted
    // text falls through to ppEspaco.
    s.parity = parity == QLatin1String("None") ? ppNenhum
        : parity == QLatin1String("Even")      ? ppPar
        : parity == QLatin1String("Odd")       ? ppImpar
        : parity == QLatin1String("Mark")      ? ppMarca
                                               : ppEspaco;
    const QString flow
        = ini.value(QStringLiteral("FlowControl"), flowText(port.flowControl())).toString();
    // Any text other than these two means no flow control.
    s.flowControl = flow == QLatin1String("Hardware") ? cfHardware
        : flow == QLatin1String("Software")           ? cfSoftware
                                                      : cfNenhum;
    // Dereferencing is valid because a rate was assigned above. A zero or negative rate is
    // removed, so applySerialSettings receives no rate instead of an impossible one.
    if (*s.baudRate <= 0)
        s.baudRate.reset();
    applySerialSettings(port, s);
}
