#pragma once

#include "labels/EtiquetaCaixa.h"
#include "labels/preview/ZplRenderer.h"

#include <QSqlDatabase>

// A registered box's label drawn as the printer of the station that made it would print it: at
// that station's resolution, with the graphics packages of the layout in the printer's memory.
struct PreviaEtiquetaCaixa
{
    EtiquetaComposta composta;
    ZplPreview previa;
    double idLayout = 0;
    double pontosPorMm = 8;
};

// The layout's graphics packages put into the renderer's memory, as if sent to the printer.
void carregaGraficosDoLayout(ZplRenderer &desenho, const QSqlDatabase &db, double idLayout);

// idLayout 0: the layout the box's label prints with. ModuleError as the composition's.
PreviaEtiquetaCaixa previaEtiquetaCaixa(
    SessaoEtiqueta &sessao, const TEtiqueta &etiqueta, double idLayout = 0);
