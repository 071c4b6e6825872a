#include "labels/ConsultasValidacao.h"

#include <QSqlQuery>

namespace {

const char kPecasRestantes[] = R"(
SELECT r.quantidade_pc_restante
  FROM nivor_pcp.rastreabilidade_pecas(CAST(:id_item_tabela_pcp AS numeric),
                                       CAST(:codigo_produto AS text),
                                       p_toda_a_ordem => true) r)";

const char kSituacaoItem[] = R"(
SELECT i.situacao, i.quantidade_produzida
  FROM NIVOR_PCP.item_tabela_pcp i, NIVOR_VEN.produto p
 WHERE i.sequencial_produto = p.sequencial_produto
   AND i.id_item_tabela_pcp = :id_item_tabela_pcp
   AND CAST(p.codigo_produto AS text) = CAST(:codigo_produto AS text))";

const char kProducaoItemGenerico[] = R"(
SELECT COUNT(1) quantidade, SUM(l.peso) peso, i.situacao,
       i.quantidade_produzir + ((i.quantidade_produzir * COALESCE(i.tolerancia, 0)) / 100)
         quantidade_produzir
  FROM NIVOR_VEN.produto p, NIVOR_PCP.lote_entrada l, NIVOR_PCP.item_tabela_pcp i
 WHERE l.id_tabela_pcp = i.id_tabela_pcp
   AND p.sequencial_produto = l.sequencial_produto
   AND p.sequencial_produto = i.sequencial_produto
   AND l.id_tabela_pcp = :id_tabela_pcp
   AND CAST(p.codigo_produto AS text) = CAST(:codigo_produto AS text)
   AND l.id_item_tabela_pcp = :id_item_tabela_pcp
   AND i.id_item_tabela_pcp = :id_item_tabela_pcp
 GROUP BY i.situacao, i.quantidade_produzir, i.tolerancia)";

const char kConcluiItem[] = R"(
SELECT NIVOR_PCP.pkg_tabela_pcp_conclui_item(CAST(:id_item_tabela_pcp AS numeric),
         CAST(:sequencial_produto AS numeric)))";

const char kDiasFuturosEstoque[] = R"(
SELECT COALESCE(p.dias_futuros_estoque, 0) dias_futuros_estoque
  FROM NIVOR_VEN.produto pr, NIVOR_MAT.almoxarifado a, NIVOR_MAT.parametro_materiais p
 WHERE p.codigo_empresa = a.codigo_empresa
   AND a.codigo_almoxarifado = pr.codigo_almoxarifado
   AND CAST(pr.codigo_produto AS text) = CAST(:codigo_produto AS text))";

const char kSituacaoOrdem[] = R"(
SELECT substr(nivor_pcp.pkg_historico_horas_tabela_pcp_situacao_tabela_pcp(
                CAST(:id_tabela_pcp AS numeric)), 1, 30) situacao
  FROM dual)";

const char kParametroRendimento[] = R"(
SELECT 1
  FROM NIVOR_VEN.produto p, NIVOR_PCP.grupo g, NIVOR_PCP.familia f,
       NIVOR_PCP.familia_materia_prima mp, NIVOR_MAT.material m, NIVOR_VEN.produto pmp
 WHERE p.sequencial_produto = :sequencial_produto
   AND p.id_grupo = g.id_grupo
   AND g.id_familia = f.id_familia
   AND f.id_familia = mp.id_familia
   AND mp.codigo_material = m.codigo_material
   AND m.codigo_material = pmp.codigo_material
 LIMIT 1)";

// Boxes entered by the receipt (with their receipt item) against boxes the orders produced from
// it (with an order, and not a return).
const char kSaldoRastreio[] = R"(
SELECT r.id_recepcao_produto id_ordem_recebimento, r.data_recepcao,
       i.id_recepcao_item_rastreado, pr.codigo_unidade_medida,
       COALESCE(SUM(CASE WHEN l.id_item_recepcao_produto IS NOT NULL THEN l.peso END), 0)
         recepcionado,
       COALESCE(SUM(CASE WHEN l.id_item_recepcao_produto IS NULL
                          AND l.id_tabela_pcp IS NOT NULL
                          AND l.id_item_lote_devolucao IS NULL THEN l.peso END), 0) produzido
  FROM NIVOR_PCP.recepcao_item_rastreado i, NIVOR_VEN.recepcao_produto r,
       NIVOR_VEN.produto pr, NIVOR_PCP.lote_entrada l
 WHERE r.id_recepcao_produto = i.id_recepcao_produto
   AND pr.sequencial_produto = i.sequencial_produto
   AND l.id_rastreio_origem = i.id_recepcao_item_rastreado
   AND COALESCE(i.ignorar_recepcao, 0) = 0
   AND i.id_recepcao_item_rastreado = :id_recepcao_item_rastreado
 GROUP BY i.id_recepcao_item_rastreado, r.id_recepcao_produto, pr.sequencial_produto)";

