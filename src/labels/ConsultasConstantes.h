#pragma once

#include <QVariant>

struct SessaoEtiqueta;

// What the label job reads of the plant's set-up for each box, kept by the worker's connection
// for a while (SessaoEtiqueta::constante).

// The company of the production line, or a null QVariant.
QVariant empresaDaLinha(SessaoEtiqueta &sessao, double idLinhaProducao);
// The scale parameter of the station (its name in any case), or a null QVariant.
QVariant parametroBalancaDaEstacao(SessaoEtiqueta &sessao);
// The company the connection works for.
int empresaConectada(SessaoEtiqueta &sessao);
