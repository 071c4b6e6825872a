#pragma once

class QSqlDatabase;

// The session's own limits: how long a statement may run and how long it may wait for a lock,
// in milliseconds, for the rest of the session.
void definirLimitesSessao(const QSqlDatabase &db, int limiteMs);
