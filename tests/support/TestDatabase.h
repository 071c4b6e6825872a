#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// A database of its own for one test: cloned from the template that scripts/test.sh loads
// (schema and demo data), dropped again when the object goes. Tests never see each other's
// writes. The environment names the private cluster:
//   NIVOR_TEST_PGHOST (socket folder), NIVOR_TEST_PGPORT, NIVOR_TEST_PGADMIN (administrator,
//   who logs in by peer identity), NIVOR_TEST_TEMPLATE, and the demo users' passwords
//   NIVOR_DEMO_PASSWORD_<USER>.
class TestDatabase
{
public:
    explicit TestDatabase(const QString &purpose);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    // Empty when the environment names a usable cluster; otherwise why not (tests then fail).
    static QString unavailableReason();

    const QString &name() const { return m_name; }

    // The administrator's connection to this database.
    QSqlDatabase admin() const;

    // A new connection to this database as a login role; closed and removed with the object.
    // The connection name is returned in the database's connectionName().
    QSqlDatabase connectAs(const QString &user, const QString &password);

    // A demo user's connection, with the password from the environment.
    QSqlDatabase connectAsDemoUser(const QString &user);
    static QString demoPassword(const QString &user);

    // Ends a server process (a backend) as a server restart ends it, and waits until it is gone.
    static void terminateBackend(const QSqlDatabase &admin, int pid);

private:
    QSqlDatabase open(const QString &connection, const QString &database, const QString &user,
        const QString &password);

    QString m_name;
    QString m_adminConnection;
    QStringList m_connections;
};
