#pragma once

#include <QSqlDatabase>
#include <QString>

// The plant database for the command-line tools: NIVOR_DB_HOST, NIVOR_DB_PORT, NIVOR_DB_NAME,
// NIVOR_DB_USER and NIVOR_DB_PASSWORD, each falling back to the PostgreSQL client's own
// variables (PGHOST, ...). Returns an open connection, or an invalid one with the reason in
// *error. The password is never printed.
QSqlDatabase openDiagDatabase(const QString &connectionName, QString *error);
