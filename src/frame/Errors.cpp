/*
 * Fills the exceptions' texts; the UTF-8 copy behind what() is made from m_message, as the
 * parameter has been moved from by then.
 */
#include "frame/Errors.h"

#include <utility>

ModuleError::ModuleError(QString message)
    : m_message(std::move(message))
    , m_utf8(m_message.toUtf8())
{ }

DatabaseError::DatabaseError(QString rawText, QString statement, QString sqlState)
    : ModuleError(std::move(rawText))
    , m_statement(std::move(statement))
    , m_sqlState(std::move(sqlState))
{ }
