#pragma once

#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The module loaded the way the host loads it, for one test: the demo plant in a database of
// its own (changed first by the test's statements, run as administrator), a demo user's
// connection handed over with DBSync, and every operator message answered and kept. LibExit
// releases the module when the session goes, before its database is dropped.
class ModuleSession
{
public:
    explicit ModuleSession(const QString &purpose, const QStringList &plantChanges = {},
        const QString &user = QStringLiteral("OPERADOR"));
    ~ModuleSession();
    ModuleSession(const ModuleSession &) = delete;
    ModuleSession &operator=(const ModuleSession &) = delete;

    // The host's connection, the one the module adopted.
    QSqlDatabase host() const { return m_host; }
    QSqlDatabase admin() const { return m_db.admin(); }
    MessageRecorder &messages() { return m_messages; }
    // When the session began: the boxes of its database registered since are the test's.
    const QDateTime &inicio() const { return m_inicio; }

private:
    QDateTime m_inicio = QDateTime::currentDateTime();
    TestDatabase m_db;
    QSqlDatabase m_host;
    MessageRecorder m_messages;
};
