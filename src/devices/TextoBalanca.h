#pragma once

#include <QString>

// The text routines the scale decoders share.

// The text without every character other than "0" to "9".
QString SomenteDigitos(const QString &texto);

// The content of the last complete cIni ... cFim frame of sS, or empty text. An end text
// found before any start text is skipped; a trailing frame without its end is ignored.
QString RetornaValor(const QString &cIni, const QString &cFim, const QString &sS);

// True when the text reads as a decimal number ("." as separator, blanks around allowed).
bool TestaReal(const QString &texto);
