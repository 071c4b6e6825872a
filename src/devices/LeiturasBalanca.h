#pragma once

#include "devices/ScaleReaderContext.h"

#include <QString>

// The station's scale readers: each decodes one received string (a serial packet, a socket
// frame) and changes only the weight labels, the confirm indicator and the weighing fields.
// None does anything while pesagemAtiva is false.

// The generic decoder (routine "G") under the station's display and stability rules.
void LeituraGenerica(const QString &texto, ScaleReaderContext &ctx);

// start, one skipped character, status and content, end; six weight digits after the status.
void LeituraToledo(const QString &texto, ScaleReaderContext &ctx);

// start, weight with its decimal point, one status character, end; stable after four equal
// readings.
void LeituraLider(const QString &texto, ScaleReaderContext &ctx);

// a fixed 25-character frame; seven weight characters from position 19.
void LeituraLibraTek(const QString &texto, ScaleReaderContext &ctx);

// status and weight at the configured positions of the frame.
void LeituraDigitron(const QString &texto, ScaleReaderContext &ctx);
