// A scale's or reader's connection: whole frames from a serial port and from a socket, the
// lost serial device, and the bytes traced both ways.

#include "PtyPair.h"
#include "devices/DeviceConnection.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

// A connection over the pty's serial end, opened.
DeviceConnection *serialSobre(const PtyPair &pty, QObject *dono)
{
    auto *port = new QSerialPort(pty.slavePath());
    auto *conexao = new DeviceConnection(port, dono);
    // A helper that returns a value cannot use QVERIFY, so a port that will not open ends the
    // whole program.
    if (!port->open(QIODevice::ReadWrite))
        qFatal("cannot open %s", qPrintable(pty.slavePath()));
    return conexao;
}

} // namespace

// The serial tests drive a connection through a pty pair, writing on the master side and watching
// the connection's signals with spies. Data arrives through the event loop, so results are awaited
// with the QTRY macros or a short wait, never checked straight after a write. The socket test does
// the same over a local TCP server.
class TestDeviceConnection : public QObject
{
    Q_OBJECT

private slots:
    // Clears the logging rule after each test, even a failed one, so that tracing switched on in
    // one does not reach the next.
    void cleanup() { QLoggingCategory::setFilterRules(QString()); }

    void serialFramesWhileAttached()
    {
        PtyPair pty;
        QVERIFY(pty.isValid());
        QObject dono;
        DeviceConnection *c = serialSobre(pty, &dono);
        c->setDelimiters("\x02", "\x03");
        c->setIncludeDelimiters(true);
        QSignalSpy frames(c, &DeviceConnection::frame);

        // Detaching drops the frame begun.
        c->attach();
        QVERIFY(c->isAttached());
        QVERIFY(pty.write("\x02"
                          "99"));
        // Lets the event loop deliver the two digits while attached; otherwise detaching would
        // have no begun frame to drop.
        QTest::qWait(100);
        c->detach();
        c->attach();
        // The leading \x03 would complete a "99" frame had it survived, making three frames in
        // all. As it is, that byte and "lixo" are dropped, "12" is whole, and "3" waits for the
        // "4" of the next write.
        QVERIFY(pty.write("\x03lixo\x02"
                          "12\x03\x02"
                          "3"));
        QVERIFY(pty.write("4\x03"));
        QTRY_COMPARE(frames.count(), 2);
        QCOMPARE(frames[0][0].toString(),
            QString("\x02"
                    "12\x03"));
        QCOMPARE(frames[1][0].toString(),
            QString("\x02"
                    "34\x03"));

        // Detached, nothing is delivered.
        c->detach();
        QVERIFY(pty.write("\x02"
                          "56\x03"));
        // The wait gives a wrongly delivered frame time to show up before the count is checked.
        QTest::qWait(100);
        QCOMPARE(frames.count(), 2);
    }

    void bytesAreTracedInHexWhenAsked()
    {
        PtyPair pty;
        QVERIFY(pty.isValid());
        QObject dono;
        DeviceConnection *c = serialSobre(pty, &dono);
        c->setDelimiters(QString(), "\r");
        c->attach();
        QSignalSpy frames(c, &DeviceConnection::frame);

        QLoggingCategory::setFilterRules("nivor.devices.io.debug=true");
        // Expected messages are registered before the traffic, and Qt Test fails the function if
        // one never comes. The patterns are tied to the end of the line only, so a prefix may
        // vary. Outgoing bytes follow ">", incoming ones "<": "42\r" is 34 32 0d.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("> 05$"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("< 34 32 0d$"));
        QVERIFY(c->write("\x05"));
        QCOMPARE(pty.read(1000), QByteArray("\x05"));
        QVERIFY(pty.write("42\r"));
        QTRY_COMPARE(frames.count(), 1);

        // Nothing is written to a closed port.
        c->close();
        QVERIFY(!c->write("\x05"));
        QCOMPARE(pty.read(100), QByteArray());
    }

    void lostSerialDevice_data()
    {
        QTest::addColumn<bool>("fecha");
        QTest::newRow("closed: the scale") << true;
        QTest::newRow("kept: the reader") << false;
    }
    void lostSerialDevice()
    {
        QFETCH(bool, fecha);
        PtyPair pty;
        QVERIFY(pty.isValid());
        QObject dono;
        DeviceConnection *c = serialSobre(pty, &dono);
        c->setClosesOnLoss(fecha);
        c->attach();
        QSignalSpy erros(c, &DeviceConnection::errorOccurred);
        // Closing the master side makes the serial end fail as if the device had been unplugged.
        pty.closeMaster();
        // Asks for at least one error, not exactly one, since a lost device may report more than
        // once.
        QTRY_VERIFY_WITH_TIMEOUT(!erros.isEmpty(), 2000);
        QCOMPARE(c->isOpen(), !fecha);
    }

    // A network scale's reads are each handed to the framer; blank results are no frame, and
    // reads are taken whether attached or not.
    void socketReadsGoThroughTheFramer()
    {
        QTcpServer balanca;
        QVERIFY(balanca.listen(QHostAddress::LocalHost));
        QObject dono;
        auto *c = new DeviceConnection(new QTcpSocket, &dono);
        QString juntado;
        QStringList pedacos;
        // The framer gathers the reads itself. "ab" has no "!" yet and yields blanks, which must
        // raise no signal; "c!" completes "abc!", which is returned while the gathered text is
        // emptied for the next frame.
        c->setReadFramer([&](const QString &pedaco) {
            pedacos << pedaco;
            juntado += pedaco;
            if (!juntado.endsWith(u'!'))
                return QStringLiteral("  ");
            return std::exchange(juntado, QString());
        });
        QSignalSpy frames(c, &DeviceConnection::frame);
        c->socket()->connectToHost(QHostAddress::LocalHost, balanca.serverPort());
        QVERIFY(c->socket()->waitForConnected(5000));
        QTRY_VERIFY(balanca.hasPendingConnections());
        // The server is the parent of this socket; being declared later, the pointer deletes it
        // first and the server does not delete it again.
        std::unique_ptr<QTcpSocket> lado(balanca.nextPendingConnection());
        QVERIFY(c->isOpen());

        lado->write("ab");
        // Waiting for the first read keeps TCP from joining both writes into one, which would
        // leave the gathering untested.
        QTRY_COMPARE(pedacos.size(), 1);
        lado->write("c!");
        QTRY_COMPARE(frames.count(), 1);
        QCOMPARE(frames[0][0].toString(), QString("abc!"));
        QVERIFY(!c->isAttached());
    }
};

QTEST_GUILESS_MAIN(TestDeviceConnection)
#include "tst_device_connection.moc"
