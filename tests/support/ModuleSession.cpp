#include "support/ModuleSession.h"

#include "frame/Database.h"
#include "module/ModuleExports.h"

ModuleSession::ModuleSession(
    const QString &purpose, const QStringList &plantChanges, const QString &user)
    : m_db(purpose)
{
    for (const QString &sql : plantChanges)
        Db::run(m_db.admin(), sql);
    m_host = m_db.connectAsDemoUser(user);
    DBSync(nullptr, m_host.connectionName().toUtf8().constData(), nullptr);
}

ModuleSession::~ModuleSession()
{
    LibExit();
}
