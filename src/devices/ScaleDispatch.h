#pragma once

#include "devices/ParametrizacaoPeriferico.h"
#include "devices/ScaleReaderContext.h"

#include <QString>

using ScaleReader = void (*)(const QString &texto, ScaleReaderContext &ctx);

// Routine "G" reads with the generic decoder; otherwise the model name (trimmed, any case)
// picks LIDER, TOLEDO, LIBRATEK or DIGITRON. Any other model has no reader (nullptr).
ScaleReader leitorDaBalanca(const TParametrizacaoPeriferico &p);

// Runs the scale's reader on one string; false when the string is ignored.
bool despachaLeitura(const QString &texto, ScaleReaderContext &ctx);

// The weight of the first line of the scale file, by the scale's model.
struct ScaleFileReading
{
    enum Outcome { Weight, Unchanged, Unreadable };
    Outcome outcome = Unchanged;
    double peso = 0;
};

// TOLEDO: six characters from position 4, divided by 10 for a line whose process origin is
// "T", by 100 otherwise; LIDER and DIGITRON: the first eight characters; other models leave
// the weight as it was.
ScaleFileReading pesoLinhaArquivo(
    const QString &modelo, const QString &linha, const QString &origemProcesso);
