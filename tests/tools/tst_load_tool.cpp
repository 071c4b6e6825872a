// etiquetas-load: small plant-load runs against a test database made ready by the tool's own
// script, the stations real station processes and the printer the tool's emulator. Every box
// registered once and printed; a box that is lost shows as an error and fails the run, which
// still ends.

#include "DiagEnvironment.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <csignal>

namespace {

class Carga
{
public:
    Carga(const QString &purpose, int estacoes)
        : m_db(purpose)
    {
        QProcess psql;
        psql.start(QStringLiteral("psql"),
            { "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", qEnvironmentVariable("NIVOR_TEST_PGHOST"),
                "-p", qEnvironmentVariable("NIVOR_TEST_PGPORT"), "-U",
                qEnvironmentVariable("NIVOR_TEST_PGADMIN"), "-d", m_db.name(), "-v",
                QString("estacoes=%1").arg(estacoes), "-f", QStringLiteral(PREPARE_SQL) });
        if (!psql.waitForFinished(60000) || psql.exitCode() != 0)
            qFatal("prepare-database.sql: %s", psql.readAllStandardError().constData());
    }

    QSqlQuery consulta(const QString &sql)
    {
        QSqlQuery q(m_db.admin());
        if (!q.exec(sql))
            qFatal("%s", qPrintable(q.lastError().text()));
        return q;
    }

    void start(const QStringList &args)
    {
        m_tool.setProcessEnvironment(diagEnvironment(m_db));
        m_tool.start(QStringLiteral(LOAD_PATH), args);
        QVERIFY(m_tool.waitForStarted());
    }

    // The exit status once the run ended, its summary in `out`.
    int finish()
    {
        if (!m_tool.waitForFinished(180000))
            return -1;
        out = QString::fromUtf8(m_tool.readAllStandardOutput());
        return m_tool.exitStatus() == QProcess::NormalExit ? m_tool.exitCode() : -1;
    }

    // The station processes of the run, as the system lists the tool's children.
    QList<qint64> estacoes() const
    {
        QList<qint64> pids;
        const QString pai = QString::number(m_tool.processId());
        const QStringList processos = QDir("/proc").entryList(QDir::Dirs);
        for (const QString &pid : processos) {
            QFile stat("/proc/" + pid + "/stat");
            if (!pid.toLongLong() || !stat.open(QIODevice::ReadOnly))
                continue;
            // pid (comm) state ppid ...: the name may hold spaces, the fields after it do not.
            const QString linha = QString::fromUtf8(stat.readAll());
            if (linha.mid(linha.lastIndexOf(u')') + 2).section(u' ', 1, 1) == pai)
                pids << pid.toLongLong();
        }
        return pids;
    }

    int numero(const QString &rotulo) const
    {
        const QRegularExpressionMatch m
            = QRegularExpression("^" + QRegularExpression::escape(rotulo) + ": (\\d+)",
                QRegularExpression::MultilineOption)
                  .match(out);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    QString out;

private:
    TestDatabase m_db;
    QProcess m_tool;
};

} // namespace

class TestLoadTool : public QObject
{
    Q_OBJECT

private slots:
    // Two stations at their own terminals, two boxes each: every box registered once, at its
    // station, printed, and the stations' connections seen.
    void everyBoxRegisteredOnce()
    {
        Carga c("load_tool", 2);
        c.start({ "--stations", "2", "--boxes", "2", "--interval-ms", "300" });
        QCOMPARE(c.finish(), 0);
        QVERIFY2(c.out.startsWith("stations: 2  boxes: 4  elapsed: "), qPrintable(c.out));
        QCOMPARE(c.numero("errors"), 0);
        QCOMPARE(c.numero("duplicate box numbers"), 0);
        QVERIFY(c.numero("round trips per box") > 0);
        // Each open station holds the module's connection and the login's.
        QVERIFY2(c.numero("most connections in use") >= 4, qPrintable(c.out));
        QSqlQuery q = c.consulta("SELECT nome_terminal, count(*), count(DISTINCT numero_caixa) "
                                 "FROM nivor_pcp.lote_entrada GROUP BY 1 ORDER BY 1");
        for (const char *terminal : { "CARGA0001", "CARGA0002" }) {
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QString(terminal));
            QCOMPARE(q.value(1).toInt(), 2);
            QCOMPARE(q.value(2).toInt(), 2);
        }
        QVERIFY(!q.next());
        // Every label delivered: no box is left pending.
        QSqlQuery pendentes = c.consulta("SELECT count(*) FROM nivor_pcp.etiqueta_pendente");
        QVERIFY(pendentes.next());
        QCOMPARE(pendentes.value(0).toInt(), 0);
    }

    // Boxes whose label does not come out, and a station process killed in the middle: each
    // lost box is an error under its reason, the others are counted, and the run fails.
    void lostBoxesAreErrors_data()
    {
        QTest::addColumn<bool>("mata");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("labels not printed")
            << false << "4  a box was registered but its label did not reach the printer";
        QTest::newRow("a station process killed") << true << "the station process crashed";
    }
    void lostBoxesAreErrors()
    {
        QFETCH(bool, mata);
        QFETCH(QString, motivo);
        Carga c("load_tool_lost", 2);
        if (!mata)
            c.consulta("UPDATE nivor_ven.produto SET imprimir_etiqueta_producao = 0 "
                       "WHERE codigo_produto = 1011");
        c.start({ "--stations", "2", "--boxes", "2", "--interval-ms", mata ? "1000" : "300" });
        if (mata) {
            // The second station, once the first box of the run is in.
            QVERIFY(QTest::qWaitFor(
                [&] {
                    QSqlQuery q = c.consulta("SELECT count(*) FROM nivor_pcp.lote_entrada");
                    return q.next() && q.value(0).toInt() > 0 && c.estacoes().size() == 2;
                },
                60000));
            QCOMPARE(::kill(pid_t(c.estacoes().first()), SIGKILL), 0);
        }
        QCOMPARE(c.finish(), 1);
        QVERIFY2(c.out.contains(motivo), qPrintable(c.out));
        const int caixas = c.out.section("boxes: ", 1).section(' ', 0, 0).toInt();
        QCOMPARE(caixas + c.numero("errors"), 4);
        QCOMPARE(c.numero("duplicate box numbers"), 0);
    }

    // With --restart-stations a station process killed in the middle is started again for the
    // boxes it had not reported: the run reports every box and loses none.
    void killedStationStartedAgain()
    {
        Carga c("load_tool_restart", 2);
        c.start({ "--stations", "2", "--boxes", "3", "--interval-ms", "1000", "--label-jobs",
            "--restart-stations" });
        QVERIFY(QTest::qWaitFor(
            [&] {
                QSqlQuery q = c.consulta("SELECT count(*) FROM nivor_pcp.lote_entrada");
                return q.next() && q.value(0).toInt() > 0 && c.estacoes().size() == 2;
            },
            60000));
        QCOMPARE(::kill(pid_t(c.estacoes().first()), SIGKILL), 0);
        QCOMPARE(c.finish(), 0);
        QVERIFY2(c.out.startsWith("stations: 2  boxes: 6  elapsed: "), qPrintable(c.out));
        QCOMPARE(c.numero("station processes started again"), 1);
        QCOMPARE(c.numero("duplicate box numbers"), 0);
    }
};

QTEST_GUILESS_MAIN(TestLoadTool)
#include "tst_load_tool.moc"
