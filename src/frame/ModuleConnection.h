#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The module's connection (Database1). It adopts the host's open connection by name and never
// owns it: dropping the handle forgets the name and leaves the host's connection open. Its
// parameter list holds the session parameters the host left (name=value lines).
class ModuleConnection
{
public:
    void adopt(const QString &hostConnectionName);
    void drop();
    bool connected() const;
    const QString &adoptedName() const { return m_adopted; }

    // The adopted connection; ModuleError when there is none or it was closed by its owner.
    QSqlDatabase connection() const;

    const QStringList &params() const { return m_params; }
    void setParams(const QStringList &lines) { m_params = lines; }
    // Value of the first line "name=..." of the parameter list; null when absent.
    QString param(const QString &name) const;

    // A connection of the module's own under the given name, to the same server, database and
    // user as the adopted one, opened and set up (role, national-language settings, company).
    // The caller closes and removes it (QSqlDatabase::removeDatabase) when done.
    QSqlDatabase openOwn(const QString &name) const;

private:
    QString m_adopted;
    QStringList m_params;
};
