#pragma once

#include "devices/ParametrizacaoPeriferico.h"
#include "devices/U_RotinaBalanca.h"
#include "devices/WeighingDisplay.h"
#include "devices/WeighingState.h"

// Everything one reading touches: the window's display, its weighing fields, its device
// settings and its generic decoder.
struct ScaleReaderContext
{
    WeighingDisplay &display;
    WeighingState &state;
    const TParametrizacaoPeriferico &parametros;
    TBalanca &objBalanca;
};
