/*
 * Measures what an order or item has produced against what it has to produce, fills the product
 * grid of a process, and concludes items and closes orders. Produced amounts are worked out at
 * query time from the box entries that were not reversed, as a box count or a weight sum, so a
 * reversal shows at the next query. Concluding and closing are handed to database functions. The
 * functions keep nothing between calls and work on the connection they are given, within whatever
 * transaction the caller has open on it.
 */
#include "station/ConsultasSaldo.h"

#include "frame/Database.h"

namespace {

// The inner query gives one row per item of the product in the order, and the outer one adds them
// up. Boxes are totalled in subqueries because joining them would repeat quantidade_produzir once
// per box. Two 'U' items of 10 and 5 with 4 and 1 boxes entered give 15 to produce, 5 in
// quantidade_produzida_u and 0 in quantidade_produzida_p, where the coalesce replaces the null
// sum. An order without the product gives no row, while one without a contract still gives its row
// thanks to the left joins.
const char kSaldoProducao[] = R"(
SELECT s.id_tabela_pcp, s.contrato, s.cliente,
       sum(s.quantidade_produzir) AS quantidade_produzir,
       coalesce(sum(s.quantidade_produzida_u), 0) AS quantidade_produzida_u,
       coalesce(sum(s.quantidade_produzida_p), 0) AS quantidade_produzida_p
  FROM (SELECT i.id_tabela_pcp,
               concat(c.id_contrato, ' - ', c.descricao) AS contrato,
               concat(cl.codigo_cliente, ' - ', cl.razao_social) AS cliente,
               i.quantidade_produzir,
               CASE i.tipo_unidade_medida WHEN 'U' THEN 'CX' WHEN 'P' THEN 'KG' END
                 AS unidade_medida,
               CASE WHEN i.tipo_unidade_medida = 'U' THEN
                 (SELECT count(*) FROM NIVOR_PCP.LOTE_ENTRADA le
                   WHERE le.producao = 1 AND coalesce(le.estorno, 0) = 0
                     AND le.sequencial_produto = i.sequencial_produto
                     AND le.id_tabela_pcp = i.id_tabela_pcp
                     AND le.id_item_tabela_pcp = i.id_item_tabela_pcp)
               END AS quantidade_produzida_u,
               CASE WHEN i.tipo_unidade_medida = 'P' THEN
                 (SELECT coalesce(sum(le.peso), 0) FROM NIVOR_PCP.LOTE_ENTRADA le
                   WHERE le.producao = 1 AND coalesce(le.estorno, 0) = 0
                     AND le.sequencial_produto = i.sequencial_produto
                     AND le.id_tabela_pcp = i.id_tabela_pcp
                     AND le.id_item_tabela_pcp = i.id_item_tabela_pcp)
               END AS quantidade_produzida_p
          FROM NIVOR_PCP.ITEM_TABELA_PCP i
          JOIN NIVOR_PCP.TABELA_PCP t ON t.id_tabela_pcp = i.id_tabela_pcp
          LEFT JOIN NIVOR_PCP.CONTRATO c ON c.id_contrato = t.id_contrato
          LEFT JOIN NIVOR_FIN.CLIENTE cl ON cl.codigo_cliente = c.codigo_cliente
         WHERE t.id_tabela_pcp = CAST(:id_tabela_pcp AS numeric)
           AND i.sequencial_produto = CAST(:sequencial_produto AS numeric)) s
 GROUP BY s.id_tabela_pcp, s.contrato, s.cliente)";

