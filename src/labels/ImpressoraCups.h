#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The installed printers are the CUPS destinations (the server named by CUPS_SERVER or the
// system's). The module's current printer starts as the default destination; a "GENERIC" send
// makes the printer it chose current for later "TSPRN" output too.

QStringList destinosCups();
QString impressoraAtual();
void defineImpressoraAtual(const QString &nome);

// One raw job named "Spooler Document Name" holding the bytes as they are. ErroTransporte when
// the printer is unknown or CUPS refuses any step (what was started is cancelled).
void enviaCupsRaw(const QString &destino, const QByteArray &dados);

// The first destination whose upper-cased name holds the upper-cased word becomes current
// (the current one stays when none does); the text goes to it as UTF-8.
void EnviaSpoolRaw(const QString &palavra, const QString &texto);
