#pragma once

#include <QString>

// Names that reach SQL text rather than a bound parameter (a configuration column, a sequence,
// a table) are checked here first, so that no outside text can change what a statement does.

// True for a plain identifier or a dotted chain of them (schema.table, schema.sequence):
// letters, digits, '_' and '$', not starting with a digit, at most 63 characters a part.
bool isSqlIdentifier(const QString &name);

// The name quoted as a PostgreSQL identifier, inner quotes doubled; case is kept as given.
QString quoteSqlIdentifier(const QString &name);

// The text as a PostgreSQL string literal, inner quotes doubled.
QString quoteSqlLiteral(const QString &text);
