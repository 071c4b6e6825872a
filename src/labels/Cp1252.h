#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The workstation's 8-bit code page (Windows-1252), in which print files and graphics files
// travel. Characters it cannot hold become '?'.
QByteArray paraCp1252(const QString &texto);
QString deCp1252(const QByteArray &bytes);

// A print file's bytes: each line in the code page, ended by CR LF.
QByteArray arquivoCp1252(const QStringList &linhas);
