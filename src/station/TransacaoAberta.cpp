#include "station/TransacaoAberta.h"

#include "frame/Database.h"
#include "frame/Errors.h"

#include <QSqlDatabase>
#include <QSqlError>

void ConfirmaTransacaoAberta(QSqlDatabase db)
{
    // Inside a transaction block this statement is not the block's first, so its start time
    // differs from the transaction's; on its own the two are the same instant.
    const bool aberta
        = Db::scalar(db, QStringLiteral("SELECT transaction_timestamp() <> statement_timestamp()"))
              .toBool();
    if (aberta && !db.commit())
        throw DatabaseError(db.lastError().databaseText(), QStringLiteral("COMMIT"));
}
