#pragma once

#include "labels/ErroTransporte.h"

#include <QString>

#include <functional>
#include <optional>

// The two ways a label reaches its port.

// Label text of template layouts and of directly sent register layouts, as UTF-8 followed by
// CR LF (a raw spooler job carries the text alone). Blank text sends nothing. Any failure is
// an ErroTransporte "Problemas ao abrir conexão com a porta ... da impressora !" that keeps the
// transport's step, whether any byte left, the printer's fault and a confirmation still due.
void EnviaTextoPorta(const QString &texto, const QString &porta);

// A print file: its lines joined into one, in the 8-bit code page (UTF-8 for a spooler job),
// followed by CR LF. Returns true when the print failed; every failure but a missing file is
// told to the operator through avisa first. When falhaEnvio is given, a failure of the send
// itself is left there as the transport raised it (its detail, whether any byte left, the
// printer's fault, a confirmation still due); it stays empty when the file could not be read,
// so that nothing was sent.
bool EnviaArquivoPorta(const QString &arquivo, const QString &porta,
    const std::function<void(const QString &)> &avisa,
    std::optional<ErroTransporte> *falhaEnvio = nullptr);
