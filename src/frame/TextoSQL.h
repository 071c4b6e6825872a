#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Text chores of the module that need no database: replacing text, switching tagged sections
// of SQL on and off, cutting codes out of scanned text, decoding hexadecimal text, choosing
// the terminal name and comparing clocks.

// Every occurrence of find replaced, scanning left to right, case-sensitive; the replacement is
// never rescanned. An empty find leaves the text as it is.
QString SubstituiTexto(const QString &text, const QString &find, const QString &replacement);

// SubstituiTexto applied to each line of an SQL text.
QString SubstituiNoSQL(const QString &sql, const QString &find, const QString &replacement);

// Switches the sections tagged with each tag: active "/*T(I)*/ ... /*T(F)*/", inactive
// "/*T(R) ... T(R)*/" (with every ':' doubled inside, so that parameter markers of a switched-off
// section are not taken as parameters). A tag whose first end marker precedes its first start
// marker is left as it is.
QString AlternaTrechosSQL(const QString &sql, const QStringList &tags, bool activate);

// The 22 characters after the first '=', or the first 22 when there is no '='.
QString ValorAposIgual(const QString &text);

// Pairs of hexadecimal digits read as bytes, the bytes as UTF-16 little-endian characters; an
// odd last digit or byte is ignored. ModuleError for a pair that is not hexadecimal.
QString HexParaTexto(const QString &hex);

// The station's terminal name: the remote client's name when it looks like one, else the
// computer's own name (at most 15 characters); ASCII letters in capitals.
QString EscolheNomeTerminal(const QString &clientName, const QString &computerName);

// The login refuses to open when the server's and the local clock differ by more than three
// hours (0.125 day); exactly three hours is still accepted.
bool RelogiosDivergem(const QDateTime &server, const QDateTime &local);
