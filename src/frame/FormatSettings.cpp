/*
 * Holds one process-wide set of formats, read at each conversion, so a changed date format applies
 * from the next call.
 */
#include "frame/FormatSettings.h"

FormatSettings &formatSettings()
{
    static FormatSettings settings;
    return settings;
}

QString formatShortDate(const QDate &date)
{
    return date.toString(formatSettings().shortDateFormat);
}

QDate parseShortDate(const QString &text)
{
    return QDate::fromString(text.trimmed(), formatSettings().shortDateFormat);
}
