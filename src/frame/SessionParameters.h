#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The session parameters the host leaves in nivor.nivor_session, turned into the connection's
// name=value parameter list, and the values the module reads from that list.

struct SessionRow
{
    QString name;
    QString value;
};

// Only rows whose name starts with the marker "*BDE*" count; the marker is removed wherever it
// stands in the name. Rows come in the order given (the query orders them by N_VALUE).
QStringList sessionParameterLines(const QList<SessionRow> &rows);

// The value of the first line "name=value" of the list (name compared as written), or a null
// string when no line has it.
QString parameterValue(const QStringList &lines, const QString &name);

// LANGUAGE: the active language, 1 when missing or not an integer.
int languageParameter(const QStringList &lines);

// DEFAULT COMPANY: the session's company, 1 when missing or not a number.
double defaultCompanyParameter(const QStringList &lines);
