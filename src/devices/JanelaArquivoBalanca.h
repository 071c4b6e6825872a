#pragma once

#include "devices/WeighingState.h"

// The scale file mode's window of three readings. A reading is stable when the first and the
// third of the window are equal, whatever the second.

// Switching the file mode on: the window is emptied (no reading equals an empty slot) and
// the first readings are held to the product's limit.
void reiniciaJanelaArquivo(WeighingState &s, int &contador);

struct LeituraArquivoBalanca
{
    double bruto = 0;
    double liquido = 0;
    bool estavel = false;
};

// One reading `nPeso` of the file with the product's limit and the tare shown: right after the
// switch-on a reading above the limit counts as 0 until one at or below it arrives; under
// weight validation a reading below the limit empties the window. Sets Peso_Gravar.
LeituraArquivoBalanca avaliaLeituraArquivo(
    WeighingState &s, int &contador, double nPeso, double limitePeso, double tara);
