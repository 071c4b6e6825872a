#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What the emulated printer is doing, in the words of its command line and control file: "ok",
// "paused", "paper-out", "head-open", "ribbon-out", "stall" and "hangup-after N", separated by
// blanks or commas; several may hold at once ("paper-out head-open").
struct PrinterState
{
    bool paused = false;
    bool paperOut = false;
    bool headOpen = false;
    bool ribbonOut = false;
    // Connections complete and nothing is read or answered until the state ends.
    bool stalled = false;
    // Labels taken as a healthy printer takes them before every further one is hung up on;
    // -1: never.
    int hangupAfter = -1;

    // Whether the labels received come out, or wait in the printer's buffer.
    bool prints() const { return !paused && !paperOut && !headOpen && !ribbonOut; }
    bool operator==(const PrinterState &) const = default;

    // Nothing, with the reason in *error, for a word it does not know.
    static std::optional<PrinterState> parse(const QString &words, QString *error = nullptr);
};

// The three framed lines a printer in that state sends back to "~HS".
QByteArray hostStatus(const PrinterState &state, int formatsInBuffer, bool partialFormat);
