#pragma once

#include <QString>

#include <optional>

// PORT.INI of the graphics window, in the module's current folder: one line "[PORTA] " + the
// port, without a line end.
QString caminhoArquivoPortaGrf();
// The port it names; nothing when the file is not there.
std::optional<QString> lePortaGrf();
// Replaces the file. ModuleError when it cannot be written.
void gravaPortaGrf(const QString &porta);
