/*
 * Turns one line of script text into a ScriptCommand. The first word picks the form; a line that
 * starts with none of the known verbs must start with a weight. Blank lines and remarks succeed
 * with kind Nothing, so a caller can tell them from a bad line, which gives nullopt and a reason.
 */
#include "ScaleScript.h"

#include "devices/EscapedText.h"
#include "devices/ScaleText.h"

#include <QStringList>

namespace {

// Whole numbers from 0 up; a negative time is refused here, so no command carries one to the
// player's timer.
std::optional<int> milliseconds(const QString &text)
{
    bool ok = false;
    const int ms = text.toInt(&ok);
    if (!ok || ms < 0)
        return std::nullopt;
    return ms;
}

} // namespace

std::optional<ScriptCommand> parseScriptLine(const QString &line, QString *error)
{
    const QString trimmed = line.trimmed();
    ScriptCommand c;
    if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
        return c;
    const QStringList words = trimmed.split(u' ', Qt::SkipEmptyParts);
    const QString verb = words.first().toLower();
    auto fail = [&](const QString &why) -> std::optional<ScriptCommand> {
        if (error)
            *error = why;
        return std::nullopt;
    };

    if (verb == QLatin1String("quit")) {
        c.kind = ScriptCommand::Quit;
        return c;
    }
    if (verb == QLatin1String("raw")) {
        // Cut from the line rather than joined from words, so that runs of blanks inside the text
        // survive. Blanks at either end are trimmed.
        const QString text = trimmed.mid(3).trimmed();
        QString why;
        const std::optional<QString> decoded = decodeEscapes(text, &why);
        if (!decoded)
            return fail(why);
        c.kind = ScriptCommand::Raw;
        c.raw = decoded->toLatin1();
        return c;
    }
    if (verb == QLatin1String("wait")) {
        // The word count is tested before words[1] is touched, so a bare "wait" fails with the
        // usage text.
        const std::optional<int> ms = words.size() == 2 ? milliseconds(words[1]) : std::nullopt;
        if (!ms)
            return fail(QStringLiteral("wait <ms>"));
        c.kind = ScriptCommand::Wait;
        c.milliseconds = *ms;
        return c;
    }
    if (verb == QLatin1String("settle")) {
        const std::optional<double> kg = words.size() == 3 ? readDecimal(words[1]) : std::nullopt;
        const std::optional<int> ms = words.size() == 3 ? milliseconds(words[2]) : std::nullopt;
        if (!kg || !ms)
            return fail(QStringLiteral("settle <kg> <ms>"));
        c.kind = ScriptCommand::Settle;
        c.weight = *kg;
        c.milliseconds = *ms;
        return c;
    }
    const std::optional<double> kg = readDecimal(words[0]);
    if (!kg || words.size() > 3)
        return fail(QStringLiteral("unknown command: %1").arg(trimmed));
    c.kind = ScriptCommand::Show;
    c.weight = *kg;
    // The words after the weight may come in either order: "12 u 300" and "12 300 u" both show 12
    // unstable for 300 ms. Without a time, milliseconds stays 0 and the next line follows at once.
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString w = words[i].toLower();
        if (w == QLatin1String("stable") || w == QLatin1String("s")) {
            c.stable = true;
        } else if (w == QLatin1String("unstable") || w == QLatin1String("u")) {
            c.stable = false;
        } else if (const std::optional<int> ms = milliseconds(w)) {
            c.milliseconds = *ms;
        } else {
            return fail(QStringLiteral("unknown word: %1").arg(words[i]));
        }
    }
    return c;
}
