#pragma once

#include "HostSettings.h"

#include <QSqlDatabase>

// Opens the plant database as the ERP does: the connection, the session's language settings
// and company, and the session parameters the module reads (LANGUAGE, DEFAULT COMPANY and the
// connection's, never the password). std::runtime_error with the server's words on failure.
QSqlDatabase openHostConnection(const HostSettings &settings, const QString &connectionName);
void leaveSessionParameters(const QSqlDatabase &db, const HostSettings &settings);