QString texto(const char *sql)
{
    return QString::fromUtf8(sql);
}

} // namespace

double pecasRestantes(
    SessaoEtiqueta &sessao, const QVariant &idItemTabelaPcp, const QString &codigoProduto)
{
    return sessao
        .scalar(texto(kPecasRestantes),
            { { QStringLiteral("id_item_tabela_pcp"), idItemTabelaPcp },
                { QStringLiteral("codigo_produto"), codigoProduto } })
        .toDouble();
}

std::optional<SituacaoItem> situacaoItem(
    SessaoEtiqueta &sessao, const QVariant &idItemTabelaPcp, const QString &codigoProduto)
{
    QSqlQuery &q = sessao.run(texto(kSituacaoItem),
        { { QStringLiteral("id_item_tabela_pcp"), idItemTabelaPcp },
            { QStringLiteral("codigo_produto"), codigoProduto } });
    if (!q.next())
        return std::nullopt;
    return SituacaoItem { q.value(0).toString(), q.value(1).toDouble() };
}

std::optional<ProducaoItemGenerico> producaoItemGenerico(SessaoEtiqueta &sessao,
    const QVariant &idTabelaPcp, const QVariant &idItemTabelaPcp, const QString &codigoProduto)
{
    QSqlQuery &q = sessao.run(texto(kProducaoItemGenerico),
        { { QStringLiteral("id_tabela_pcp"), idTabelaPcp },
            { QStringLiteral("id_item_tabela_pcp"), idItemTabelaPcp },
            { QStringLiteral("codigo_produto"), codigoProduto } });
    if (!q.next())
        return std::nullopt;
    return ProducaoItemGenerico { q.value(2).toString(), q.value(0).toDouble(),
        q.value(1).toDouble(), q.value(3).toDouble() };
}

void concluiItem(SessaoEtiqueta &sessao, const QVariant &idItemTabelaPcp, double sequencialProduto)
{
    sessao.run(texto(kConcluiItem),
        { { QStringLiteral("id_item_tabela_pcp"), idItemTabelaPcp },
            { QStringLiteral("sequencial_produto"), sequencialProduto } });
}

std::optional<int> diasFuturosEstoque(SessaoEtiqueta &sessao, const QString &codigoProduto)
{
    QSqlQuery &q = sessao.run(
        texto(kDiasFuturosEstoque), { { QStringLiteral("codigo_produto"), codigoProduto } });
    if (!q.next())
        return std::nullopt;
    return q.value(0).toInt();
}

QString situacaoOrdem(SessaoEtiqueta &sessao, const QVariant &idTabelaPcp)
{
    return sessao
        .scalar(texto(kSituacaoOrdem), { { QStringLiteral("id_tabela_pcp"), idTabelaPcp } })
        .toString();
}

bool temParametroRendimento(SessaoEtiqueta &sessao, double sequencialProduto)
{
    return !sessao
                .scalar(texto(kParametroRendimento),
                    { { QStringLiteral("sequencial_produto"), sequencialProduto } })
                .isNull();
}

void BuscaSaldoRastreio(
    SessaoEtiqueta &sessao, TRastreioOrigem &rastreio, const QVariant &idRastreioOrigem)
{
    rastreio = TRastreioOrigem {};
    QSqlQuery &q = sessao.run(texto(kSaldoRastreio),
        { { QStringLiteral("id_recepcao_item_rastreado"), idRastreioOrigem } });
    if (!q.next())
        return;
    rastreio.idOrdemRecebimento = q.value(0).toDouble();
    rastreio.dataRecebimento = q.value(1).toDateTime();
    rastreio.idRastreioOrigem = q.value(2).toDouble();
    rastreio.unidadeMedida = q.value(3).toString();
    rastreio.pesoRecepcionado = q.value(4).toDouble();
    rastreio.pesoProduzido = q.value(5).toDouble();
    rastreio.saldoProduzir = rastreio.pesoRecepcionado - rastreio.pesoProduzido;
}
