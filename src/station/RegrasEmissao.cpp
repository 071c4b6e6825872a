/*
 * Pure arithmetic for a box's label, with nothing kept between calls: the tare sum is built on the
 * 3-decimal rounding, and the date window and weight band accept both their ends.
 */
#include "station/RegrasEmissao.h"

#include <cmath>

double arredonda3(double x)
{
    // The decimal value is what is rounded: 0.0625 is a half, though its double lies a hair off.
    const double escalado = x * 1000.0;
    // Clears binary noise before the half is judged: 62.4999999999 becomes 62.5 here, and the next
    // step takes it to 63, giving 0.063.
    const double corrigido = std::round(escalado * 1e6) / 1e6;
    return std::round(corrigido) / 1000.0;
}

double taraTotalDaCaixa(
    double tara, double carretilha, double gancheira, double embalagemAgregado, double taraAgregada)
{
    const double semCarretilha = arredonda3(arredonda3(tara) - arredonda3(carretilha));
    const double semGancheira = arredonda3(semCarretilha - arredonda3(gancheira));
    // Tare 2.5, trolley 1, hook rack 0.5, packaging 0.1 and carton 0.3 give 0.9 + 0.3 = 1.2.
    return arredonda3(semGancheira - arredonda3(embalagemAgregado)) + arredonda3(taraAgregada);
}

JanelaDatas janelaDeImpressao(const QDate &hoje, int dias)
{
    // With 0 days only today passes; a negative count puts the first day after the last, so no
    // date does.
    return { hoje.addDays(-dias), hoje.addDays(dias) };
}

FaixaPesoPadrao faixaPesoPadrao(double pesoLiquido, double variacaoMinima, double variacaoMaxima)
{
    return { pesoLiquido - variacaoMinima, pesoLiquido + variacaoMaxima };
}