// A product without boxes counts none (the outer join's empty row is no box).
const char kGradeProdutos[] = R"(
SELECT TMP.* FROM (
  SELECT pr.codigo_produto, pr.descricao, pr.codigo_unidade_medida,
         it.quantidade_produzir,
         coalesce(sum(le.peso), 0) AS peso_produzido,
         count(le.id_lote_entrada) AS caixas,
         CASE WHEN it.tipo_unidade_medida = 'P' THEN it.quantidade_produzir
              ELSE round(it.quantidade_produzir * pr.peso_bruto) END AS peso_produzir,
         CASE WHEN pr.peso_bruto = 0 THEN 0
              WHEN it.tipo_unidade_medida = 'U' THEN it.quantidade_produzir
              ELSE round(it.quantidade_produzir / pr.peso_bruto) END AS pecas_produzir,
         it.id_tabela_pcp, it.situacao AS situacao_item
    FROM NIVOR_PCP.ITEM_TABELA_PCP it
    JOIN NIVOR_VEN.PRODUTO pr ON pr.sequencial_produto = it.sequencial_produto
    JOIN NIVOR_PCP.TABELA_PCP t ON t.id_tabela_pcp = it.id_tabela_pcp
    LEFT JOIN NIVOR_PCP.LOTE_ENTRADA le
           ON le.id_item_tabela_pcp = it.id_item_tabela_pcp AND coalesce(le.estorno, 0) = 0
   WHERE it.id_processo = CAST(:id_processo AS numeric)
     AND it.id_tabela_pcp = CAST(:id_tabela_pcp AS numeric)
     AND t.situacao = 'A'
     AND (CAST(:filtro_minha_estacao AS numeric) = 0
          OR EXISTS (SELECT 1
                       FROM NIVOR_PCP.LINHA_PROC_TERMINAL_PRODUTO ltp
                       JOIN NIVOR_PCP.LINHA_PRODUCAO_PROC_TERMINAL lt
                         ON lt.id_linha_producao_proc_term = ltp.id_linha_producao_proc_term
                       JOIN NIVOR_PCP.PARAMETRO_BALANCA p
                         ON p.id_parametro_balanca = lt.id_parametro_balanca
                      WHERE ltp.sequencial_produto = it.sequencial_produto
                        AND lt.tipo = 'S'
                        AND p.estacao = :nome_computador))
   GROUP BY pr.codigo_produto, pr.descricao, pr.codigo_unidade_medida, it.quantidade_produzir,
            it.tipo_unidade_medida, pr.peso_bruto, it.id_tabela_pcp, it.situacao) TMP
 WHERE NIVOR_PCP.PKG_HISTORICO_HORAS_TABELA_PCP_SITUACAO_TABELA_PCP(TMP.id_tabela_pcp) = 'Iniciada'
   AND NIVOR_PCP.PKG_HISTORICO_HORAS_TABELA_PCP_SITUACAO_HISTORICO(TMP.id_tabela_pcp) IN ('A', 'S')
/*DESCRICAO(I)*/ ORDER BY TMP.DESCRICAO /*DESCRICAO(F)*/
/*CODIGO_PRODUTO(I)*/ ORDER BY TMP.CODIGO_PRODUTO /*CODIGO_PRODUTO(F)*/
/*MAIS_PRODUZIDO(I)*/ ORDER BY TMP.peso_produzido DESC /*MAIS_PRODUZIDO(F)*/)";

// The link from product to terminal to scale, with tipo 'S', is the same as in the grid's EXISTS
// filter, so a change to one belongs in the other. One row is enough to answer the question.
const char kEstacaoTemProdutos[] = R"(
SELECT 1
  FROM NIVOR_PCP.LINHA_PROC_TERMINAL_PRODUTO ltp, NIVOR_PCP.LINHA_PRODUCAO_PROC_TERMINAL lt,
       NIVOR_PCP.PARAMETRO_BALANCA p
 WHERE lt.id_linha_producao_proc_term = ltp.id_linha_producao_proc_term
   AND lt.id_parametro_balanca = p.id_parametro_balanca
   AND lt.tipo = 'S'
   AND p.estacao = :nome_computador
 LIMIT 1)";

// The unit is the caller's choice through em_unidades and is not checked against the item's
// tipo_unidade_medida. Both the item id and the product code must match; an item holding another
// product gives no row, whereas a matching item without boxes gives a row with 0.
const char kQuantidadeProduzida[] = R"(
SELECT p.codigo_produto, coalesce(i.quantidade_produzir, 0) AS quantidade_produzir,
       (SELECT CASE WHEN CAST(:em_unidades AS integer) = 1 THEN count(*)
                    ELSE coalesce(sum(l.peso), 0) END
          FROM NIVOR_PCP.LOTE_ENTRADA l
         WHERE l.id_item_tabela_pcp = i.id_item_tabela_pcp
           AND l.producao = 1 AND coalesce(l.estorno, 0) = 0) AS quantidade_produzida
  FROM NIVOR_PCP.ITEM_TABELA_PCP i
  JOIN NIVOR_VEN.PRODUTO p ON p.sequencial_produto = i.sequencial_produto
 WHERE i.id_item_tabela_pcp = CAST(:id_item_tabela_pcp AS numeric)
   AND p.codigo_produto = :codigo_produto)";

// Called through SELECT, so the item changes as an effect of evaluating the function.
const char kConcluiItem[] = R"(
SELECT NIVOR_PCP.PKG_TABELA_PCP_CONCLUI_ITEM(CAST(:id_item_tabela_pcp AS numeric),
         CAST(:sequencial_produto AS numeric)))";

