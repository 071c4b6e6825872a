#pragma once

// The tare of a box: the packaging tare of the order item (or of the product for its pieces),
// less the plastic difference, plus the trolley and hook rack of bone-in parts and the
// industrial container with its rods. Kilograms.

// What the tare statement, the product and the station parameters give.
struct EntradaTara
{
    double taraEmbalagemPrg = 0; // item packaging tare + order tare
    double taraTotal = 0; // the product's packaging tare for the pieces
    double pesoEmbalagem = 0; // the outer packaging
    bool embalagemPlastica = false;
    double pesoEmbalagemPlastica = 0;
    bool classificacaoCCO = false; // bone-in: trolley and, with a hook rack, its tare
    bool utilizaGancheira = false;
    double carretilhaProduto = 0;
    double carretilhaParametro = 0;
    double gancheiraProduto = 0;
    double gancheiraParametro = 0;
    double taraRecipiente = 0; // container and rods
};

struct ResultadoTara
{
    double tara = 0; // p_tara
    double carretilha = 0;
    double gancheira = 0;
    double pesoEmbalagemAgregado = 0; // the plastic packaging, when plastic is used
    double taraAgregada = 0; // the outer packaging added back to the gross weight shown
};

ResultadoTara calculaTara(const EntradaTara &e);
