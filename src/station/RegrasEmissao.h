#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The small rules of issuing a box's label at the station: its total tare, the
// window of print dates and the band of a variable standard weight.

// x rounded to 3 decimals, halves away from zero.
double arredonda3(double x);

// The box's total tare as the label job records it: the weighing's tare less the trolley, hook
// rack and plastic packaging, plus the carton put back on the gross weight; each step rounded.
double taraTotalDaCaixa(double tara, double carretilha, double gancheira, double embalagemAgregado,
    double taraAgregada);

// The print dates allowed around today: the first and last day, D days each way.
struct JanelaDatas
{
    QDate primeira;
    QDate ultima;
    bool contem(const QDate &data) const { return data >= primeira && data <= ultima; }
};
JanelaDatas janelaDeImpressao(const QDate &hoje, int dias);

// The band of a variable standard weight around the product's registered net weight.
struct FaixaPesoPadrao
{
    double minimo = 0;
    double maximo = 0;
    bool contem(double peso) const { return peso >= minimo && peso <= maximo; }
};
FaixaPesoPadrao faixaPesoPadrao(double pesoLiquido, double variacaoMinima, double variacaoMaxima);
