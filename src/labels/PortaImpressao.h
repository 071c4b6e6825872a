#pragma once

#include <QString>

// How a printer port name is reached: "GENERIC" (any case) is a raw job on the first printer
// whose name holds that word; "TSPRN" and "PRN" are the module's current printer; anything
// else goes through the port map to a device, a file or a network printer.
enum class TipoPorta { Generic, ImpressoraAtual, Dispositivo };

TipoPorta classificaPorta(const QString &porta);

// PORT.INI of the graphics window: one line "[PORTA] " + port, read back from its 8th
// character on, trimmed.
QString linhaArquivoPorta(const QString &porta);
QString portaDaLinha(const QString &primeiraLinha);
