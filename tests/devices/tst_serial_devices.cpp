// Opening, checking and closing scale and reader ports, over pseudo-terminal pairs.

#include "PtyPair.h"
#include "devices/AbreDispositivoBalanca.h"
#include "devices/AbrePortaLeitor.h"
#include "devices/FechaDispositivo.h"
#include "devices/ModulePortMap.h"
#include "devices/PacketSplitter.h"
#include "devices/PortMap.h"
#include "devices/PortaDisponivel.h"
#include "devices/SerialPortSetup.h"
#include "frame/Errors.h"
#include "frame/ModuleGuard.h"
#include "support/MessageRecorder.h"

#include <QSerialPort>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <termios.h>

namespace {

// Exercises the opening, checking and closing of ports against a pseudo-terminal, so real serial
// calls run without hardware. The tests write on the master side and look at what the port, or a
// PacketSplitter attached to it, delivers from the slave side. Before each test init() makes a
// temporary folder and a pty pair and maps COM7 to the pty. The port map and the environment
// belong to the whole process, so a test relies on init() having set them again. Settings saved by
// closing a port are read back from PORT.INI in that temporary folder.
TParametrizacaoPeriferico balancaEm(const QString &porta)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.PortaComunicacao = porta;
    p.BitsSegundos = 9600;
    p.BitsDados = 8;
    p.BitsParada = 1;
    p.balancaComunicacao = QStringLiteral("S");
    return p;
}

// The reader has its own set of fields, separate from those of the scale. The rate of 1200 is
// chosen because a scale accepts it and a reader does not.
TParametrizacaoPeriferico leitorEm(const QString &porta)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.PortaComunicacaoLeitor = porta;
    p.BitsSegundosLeitor = 1200;
    p.BitsDadosLeitor = 8;
    p.BitsParadaLeitor = 1;
    p.StringFimLeitor = QStringLiteral("\r");
    return p;
}

// Must name the same file that closing a port writes, which lies under the folder init() puts in
// TMPDIR.
QString portIni(const QTemporaryDir &tmp)
{
    return tmp.filePath(QStringLiteral("BRENZOLA/PORT.INI"));
}

} // namespace

