#pragma once

class QSqlDatabase;

// Commits the transaction left open on the connection, if there is one. Statements commit on
// their own; only a block someone began and did not end is committed here.
void ConfirmaTransacaoAberta(QSqlDatabase db);
