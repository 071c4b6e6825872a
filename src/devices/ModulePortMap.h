#pragma once

#include "devices/PortMap.h"

// The port map of the module's settings: the [ports] group of the module's settings file
// (COM1=/dev/ttyUSB0, LPT1=tcp://printer:9100, ...), with the entries of NIVOR_PORT_MAP
// replacing those of the file name by name. Read afresh on every call.
PortMap carregaMapaPortas();

// Reads it and makes it the map the module uses (run when the module starts a session).
void instalaMapaPortas();
