// Network scales: opening, confirming and closing the connection over loopback TCP.

#include "devices/AbreDispositivoBalanca.h"
#include "devices/ConfirmaConexaoBalanca.h"
#include "devices/FechaDispositivo.h"
#include "support/MessageRecorder.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {

TParametrizacaoPeriferico balancaDeRede(quint16 porta)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.balancaComunicacao = QStringLiteral("I");
    p.balancaIP = QStringLiteral("127.0.0.1");
    p.balancaIpPorta = porta;
    return p;
}

// A loopback port where nobody listens.
quint16 portaFechada()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

} // namespace

class TestTcpDevices : public QObject
{
    Q_OBJECT

private slots:
    // Opening a device makes sure the serial settings folder exists: keep it in a folder of ours.
    void initTestCase() { qputenv("TMPDIR", m_tmp.path().toLocal8Bit()); }

    void connectsAndCloses()
    {
        QTcpServer scale;
        QVERIFY(scale.listen(QHostAddress::LocalHost));
        MessageRecorder messages;
        QTcpSocket socket;
        QVERIFY(!AbreDispositivoBalanca(&socket, balancaDeRede(scale.serverPort())));
        QVERIFY(ConfirmaConexaoBalanca(socket));
        QTRY_VERIFY(scale.hasPendingConnections());
        std::unique_ptr<QTcpSocket> seen(scale.nextPendingConnection());
        QVERIFY(messages.messages.isEmpty());

        FechaDispositivo(&socket);
        QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
        QTRY_COMPARE(seen->state(), QAbstractSocket::UnconnectedState);
    }

    // Opening again drops the connection that was there before.
    void reopeningReplacesTheConnection()
    {
        QTcpServer scale;
        QVERIFY(scale.listen(QHostAddress::LocalHost));
        QTcpSocket socket;
        AbreDispositivoBalanca(&socket, balancaDeRede(scale.serverPort()));
        QVERIFY(ConfirmaConexaoBalanca(socket));
        QTRY_VERIFY(scale.hasPendingConnections());
        std::unique_ptr<QTcpSocket> first(scale.nextPendingConnection());

        AbreDispositivoBalanca(&socket, balancaDeRede(scale.serverPort()));
        QVERIFY(ConfirmaConexaoBalanca(socket));
        QTRY_COMPARE(first->state(), QAbstractSocket::UnconnectedState);
        QTRY_VERIFY(scale.hasPendingConnections());
    }

    void refusedConnectionIsTold()
    {
        const quint16 porta = portaFechada();
        MessageRecorder messages;
        QTcpSocket socket;
        AbreDispositivoBalanca(&socket, balancaDeRede(porta));
        QVERIFY(!ConfirmaConexaoBalanca(socket));
        QCOMPARE(messages.texts(),
            QStringList { QString::fromUtf8(
                "Porta de Comunicação parametrizada \"127.0.0.1:%1\" não existe ou está "
                "indisponível.")
                              .arg(porta) });
        QCOMPARE(messages.messages.first().title, QString::fromUtf8(".:: Advertência ::."));
    }

    void invalidAddressIsASocketError()
    {
        MessageRecorder messages;
        QTcpSocket socket;
        AbreDispositivoBalanca(&socket, balancaDeRede(0));
        QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(messages.texts(),
            QStringList {
                QString::fromUtf8("Não foi possível abrir a porta de comunicação \"127.0.0.1:0\n"
                                  "Endereço ou porta TCP inválidos.") });
    }

private:
    QTemporaryDir m_tmp;
};

QTEST_GUILESS_MAIN(TestTcpDevices)
#include "tst_tcp_devices.moc"
