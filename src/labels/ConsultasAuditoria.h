#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

// Statements of the label audit. `desde` is a moment with its offset (ISO 8601), read in the
// server session's time zone, as the box, copy and cancellation times are written; `terminal`
// empty is every terminal.

// The boxes registered since then (at the terminal) and the registered boxes of those numbers:
// numero_caixa, no_periodo, etiquetada (its product prints its label, and its line process
// does), do_terminal, pendente, segundas_vias (copies recorded since then), layouts (1, or 2
// when its order item has a secondary layout).
QSqlQuery consultaCaixasAuditadas(const QSqlDatabase &db, const QString &desde,
    const QString &terminal, const QStringList &numeros);

// The cancelled boxes of those numbers that are no longer registered: numero_caixa, motivo.
QSqlQuery consultaCaixasCanceladas(const QSqlDatabase &db, const QStringList &numeros);

// The pallets among those numbers (written without leading zeros): id_pallet as text.
QSqlQuery consultaPalletsNumerados(const QSqlDatabase &db, const QStringList &numeros);