class TestSerialDevices : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each row of a table, so no
    // test sees the port or the files of another.
    void init()
    {
        m_tmp = std::make_unique<QTemporaryDir>();
        // Qt takes its temporary path from TMPDIR on Unix, so this keeps PORT.INI inside the
        // test's own folder.
        qputenv("TMPDIR", m_tmp->path().toLocal8Bit());
        m_pty = std::make_unique<PtyPair>();
        QVERIFY(m_pty->isValid());
        // COM7 works, COM9 points to a device that does not exist, and COM8 is a network target
        // instead of a serial port.
        setPortMap(
            PortMap::fromText(QStringLiteral("COM7=%1;COM9=/nonexistent/tty;COM8=tcp://127.0.0.1:9")
                                  .arg(m_pty->slavePath())));
    }
    // Deleting the folder also removes any PORT.INI, which would otherwise give a later test
    // settings it did not save.
    void cleanup()
    {
        m_pty.reset();
        m_tmp.reset();
    }

    // The module's settings file maps the plant's names; NIVOR_PORT_MAP overrides it by name.
    void portMapFromTheModuleSettings()
    {
        const QString file = m_tmp->filePath("nivor-etiquetas.ini");
        {
            // The inner block matters: QSettings writes its changes to disk at the latest when it
            // is destroyed, and the file has to be complete before the map is installed.
            QSettings ini(file, QSettings::IniFormat);
            ini.setValue("ports/COM4", m_pty->slavePath());
            ini.setValue("ports/COM5", m_pty->slavePath());
        }
        qputenv("NIVOR_MODULE_SETTINGS", file.toLocal8Bit());
        // COM5 is in the file with a working pty and here with a missing device, so the result for
        // COM5 tells which source won.
        qputenv("NIVOR_PORT_MAP", "COM5=/nonexistent/tty5");
        instalaMapaPortas();
        // Removed once the map is installed, so the variables do not reach the tests that follow.
        qunsetenv("NIVOR_MODULE_SETTINGS");
        qunsetenv("NIVOR_PORT_MAP");
        QSerialPort port;
        // The override names only COM5, so COM4 still comes from the file.
        QVERIFY(AbreDispositivoBalanca(&port, balancaEm("COM4")));
        QVERIFY(!PortaDisponivel("COM5"));
        QVERIFY(!PortaDisponivel("COM7")); // the map of init() is gone
    }

    // The pty carries the line settings the port was given.
    void opensScaleWithItsSettings()
    {
        // The values below differ from QSerialPort's defaults of 9600, 8 data bits, no parity and
        // one stop bit, so a setting that was not applied shows up.
        TParametrizacaoPeriferico p = balancaEm("COM7");
        p.BitsSegundos = 1200;
        p.BitsDados = 7;
        p.BitsParada = 0; // anything but 1 and 1.5 is two stop bits
        p.Paridade = ppPar;
        QSerialPort port;
        MessageRecorder messages;
        QVERIFY(AbreDispositivoBalanca(&port, p));
        QVERIFY(port.isOpen());
        // The port answers to the plant's name, not to the path of the pty behind it.
        QCOMPARE(logicalPortName(port), QStringLiteral("COM7"));
        QCOMPARE(port.baudRate(), 1200);
        QCOMPARE(port.dataBits(), QSerialPort::Data7);
        QCOMPARE(port.parity(), QSerialPort::EvenParity);
        QCOMPARE(port.stopBits(), QSerialPort::TwoStop);

        // A pty keeps the rate and stop bits it is given (it forces 8 bits without parity).
        termios t {};
        // Asks the terminal itself, since the getters above only repeat what the QSerialPort
        // object holds.
        QCOMPARE(tcgetattr(port.handle(), &t), 0);
        QCOMPARE(cfgetospeed(&t), speed_t(B1200));
        QVERIFY(t.c_cflag & CSTOPB);

        QVERIFY(m_pty->write("\x02"
                             "012.345E\x03"));
        QByteArray received;
        // The expression is evaluated again on each try, so += collects the bytes however many
        // pieces they arrive in.
        QTRY_COMPARE(received += port.readAll(),
            QByteArray("\x02"
                       "012.345E\x03"));
        QVERIFY(messages.messages.isEmpty());
    }

    void scaleRateOutsideTheListLeavesThePortsRate()
    {
        TParametrizacaoPeriferico p = balancaEm("COM7");
        p.BitsSegundos = 9601;
        p.BitsParada = 1.5;
        QSerialPort port;
        // Set beforehand and different from the default of 9600, so 4800 afterwards proves that
        // 9601 was skipped and not replaced by a standard rate. The port still opens.
        port.setBaudRate(4800);
        QVERIFY(AbreDispositivoBalanca(&port, p));
        QCOMPARE(port.baudRate(), 4800);
        QCOMPARE(port.stopBits(), QSerialPort::OneAndHalfStop);
    }

    void portaDisponivel_data()
    {
        QTest::addColumn<QString>("porta");
        QTest::addColumn<bool>("disponivel");
        QTest::newRow("pty") << "COM7" << true;
        // Plant names are matched without regard to case.
        QTest::newRow("plant name in lower case") << "com7" << true;
        QTest::newRow("missing device") << "COM9" << false;
        QTest::newRow("network target is no serial port") << "COM8" << false;
        // This device exists and can be opened, so being openable is not enough: the check also
        // asks for a terminal. The name is not in the map and is used as a path.
        QTest::newRow("not a terminal") << "/dev/null" << false;
        QTest::newRow("empty") << "" << false;
    }
    void portaDisponivel()
    {
        QFETCH(QString, porta);
        QTEST(PortaDisponivel(porta), "disponivel");
    }

    void missingAndBusyPortsAreTold()
    {
        // Collects the messages that would otherwise go to the user, so their text, title and icon
        // can be compared.
        MessageRecorder messages;
        QSerialPort port;
        QVERIFY(!AbreDispositivoBalanca(&port, balancaEm("COM9")));
        QVERIFY(!port.isOpen());

        // A second object keeps the pty open, which makes COM7 busy. It must stay in scope until
        // both checks below are done.
        QSerialPort other(m_pty->slavePath());
        QVERIFY(other.open(QIODevice::ReadWrite));
        QVERIFY(!PortaDisponivel("COM7"));
        QVERIFY(!AbreDispositivoBalanca(&port, balancaEm("COM7")));

        // A missing and a busy port give the same text, told apart only by the name; the order is
        // that of the two attempts.
        QCOMPARE(messages.texts(),
            QStringList({ QString::fromUtf8(
                              "Porta de Comunicação parametrizada \"COM9\" não existe ou está "
                              "indisponível."),
                QString::fromUtf8("Porta de Comunicação parametrizada \"COM7\" não existe ou está "
                                  "indisponível.") }));
        QCOMPARE(messages.messages.first().title, QString::fromUtf8(".:: Advertência ::."));
        QCOMPARE(messages.messages.first().icon, QMessageBox::Warning);
    }

    // Closing stores the settings in PORT.INI (its folder created); a station without settings
    // loads them back but opens nothing.
    void portIniSavedOnCloseAndLoadedWithoutSettings()
    {
        {
            // A rate and a parity that are not the defaults, so finding them later in a new port
            // proves they came from the file.
            TParametrizacaoPeriferico p = balancaEm("COM7");
            p.BitsSegundos = 19200;
            p.Paridade = ppImpar;
            QSerialPort port;
            QVERIFY(AbreDispositivoBalanca(&port, p));
            // Opening leaves no file behind; the settings are stored by FechaDispositivo.
            QVERIFY(!QFile::exists(portIni(*m_tmp)));
            FechaDispositivo(&port);
            QVERIFY(!port.isOpen());
        }
        QSettings ini(portIni(*m_tmp), QSettings::IniFormat);
        QCOMPARE(ini.value("ComPort/Port").toString(), QStringLiteral("COM7"));
        QCOMPARE(ini.value("ComPort/BaudRate").toInt(), 19200);
        QCOMPARE(ini.value("ComPort/Parity").toString(), QStringLiteral("Odd"));

        QSerialPort port;
        MessageRecorder messages;
        // Default settings count as none. The call returns false and shows no message, but it has
        // already loaded the saved values into the port, as the checks below show.
        QVERIFY(!AbreDispositivoBalanca(&port, TParametrizacaoPeriferico()));
        QVERIFY(!port.isOpen());
        QCOMPARE(logicalPortName(port), QStringLiteral("COM7"));
        QCOMPARE(port.baudRate(), 19200);
        QCOMPARE(port.parity(), QSerialPort::OddParity);
        QVERIFY(messages.messages.isEmpty());
    }

    void closingAClosedPortStoresNothing()
    {
        QSerialPort port;
        // A port that was never opened, an object that is no port and a null pointer are all
        // accepted quietly, and none of them creates the file.
        FechaDispositivo(&port);
        QTimer notADevice;
        FechaDispositivo(&notADevice);
        FechaDispositivo(nullptr);
        QVERIFY(!QFile::exists(portIni(*m_tmp)));
    }

    void unknownDevicesAreTold()
    {
        MessageRecorder messages;
        QTimer timer;
        // The settings are valid here, so the refusal is due to the type of the object alone. For
        // the reader a QTcpSocket is refused in the same way.
        QVERIFY(!AbreDispositivoBalanca(&timer, balancaEm("COM7")));
        PacketSplitter splitter;
        QTcpSocket socket;
        QVERIFY(!AbrePortaLeitor(&socket, splitter, leitorEm("COM7")));
        const QString texto = QString::fromUtf8(
            "Dispositivo desconhecido.\nEntre em contato com o suporte técnico!");
        QCOMPARE(messages.texts(), QStringList({ texto, texto }));
    }

    // The reader keeps its narrower rate list, and its codes arrive without start and stop
    // texts, however the bytes are split.
    void readerPacketsWithoutTexts()
    {
        QSerialPort port;
        PacketSplitter splitter;
        QSignalSpy packets(&splitter, &PacketSplitter::packet);
        QVERIFY(AbrePortaLeitor(&port, splitter, leitorEm("COM7")));
        QCOMPARE(port.baudRate(), 9600); // 1200 is not a reader rate
        // The pieces are cut across the packets: the second write ends the first code and begins
        // the next, 789100 and then 0100103. Spaces around 0042 are part of the code and stay.
        QVERIFY(m_pty->write("  00"));
        QVERIFY(m_pty->write("42  \r789100"));
        QVERIFY(m_pty->write("0100103\r"));
        QTRY_COMPARE(packets.size(), 2);
        QCOMPARE(packets.at(0).at(0).toString(), QStringLiteral("  0042  "));
        QCOMPARE(packets.at(1).at(0).toString(), QStringLiteral("7891000100103"));
    }

    void readerWithoutSettingsUsesPortIni()
    {
        {
            QSerialPort port;
            // Opened and closed just to leave a PORT.INI behind; the block also destroys this port
            // before the next one uses the same pty.
            QVERIFY(AbreDispositivoBalanca(&port, balancaEm("COM7")));
            FechaDispositivo(&port);
        }
        QSerialPort port;
        PacketSplitter splitter;
        // Without settings the reader does open the port from the file, where the scale only loads
        // it and returns false.
        QVERIFY(AbrePortaLeitor(&port, splitter, TParametrizacaoPeriferico()));
        QVERIFY(port.isOpen());
        QCOMPARE(logicalPortName(port), QStringLiteral("COM7"));
    }

    void readerMissingPortIsTold()
    {
        MessageRecorder messages;
        QSerialPort port;
        PacketSplitter splitter;
        QVERIFY(!AbrePortaLeitor(&port, splitter, leitorEm("COM9")));
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY(messages.texts().first().contains("\"COM9\""));
    }

    // Scale frames with garbage around them and split anywhere come out whole.
    void scalePacketsThroughTheSerialPort()
    {
        QSerialPort port;
        QVERIFY(AbreDispositivoBalanca(&port, balancaEm("COM7")));
        PacketSplitter splitter;
        // With the texts included, each packet keeps its \x02 and \x03, as the comparisons below
        // expect.
        splitter.setIncludeTexts(true);
        splitter.setStartText("\x02");
        splitter.setStopText("\x03");
        splitter.setDevice(&port);
        QSignalSpy packets(&splitter, &PacketSplitter::packet);
        // Four cases in one stream: noise before a start, line ends between frames, a frame cut
        // short by a new start, where 012.3 is dropped, and an unfinished frame at the end that
        // must not come out.
        const QByteArray stream = "noise\x02"
                                  "012.345E\x03\r\n\x02"
                                  "012.3\x02"
                                  "012.346E\x03\x02"
                                  "01";
        // Pieces of three bytes do not line up with the frames, so start, digits and stop arrive
        // in separate writes.
        for (qsizetype i = 0; i < stream.size(); i += 3)
            QVERIFY(m_pty->write(stream.mid(i, 3)));
        QTRY_COMPARE(packets.size(), 2);
        QCOMPARE(packets.at(0).at(0).toString(),
            QStringLiteral("\x02"
                           "012.345E\x03"));
        QCOMPARE(packets.at(1).at(0).toString(),
            QStringLiteral("\x02"
                           "012.346E\x03"));

        // Detached, the splitter hears nothing more.
        splitter.setDevice(nullptr);
        QVERIFY(m_pty->write("\x02"
                             "012.347E\x03"));
        // Waits until the bytes have arrived and lie unread in the port. Without this the count
        // could still be 2 merely because nothing had come in yet.
        QTRY_VERIFY(port.bytesAvailable() > 0);
        QCOMPARE(packets.size(), 2);
    }

    // A receiver's error goes to the module's error handler; the next packets still come.
    void receiverErrorsStayOutOfTheEventLoop()
    {
        QSerialPort port;
        QVERIFY(AbreDispositivoBalanca(&port, balancaEm("COM7")));
        PacketSplitter splitter;
        splitter.setStopText("\r");
        splitter.setDevice(&port);
        QStringList received;
        // The handler replaces the module's own for this test and notes each error; the previous
        // one is kept so it can be put back.
        QStringList errors;
        const ModuleGuard::Handler previous = ModuleGuard::setHandler(
            [&](QObject *, const std::exception &e) { errors << QString::fromUtf8(e.what()); });
        // The packet is noted before the throw, so "1" is in the list even though its receiver
        // failed.
        connect(&splitter, &PacketSplitter::packet, this, [&](const QString &p) {
            received << p;
            if (p == "1")
                throw ModuleError("produto não encontrado");
        });
        QVERIFY(m_pty->write("1\r2\r"));
        // Both packets come in one write, so "2" arrives only if the splitter goes on after the
        // error.
        QTRY_COMPARE(received, QStringList({ "1", "2" }));
        // Put back while errors still exists, because the handler holds a reference to it.
        ModuleGuard::setHandler(previous);
        QCOMPARE(errors, QStringList { QString::fromUtf8("produto não encontrado") });
    }

    // An unplugged device shows as a read error of the port, without harm; a partial
    // packet never comes out and closing still works.
    void unpluggedDevice()
    {
        QSerialPort port;
        QVERIFY(AbreDispositivoBalanca(&port, balancaEm("COM7")));
        PacketSplitter splitter;
        splitter.setStopText("\x03");
        splitter.setDevice(&port);
        QSignalSpy packets(&splitter, &PacketSplitter::packet);
        QVERIFY(m_pty->write("\x02"
                             "012"));
        // Closing the master end acts as pulling the plug, with four bytes sent and no stop text
        // yet.
        m_pty->closeMaster();
        // Either error is accepted for the lost device; the wait lets the event loop notice it.
        QTRY_VERIFY(
            port.error() == QSerialPort::ReadError || port.error() == QSerialPort::ResourceError);
        // Closing has to work on a port that is already in error, and it must not push out the
        // partial packet.
        FechaDispositivo(&port);
        QVERIFY(!port.isOpen());
        QVERIFY(packets.isEmpty());
    }

private:
    // Held by pointer so that init() can make new ones for each test and cleanup() can release
    // them at a fixed point.
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<PtyPair> m_pty;
};

QTEST_GUILESS_MAIN(TestSerialDevices)
#include "tst_serial_devices.moc"
