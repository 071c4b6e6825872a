#pragma once

#include "labels/EtiquetaCaixa.h"
#include "labels/preview/ZplRenderer.h"

// A registered box's label drawn as the printer of the station that made it would print it: at
// that station's resolution, with the graphics packages of the layout in the printer's memory.
struct PreviaEtiquetaCaixa
{
    EtiquetaComposta composta;
    ZplPreview previa;
    double idLayout = 0;
    double pontosPorMm = 8;
};

// idLayout 0: the layout the box's label prints with. ModuleError as the composition's.
PreviaEtiquetaCaixa previaEtiquetaCaixa(
    SessaoEtiqueta &sessao, const TEtiqueta &etiqueta, double idLayout = 0);
