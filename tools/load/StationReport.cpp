/*
 * Converts a StationReport to one line of text and back. toLine writes only the fields that belong
 * to the report's kind, and fromLine leaves the others at their defaults. The two must change
 * together, since the patterns in fromLine spell out the exact field order and spacing that toLine
 * writes.
 */
#include "StationReport.h"

#include <QRegularExpression>

namespace {

const QLatin1String kRefused("refused: ");
const QLatin1String kFailed("failed: ");

} // namespace

QString StationReport::toLine() const
{
    switch (kind) {
    case Kind::Ready:
        return QStringLiteral("ready");
    case Kind::Box:
        return QStringLiteral("box=%1 call_us=%2 db_us=%3 statements=%4 printed=%5")
            .arg(number)
            .arg(callUs)
            .arg(databaseUs)
            .arg(statements)
            .arg(printed ? QLatin1String("yes") : QLatin1String("no"));
    case Kind::Refused:
        // Folding whitespace turns line breaks into spaces, so a message of several lines cannot
        // break the one-line protocol.
        return kRefused + message.simplified();
    case Kind::Failed:
        return kFailed + message.simplified();
    case Kind::Done:
        return QStringLiteral("done rss_kb=%1").arg(rssKb);
    }
    return QString();
}

std::optional<StationReport> StationReport::fromLine(const QString &line)
{
    static const QRegularExpression caixa(QStringLiteral(
        "^box=(\\S+) call_us=(\\d+) db_us=(\\d+) statements=(\\d+) printed=(yes|no)$"));
    static const QRegularExpression fim(QStringLiteral("^done rss_kb=(\\d+)$"));
    StationReport r;
    // The default kind is already Ready.
    if (line == QLatin1String("ready"))
        return r;
    if (line.startsWith(kRefused) || line.startsWith(kFailed)) {
        r.kind = line.startsWith(kRefused) ? Kind::Refused : Kind::Failed;
        // Skips the colon and the space after it: in "refused: no paper" the colon is at 7, so the
        // message starts at 9. Later colons stay in the text.
        r.message = line.mid(line.indexOf(u':') + 2);
        return r;
    }
    if (const QRegularExpressionMatch m = caixa.match(line); m.hasMatch()) {
        r.kind = Kind::Box;
        r.number = m.captured(1);
        r.callUs = m.captured(2).toLongLong();
        r.databaseUs = m.captured(3).toLongLong();
        r.statements = m.captured(4).toInt();
        r.printed = m.captured(5) == u"yes";
        return r;
    }
    if (const QRegularExpressionMatch m = fim.match(line); m.hasMatch()) {
        r.kind = Kind::Done;
        r.rssKb = m.captured(1).toLongLong();
        return r;
    }
    // The caller gets nothing for a line that fits no form, as distinct from a Ready report.
    return std::nullopt;
}
