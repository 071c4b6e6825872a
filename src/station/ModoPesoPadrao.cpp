/*
 * Works out how the four weighing check boxes should look, without touching any widget.
 * defineModoPesoPadrao picks one of three modes from its input, and each mode builds a complete
 * result whose states are checked, enabled and visible, in that order.
 */
#include "station/ModoPesoPadrao.h"

namespace {

// Under the Prix protocol the station asks for each weight itself: no automatic weighing.
EstadoCaixa automaticaLivre(const EntradaModoPesoPadrao &e, std::optional<bool> marcada)
{
    // With Prix the box is unchecked and disabled whatever was asked for; otherwise it is enabled
    // and takes `marcada`, where nullopt keeps the operator's choice.
    return EstadoCaixa { e.prix ? std::optional<bool>(false) : marcada, !e.prix, true };
}

const EstadoCaixa kVariavelOculta { false, false, false };

ModoPesoPadrao modoFixo(const EntradaModoPesoPadrao &e)
{
    ModoPesoPadrao m;
    m.pesoPadrao = EstadoCaixa { true, !e.entradaPorcionado, true };
    // A portioned bar code brings its weights: automatic weighing may still confirm it at once.
    m.pesagemAutomatica = e.entradaPorcionado ? EstadoCaixa { std::nullopt, !e.prix, true }
                                              : EstadoCaixa { false, false, true };
    m.multiplasEtiquetas = EstadoCaixa { std::nullopt, true, true };
    m.pesoPadraoVariavel = kVariavelOculta;
    return m;
}

ModoPesoPadrao modoVariavel(const EntradaModoPesoPadrao &e)
{
    ModoPesoPadrao m;
    m.pesoPadrao = EstadoCaixa { false, false, false };
    // Process "I" outside product entry keeps the current check; any other case resets it to the
    // line's default.
    const bool mantemAutomatica = e.tipoProcesso == u"I" && !e.entradaProduto;
    m.pesagemAutomatica
        = automaticaLivre(e, mantemAutomatica ? std::nullopt : std::optional(e.padraoOrigem));
    m.multiplasEtiquetas = EstadoCaixa { std::nullopt, false, true };
    m.pesoPadraoVariavel = EstadoCaixa { true, false, true };
    return m;
}

ModoPesoPadrao modoSemPesoPadrao(const EntradaModoPesoPadrao &e)
{
    ModoPesoPadrao m;
    m.pesoPadrao = EstadoCaixa { false, false, true };
    // The default returns only when the product or item changed and edit2Habilitado is set; a
    // plain refresh keeps the check.
    const bool recarregado = e.produtoOuItemMudou && e.edit2Habilitado;
    m.pesagemAutomatica
        = automaticaLivre(e, recarregado ? std::optional(e.padraoOrigem) : std::nullopt);
    m.multiplasEtiquetas = EstadoCaixa { false, false, true };
    m.pesoPadraoVariavel = kVariavelOculta;
    return m;
}

} // namespace

bool pesagemAutomaticaDaOrigem(const QString &tipoProcesso, const AutomaticaPorOrigem &p)
{
    if (tipoProcesso == u"D" || tipoProcesso == u"E")
        return p.producao;
    if (tipoProcesso == u"M" || tipoProcesso == u"I")
        return p.miudos;
    if (tipoProcesso == u"T")
        return p.tendal;
    // Unknown or empty process types get no automatic weighing.
    return false;
}

ModoPesoPadrao defineModoPesoPadrao(const EntradaModoPesoPadrao &e)
{
    const bool permitido = e.usuarioPermite && e.produtoAberto && e.permitePesoPadrao;
    // A leftover lot with type "A" falls through to no standard weight, while "V" ignores
    // loteSobra.
    if (permitido && e.tipo == u"A" && !e.loteSobra)
        return modoFixo(e);
    if (permitido && e.tipo == u"V")
        return modoVariavel(e);
    return modoSemPesoPadrao(e);
}
