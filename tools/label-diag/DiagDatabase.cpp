/*
 * Builds a named PostgreSQL connection from environment variables and opens it, writing *error
 * only on failure.
 */
#include "DiagDatabase.h"

#include <QSqlError>

QSqlDatabase openDiagDatabase(const QString &connectionName, QString *error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    // Unset values are left to the client library, which reads the PG* variables.
    db.setHostName(qEnvironmentVariable("NIVOR_DB_HOST"));
    // An unset or non-numeric value reads as 0, which leaves the port unset.
    if (const int port = qEnvironmentVariableIntValue("NIVOR_DB_PORT"); port > 0)
        db.setPort(port);
    db.setDatabaseName(qEnvironmentVariable("NIVOR_DB_NAME"));
    db.setUserName(qEnvironmentVariable("NIVOR_DB_USER"));
    db.setPassword(qEnvironmentVariable("NIVOR_DB_PASSWORD"));
    if (!db.open()) {
        *error = db.lastError().databaseText();
        // The name stays registered with Qt even then; removeDatabase() is what frees it.
        return QSqlDatabase();
    }
    return db;
}
