#include "station/CalculoTara.h"

ResultadoTara calculaTara(const EntradaTara &e)
{
    ResultadoTara r;
    double diferencaPlastico = 0;
    if (e.embalagemPlastica) {
        r.pesoEmbalagemAgregado = e.pesoEmbalagemPlastica;
        r.taraAgregada = e.pesoEmbalagem;
        diferencaPlastico = e.pesoEmbalagem - e.pesoEmbalagemPlastica;
    }
    r.tara = (e.taraEmbalagemPrg > 0 ? e.taraEmbalagemPrg : e.taraTotal) - diferencaPlastico;
    if (e.classificacaoCCO) {
        r.carretilha = e.carretilhaProduto > 0 ? e.carretilhaProduto : e.carretilhaParametro;
        if (e.utilizaGancheira)
            r.gancheira = e.gancheiraProduto > 0 ? e.gancheiraProduto : e.gancheiraParametro;
    }
    r.tara += r.carretilha + r.gancheira + e.taraRecipiente;
    return r;
}
