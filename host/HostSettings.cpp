/*
 * Builds the settings field by field, asking the environment first and falling back to the ini
 * file, and can name what is still lacking. An absent file or key raises no error in load: text
 * stays empty and the port becomes 0, so the caller asks missing before it connects.
 */
#include "HostSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStringList>

namespace {

QString fromEnvironment(const char *name, const QString &fallback)
{
    const QString value = qEnvironmentVariable(name);
    // A variable set to an empty string counts as unset, so it cannot blank out a value from the
    // file.
    return value.isEmpty() ? fallback : value;
}

} // namespace

QString HostSettings::defaultFile()
{
    const QString named = qEnvironmentVariable("NIVOR_HOST_SETTINGS");
    if (!named.isEmpty())
        return named;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("nivor-host.ini"));
}

HostSettings HostSettings::load(const QString &file)
{
    QSettings ini(file, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("database"));
    HostSettings s;
    s.host = fromEnvironment("NIVOR_DB_HOST", ini.value(QStringLiteral("host")).toString());
    s.port = fromEnvironment("NIVOR_DB_PORT", ini.value(QStringLiteral("port")).toString()).toInt();
    s.databaseName = fromEnvironment("NIVOR_DB_NAME", ini.value(QStringLiteral("name")).toString());
    s.user = fromEnvironment("NIVOR_DB_USER", ini.value(QStringLiteral("user")).toString());
    s.password
        = fromEnvironment("NIVOR_DB_PASSWORD", ini.value(QStringLiteral("password")).toString());
    ini.endGroup();
    ini.beginGroup(QStringLiteral("session"));
    // The default 1 applies only when the key is absent; text that is not a number converts to 0.
    s.company = fromEnvironment("NIVOR_COMPANY", ini.value(QStringLiteral("company"), 1).toString())
                    .toInt();
    s.language
        = fromEnvironment("NIVOR_LANGUAGE", ini.value(QStringLiteral("language"), 1).toString())
              .toInt();
    return s;
}

QString HostSettings::missing() const
{
    // Host and port are not demanded, because the driver has its own defaults for both.
    QStringList names;
    if (databaseName.isEmpty())
        names << QStringLiteral("database name");
    if (user.isEmpty())
        names << QStringLiteral("user");
    return names.join(QStringLiteral(", "));
}
