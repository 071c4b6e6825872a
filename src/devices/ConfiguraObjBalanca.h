#pragma once

#include "devices/ParametrizacaoPeriferico.h"
#include "devices/U_RotinaBalanca.h"

// Copies the scale settings into the station's generic decoder (routine "G"). Numbers are
// narrowed to the decoder's 16-bit fields; its other modes stay off.
void ConfiguraObjBalanca(TBalanca &objBalanca, const TParametrizacaoPeriferico &p);
