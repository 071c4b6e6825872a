// The scale simulator's streams decode, with the station's own decoders, to the weights it was
// told to show: over TCP as a network scale and over a pseudo-terminal as a serial scale.

#include "ScaleBench.h"
#include "ScaleSimProcess.h"
#include "devices/PacketBuffer.h"
#include "devices/PacketSplitter.h"

#include <QRegularExpression>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

// Starts a fresh simulator process in nearly every case, sends it weights as text commands and
// checks what comes back through the station's decoding classes. Bytes travel from a socket or
// serial port through a packet cutter or the generic decoder to a reader, whose display or
// readings are then polled while the event loop runs. The remaining cases check the raw bytes of
// request mode, the end of a script and the exit status for bad options.
class TestScaleSim : public QObject
{
    Q_OBJECT

private slots:
    // Each model's frames, cut as serial packets (start and stop included), go to its reader.
    void modelsOverTcp_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("gross");
        // This model's reading keeps its leading zero, so 12.345 is expected as 012.345; the other
        // rows expect it without one.
        QTest::newRow("LIDER") << "LIDER" << QStringList {} << "012.345";
        QTest::newRow("TOLEDO") << "TOLEDO" << QStringList {} << "12.345";
        QTest::newRow("LIBRATEK") << "LIBRATEK" << QStringList {} << "12.345";
        QTest::newRow("DIGITRON") << "DIGITRON" << QStringList {} << "12.345";
        QTest::newRow("GENERIC") << "GENERIC" << QStringList {} << "12.345";
        // With two decimals 12.345 goes out rounded as 12.35, and the display, which shows three,
        // gives 12.350.
        QTest::newRow("TOLEDO, two decimals")
            << "TOLEDO" << QStringList { "--decimals", "2" } << "12.350";
    }
    void modelsOverTcp()
    {
        QFETCH(QString, model);
        QFETCH(QStringList, extra);
        ScaleSimProcess sim(
            QStringList { "--tcp", "127.0.0.1:0", "--model", model, "--rate", "50" } + extra);
        QVERIFY2(sim.where().startsWith("tcp "), qPrintable(sim.where()));
        ScaleBench bench(model);
        // The reader has to assume as many decimals as the simulator sends, or it would misplace
        // the decimal point.
        if (extra.contains("--decimals"))
            bench.parametros.NumeroDecimais = 2;
        // A socket read can end in the middle of a frame or hold several, so the text passes
        // through this buffer before it reaches the reader.
        PacketBuffer packets;
        packets.setStartText("\x02");
        packets.setStopText("\x03");
        packets.setIncludeTexts(true);
        QTcpSocket socket;
        connect(&socket, &QTcpSocket::readyRead, this,
            [&] { bench.read(packets.feed(QString::fromLatin1(socket.readAll()))); });
        socket.connectToHost(QHostAddress::LocalHost, sim.tcpPort());
        QVERIFY(socket.waitForConnected(5000));

        sim.tell("unstable 0\n");
        sim.tell("12.345 unstable 100\n12.345 stable\n");
        QFETCH(QString, gross);
        // The swinging phase shows the same 12.345, so the weight alone would not prove that the
        // scale has settled; the indicator must be on as well.
        QTRY_VERIFY(bench.display.confirmIndicator && bench.display.grossText == gross);
        // Lifted off: the scale swings, then shows zero.
        sim.tell("0 unstable 100\n0 stable\n");
        // The pattern allows one or more zeros before the point, since the models differ in
        // padding: both 0.000 and 000.000 pass.
        QTRY_VERIFY(!bench.display.confirmIndicator
            && bench.display.netText.contains(QRegularExpression("^0+\\.000$")));
    }

    // As the station reads a network scale: socket text reassembled by the generic decoder.
    // A settling box swings unstable, then stands still at its weight.
    void settlingOverTcpWithTheGenericDecoder()
    {
        ScaleSimProcess sim({ "--tcp", "127.0.0.1:0", "--rate", "100", "--initial", "2" });
        TBalanca decoder;
        // The start character is code 2, the state is at position 1 and the weight takes the seven
        // positions from 2 to 8. These values must agree with the simulator's frame layout, or
        // state and weight would be read from the wrong characters.
        decoder.TamanhoBuffer = 9;
        decoder.CaracterInicioString = 2;
        decoder.PosicaoCaracterEstabilizacao = 1;
        decoder.CaracterPesoEstavel = "E";
        decoder.PosicaoInicioPeso = 2;
        decoder.TamanhoPeso = 7;
        decoder.CasasDecimaisPeso = 3;
        decoder.UtilizaEstabilizacaoBalanca = 1;
        QList<QPair<double, bool>> readings;
        QTcpSocket socket;
        connect(&socket, &QTcpSocket::readyRead, this, [&] {
            // One read may complete several frames, but each call returns one. Calling again with
            // empty text takes out those already buffered, until an empty result says that no
            // whole frame is left.
            QString frame = decoder.geraStringLeitura(QString::fromLatin1(socket.readAll()));
            while (!frame.isEmpty()) {
                decoder.processarString(frame);
                readings.append({ decoder.Peso(), decoder.PesoEstavel() });
                frame = decoder.geraStringLeitura(QString());
            }
        });
        socket.connectToHost(QHostAddress::LocalHost, sim.tcpPort());
        QVERIFY(socket.waitForConnected(5000));
        // Waiting for a first reading before the box is put on makes sure the initial 2 kg is
        // seen, already stable.
        QTRY_VERIFY(!readings.isEmpty());
        QCOMPARE(readings.first(), qMakePair(2.0, true));

        sim.tell("settle 20 400\n");
        QTRY_VERIFY(!readings.isEmpty() && readings.last() == qMakePair(20.0, true));
        // Counts readings that are both unstable and away from 20. The initial 2 is stable and so
        // not counted; two or more show that the weight really moved on its way.
        qsizetype swinging = 0;
        for (const auto &[weight, stable] : std::as_const(readings))
            swinging += !stable && weight != 20.0 ? 1 : 0;
        QVERIFY2(swinging >= 2, qPrintable(QString::number(swinging)));
    }

    // One reading per command byte, none for other bytes and none unasked.
    void requestMode()
    {
        // Command 5 is the byte \x05 written to the socket below.
        ScaleSimProcess sim({ "--tcp", "127.0.0.1:0", "--model", "LIDER", "--request-mode",
            "--command", "5", "--initial", "7.5" });
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, sim.tcpPort());
        QVERIFY(socket.waitForConnected(5000));
        QByteArray received;
        connect(&socket, &QTcpSocket::readyRead, this, [&] { received += socket.readAll(); });
        const QByteArray first = "\x02"
                                 "007.500E\x03";
        const QByteArray second = "\x02"
                                  "008.000I\x03";

        socket.write("x\x05");
        QTRY_VERIFY(received.endsWith(first));
        // The marker comes back once the simulator has taken the new weight.
        sim.tell("8 unstable\nraw <shown>\n");
        QTRY_VERIFY(received.endsWith("<shown>"));
        socket.write("y\x05");
        QTRY_VERIFY(received.endsWith(second));
        // Comparing the whole stream, not just its end, catches an answer to x or y, a repeated
        // answer or a reading nobody asked for.
        QCOMPARE(received, first + "<shown>" + second);
    }

    // A serial scale on a pty: the station's port and packet splitter, garbage on the line
    // included, give the LIDER reader whole frames.
    void serialScaleOnAPty()
    {
        QTemporaryDir dir;
        const QString link = dir.filePath("balanca");
        ScaleSimProcess sim({ "--pty", "--link", link, "--model", "LIDER", "--rate", "50" });
        QVERIFY2(sim.where().startsWith("serial " + link), qPrintable(sim.where()));

        QSerialPort port(link);
        QVERIFY(port.open(QIODevice::ReadWrite));
        PacketSplitter splitter;
        splitter.setStartText("\x02");
        splitter.setStopText("\x03");
        splitter.setIncludeTexts(true);
        splitter.setDevice(&port);
        ScaleBench bench("LIDER");
        connect(
            &splitter, &PacketSplitter::packet, this, [&](const QString &p) { bench.read({ p }); });

        // The doubled backslashes leave the escapes for the simulator to turn into bytes. The line
        // then carries a framed piece of garbage and two lone start characters right before the
        // real frames, and the reader must still reach 23.4, shown as 023.400.
        sim.tell("raw \\x02garbage \\x03\\x02\\x02\n23.4 stable\n");
        QTRY_VERIFY(bench.display.confirmIndicator && bench.display.grossText == "023.400");
        // The garbage must not show up as a reading error either.
        QVERIFY(bench.display.errors.isEmpty());
    }

    void scriptFileAndQuit()
    {
        QTemporaryDir dir;
        QFile script(dir.filePath("caixa.txt"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("# a box put on and taken off\n12.345 stable 50\n0 stable\nquit\n");
        // Closing writes out the buffered text, so the simulator finds the whole script when it
        // starts.
        script.close();
        ScaleSimProcess sim({ "--tcp", "127.0.0.1:0", "--script", script.fileName() });
        // No client connects and nothing is told: the script runs by itself, and its quit line
        // ends the process with status 0.
        QVERIFY(sim.process().waitForFinished(10000));
        QCOMPARE(sim.process().exitCode(), 0);
    }

    void badOptions_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no transport") << QStringList { "--model", "LIDER" };
        QTest::newRow("two transports") << QStringList { "--tcp", "0", "--pty" };
        QTest::newRow("unknown model") << QStringList { "--tcp", "0", "--model", "X" };
        QTest::newRow("bad rate") << QStringList { "--tcp", "0", "--rate", "fast" };
        // The file exists but holds no script commands, so it is its content that is refused.
        QTest::newRow("bad script line")
            << QStringList { "--tcp", "0", "--script", TEST_DATA_DIR "/scale/lider-window.frames" };
    }
    void badOptions()
    {
        QFETCH(QStringList, args);
        QProcess p;
        p.start(QStringLiteral(SCALE_SIM_PATH), args);
        // A simulator that accepted the bad option would go on serving and fail here at the
        // ten-second limit.
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(!p.readAllStandardError().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestScaleSim)
#include "tst_scale_sim.moc"
