#include "labels/preview/ZplCommands.h"

namespace {

bool isPrefix(char c)
{
    return c == '^' || c == '~';
}

} // namespace

QList<ZplCommand> zplCommands(const QByteArray &zpl)
{
    QList<ZplCommand> commands;
    qsizetype i = zpl.indexOf('^');
    const qsizetype tilde = zpl.indexOf('~');
    if (tilde >= 0 && (i < 0 || tilde < i))
        i = tilde;
    while (i >= 0 && i < zpl.size()) {
        ZplCommand command;
        command.prefix = zpl.at(i);
        ++i;
        if (i >= zpl.size())
            break;
        // ^A0N,30,30: the font command is one letter, its font the first parameter.
        const bool font = command.prefix == '^' && (zpl.at(i) == 'A' || zpl.at(i) == 'a');
        const qsizetype codeSize = font ? 1 : qMin<qsizetype>(2, zpl.size() - i);
        command.code = zpl.mid(i, codeSize).toUpper();
        i += codeSize;
        const bool fieldData = command.prefix == '^' && command.code == "FD";
        qsizetype end = i;
        while (end < zpl.size() && !(fieldData ? zpl.at(end) == '^' : isPrefix(zpl.at(end))))
            ++end;
        command.parameters = zpl.mid(i, end - i);
        // Line breaks between commands are layout of the text, not parameters.
        if (!fieldData)
            command.parameters = command.parameters.trimmed();
        else
            while (command.parameters.endsWith('\n') || command.parameters.endsWith('\r'))
                command.parameters.chop(1);
        commands.append(command);
        i = end;
    }
    return commands;
}

QList<QByteArray> zplParameters(const QByteArray &parameters)
{
    QList<QByteArray> values;
    for (const QByteArray &value : parameters.split(','))
        values.append(value.trimmed());
    return values;
}
