/*
 * Turns the marked session rows into name=value lines and reads single values back out of them.
 * The two typed readers go through parameterValue and fall back to 1.
 */
#include "frame/SessionParameters.h"

namespace {

const QString kMarker = QStringLiteral("*BDE*");

} // namespace

QStringList sessionParameterLines(const QList<SessionRow> &rows)
{
    QStringList lines;
    for (const SessionRow &row : rows) {
        if (!row.name.startsWith(kMarker))
            continue;
        QString name = row.name;
        // A row "*BDE*LANGUAGE" with the value "2" becomes the line "LANGUAGE=2".
        name.remove(kMarker);
        lines << name + u'=' + row.value;
    }
    return lines;
}

QString parameterValue(const QStringList &lines, const QString &name)
{
    const QString prefix = name + u'=';
    for (const QString &line : lines) {
        // The '=' in the prefix keeps longer names apart: LANGUAGE does not match "LANGUAGES=3".
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return {};
}

int languageParameter(const QStringList &lines)
{
    bool ok = false;
    const int language = parameterValue(lines, QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    return ok ? language : 1;
}

double defaultCompanyParameter(const QStringList &lines)
{
    bool ok = false;
    const double company
        = parameterValue(lines, QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    return ok ? company : 1;
}
