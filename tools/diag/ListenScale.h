#pragma once

#include <QStringList>

// `etiquetas-diag listen-scale --terminal NAME [--item N] [--seconds S]`: opens the station's
// scale as the station does at production start and prints each decoded reading as
// "weight=W stable=0|1", until S seconds pass (without --seconds, until it is stopped).
// Returns the exit status: 0 done, 1 no such terminal or item, no database or no scale to
// reach, 2 bad options.
int runListenScale(const QStringList &arguments);
