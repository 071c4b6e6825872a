// The limits of a connection that must not hold its user: the session's statement and lock
// timeouts, the connection options, and the watchdog that cuts a statement of a server that
// went silent (here a server made to sleep), against the private PostgreSQL.

#include "frame/ConnectionLimits.h"
#include "frame/ConnectionLostError.h"
#include "frame/ConnectionWatchdog.h"
#include "frame/ConsultasSessao.h"
#include "frame/Database.h"
#include "frame/Errors.h"
#include "frame/PgHandle.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QSqlDriver>
#include <QTest>

using namespace std::chrono_literals;

class TestConnectionLimits : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    QSqlDatabase m_conexao;

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>("connection_limits");
        m_conexao = m_db->connectAsDemoUser("OPERADOR");
        // The backend of a cut connection notices it while it sleeps, so it does not outlive
        // the test.
        Db::run(m_conexao, "SET client_connection_check_interval = 100");
    }

    void cleanup()
    {
        m_conexao = QSqlDatabase();
        m_db.reset();
    }

    void sessionTimeoutsEndLockWaitsAndLongStatements()
    {
        definirLimitesSessao(m_conexao, 700);
        QCOMPARE(Db::scalar(m_conexao, "SHOW statement_timeout").toString(), QString("700ms"));
        QCOMPARE(Db::scalar(m_conexao, "SHOW lock_timeout").toString(), QString("700ms"));

        QSqlDatabase admin = m_db->admin();
        QVERIFY(admin.transaction());
        Db::run(admin, "SELECT pg_advisory_xact_lock(4242)");
        try {
            Db::run(m_conexao, "SELECT pg_advisory_lock(4242)");
            QFAIL("the lock was granted");
        } catch (const ConnectionLostError &) {
            QFAIL("a lock timeout is not a lost connection");
        } catch (const DatabaseError &erro) {
            QVERIFY2(erro.message().contains("timeout"), qPrintable(erro.message()));
        }
        admin.rollback();
        try {
            Db::run(m_conexao, "SELECT pg_sleep(30)");
            QFAIL("the statement ran its course");
        } catch (const DatabaseError &erro) {
            QVERIFY2(erro.message().contains("statement timeout"), qPrintable(erro.message()));
        }
        // The session goes on.
        QCOMPARE(Db::scalar(m_conexao, "SELECT 1").toInt(), 1);
    }

    void connectOptionsKeepTheHostsAndOpen()
    {
        const QString opcoes = limitedConnectOptions("application_name=estacao", 5000);
        QVERIFY2(opcoes.startsWith("application_name=estacao;keepalives=1;"), qPrintable(opcoes));
        QVERIFY2(opcoes.contains("connect_timeout=5"), qPrintable(opcoes));
        // Limited again (a connection reopened), the options stay as they are.
        QCOMPARE(limitedConnectOptions(opcoes, 5000), opcoes);
        QSqlDatabase clone = QSqlDatabase::cloneDatabase(m_conexao, "limits_clone");
        clone.setConnectOptions(opcoes);
        QVERIFY(clone.open());
        QCOMPARE(Db::scalar(clone, "SELECT current_setting('application_name')").toString(),
            QString("estacao"));
        clone.close();
        clone = QSqlDatabase();
        QSqlDatabase::removeDatabase("limits_clone");
    }

    void watchdogCutsAStatementThatOutlastsItsLimit()
    {
        const ConnectionWatchdog vigia(m_conexao, 800ms);
        // Statements within the limit, and statements on other connections, go untouched.
        QCOMPARE(Db::scalar(m_conexao, "SELECT 7 FROM pg_sleep(0.05)").toInt(), 7);
        Db::run(m_db->admin(), "SELECT pg_sleep(1.2)");
        QVERIFY(!vigia.fired());

        QElapsedTimer relogio;
        relogio.start();
        try {
            Db::run(m_conexao, "SELECT pg_sleep(600)");
            QFAIL("the sleeping statement came back");
        } catch (const ConnectionLostError &erro) {
            QVERIFY(!erro.restored());
            QCOMPARE(erro.message(),
                QString("O banco de dados não respondeu a tempo; a conexão foi encerrada."));
        }
        // A liveness bound, far below the sleep: the statement did not wait for the server.
        QVERIFY2(relogio.elapsed() < 60000, qPrintable(QString::number(relogio.elapsed())));
        QVERIFY(vigia.fired());
        QVERIFY(connectionGone(m_conexao.driver()));

        // What follows on the cut connection fails at once, as lost.
        QVERIFY_THROWS_EXCEPTION(ConnectionLostError, Db::run(m_conexao, "SELECT 1"));
    }
};

QTEST_GUILESS_MAIN(TestConnectionLimits)
#include "tst_connection_limits.moc"
