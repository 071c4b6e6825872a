#pragma once

#include <QString>

#include <optional>

// The standard-weight mode of a product: which of the weighing boxes are checked, enabled and
// shown once a product (or a lot, or a scale) is loaded.

// Automatic weighing by default for the line's process type (login's D, E, M, I, T) from the
// station parameters impressao_automatica_producao (D, E), _miudos (M, I), _tendal (T).
struct AutomaticaPorOrigem
{
    bool producao = false;
    bool miudos = false;
    bool tendal = false;
};

bool pesagemAutomaticaDaOrigem(const QString &tipoProcesso, const AutomaticaPorOrigem &p);

struct EntradaModoPesoPadrao
{
    bool usuarioPermite = false; // NIVOR_RH.FUNCIONARIO.UTILIZA_PESO_PADRAO = 1
    bool produtoAberto = false; // product details have a row
    bool permitePesoPadrao = false; // PERMITE_PESO_PADRAO = 1
    QString tipo; // TIPO_PESO_PADRAO: "A" fixed, "V" variable
    bool loteSobra = false; // the lot is a leftover lot: fixed standard weight ignored
    bool entradaPorcionado = false; // the entry was a portioned-product bar code
    bool prix = false; // the scale speaks the Prix protocol
    bool produtoOuItemMudou = false; // product or order item changed since the last load
    bool edit2Habilitado = false;
    bool entradaProduto = false; // called from the product entry
    bool padraoOrigem = false; // pesagemAutomaticaDaOrigem(...) for this line
    QString tipoProcesso; // D, E, M, I, T
};

// A box's state after the mode; std::nullopt in `marcada` = leave the check state as it is.
struct EstadoCaixa
{
    std::optional<bool> marcada;
    bool habilitada = false;
    bool visivel = true;
};

struct ModoPesoPadrao
{
    EstadoCaixa pesoPadrao; // CheckBox5
    EstadoCaixa pesagemAutomatica; // CheckBox2 (visivel always true)
    EstadoCaixa multiplasEtiquetas; // CheckBox1 (visivel always true)
    EstadoCaixa pesoPadraoVariavel; // cbPesoPadraoVariavel
};

// Fixed ("A", not under a leftover lot), variable ("V"), or no standard weight: the user, the
// product row and PERMITE_PESO_PADRAO must all allow it.
ModoPesoPadrao defineModoPesoPadrao(const EntradaModoPesoPadrao &e);
