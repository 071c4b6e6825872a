#pragma once

#include <QString>

#include <functional>

// The two ways a label reaches its port.

// Label text of template layouts and of directly sent register layouts, as UTF-8 followed by
// CR LF (a raw spooler job carries the text alone). Blank text sends nothing. Any failure is
// an ErroTransporte "Problemas ao abrir conexão com a porta ... da impressora !".
void EnviaTextoPorta(const QString &texto, const QString &porta);

// A print file: its lines joined into one, in the 8-bit code page (UTF-8 for a spooler job),
// followed by CR LF. Returns true when the print failed; every failure but a missing file is
// told to the operator through avisa first.
bool EnviaArquivoPorta(const QString &arquivo, const QString &porta,
    const std::function<void(const QString &)> &avisa);
