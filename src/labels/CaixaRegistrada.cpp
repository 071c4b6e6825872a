/*
 * Turns a registered box's database row back into a TEtiqueta, and turns that into a job for
 * printing its label again. leCaixaRegistrada does the reading, exigeCaixaRegistrada makes a
 * missing box an error, and reimpressaoPendente takes the box read and changes the settings that
 * differ for a reprint.
 */
#include "labels/CaixaRegistrada.h"

#include "frame/Errors.h"
#include "labels/ConsultasCaixaRegistrada.h"

#include <QSqlRecord>

std::optional<CaixaRegistrada> leCaixaRegistrada(const QSqlDatabase &db, const QString &numeroCaixa)
{
    QSqlQuery q = consultaCaixaRegistrada(db, numeroCaixa);
    if (!q.next())
        return std::nullopt;
    const QSqlRecord r = q.record();
    // Looks a column up by name, so the query's column order does not matter. A name the query
    // does not return gives an invalid QVariant, which the conversions below turn into 0 or an
    // empty text without an error.
    const auto v = [&r](const char *coluna) { return r.value(QLatin1String(coluna)); };
    CaixaRegistrada caixa;
    TEtiqueta &e = caixa.etiqueta;
    e.idLoteEntrada = v("id_lote_entrada");
    e.numeroCaixa = v("numero_caixa").toString();
    e.sequencialProduto = v("sequencial_produto").toDouble();
    e.codigoProduto = v("codigo_produto").toString();
    e.pesoLiquido = v("peso").toDouble();
    e.tara = v("tara_total").toDouble();
    e.taraCaixa = v("tara_caixa").toDouble();
    e.taraEmbalagem = v("tara_embalagem").toDouble();
    // Needs the two weights read above: 10 net and 0.5 total tare give 10.5. The box and packaging
    // tares are not added here.
    e.pesoBruto = e.pesoLiquido + e.tara;
    e.qtdPC = v("quantidade").toInt();
    e.dataProducao = v("data_producao").toDateTime();
    e.dataImpressa = v("data_impressa").toDateTime();
    e.dataValidade = v("data_validade").toDateTime();
    e.dataAbate = v("data_abate");
    e.idTabelaPcp = v("id_tabela_pcp");
    e.idItemTabelaPcp = v("id_item_tabela_pcp");
    e.idLinhaProducao = v("id_linha_producao").toDouble();
    e.codigoEmpresa = v("codigo_empresa");
    e.idIdioma = v("id_idioma");
    e.idPallet = v("id_pallet");
    e.nomeTerminal = v("nome_terminal").toString();
    e.numeroLote = v("numero_lote").toDouble();
    e.codigoFabricaCodBar = v("codigo_fabrica").toString();
    e.idLayoutImpressao = v("id_layout_exp").toDouble();
    e.idLayoutImpressaoSecundaria = v("id_layout_exp_secundario").toDouble();
    // A null counts as inactive, since toInt gives 0 for it.
    caixa.layoutAtivo = v("ativo").toInt() == 1;
    return caixa;
}

CaixaRegistrada exigeCaixaRegistrada(const QSqlDatabase &db, const QString &numeroCaixa)
{
    std::optional<CaixaRegistrada> caixa = leCaixaRegistrada(db, numeroCaixa);
    if (!caixa)
        throw ModuleError(QString::fromUtf8("Caixa %1 não encontrada.").arg(numeroCaixa));
    return std::move(*caixa);
}

TEtiqueta reimpressaoPendente(
    const CaixaRegistrada &caixa, const QString &portaImpressora, const QString &nomeTerminal)
{
    // Works on a copy, so the caller's box keeps its registered data, including its terminal name.
    TEtiqueta e = caixa.etiqueta;
    e.geraLoteEntrada = false;
    e.validaTesteira = false;
    e.atualizaPrateleira = false;
    e.usaSpoolImpressora = false;
    // Its label may be out already: the new one is marked and recorded as a copy, with no
    // reason, so it does not count against the company's limit of second copies.
    e.seta2ViaImpressa = true;
    e.idMotivoSegundaVia = QVariant();
    e.imprimeTesteira = true;
    e.qtdEtiquetas = 1;
    e.portaImpressora = portaImpressora.trimmed();
    e.nomeTerminal = nomeTerminal;
    return e;
}
