// The host loads the module, hands it its connection and releases it again.

#include "support/TestDatabase.h"

#include <QProcess>
#include <QTest>

namespace {

struct Run
{
    int exitCode;
    QString errors;
};

// Runs the host in a process of its own, with the connection passed through its environment. A
// host that cannot start or runs longer than 60 seconds gives exit code -1 and a fixed text.
Run runHost(const TestDatabase &db, const QString &user, const QString &password)
{
    QProcess host;
    // An environment set on QProcess replaces the inherited one, so the host's variables are added
    // to a copy of the system's.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("NIVOR_DB_HOST", qEnvironmentVariable("NIVOR_TEST_PGHOST"));
    env.insert("NIVOR_DB_PORT", qEnvironmentVariable("NIVOR_TEST_PGPORT"));
    env.insert("NIVOR_DB_NAME", db.name());
    env.insert("NIVOR_DB_USER", user);
    env.insert("NIVOR_DB_PASSWORD", password);
    // The offscreen platform lets the host run without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    host.setProcessEnvironment(env);
    host.start(NIVOR_HOST_BINARY, { "--cycle", "--settings", "/dev/null" });
    if (!host.waitForFinished(60000))
        return { -1, "host did not finish" };
    return { host.exitCode(), QString::fromUtf8(host.readAllStandardError()) };
}

} // namespace

class TestHostCycle : public QObject
{
    Q_OBJECT

private slots:
    void loadsHandsOverAndReleasesTheModule()
    {
        TestDatabase db("host_cycle");
        const Run run = runHost(db, "OPERADOR", TestDatabase::demoPassword("OPERADOR"));
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    }

    void refusedConnectionIsReportedWithoutSecrets()
    {
        TestDatabase db("host_refused");
        const Run run = runHost(db, "OPERADOR", "senha-errada");
        QCOMPARE(run.exitCode, 1);
        // These are PostgreSQL's English words, so the test relies on the server reporting in
        // English.
        QVERIFY2(run.errors.contains("password authentication failed"), qPrintable(run.errors));
        QVERIFY(!run.errors.contains("senha-errada"));
    }
};

QTEST_GUILESS_MAIN(TestHostCycle)
#include "tst_host_cycle.moc"
