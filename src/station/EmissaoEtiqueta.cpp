#include "station/EmissaoEtiqueta.h"

#include "frame/U_Datamodule_Library.h"
#include "frame/U_NIVOR.h"
#include "station/ConsultasEmissao.h"
#include "station/RegrasEmissao.h"

namespace {

QVariant campo(const QSqlRecord &registro, const char *nome)
{
    return registro.value(QString::fromLatin1(nome));
}

QDateTime dia(const QDate &data)
{
    return data.startOfDay();
}

// The movement of the box: production, reprocessing or reclassification, with its kind.
void movimento(const DadosEmissao &d, TEtiqueta &e)
{
    const QString reprocessamento
        = d.v_especieReprocessamento.isEmpty() ? QStringLiteral("REP") : d.v_especieReprocessamento;
    const QString reclassificacao
        = d.v_especieReclassificacao.isEmpty() ? QStringLiteral("RCL") : d.v_especieReclassificacao;
    e.tipoMovimento = d.tipo_movimento;
    if (d.operacao_lote == u"RP") {
        e.especieMovimento = reprocessamento;
        if (!d.tipoMovimentoReprocessamento.isNull())
            e.tipoMovimento = d.tipoMovimentoReprocessamento.toDouble();
    } else if (!d.reclassifica && d.operacao_lote != u"RC") {
        e.especieMovimento = d.v_especieMovimento;
    } else {
        e.especieMovimento = reclassificacao;
        if (!d.tipoMovimentoReclassificacao.isNull())
            e.tipoMovimento = d.tipoMovimentoReclassificacao.toDouble();
    }
}

// Expiry: the item's date, or the print date plus the item's or the product's days.
QDateTime validade(const DadosEmissao &d)
{
    const int diasItem = campo(d.detalhes, "dias_validade").toInt();
    if (d.Origem == u"T")
        return dia(d.p_data.addDays(diasItem));
    if (!campo(d.detalhes, "data_validade").isNull())
        return campo(d.detalhes, "data_validade").toDateTime();
    if (diasItem > 0)
        return dia(d.p_data.addDays(diasItem));
    const QVariant diasProduto = BuscaValor(QStringLiteral("NIVOR_VEN.PRODUTO"),
        QStringLiteral("DIAS_VALIDADE"), QStringLiteral("CODIGO_PRODUTO"), d.codigoProduto);
    return dia(d.p_data.addDays(diasProduto.toInt()));
}

} // namespace

