/*
 * Translates stored port names into something that can be opened. Entries from text, settings or
 * the environment pass through set, which normalizes names, so lookups ignore case and surrounding
 * blanks. Resolving tries an explicit entry first, then the numbered default, then the name
 * itself, and parsePortTarget validates whichever text was chosen. One process-wide map sits
 * behind a mutex and is handed out as a copy.
 */
#include "devices/PortMap.h"

#include <QMutex>
#include <QRegularExpression>
#include <QSettings>

#include <optional>

namespace {

QMutex g_mutex;

// Call this only with g_mutex held: the returned reference gives direct access to the shared map.
std::optional<PortMap> &installed()
{
    static std::optional<PortMap> map;
    return map;
}

// COMn and LPTn with n from 1: the default device of the numbered port.
QString defaultDevice(const QString &upperName)
{
    // Zero and leading zeros do not match, so COM1 becomes /dev/ttyS0 while COM0 has no default.
    static const QRegularExpression numbered(QStringLiteral("^(COM|LPT)([1-9][0-9]{0,3})$"));
    const QRegularExpressionMatch m = numbered.match(upperName);
    if (!m.hasMatch())
        return {};
    const int index = m.captured(2).toInt() - 1;
    return m.captured(1) == QLatin1String("COM") ? QStringLiteral("/dev/ttyS%1").arg(index)
                                                 : QStringLiteral("/dev/lp%1").arg(index);
}

} // namespace

PortTarget parsePortTarget(const QString &text)
{
    const QString target = text.trimmed();
    PortTarget result;
    if (target.isEmpty())
        return result;
    if (target.startsWith(QLatin1String("tcp://"), Qt::CaseInsensitive)) {
        const QString rest = target.mid(6);
        // The last colon separates the port, so "[::1]:9100" gives port 9100 and, once the
        // brackets are removed, host "::1".
        const qsizetype colon = rest.lastIndexOf(u':');
        if (colon <= 0)
            return result;
        bool ok = false;
        const uint port = rest.mid(colon + 1).toUInt(&ok);
        if (!ok || port == 0 || port > 65535)
            return result;
        // The kind is set only after the port has passed its checks, so a rejected address stays
        // None.
        result.kind = PortTarget::Tcp;
        result.host = rest.left(colon);
        if (result.host.startsWith(u'[') && result.host.endsWith(u']'))
            result.host = result.host.mid(1, result.host.size() - 2);
        result.port = static_cast<quint16>(port);
        return result;
    }
    // A bare name lives in the device folder; names never climb out of it.
    if (!target.startsWith(u'/') && (target.contains(u'/') || target == QLatin1String("..")))
        return result;
    result.kind = PortTarget::Device;
    result.path = target.startsWith(u'/') ? target : QStringLiteral("/dev/") + target;
    return result;
}

PortMap PortMap::fromText(const QString &text)
{
    PortMap map;
    static const QRegularExpression separators(QStringLiteral("[;\\n]"));
    for (const QString &entry : text.split(separators, Qt::SkipEmptyParts)) {
        const qsizetype eq = entry.indexOf(u'=');
        // Only the first equals sign splits the entry, so a target may contain more of them.
        // Entries without a name are skipped.
        if (eq > 0)
            map.set(entry.left(eq), entry.mid(eq + 1));
    }
    return map;
}

PortMap PortMap::fromSettings(QSettings &settings, const QString &group)
{
    PortMap map;
    settings.beginGroup(group);
    for (const QString &key : settings.childKeys())
        map.set(key, settings.value(key).toString());
    settings.endGroup();
    return map;
}

PortMap PortMap::fromEnvironment()
{
    return fromText(qEnvironmentVariable("NIVOR_PORT_MAP"));
}

void PortMap::set(const QString &name, const QString &target)
{
    const QString key = name.trimmed().toUpper();
    // An empty target is stored too: "COM1=" makes COM1 resolve to None instead of its default
    // device.
    if (!key.isEmpty())
        m_overrides.insert(key, target.trimmed());
}

void PortMap::merge(const PortMap &other)
{
    for (auto it = other.m_overrides.cbegin(); it != other.m_overrides.cend(); ++it)
        m_overrides.insert(it.key(), it.value());
}

PortTarget PortMap::resolve(const QString &name) const
{
    const QString key = name.trimmed().toUpper();
    if (key.isEmpty())
        return {};
    // The target is not looked up again: with COM3=COM1, COM3 becomes /dev/COM1, not COM1's own
    // target.
    if (const auto it = m_overrides.constFind(key); it != m_overrides.cend())
        return parsePortTarget(*it);
    if (const QString device = defaultDevice(key); !device.isEmpty())
        return parsePortTarget(device);
    // Uses the name as given rather than the upper-case key, since device paths are case
    // sensitive.
    return parsePortTarget(name.trimmed());
}

QString PortMap::devicePath(const QString &name) const
{
    const PortTarget target = resolve(name);
    return target.kind == PortTarget::Device ? target.path : QString();
}

PortMap portMap()
{
    QMutexLocker lock(&g_mutex);
    if (!installed())
        installed() = PortMap::fromEnvironment();
    // The copy is made under the lock, so a map installed later does not change one a caller
    // already holds.
    return *installed();
}

void setPortMap(const PortMap &map)
{
    QMutexLocker lock(&g_mutex);
    installed() = map;
}
