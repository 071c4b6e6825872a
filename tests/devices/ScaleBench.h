#pragma once

#include "devices/HeadlessWeighingDisplay.h"
#include "devices/ParametrizacaoPeriferico.h"
#include "devices/ScaleReaderContext.h"
#include "devices/U_RotinaBalanca.h"
#include "devices/WeighingState.h"

#include <QString>
#include <QStringList>

// A headless station for the scale readers: settings of one scale, the weighing fields as the
// station starts them (product chosen, weighing active, a new weighing armed, automatic
// weighing off) and the display the readers write to.
struct ScaleBench
{
    TParametrizacaoPeriferico parametros;
    WeighingState state;
    HeadlessWeighingDisplay display;
    TBalanca balanca;
    ScaleReaderContext ctx { display, state, parametros, balanca };

    // Settings presets: "LIDER", "TOLEDO", "LIBRATEK", "DIGITRON", "GENERIC" (a serial packet
    // STX, status, 7-character weight, ETX), "GENERIC-COUNT" (9 characters, stability by 3
    // equal readings), "GENERIC-REQUEST", "GENERIC-BUFFER" (exactly 10 characters).
    explicit ScaleBench(const QString &preset);

    // "tare=0.5;limit=1;validate;auto;noproduct;param=0;ligou;plastic=0.2"
    void applyContext(const QString &context);

    // Runs the scale's reader on each frame; returns the confirm indicator after each, as 0/1.
    QString read(const QStringList &frames);
};

// Frames of a fixture under tests/data/scale, one per line, escapes decoded.
QStringList loadFrames(const QString &fileName);
