#pragma once

#include <QString>

// True when the port (a plant name such as COM1, through the port map) is a device that can
// be opened now for reading and writing by this station alone: not missing, not a network
// target, not held by another program. The device is closed again at once.
bool PortaDisponivel(const QString &porta);
