#include "Percentis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

double percentil(QList<double> valores, double p)
{
    if (valores.isEmpty())
        return 0;
    std::sort(valores.begin(), valores.end());
    const qsizetype i = qMin(valores.size() - 1, qsizetype(std::ceil(p * valores.size())) - 1);
    return valores.at(qMax<qsizetype>(0, i));
}

void imprimePercentis(const char *nome, const QList<double> &valores)
{
    printf("%-34s p50 %8.2f ms   p99 %8.2f ms\n", nome, percentil(valores, 0.50),
        percentil(valores, 0.99));
}
