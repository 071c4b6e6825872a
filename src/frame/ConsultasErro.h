#pragma once

#include <QSqlDatabase>
#include <QString>

// The statements of the error window: the operator's text of an error, and the accounting
// inconsistencies the server keeps for the session.

// The operator's text for the raw error message, as the server words it. Never empty: when the
// server cannot be asked, the module's words for a lost connection, or else the raw text.
QString mensagemErroOperador(const QSqlDatabase &db, const QString &mensagem);
// Has the server write down the accounting inconsistencies of the failed posting.
void gravaInconsistenciasContabeis(const QSqlDatabase &db);
// The server's clean-up of the inconsistencies and the emptying of their list, together in one
// transaction (when the connection can open one).
void limpaInconsistenciasContabeis(const QSqlDatabase &db);
