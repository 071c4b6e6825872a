#pragma once

#include <QString>

#include <limits>

// What a stability window's slots hold after a reset: not a number, so no reading of any scale
// compares equal to it (nor does it to itself) and the window confirms only on readings it took.
inline constexpr double kJanelaVazia = std::numeric_limits<double>::quiet_NaN();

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

    // Every slot of the stability windows emptied.
    void esvaziaJanela() { nPeso1 = nPeso2 = nPeso3 = npeso4 = kJanelaVazia; }
};
