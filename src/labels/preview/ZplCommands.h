#pragma once

#include <QByteArray>
#include <QList>

// One command of a ZPL text: its prefix ('^' format command, '~' control command), its code
// (two characters; "A" for the font command, whose font name is the first parameter
// character) and everything up to the next command prefix. Field data (^FD) runs up to the
// next '^' only, so a '~' inside the data stays data.
struct ZplCommand
{
    char prefix = '^';
    QByteArray code; // upper case
    QByteArray parameters;
};

QList<ZplCommand> zplCommands(const QByteArray &zpl);

// The comma-separated parameters, each trimmed; empty ones stay (they mean "the default").
QList<QByteArray> zplParameters(const QByteArray &parameters);
