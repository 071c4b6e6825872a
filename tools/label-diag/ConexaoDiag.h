#pragma once

#include <QSqlDatabase>
#include <QString>

// The command-line tools' database connection (openDiagDatabase), handed to the module like
// the host does. Returns the connection name;
// throws std::runtime_error with what is missing or the server's refusal (never the password).
QString conectaModulo(const QString &nomeConexao);

// The same connection for tools that do not load the module (no windows): opened and set up
// as a label job's own connection is (role, national-language settings, company 1).
QSqlDatabase abreConexaoDiag(const QString &nomeConexao);
