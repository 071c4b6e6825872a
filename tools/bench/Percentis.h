#pragma once

#include <QList>

// The p-th percentile (0 < p <= 1) of the values, by the nearest rank; 0 without values.
double percentil(QList<double> valores, double p);

// One line of a benchmark's summary: the name, then the p50 and p99 of the values in ms.
void imprimePercentis(const char *nome, const QList<double> &valores);
