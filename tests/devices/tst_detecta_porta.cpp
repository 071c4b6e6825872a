// Finding the serial port a scale talks on, and recording it on the server.

#include "PtyPair.h"
#include "devices/DetectaPortaBalanca.h"
#include "devices/PortMap.h"
#include "devices/SerialPortSetup.h"
#include "frame/Database.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"

#include <QSerialPort>
#include <QTest>

namespace {

// Must equal the item id inserted by init(), since recorded() looks the row up by it.
constexpr double kItem = 931;
// Must equal the station inserted by init(), under which the detected port is recorded.
const QString kEstacao = QStringLiteral("EST_D");

// COM1 ... COM20 all point at missing devices, except those given.
PortMap mapa(const QHash<QString, QString> &ligadas)
{
    PortMap map;
    for (int n = 1; n <= 20; ++n) {
        const QString nome = QStringLiteral("COM%1").arg(n);
        // A port not given gets a path that cannot be opened, so the search never reaches a real
        // serial port of the machine running the test. With only COM5 given, COM1 becomes
        // /nonexistent/tty1.
        map.set(nome, ligadas.value(nome, QStringLiteral("/nonexistent/tty%1").arg(n)));
    }
    return map;
}

// Builds by hand the record that matches the row inserted by init(): COM1 configured, detection
// on, item 931. A change to one must be made in the other.
TParametrizacaoPeriferico itemNaCom1()
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.PortaComunicacao = QStringLiteral("COM1");
    p.detectar_porta_serial = 1;
    p.id_parametro_balanca_item = kItem;
    return p;
}

} // namespace

// Each test lays out the ports with mapa(), runs the search on a closed port that carries the
// logical name COM1, then checks both the port left open and the database row. A pty pair plays
// the scale: the test writes to one end and the search opens the other. The port map is set anew
// in the tests that search, because it is shared by the whole program.
class TestDetectaPorta : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function, so a port recorded by one test is gone in the next. The
    // detection date is left null, which recorded() reports as not detected.
    void init()
    {
        m_db = std::make_unique<TestDatabase>("detect_port");
        Db::run(m_db->admin(),
            "INSERT INTO nivor_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, "
            "estacao) "
            "VALUES (930, 1, 'EST_D')");
        Db::run(m_db->admin(),
            "INSERT INTO nivor_pcp.parametro_balanca_item (id_parametro_balanca_item, "
            "id_parametro_balanca, porta, comunicacao, detectar_porta_serial) "
            "VALUES (931, 930, 'COM1', 'S', 1)");
        m_operador = m_db->connectAsDemoUser("OPERADOR");
        m_scale = std::make_unique<PtyPair>();
        // A failure here makes Qt Test skip the test function that would have followed.
        QVERIFY(m_scale->isValid());
    }
    void cleanup()
    {
        m_scale.reset();
        m_operador = QSqlDatabase();
        m_db.reset();
    }

    void foundOnTheConfiguredPortRecordsNothing()
    {
        setPortMap(mapa({ { "COM1", m_scale->slavePath() } }));
        // The frame is written before the search opens the port and waits in the pty to be read.
        // The literal is split after \x02 because a hex escape would otherwise swallow the digits
        // that follow.
        QVERIFY(m_scale->write("\x02"
                               "012.345E\x03"));
        QSerialPort port;
        setLogicalPortName(port, "COM1");
        MessageRecorder messages;
        DetectaPortaBalanca(itemNaCom1(), port, m_operador, kEstacao);
        QVERIFY(port.isOpen());
        QCOMPARE(logicalPortName(port), QStringLiteral("COM1"));
        // Finding the scale where it was configured must leave the row alone, detection date
        // included.
        QCOMPARE(recorded(), QStringLiteral("COM1 (not detected)"));
        QVERIFY(messages.messages.isEmpty());
    }

    void foundOnAnotherPortRecordsIt()
    {
        // COM1 opens without error but sends nothing, so the search has to judge a port by what
        // arrives on it and go on to COM5.
        PtyPair silent;
        setPortMap(mapa({ { "COM1", silent.slavePath() }, { "COM5", m_scale->slavePath() } }));
        QVERIFY(m_scale->write("\x02"
                               "012.345E\x03"));
        QSerialPort port;
        setLogicalPortName(port, "COM1");
        DetectaPortaBalanca(itemNaCom1(), port, m_operador, kEstacao);
        QVERIFY(port.isOpen());
        QCOMPARE(logicalPortName(port), QStringLiteral("COM5"));
        QCOMPARE(recorded(), QStringLiteral("COM5 (detected)"));
    }

    void notFoundIsTold()
    {
        PtyPair silent;
        // One port opens and stays silent and the other nineteen cannot be opened, so both ways of
        // failing are met in one search.
        setPortMap(mapa({ { "COM3", silent.slavePath() } }));
        QSerialPort port;
        setLogicalPortName(port, "COM1");
        MessageRecorder messages;
        DetectaPortaBalanca(itemNaCom1(), port, m_operador, kEstacao);
        // The last port tried must not be left open when the search fails.
        QVERIFY(!port.isOpen());
        QCOMPARE(messages.texts(),
            QStringList { QString::fromUtf8("Atenção! Balança não localizada! Verifique se a "
                                            "Balança está ligada e conectada na Estação de "
                                            "Trabalho!!") });
        QCOMPARE(recorded(), QStringLiteral("COM1 (not detected)"));
    }

    void detectionSwitchedOff()
    {
        // COM5 could be opened, so a closed port at the end shows that no search was made.
        setPortMap(mapa({ { "COM5", m_scale->slavePath() } }));
        QSerialPort port;
        setLogicalPortName(port, "COM1");
        TParametrizacaoPeriferico p = itemNaCom1();
        p.detectar_porta_serial = 0;
        MessageRecorder messages;
        DetectaPortaBalanca(p, port, m_operador, kEstacao);
        QVERIFY(!port.isOpen());
        QVERIFY(messages.messages.isEmpty());
    }

    void blankPortRecordsNothing()
    {
        // A name made only of spaces counts as no port, and the row keeps COM1.
        GravaPortaDetectada(m_operador, itemNaCom1(), "  ", kEstacao);
        QCOMPARE(recorded(), QStringLiteral("COM1 (not detected)"));
    }

private:
    // Reads the row through the admin connection and joins port and detection mark into one text,
    // so a single comparison covers both. A missing row gives its own text instead of an empty
    // one.
    QString recorded() const
    {
        QSqlQuery q = Db::run(m_db->admin(),
            "SELECT porta, data_deteccao_porta IS NOT NULL FROM "
            "nivor_pcp.parametro_balanca_item WHERE id_parametro_balanca_item = :id",
            { { "id", kItem } });
        if (!q.next())
            return "no row";
        return q.value(0).toString() + (q.value(1).toBool() ? " (detected)" : " (not detected)");
    }

    std::unique_ptr<TestDatabase> m_db;
    QSqlDatabase m_operador;
    std::unique_ptr<PtyPair> m_scale;
};

QTEST_GUILESS_MAIN(TestDetectaPorta)
#include "tst_detecta_porta.moc"
