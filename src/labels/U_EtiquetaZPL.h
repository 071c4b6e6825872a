#pragma once

#include "labels/ParametrosEtiqueta.h"
#include "labels/SessaoEtiqueta.h"

#include <QString>

// Prints a template layout with the given parameters: one label per row of its data SQL, each
// sent to the port and followed by the layout's usage stamp. sqlAlternativa replaces the
// layout's SQL and resolucao the station's setting when not empty. Returns true on completion;
// failures are raised: ErroTransporte when a label did not reach the port, ModuleError with
// the operator's text for everything else.
bool ImprimirLayoutZPL(const TParametrosEtiquetaList &parametros, const QString &porta,
    const QString &sqlAlternativa, const QString &resolucao, double idLayout,
    SessaoEtiqueta &sessao);
