#pragma once

#include "devices/ParametrizacaoPeriferico.h"

#include <QString>
#include <QVariantMap>

// The rules that turn one row of the station's settings statement into the record. The row's
// keys are the statement's output column names in capitals.

// "NENHUM", "PAR", "ÍMPAR" (with the accent), "MARCA"; anything else is space parity.
TParidadePeriferico paridadeDeTexto(const QString &texto);

// "NENHUM", "HARDWARE", "SOFTWARE"; anything else is no flow control.
TControleFluxo controleFluxoDeTexto(const QString &texto);

TParametrizacaoPeriferico preencheParametrizacao(const QVariantMap &linha);
