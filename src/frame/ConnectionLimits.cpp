#include "frame/ConnectionLimits.h"

#include <QStringList>

#include <algorithm>

namespace {

// Room for the server's own timeout error to arrive before the watchdog takes it for silence.
constexpr int kWatchdogMarginMs = 2000;

int seconds(int ms)
{
    return std::max(1, (ms + 999) / 1000);
}

} // namespace

int dbTimeoutMs()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("NIVOR_DB_TIMEOUT_MS", &ok);
    return ok && value > 0 ? value : 5000;
}

std::chrono::milliseconds watchdogLimit(int timeoutMs)
{
    return std::chrono::milliseconds(timeoutMs + kWatchdogMarginMs);
}

QString limitedConnectOptions(const QString &options, int timeoutMs)
{
    const int idle = seconds(timeoutMs);
    // libpq takes 1 second of connect timeout as 2.
    const QStringList limits { QStringLiteral("keepalives=1"),
        QStringLiteral("keepalives_idle=%1").arg(idle), QStringLiteral("keepalives_interval=1"),
        QStringLiteral("keepalives_count=3"),
        QStringLiteral("connect_timeout=%1").arg(std::max(2, idle)) };
    // These replace earlier values of their own, so that options limited twice stay the same.
    QStringList list;
    for (const QString &option : options.split(u';', Qt::SkipEmptyParts)) {
        const QString name = option.section(u'=', 0, 0).trimmed() + u'=';
        if (std::none_of(limits.cbegin(), limits.cend(),
                [&](const QString &limit) { return limit.startsWith(name); }))
            list << option;
    }
    return (list + limits).join(u';');
}
