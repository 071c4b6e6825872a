#pragma once

#include <QString>

// The station's weighing fields that the scale readers keep between strings. The weighing
// cycle owns their other uses.
struct WeighingState
{
    QString Linha; // the frame cut out of the current string
    double nPeso1 = 0;
    double nPeso2 = 0;
    double nPeso3 = 0;
    double npeso4 = 0;
    int contador1 = 0; // LIDER window counter
    int contador2 = 0; // TOLEDO, LIBRATEK and DIGITRON window counter
    bool pesagemAtiva = false;
    bool Nova_Pesagem = false; // a new weighing is armed
    bool parametrizado = false;
    double ligou = 0; // 1 right after the scale switch was turned on
    double Peso_Gravar = 0;
    double p_tara = 0;
    double taraAgregada = 0;
    double vUtilizaEmbalagemPlastica = 0;
    bool validaPesoMinimoMaximo = false;
};
