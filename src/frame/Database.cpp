/*
 * Runs SQL statements and turns their failures into exceptions. run() is the core: scalar() and
 * firstRow() read its result, and with values to bind it goes through prepare() and exec(). Calls
 * to the server are made under a ConnectionWatchdog::Statement, and raise() picks the exception
 * from the state of the connection.
 */
#include "frame/Database.h"

#include "frame/ConnectionLostError.h"
#include "frame/ConnectionLostHandler.h"
#include "frame/ConnectionWatchdog.h"
#include "frame/PgHandle.h"

#include <QMutex>
#include <QSqlError>

namespace Db {

namespace {

QMutex g_handlerMutex;
ConnectionLostHandler g_connectionLost;

bool reopen(const QSqlDriver *driver)
{
    ConnectionLostHandler handler;
    {
        const QMutexLocker lock(&g_handlerMutex);
        // Copied out so that the handler runs without the mutex; a handler that called
        // setConnectionLostHandler() would otherwise deadlock, and a slow reopening would block
        // other threads.
        handler = g_connectionLost;
    }
    return handler && handler(driver);
}

[[noreturn]] void raise(
    const QSqlQuery &query, const QString &sql, const ConnectionWatchdog::Statement &watched)
{
    // Read before reopen() gets its chance to act on the connection this error belongs to.
    const QSqlError error = query.lastError();
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    if (watched.cut())
        text = QStringLiteral("O banco de dados não respondeu a tempo; a conexão foi encerrada.");
    // reopen() runs while the exception is being built, so restored() is already settled when a
    // caller catches it.
    if (connectionGone(query.driver()))
        throw ConnectionLostError(text, sql, reopen(query.driver()));
    throw DatabaseError(text, sql, error.nativeErrorCode());
}

} // namespace

void exec(QSqlQuery &query)
{
    const ConnectionWatchdog::Statement watched(query.driver());
    if (!query.exec())
        raise(query, query.lastQuery(), watched);
}

void prepare(QSqlQuery &query, const QString &sql)
{
    const ConnectionWatchdog::Statement watched(query.driver());
    if (!query.prepare(sql))
        raise(query, sql, watched);
}

QSqlQuery run(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    QSqlQuery query(db);
    // Statements without values go as they are: the server prepares no utility statement.
    if (binds.isEmpty()) {
        const ConnectionWatchdog::Statement watched(query.driver());
        if (!query.exec(sql))
            raise(query, sql, watched);
        return query;
    }
    // Preparing and executing are watched as two statements, so each starts with a fresh deadline.
    prepare(query, sql);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        query.bindValue(u':' + it.key(), it.value());
    exec(query);
    return query;
}

QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    QSqlQuery query = run(db, sql, binds);
    // isNull() is true both for no row and for an SQL NULL in the first column.
    return query.next() ? query.value(0) : QVariant();
}

QSqlRecord firstRow(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    QSqlQuery query = run(db, sql, binds);
    return query.next() ? query.record() : QSqlRecord();
}

void setConnectionLostHandler(ConnectionLostHandler handler)
{
    const QMutexLocker lock(&g_handlerMutex);
    g_connectionLost = std::move(handler);
}

} // namespace Db
