#pragma once

#include <QString>

#include <optional>

// What a station process of etiquetas-load tells the tool, one line each on its standard
// output, and how the tool reads it back:
//   ready                                     the station is open and waits for "go"
//   box=NUMERO call_us=N db_us=N statements=N printed=yes|no
//   refused: FIRST LINE                       the station or its label job refused the box
//   failed: REASON                            the station cannot go on (it ends)
//   done rss_kb=N                             the boxes are done; the process's peak RSS (it
//                                             closes once the tool says "end")
// Anything else is not the protocol's (a note of the station) and reads as nothing.
struct StationReport
{
    enum class Kind { Ready, Box, Refused, Failed, Done };

    Kind kind = Kind::Ready;
    // Box: its number; the time from the confirm to the end of its copy at the printer, its
    // database time (numbering and box record) and the statements its label job sent.
    QString number;
    qint64 callUs = 0;
    qint64 databaseUs = 0;
    int statements = 0;
    bool printed = false;
    // Refused, Failed: the text.
    QString message;
    // Done: the station process's peak resident set.
    qint64 rssKb = 0;

    QString toLine() const;
    static std::optional<StationReport> fromLine(const QString &line);
};
