#include "support/TestDatabase.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <stdexcept>

namespace {

QString env(const char *name)
{
    return qEnvironmentVariable(name);
}

QAtomicInt g_counter;

[[noreturn]] void fail(const QString &what, const QSqlError &error)
{
    throw std::runtime_error((what + QStringLiteral(": ") + error.text()).toStdString());
}

void execAdmin(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        fail(sql, q.lastError());
}

QString maintenanceConnection()
{
    const QString name = QStringLiteral("test_maintenance");
    if (!QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(env("NIVOR_TEST_PGHOST"));
        db.setPort(env("NIVOR_TEST_PGPORT").toInt());
        db.setUserName(env("NIVOR_TEST_PGADMIN"));
        db.setDatabaseName(QStringLiteral("postgres"));
    }
    QSqlDatabase db = QSqlDatabase::database(name);
    if (!db.isOpen())
        fail(QStringLiteral("connecting to the test cluster"), db.lastError());
    return name;
}

// The database-level settings a copy does not inherit from its template.
void applyDatabaseSettings(const QSqlDatabase &maintenance, const QString &database)
{
    QFile file(QStringLiteral(STATION_SOURCE_DIR "/db/database.sql"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read db/database.sql");
    QString sql;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (!line.trimmed().startsWith(QStringLiteral("--")))
            sql += line + u'\n';
    }
    sql.replace(QStringLiteral(":\"DBNAME\""), database);
    for (const QString &statement : sql.split(u';', Qt::SkipEmptyParts)) {
        if (!statement.trimmed().isEmpty())
            execAdmin(maintenance, statement);
    }
}

} // namespace

QString TestDatabase::unavailableReason()
{
    for (const char *name :
        { "NIVOR_TEST_PGHOST", "NIVOR_TEST_PGPORT", "NIVOR_TEST_PGADMIN", "NIVOR_TEST_TEMPLATE" }) {
        if (env(name).isEmpty())
            return QStringLiteral("%1 is not set: run the tests through scripts/test.sh").arg(name);
    }
    return {};
}

TestDatabase::TestDatabase(const QString &purpose)
{
    if (const QString why = unavailableReason(); !why.isEmpty())
        throw std::runtime_error(why.toStdString());
    m_name = QStringLiteral("t_%1_%2_%3")
                 .arg(purpose.toLower())
                 .arg(QCoreApplication::applicationPid())
                 .arg(g_counter.fetchAndAddRelaxed(1));
    const QSqlDatabase maintenance = QSqlDatabase::database(maintenanceConnection());
    // Copies of one template are made one at a time: the server refuses to copy a template
    // while another copy of it is being made. Tests in parallel processes queue on this lock.
    execAdmin(maintenance, QStringLiteral("SELECT pg_advisory_lock(4242)"));
    QSqlQuery create(maintenance);
    const bool created = create.exec(
        QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_name, env("NIVOR_TEST_TEMPLATE")));
    execAdmin(maintenance, QStringLiteral("SELECT pg_advisory_unlock(4242)"));
    if (!created)
        fail(QStringLiteral("creating %1").arg(m_name), create.lastError());
    applyDatabaseSettings(maintenance, m_name);
    m_adminConnection = m_name + QStringLiteral("_admin");
    open(m_adminConnection, m_name, env("NIVOR_TEST_PGADMIN"), QString());
}

TestDatabase::~TestDatabase()
{
    for (const QString &connection : std::as_const(m_connections)) {
        QSqlDatabase::database(connection, false).close();
        QSqlDatabase::removeDatabase(connection);
    }
    QSqlQuery drop(QSqlDatabase::database(maintenanceConnection()));
    drop.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
}

QSqlDatabase TestDatabase::admin() const
{
    return QSqlDatabase::database(m_adminConnection);
}

QSqlDatabase TestDatabase::open(const QString &connection, const QString &database,
    const QString &user, const QString &password)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
    m_connections << connection;
    db.setHostName(env("NIVOR_TEST_PGHOST"));
    db.setPort(env("NIVOR_TEST_PGPORT").toInt());
    db.setDatabaseName(database);
    db.setUserName(user);
    db.setPassword(password);
    if (!db.open())
        fail(QStringLiteral("connecting to %1 as %2").arg(database, user), db.lastError());
    return db;
}

QSqlDatabase TestDatabase::connectAs(const QString &user, const QString &password)
{
    const QString connection
        = QStringLiteral("%1_%2_%3").arg(m_name, user).arg(m_connections.size());
    return open(connection, m_name, user, password);
}

QSqlDatabase TestDatabase::connectAsDemoUser(const QString &user)
{
    return connectAs(user, demoPassword(user));
}

QString TestDatabase::demoPassword(const QString &user)
{
    return env(("NIVOR_DEMO_PASSWORD_" + user.toUpper()).toLatin1().constData());
}

void TestDatabase::terminateBackend(const QSqlDatabase &admin, int pid)
{
    QSqlQuery q(admin);
    if (!q.prepare(QStringLiteral("SELECT pg_terminate_backend(:pid)")))
        fail(QStringLiteral("terminating a backend"), q.lastError());
    q.bindValue(QStringLiteral(":pid"), pid);
    if (!q.exec())
        fail(QStringLiteral("terminating a backend"), q.lastError());
    const bool gone = QTest::qWaitFor([&] {
        QSqlQuery left(admin);
        left.prepare(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = :pid"));
        left.bindValue(QStringLiteral(":pid"), pid);
        return left.exec() && !left.next();
    });
    if (!gone)
        throw std::runtime_error("the backend did not end");
}
