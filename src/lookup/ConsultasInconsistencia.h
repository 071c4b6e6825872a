#pragma once

#include "lookup/RelatorioInconsistencias.h"

#include <QList>
#include <QSqlDatabase>

// The accounting inconsistencies the server recorded for the session, by date, then kind.
QList<InconsistenciaContabil> leInconsistenciasContabeis(const QSqlDatabase &db);
