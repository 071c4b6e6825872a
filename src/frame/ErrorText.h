#pragma once

#include <QString>

#include <exception>

// The text of an error as the error window sees it: the operator's text of a ModuleError, the
// server's raw text of a DatabaseError, what() of anything else.
QString errorMessage(const std::exception &error);

// The module's own words for a lost database connection: opened again (the operation that
// failed must be repeated) or not yet.
QString connectionLostText(bool restored);

// Errors of on-line accounting carry this marker (upper case only) and lead to the list of
// accounting inconsistencies instead of the error window.
bool isAccountingError(const QString &message);

// What "Copiar informações técnicas" puts on the clipboard: both messages under their titles,
// every line ended by a line break.
QString technicalInformation(const QString &shownMessage, const QString &technicalMessage);
