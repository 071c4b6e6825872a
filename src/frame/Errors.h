#pragma once

#include <QString>

#include <exception>

// Errors travel as exceptions. Every event handler of the module runs inside a guard that
// hands what escapes to the module's error window; SilentAbort is the one kind it never shows,
// raised to stop an action after the operator has already been told why.

class ModuleError : public std::exception
{
public:
    explicit ModuleError(QString message);

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A statement the server refused. message() is the driver's raw text, which the error window
// turns into the operator's words through the server; statement() is kept for diagnostics, and
// sqlState() is the server's error code (empty when the server gave none) for the callers that
// tell one refusal from another.
class DatabaseError : public ModuleError
{
public:
    DatabaseError(QString rawText, QString statement, QString sqlState = {});

    const QString &statement() const noexcept { return m_statement; }
    const QString &sqlState() const noexcept { return m_sqlState; }

private:
    QString m_statement;
    QString m_sqlState;
};

class SilentAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "silent abort"; }
};
