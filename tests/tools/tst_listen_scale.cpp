// `etiquetas-diag listen-scale`: the station's configured scale, opened as the station opens
// it, here the demo station's network platform played by the scale simulator.

#include "DiagEnvironment.h"
#include "ScaleSimProcess.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTest>

// Runs the diagnostic command as a child process and checks its exit status, standard output and
// standard error. One scale simulator and one test database serve every case: setup starts the
// simulator first, because the port it was given has to be written into the scale settings the
// command reads. The helper that runs the command replaces the captured output each time, so a
// case checks the status first and then the text.
class TestListenScale : public QObject
{
    Q_OBJECT

private slots:
    // Item 1, the station's default, is the simulator; item 2 a network scale nobody answers.
    void initTestCase()
    {
        m_sim = std::make_unique<ScaleSimProcess>(
            QStringList { "--tcp", "127.0.0.1:0", "--model", "GENERIC", "--weight-len", "7",
                "--stable-char", "E", "--osc-char", "I", "--rate", "50" });
        QVERIFY2(m_sim->where().startsWith("tcp "), qPrintable(m_sim->where()));
        // Listening and closing at once yields a port number that nobody serves, so connecting to
        // it fails.
        QTcpServer fechado;
        QVERIFY(fechado.listen(QHostAddress::LocalHost));
        const quint16 portaMorta = fechado.serverPort();
        fechado.close();
        m_db = std::make_unique<TestDatabase>("listen_scale");
        ajusta(QString("UPDATE nivor_pcp.parametro_balanca_item SET ip_porta = %1 "
                       "WHERE id_parametro_balanca_item = 1")
                   .arg(m_sim->tcpPort()));
        ajusta(QString("UPDATE nivor_pcp.parametro_balanca_item SET comunicacao = 'I', "
                       "ip = '127.0.0.1', ip_porta = %1, porta = NULL "
                       "WHERE id_parametro_balanca_item = 2")
                   .arg(portaMorta));
    }
    void cleanupTestCase()
    {
        m_db.reset();
        m_sim.reset();
    }

    // A box swings and settles: the readings come as the station decodes them.
    void printsTheReadingsOfTheScale_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("the station's default item") << QStringList {};
        QTest::newRow("the item named") << QStringList { "--item", "1" };
    }
    void printsTheReadingsOfTheScale()
    {
        QFETCH(QStringList, args);
        // Told before the command starts, so the swing may be over when it connects. The check
        // below therefore requires only the settled weight, and either stability flag is accepted
        // on the other lines.
        m_sim->tell("7.5 unstable 400\n12.345 stable\n");
        QCOMPARE(run(QStringList { "--terminal", "ESTACAO01", "--seconds", "2" } + args), 0);
        QVERIFY2(m_err.contains("listening to PLATAFORMA TOLEDO 300 KG (REDE)"), qPrintable(m_err));
        QVERIFY2(m_out.contains("weight=12.345 stable=1"), qPrintable(m_out.join('\n')));
        for (const QString &line : std::as_const(m_out))
            QVERIFY2(line.startsWith("weight=")
                    && (line.endsWith(" stable=0") || line.endsWith(" stable=1")),
                qPrintable(line));
    }

    void refusesWhatItCannotListenTo_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        // Status 1 is for a well-formed request that cannot be met, 2 for a command line that is
        // itself wrong.
        QTest::newRow("unknown terminal")
            << QStringList { "--terminal", "NENHUMA" } << 1 << "unknown terminal NENHUMA";
        QTest::newRow("unknown item") << QStringList { "--terminal", "ESTACAO01", "--item", "99" }
                                      << 1 << "terminal ESTACAO01 has no scale item 99";
        // Setup turned this item into a network scale but left its description alone, so the
        // message still names a serial port.
        QTest::newRow("scale not answering")
            << QStringList { "--terminal", "ESTACAO01", "--item", "2" } << 1
            << QString::fromUtf8("cannot reach the scale BANCADA LÍDER 60 KG (SERIAL COM1)");
        QTest::newRow("no terminal")
            << QStringList { "--seconds", "1" } << 2 << "--terminal NAME is required";
        QTest::newRow("bad seconds") << QStringList { "--terminal", "ESTACAO01", "--seconds", "x" }
                                     << 2 << "--seconds wants a positive number";
    }
    void refusesWhatItCannotListenTo()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, error);
        QCOMPARE(run(args), status);
        QVERIFY2(m_err.contains(error), qPrintable(m_err));
        // Reasons go to standard error only, so standard output holds nothing but readings.
        QVERIFY(m_out.isEmpty());
    }

private:
    // A failed check here returns from this helper only; the caller goes on, with the test already
    // marked as failed.
    void ajusta(const QString &sql)
    {
        QSqlQuery q(m_db->admin());
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    }

    // Gives the exit code, or -1 when the process does not start, crashes or runs past 30 seconds.
    // In the start and timeout cases the captured output is still that of the previous run.
    int run(const QStringList &args)
    {
        QProcess p;
        p.setProcessEnvironment(diagEnvironment(*m_db));
        p.start(QStringLiteral(DIAG_PATH), QStringList { "listen-scale" } + args);
        if (!p.waitForStarted() || !p.waitForFinished(30000))
            return -1;
        // Skipping empty parts drops the piece after the last newline, and turns no output into an
        // empty list instead of a list with one empty string.
        m_out = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        m_err = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    std::unique_ptr<ScaleSimProcess> m_sim;
    std::unique_ptr<TestDatabase> m_db;
    QStringList m_out;
    QString m_err;
};

QTEST_GUILESS_MAIN(TestListenScale)
#include "tst_listen_scale.moc"