const char kEncerraOrdem[] = R"(
SELECT NIVOR_PCP.PKG_TABELA_PCP_ENCERRA_ORDEM_PRODUCAO(CAST(:id_tabela_pcp AS numeric)))";

const char kMaximoEtiquetas[] = R"(
SELECT coalesce(p.quantidade_max_etiq_multipla, 0)
  FROM NIVOR_PCP.PARAMETROS p
 WHERE p.codigo_empresa = CAST(:codigo_empresa AS numeric))";

} // namespace

QSqlRecord consultaSaldoProducao(
    const QSqlDatabase &db, const QVariant &idTabelaPcp, const QVariant &sequencialProduto)
{
    return Db::firstRow(db, QString::fromUtf8(kSaldoProducao),
        { { QStringLiteral("id_tabela_pcp"), idTabelaPcp },
            { QStringLiteral("sequencial_produto"), sequencialProduto } });
}

// The text carries three ORDER BY clauses between marker comments and is not valid SQL until it is
// cut down to one, so it has to go through comOrdemProdutos before it is run.
QString textoGradeProdutos()
{
    return QString::fromUtf8(kGradeProdutos);
}

// Quantities are shown both ways through the product's gross weight: at 20 per box, a 'U' item of
// 50 gives 1000 in peso_produzir and 50 in pecas_produzir, and a 'P' item of 1000 gives the same
// pair. A gross weight of 0 gives 0 pieces, which avoids a division by zero. With
// filtroMinhaEstacao at 0 the station's product list is not applied; otherwise a product must be
// linked to the scale of nomeComputador. The order must also be started, or the grid comes back
// empty.
QSqlQuery consultaGradeProdutos(const QSqlDatabase &db, const FiltroGradeProdutos &filtro)
{
    return Db::run(db, comOrdemProdutos(textoGradeProdutos(), filtro.ordem),
        { { QStringLiteral("id_tabela_pcp"), filtro.idTabelaPcp },
            { QStringLiteral("id_processo"), filtro.idProcesso },
            { QStringLiteral("filtro_minha_estacao"), filtro.filtroMinhaEstacao },
            { QStringLiteral("nome_computador"), filtro.nomeComputador } });
}

// The statement selects the constant 1, so a null scalar can only mean that no row matched. True
// says that the station has linked products, not that the current order contains one of them.
bool estacaoTemProdutos(const QSqlDatabase &db, const QString &nomeComputador)
{
    return !Db::scalar(db, QString::fromUtf8(kEstacaoTemProdutos),
        { { QStringLiteral("nome_computador"), nomeComputador } })
                .isNull();
}

// The result has both the planned and the produced quantity, so the caller can compare them from
// one query. An empty record means that the item and product do not belong together, not that
// nothing was produced.
QSqlRecord consultaQuantidadeProduzida(const QSqlDatabase &db, const QVariant &idItemTabelaPcp,
    const QString &codigoProduto, bool emUnidades)
{
    return Db::firstRow(db, QString::fromUtf8(kQuantidadeProduzida),
        { { QStringLiteral("id_item_tabela_pcp"), idItemTabelaPcp },
            { QStringLiteral("codigo_produto"), codigoProduto },
            { QStringLiteral("em_unidades"), emUnidades ? 1 : 0 } });
}

// The function's result is not read, so the caller gets no value to tell whether the item changed.
void concluiItem(
    const QSqlDatabase &db, const QVariant &idItemTabelaPcp, const QVariant &sequencialProduto)
{
    Db::run(db, QString::fromUtf8(kConcluiItem),
        { { QStringLiteral("id_item_tabela_pcp"), idItemTabelaPcp },
            { QStringLiteral("sequencial_produto"), sequencialProduto } });
}

// Takes the order id, not an item id as concluiItem does; both are plain QVariants, so the
// compiler will not catch a mix-up. The result is not read here either.
void encerraOrdemProducao(const QSqlDatabase &db, const QVariant &idTabelaPcp)
{
    Db::run(
        db, QString::fromUtf8(kEncerraOrdem), { { QStringLiteral("id_tabela_pcp"), idTabelaPcp } });
}

// A company whose maximum is null gets 0 from the coalesce, so the caller cannot tell an unset
// maximum from a registered 0.
int consultaMaximoEtiquetasMultiplas(const QSqlDatabase &db, const QVariant &codigoEmpresa)
{
    return Db::scalar(db, QString::fromUtf8(kMaximoEtiquetas),
        { { QStringLiteral("codigo_empresa"), codigoEmpresa } })
        .toInt();
}
