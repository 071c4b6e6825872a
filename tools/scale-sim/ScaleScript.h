#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// One line of what the simulated scale is told to do:
//   <kg> [stable|unstable] [<ms>]   show a weight (stable unless told), held <ms> before the
//                                   next line when given
//   settle <kg> <ms>                swing from the shown weight to <kg> over <ms>, unstable,
//                                   then show <kg> stable
//   wait <ms>                       keep showing what is shown
//   raw <text>                      send <text> once as it stands (C escapes: \xHH \r \n \\)
//   quit                            stop
// Blank lines and lines starting with "#" are skipped.
struct ScriptCommand
{
    enum Kind { Show, Settle, Wait, Raw, Quit, Nothing };
    Kind kind = Nothing;
    double weight = 0;
    bool stable = true;
    int milliseconds = 0;
    QByteArray raw;
};

// The command, or nullopt with the reason in *error.
std::optional<ScriptCommand> parseScriptLine(const QString &line, QString *error);
