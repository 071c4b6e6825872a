#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

class QSqlDriver;

// The module's connection (Database1). It adopts the host's open connection by name and never
// owns it: dropping the handle forgets the name and leaves the host's connection open. Its
// parameter list holds the session parameters the host left (name=value lines).
// When its server goes away (restarted, or the connection was ended) the module opens it again
// under the same name and sets the session up as for its own connections; the host's session
// settings are gone with the old session.
class ModuleConnection
{
public:
    void adopt(const QString &hostConnectionName);
    void drop();
    bool connected() const;
    const QString &adoptedName() const { return m_adopted; }

    // The adopted connection; ModuleError when there is none or it was closed by its owner, or
    // when it was lost and still cannot be opened again (tried once more on each call).
    QSqlDatabase connection();

    // The adopted connection is the one behind driver.
    bool owns(const QSqlDriver *driver) const;
    // Closes the adopted connection, opens it again (with keepalive and a connect timeout, see
    // frame/ConnectionLimits.h) and sets its session up. False, and the connection left closed
    // and marked lost, when that fails. Runs onReopened on success.
    bool reopen();
    std::function<void()> onReopened;

    const QStringList &params() const { return m_params; }
    void setParams(const QStringList &lines) { m_params = lines; }
    // Value of the first line "name=..." of the parameter list; null when absent.
    QString param(const QString &name) const;

    // A connection of the module's own under the given name, to the same server, database and
    // user as the adopted one, opened and set up (role, national-language settings, company).
    // The caller closes and removes it (QSqlDatabase::removeDatabase) when done.
    QSqlDatabase openOwn(const QString &name);

private:
    QString m_adopted;
    QStringList m_params;
    bool m_lost = false;
    bool m_reopening = false;
};
