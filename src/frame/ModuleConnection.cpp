/*
 * Holds the host's connection by name and looks it up in Qt's registry at each use, so one that
 * its owner closes or removes is noticed at the next call. connection() first retries a lost
 * connection through reopen(), then checks connected(), and throws when either fails. reopen() and
 * openOwn() run the same session set-up with the stored parameters, so those must be set before.
 */
#include "frame/ModuleConnection.h"

#include "frame/ConnectionLimits.h"
#include "frame/ErrorText.h"
#include "frame/Errors.h"
#include "frame/SessionParameters.h"
#include "frame/U_Datamodule_Library.h"

#include <QLoggingCategory>
#include <QScopedValueRollback>
#include <QSqlError>

namespace {

Q_LOGGING_CATEGORY(lcConnection, "nivor.frame.connection")

} // namespace

void ModuleConnection::adopt(const QString &hostConnectionName)
{
    // Checked before the assignment, so a failed call leaves the earlier name in place; whether
    // the connection is open is left to connected().
    if (!QSqlDatabase::contains(hostConnectionName))
        throw ModuleError(QStringLiteral("Conexão \"%1\" não encontrada no programa hospedeiro.")
                              .arg(hostConnectionName));
    m_adopted = hostConnectionName;
}

void ModuleConnection::drop()
{
    m_adopted.clear();
    m_lost = false;
}

bool ModuleConnection::connected() const
{
    // Passing false stops Qt from opening a closed connection during the lookup, which would hide
    // that it was closed.
    return !m_adopted.isEmpty() && QSqlDatabase::contains(m_adopted)
        && QSqlDatabase::database(m_adopted, false).isOpen();
}

QSqlDatabase ModuleConnection::connection()
{
    if (m_lost && !reopen())
        throw ModuleError(connectionLostText(false));
    if (!connected())
        throw ModuleError(QStringLiteral("O módulo não está conectado ao banco de dados."));
    return QSqlDatabase::database(m_adopted, false);
}

QString ModuleConnection::param(const QString &name) const
{
    return parameterValue(m_params, name);
}

bool ModuleConnection::owns(const QSqlDriver *driver) const
{
    return driver && !m_adopted.isEmpty() && QSqlDatabase::contains(m_adopted)
        && QSqlDatabase::database(m_adopted, false).driver() == driver;
}

bool ModuleConnection::reopen()
{
    // The session set-up below may find the new connection gone as well: no reopening inside.
    if (m_reopening || m_adopted.isEmpty() || !QSqlDatabase::contains(m_adopted))
        return false;
    const QScopedValueRollback reopening(m_reopening, true);
    // Set before anything can fail, so the failure returns below leave the mark and connection()
    // tries again later.
    m_lost = true;
    QSqlDatabase db = QSqlDatabase::database(m_adopted, false);
    db.close();
    // The main thread waits for the new connection: a server out of reach must not hold it.
    db.setConnectOptions(limitedConnectOptions(db.connectOptions(), dbTimeoutMs()));
    if (!db.open()) {
        qCWarning(lcConnection) << "the database connection could not be opened again:"
                                << db.lastError().text();
        return false;
    }
    try {
        TDataModule_Library::Database1AfterConnect(db, m_params);
    } catch (const std::exception &error) {
        qCWarning(lcConnection) << "the reopened connection could not be set up:" << error.what();
        db.close();
        return false;
    }
    m_lost = false;
    qCInfo(lcConnection) << "the database connection was opened again";
    // The mark is already cleared here, so the callback can call connection() without starting
    // another reopening.
    if (onReopened)
        onReopened();
    return true;
}

QSqlDatabase ModuleConnection::openOwn(const QString &name)
{
    QSqlDatabase db = QSqlDatabase::cloneDatabase(connection(), name);
    if (!db.open()) {
        const QString text = db.lastError().databaseText().trimmed();
        // Qt wants no handle left on a connection when it is removed, so db lets go first, after
        // its error text was read.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw DatabaseError(text, QString());
    }
    TDataModule_Library::Database1AfterConnect(db, m_params);
    return db;
}
