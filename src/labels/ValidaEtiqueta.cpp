// Box validation of each production copy. The checks run in order and the first that fails
// rejects the copy with its message (font size given, error sound); the copy is then neither
// registered nor printed. Database errors let a check pass unless it says otherwise.

#include "frame/Errors.h"
#include "frame/U_NIVOR.h"
#include "labels/ConsultasValidacao.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "labels/ValidacaoCaixa.h"

#include <initializer_list>
#include <optional>

namespace {

// An empty text rejects without a word.
struct Rejeicao
{
    QString texto;
    int tamanho = 0;
};
using Resultado = std::optional<Rejeicao>;

// What every check sees: the job's connection, its record, and the server's time read once.
struct Caixa
{
    SessaoEtiqueta &sessao;
    const TEtiqueta &e;
    QDateTime agora;
};

using Verificacao = Resultado (*)(const Caixa &);

Resultado primeira(std::initializer_list<Verificacao> verificacoes, const Caixa &c)
{
    for (const Verificacao verifica : verificacoes) {
        if (Resultado r = verifica(c))
            return r;
    }
    return std::nullopt;
}

QVariant buscaValor(const Caixa &c, const QString &tabela, const QString &coluna,
    const QString &chave, const QVariant &valor, const QString &condicao = {})
{
    c.sessao.conta();
    return BuscaValor(tabela, coluna, chave, valor, condicao, c.sessao.db);
}

bool origemDesossa(const Caixa &c)
{
    return c.e.origemProcessoLinha == u"D";
}

// Pieces against the raw material that entered the order; a failed count rejects silently.
Resultado pecasRastreabilidade(const Caixa &c)
{
    if (!c.e.validaPcPrdRastreabilidade)
        return std::nullopt;
    double restante = 0;
    try {
        restante = pecasRestantes(c.sessao, c.e.idItemTabelaPcp, c.e.codigoProduto.trimmed());
    } catch (const ModuleError &) {
        return Rejeicao {};
    }
    if (restante < c.e.qtdPC)
        return Rejeicao { mensagemPecasRastreabilidade(c.e.qtdPC, restante, c.sessao.formato), 18 };
    return std::nullopt;
}

// The one check of the T lines: box numbers that carry the factory code need one.
Resultado codigoFabrica(const Caixa &c)
{
    if (c.e.imprimeCodigoFabricaCodBar && c.e.codigoFabricaCodBar.trimmed().isEmpty())
        return Rejeicao { mensagemCodigoFabrica(c.e.idLinhaProducao, c.sessao.formato), 20 };
    return std::nullopt;
}

Resultado ordem(const Caixa &c)
{
    QVariant id;
    try {
        id = buscaValor(c, QStringLiteral("NIVOR_PCP.TABELA_PCP"), QStringLiteral("ID_TABELA_PCP"),
            QStringLiteral("ID_TABELA_PCP"), c.e.idTabelaPcp);
    } catch (const ModuleError &) { }
    if (id.isNull())
        return Rejeicao {
            QStringLiteral("Ordem de Produção não informada!\rÉ necessário Informar!"), 24
        };
    return std::nullopt;
}

Resultado lote(const Caixa &c)
{
    try {
        if (buscaValor(c, QStringLiteral("NIVOR_PCP.PARAMETRO_LOTE"), QStringLiteral("Numero_Lote"),
                QStringLiteral("Numero_Lote"), c.e.numeroLote)
                .isNull())
            return Rejeicao { QStringLiteral("Informe o Lote!"), 35 };
    } catch (const ModuleError &) { }
    return std::nullopt;
}

Resultado produto(const Caixa &c)
{
    if (c.e.codigoProduto.trimmed().isEmpty())
        return Rejeicao { QStringLiteral("Informe o Produto!"), 35 };
    return std::nullopt;
}

Resultado pecas(const Caixa &c)
{
    if (c.e.qtdPC == 0)
        return Rejeicao { QStringLiteral("Informe a Quantidade de Peças!"), 35 };
    return std::nullopt;
}

Resultado tara(const Caixa &c)
{
    if (c.e.validaTara && c.e.tara < 0)
        return Rejeicao { QStringLiteral("Tara inválida, não pode ser negativa!"), 30 };
    return std::nullopt;
}

Resultado peso(const Caixa &c)
{
    if (c.e.validaPeso && c.e.pesoLiquido == 0)
        return Rejeicao { QStringLiteral("Peso inválido!\rPeso 0(zerado)!"), 30 };
    return std::nullopt;
}

Resultado limitesPecas(const Caixa &c)
{
    if (c.e.validaQtdMinima && c.e.qtdPC < c.e.qtdPcMinima)
        return Rejeicao { mensagemQuantidadeMinima(c.e.qtdPcMinima), 20 };
    if (c.e.validaQtdMaxima && c.e.qtdPC > c.e.qtdPcMaxima)
        return Rejeicao { mensagemQuantidadeMaxima(c.e.qtdPcMaxima), 20 };
    return std::nullopt;
}

// An item without a row for the product passes.
Resultado situacaoDoItem(const Caixa &c)
{
    std::optional<SituacaoItem> item;
    try {
        item = situacaoItem(c.sessao, c.e.idItemTabelaPcp, c.e.codigoProduto.trimmed());
    } catch (const ModuleError &erro) {
        return Rejeicao { erro.message(), 12 };
    }
    if (!item)
        return std::nullopt;
    if (item->situacao == u"P")
        return Rejeicao { QStringLiteral("Item em Pausa!"), 35 };
    if (item->situacao == u"C")
        return Rejeicao { QStringLiteral("Item já concluído!"), 35 };
    if (item->quantidadeProduzida > 0)
        return Rejeicao {
            mensagemProducaoManual(c.e.codigoProduto, c.e.idTabelaPcp, c.sessao.formato), 18
        };
    return std::nullopt;
}

// Never rejects: an item of an order with a programming date that this box takes past its
// programmed quantity and tolerance is concluded, and the box still goes.
Resultado itemGenerico(const Caixa &c)
{
    if (!c.e.OrdemProducaoGenerica)
        return std::nullopt;
    try {
        const std::optional<ProducaoItemGenerico> item = producaoItemGenerico(
            c.sessao, c.e.idTabelaPcp, c.e.idItemTabelaPcp, c.e.codigoProduto.trimmed());
        if (item && concluiItemGenerico(*item, c.e.unidadeMedidaProduto, c.e.pesoLiquido))
            concluiItem(c.sessao, c.e.idItemTabelaPcp, c.e.sequencialProduto);
    } catch (const ModuleError &) { }
    return std::nullopt;
}

Resultado idiomaDoProduto(const Caixa &c)
{
    if (!c.e.validaIdiomaProduto)
        return std::nullopt;
    const Rejeicao semIdioma { QStringLiteral("Idioma não cadastrado para o produto selecionado!"),
        20 };
    // The language goes into the statement's text: only as a number.
    bool numero = false;
    const double idioma = c.e.idIdioma.toDouble(&numero);
    if (!numero)
        return semIdioma;
    try {
        if (buscaValor(c, QStringLiteral("NIVOR_VEN.PRODUTO_PCP"), QStringLiteral("DESCRICAO"),
                QStringLiteral("SEQUENCIAL_PRODUTO"), c.e.sequencialProduto,
                QStringLiteral("ID_IDIOMA = ") + QString::number(idioma, 'g', 17))
                .isNull())
            return semIdioma;
    } catch (const ModuleError &) {
        return semIdioma;
    }
    return std::nullopt;
}

Resultado faixaPeso(const Caixa &c)
{
    if (c.e.validaPesoMinimoMaximo
        && (c.e.pesoLiquido > c.e.pesoMaximo || c.e.pesoLiquido < c.e.pesoMinimo))
        return Rejeicao { mensagemFaixaPeso(c.e.pesoMinimo, c.e.pesoMaximo, c.sessao.formato), 23 };
    return std::nullopt;
}

Resultado horizonteEstoque(const Caixa &c)
{
    if (!c.e.validarDataValidade)
        return std::nullopt;
    std::optional<int> dias;
    try {
        dias = diasFuturosEstoque(c.sessao, c.e.codigoProduto.trimmed());
    } catch (const ModuleError &) { }
    if (!dias)
        return std::nullopt;
    const QDate maiorData = c.agora.date().addDays(*dias);
    const QDate producao = c.e.dataProducao.date();
    if (maiorData < producao)
        return Rejeicao { mensagemDiasFuturosEstoque(producao, maiorData, c.sessao.formato), 20 };
    return std::nullopt;
}

// An expiry without a date is past as well.
Resultado validade(const Caixa &c)
{
    if (!c.e.dataValidade.isValid() || c.e.dataValidade < c.agora)
        return Rejeicao { mensagemValidade(c.e.dataValidade.date(), c.sessao.formato), 20 };
    return std::nullopt;
}

Resultado ordemIniciada(const Caixa &c)
{
    if (!c.e.utilizaRendimento || !origemDesossa(c) || c.e.operacaoProcessoTela == u"RE")
        return std::nullopt;
    try {
        if (situacaoOrdem(c.sessao, c.e.idTabelaPcp) != u"Iniciada")
            return Rejeicao {
                QStringLiteral("Ordem de Produção não Iniciada pelo Controle de Produção!"), 25
            };
    } catch (const ModuleError &) { }
    return std::nullopt;
}

Resultado parametroRendimento(const Caixa &c)
{
    if (!c.e.utilizaRendimento || !origemDesossa(c) || c.e.producao != 1)
        return std::nullopt;
    try {
        if (!temParametroRendimento(c.sessao, c.e.sequencialProduto))
            return Rejeicao { mensagemRendimento(c.e.codigoProduto), 25 };
    } catch (const ModuleError &) { }
    return std::nullopt;
}

// A failure here is no rejection: it ends the job.
Resultado saldoRastreio(const Caixa &c)
{
    if (c.e.idRastreioOrigem.isNull() || c.e.idRastreioOrigem.toString().isEmpty())
        return std::nullopt;
    TRastreioOrigem saldo;
    BuscaSaldoRastreio(c.sessao, saldo, c.e.idRastreioOrigem);
    if (saldoRastreioInsuficiente(saldo, c.e.pesoLiquido))
        return Rejeicao { mensagemSaldoRastreio(saldo, c.sessao.formato), 18 };
    return std::nullopt;
}

Resultado primeiraRejeicao(const Caixa &c)
{
    if (Resultado r = pecasRastreabilidade(c))
        return r;
    const QString &operacao = c.e.operacaoProcessoTela;
    Resultado r;
    if (c.e.origemProcessoLinha == u"T")
        r = codigoFabrica(c);
    else if (operacao != u"RE" && operacao != u"RP")
        r = primeira({ ordem, lote, produto, pecas, tara, peso, limitesPecas, situacaoDoItem,
                         itemGenerico, idiomaDoProduto, faixaPeso },
            c);
    if (r)
        return r;
    return primeira(
        { horizonteEstoque, validade, ordemIniciada, parametroRendimento, saldoRastreio }, c);
}

} // namespace

void TGeraEtiquetaTesteira::ValidaEtiqueta()
{
    const Caixa caixa { m_sessao, etiqueta, DataServidor(m_sessao.db) };
    m_sessao.conta();
    const Resultado rejeicao = primeiraRejeicao(caixa);
    if (!rejeicao)
        return;
    validouEtq = false;
    if (!rejeicao->texto.isEmpty())
        exibe(rejeicao->texto, rejeicao->tamanho, true);
}
