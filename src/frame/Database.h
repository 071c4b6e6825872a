#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

// One statement per call on the given connection, values bound by name (":name").
// A statement the server refuses becomes a DatabaseError carrying the server's raw text.
namespace Db {

void exec(QSqlQuery &query);

// Prepares the statement on the query's connection, for exec with values bound.
void prepare(QSqlQuery &query, const QString &sql);

QSqlQuery run(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds = {});

// The first column of the first row, or a null QVariant when the statement returns no row.
QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds = {});

// The first row, or an empty record when the statement returns no row.
QSqlRecord firstRow(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds = {});

} // namespace Db
