#pragma once

#include "lookup/LookupStatement.h"

#include <QSqlDatabase>
#include <QSqlQuery>

// Runs the generic lookup's statement (the caller's SELECT with the search and sort in force)
// with its bound search value.
QSqlQuery abrePesquisa(const QSqlDatabase &db, const LookupStatement &statement);
