#include "PrinterState.h"

#include <QRegularExpression>
#include <QStringList>

std::optional<PrinterState> PrinterState::parse(const QString &words, QString *error)
{
    PrinterState state;
    const QStringList list
        = words.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString &word = list.at(i);
        if (word == QLatin1String("ok"))
            continue;
        if (word == QLatin1String("paused"))
            state.paused = true;
        else if (word == QLatin1String("paper-out"))
            state.paperOut = true;
        else if (word == QLatin1String("head-open"))
            state.headOpen = true;
        else if (word == QLatin1String("ribbon-out"))
            state.ribbonOut = true;
        else if (word == QLatin1String("stall"))
            state.stalled = true;
        else if (word == QLatin1String("hangup-after") && i + 1 < list.size()) {
            bool ok = false;
            state.hangupAfter = list.at(++i).toInt(&ok);
            if (!ok || state.hangupAfter < 0) {
                if (error)
                    *error = QStringLiteral("hangup-after needs a count of labels");
                return std::nullopt;
            }
        } else {
            if (error)
                *error = QStringLiteral("unknown printer state \"%1\"").arg(word);
            return std::nullopt;
        }
    }
    return state;
}

QByteArray hostStatus(const PrinterState &state, int formatsInBuffer, bool partialFormat)
{
    const auto flag = [](bool on) { return on ? '1' : '0'; };
    // Line 1: comm settings, paper out, pause, label length, formats in the receive buffer,
    // buffer full, comm diagnostics, partial format, unused, corrupt RAM, under and over
    // temperature. Line 2: function settings, unused, head up, ribbon out, thermal transfer,
    // print mode (tear-off), print width mode, label waiting, labels remaining, format while
    // printing, graphics stored. Line 3: password, static RAM.
    return QByteArray("\x02")
        + QStringLiteral("030,%1,%2,1245,%3,0,0,%4,000,0,0,0")
              .arg(flag(state.paperOut))
              .arg(flag(state.paused))
              .arg(qMin(formatsInBuffer, 999), 3, 10, QLatin1Char('0'))
              .arg(flag(partialFormat))
              .toLatin1()
        + "\x03\r\n\x02"
        + QStringLiteral("000,0,%1,%2,1,2,6,0,00000000,1,000")
              .arg(flag(state.headOpen))
              .arg(flag(state.ribbonOut))
              .toLatin1()
        + "\x03\r\n\x02"
          "1234,0\x03\r\n";
}
