/*
 * Keeps the last three file readings in a ring of slots and judges each new one against them, with
 * the counter held by the caller between calls.
 */
#include "devices/JanelaArquivoBalanca.h"

namespace {

void esvazia(WeighingState &s, int &contador)
{
    contador = 0;
    s.esvaziaJanela();
}

} // namespace

void reiniciaJanelaArquivo(WeighingState &s, int &contador)
{
    s.ligou = 1;
    esvazia(s, contador);
}

LeituraArquivoBalanca avaliaLeituraArquivo(
    WeighingState &s, int &contador, double nPeso, double limitePeso, double tara)
{
    // With a limit of 5, a first reading of 7 counts as 0; a reading of 4 ends this hold.
    if (s.ligou == 1) {
        if (limitePeso >= nPeso)
            s.ligou = 0;
        else
            nPeso = 0;
    }
    if (limitePeso > nPeso && s.validaPesoMinimoMaximo) {
        esvazia(s, contador);
    } else {
        // The counter is 0 to 2 on entry. The third reading fills nPeso3 and wraps it, so the
        // fourth overwrites nPeso1.
        ++contador;
        double *janela[] = { &s.nPeso1, &s.nPeso2, &s.nPeso3 };
        *janela[contador - 1] = nPeso;
        if (contador == 3)
            contador = 0;
    }
    LeituraArquivoBalanca leitura;
    leitura.bruto = nPeso;
    leitura.liquido = (nPeso > 0 ? nPeso : 0) - tara;
    s.Peso_Gravar = leitura.liquido;
    leitura.estavel = s.nPeso1 == s.nPeso3;
    return leitura;
}
