#pragma once

#include <QStringList>

// `etiquetas-diag decode-scale`: decodes scale strings from stdin, one line each, and prints
// what the decoder or the station's reader made of each. Returns the exit status: 0 done,
// 1 the database could not give the station's settings, 2 bad options or unreadable input.
int runDecodeScale(const QStringList &arguments);
