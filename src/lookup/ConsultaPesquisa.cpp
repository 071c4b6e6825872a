/*
 * Hands the statement's joined lines and bound values to Db::run.
 */
#include "lookup/ConsultaPesquisa.h"

#include "frame/Database.h"

QSqlQuery abrePesquisa(const QSqlDatabase &db, const LookupStatement &statement)
{
    return Db::run(db, statement.sql(), statement.binds());
}