TEtiqueta registroDaCaixa(const DadosEmissao &d, int qtdEtq, const QString &numeroCaixa,
    bool somenteImpressao, const QSqlRecord &numeracao)
{
    TEtiqueta e;
    e.estacao = d.retorno;
    e.BarraProgressao = d.progressoQuantidade;
    e.BarraStatus = d.progressoQuantidade;
    e.geraLoteEntrada = true;
    if (d.vPreEtiquetasID > 0) {
        e.geraProducaoAutomatica = true;
        e.PreEtiquetaID = d.vPreEtiquetasID;
        e.PreEtiquetasLeitura = d.vPreEtiquetasEtiqueta;
        e.PreEtiquetaQtdePecas = d.vPreEtiquetasQtdePecas;
    }
    e.validaTesteira = !somenteImpressao;
    e.imprimeTesteira = d.imprimeTesteira;
    e.qtdEtiquetas = qtdEtq;
    e.numeroCaixa = numeroCaixa;

    if (!somenteImpressao) {
        const bool estocaProducao
            = (d.origemLogin == u"D" || d.origemLogin == u"E") && d.utilizaEstocagemProducao;
        const bool estocaMiudos = d.origemLogin == u"M" && d.utilizaEstocagemMiudos;
        e.atualizaPrateleira = (estocaProducao || estocaMiudos) && d.controla_prateleira;
    }
    e.tipoPrateleira = d.tipo_prateleira;
    e.imprimeCodigoFabricaCodBar = campo(numeracao, "imprime_empresa").toInt() == 1;
    e.codigoFabricaCodBar = campo(d.linha, "codigo_fabrica").toString();

    e.dataProducao = dia(d.data_producao);
    e.dataImpressa = dia(d.p_data);
    e.OrdemProducaoGenerica = !d.generica;
    e.utilizaRendimento = d.utilizaRendimento;
    e.origemProcessoLinha = d.origemLogin;
    e.operacaoProcessoTela = d.Operacao;
    bool numero = false;
    e.numeroLote = d.numeroLote.toDouble(&numero);
    if (!numero)
        e.numeroLote = 0;

    e.validaPeso = true;
    e.pesoLiquido = d.Peso_Gravar;
    e.pesoPadraoReal = d.vPesoPadraoReal;
    e.pesoBruto = d.Peso_Gravar + d.taraAgregada;

    e.qtdPcMinima = campo(d.detalhes, "qtd_minima_pecas").toInt();
    e.qtdPcMaxima = campo(d.detalhes, "qtd_maxima_pecas").toInt();
    e.unidadeMedidaProduto = campo(d.detalhes, "tipo_unidade_medida").toString();
    e.validaQtdMinima = e.validaQtdMaxima = d.valida_qtde_peca;
    e.pesoMinimo = d.peso_minimo;
    e.pesoMaximo = d.peso_maximo;
    e.idIdioma = d.idioma_padrao;
    e.idLayoutImpressao = d.idLayoutImpressao;
    e.idLayoutImpressaoSecundaria = d.idLayoutImpressaoSecundaria;
    e.portaImpressora = d.portaImpressora.trimmed();

    const QSqlRecord lote
        = consultaParametroLote(Data_Base(), campo(d.linha, "codigo_empresa"), e.numeroLote);
    e.validaPesoMinimoMaximo = campo(lote, "valida_peso").toInt() == 1;
    e.codigoSif = campo(numeracao, "sif").toString();
    e.idParametroLote = d.parametro_lote;
    e.tipoEmbalagem = 1;

    e.validaTara = true;
    e.tara = taraTotalDaCaixa(
        d.p_tara, d.p_pesoCarretilha, d.p_pesoGancheira, d.peso_embalagem_agregado, d.taraAgregada);
    e.taraEmbalagem = d.tara_embalagem;
    e.taraCaixa = d.peso_embalagem_externa;

    e.idLinhaProducao = campo(d.linha, "id_linha_producao").toDouble();
    e.producao = 1;
    e.reclassificacao = d.reclassifica ? 1 : 0;
    movimento(d, e);

    e.dataValidade = validade(d);
    e.dataAbate = campo(d.detalhes, "data_abate");
    const int congelamento = campo(d.detalhes, "dias_congelamento").toInt();
    if (d.Origem != u"T" && congelamento > 0)
        e.dataCongelamento = dia(d.p_data.addDays(congelamento));
    if (d.Origem != u"T")
        e.sexo = campo(d.detalhes, "sexo");

    e.idOrdemVenda = campo(d.detalhes, "id_ordem_venda");
    e.idTabelaPcp = campo(d.detalhes, "id_tabela_pcp");
    e.idItemTabelaPcp = campo(d.detalhes, "id_item_tabela_pcp");
    e.idLocalProducao = d.idLocalProducao;
    e.sequencialProduto = campo(d.detalhes, "sequencial_produto").toDouble();
    e.codigoProduto = campo(d.detalhes, "codigo_produto").toString();
    e.qtdPC = d.p_quantidade;

    e.validaPcPrdRastreabilidade = d.utilizaControlePC;
    e.nomeTerminal = d.nomeTerminal;
    e.Q_Rastreabilidade = d.utilizaControlePC;
    e.Q_Resumo = true;
    if (campo(d.ordem, "imprime_etiqueta_pallet").toInt() == 1) {
        e.Q_BuscaPallet = true;
        if (d.nId_Pallet > 0)
            e.idPallet = d.nId_Pallet;
    }
    if (d.atualizaLoteAbate) {
        e.atualizaLoteAbate = 1;
        e.listaLoteAbate = d.lotesAbate;
    }
    if (d.processo) {
        e.agruparProcesso = campo(*d.processo, "agrupar").toString();
        e.idProcesso = campo(*d.processo, "id_processo").toDouble();
        e.utilizaProcessoProducao = campo(*d.processo, "possui_processo_irmao").toInt() > 1;
        e.Q_SaldoProducao = true;
    }
    e.pnlConfirmaPesagem = true;
    e.TimerConfirmaPesagem = true;
    if (d.idRecipienteIndustrial) {
        e.idRecipienteIndustrial = d.idRecipienteIndustrial->toDouble();
        e.pesoRecipiente = d.pesoRecipiente;
    }
    e.taraTotalVara = d.vTaraTotalVara;
    e.qtdeVara = d.qtdeVara;
    e.Q_EtiquetaInterna = d.etiquetasInternas;

    if (campo(d.linha, "obriga_ordem_recebimento_op").toInt() == 1) {
        const QSqlRecord origem = consultaOrigemMateriaPrima(Data_Base(), e.idTabelaPcp);
        e.idRecepcaoOrigem = campo(origem, "id_recepcao_produto");
        const QVariant rastreio = campo(origem, "id_recepcao_item_rastreado");
        if (!rastreio.isNull() && rastreio.toDouble() != 0)
            e.idRastreioOrigem = rastreio;
    }
    return e;
}
