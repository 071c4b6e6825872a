#include "frame/Database.h"

#include "frame/Errors.h"

#include <QSqlError>

namespace Db {

namespace {

[[noreturn]] void raise(const QSqlQuery &query, const QString &sql)
{
    const QSqlError error = query.lastError();
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    throw DatabaseError(text, sql);
}

} // namespace

void exec(QSqlQuery &query)
{
    if (!query.exec())
        raise(query, query.lastQuery());
}

QSqlQuery run(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    QSqlQuery query(db);
    // Statements without values go as they are: the server prepares no utility statement.
    if (binds.isEmpty()) {
        if (!query.exec(sql))
            raise(query, sql);
        return query;
    }
    if (!query.prepare(sql))
        raise(query, sql);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        query.bindValue(u':' + it.key(), it.value());
    exec(query);
    return query;
}

QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    QSqlQuery query = run(db, sql, binds);
    return query.next() ? query.value(0) : QVariant();
}

QSqlRecord firstRow(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    QSqlQuery query = run(db, sql, binds);
    return query.next() ? query.record() : QSqlRecord();
}

} // namespace Db
