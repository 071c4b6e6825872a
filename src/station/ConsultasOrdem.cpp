#include "station/ConsultasOrdem.h"

#include "frame/Database.h"

namespace {

// Shared conditions. The process: 0 means any; the production control: a company that
// controls production produces only for started orders whose history runs ('A') or is set up
// ('S').
#define PROCESSO_DO_ITEM                                                                           \
    "COALESCE(i.id_processo, 0) = CASE WHEN CAST(:id_processo AS numeric) = 0 "                    \
    "THEN COALESCE(i.id_processo, 0) ELSE CAST(:id_processo AS numeric) END"
#define ORDEM_INICIADA                                                                             \
    "(nivor_pcp.pkg_historico_horas_tabela_pcp_situacao_tabela_pcp(t.id_tabela_pcp) = 'Iniciada' " \
    "AND nivor_pcp.pkg_historico_horas_tabela_pcp_situacao_historico(t.id_tabela_pcp) IN ('A', "   \
    "'S'))"
#define VISIVEL_NO_TURNO                                                                           \
    "COALESCE(nivor_pcp.pkg_linha_producao_visualizaopturno(t.id_tabela_pcp, "                     \
    "t.id_linha_producao, 'I'), 1) = 1"

const char kOrdemProducaoDefault[] = R"(
SELECT to_char(u.id_tabela_pcp, 'FM000000000') AS id_tabela_pcp, u.id_item_tabela_pcp,
       u.generica, u.id_linha_producao, u.data_etiqueta, u.prioridade, u.prioridade_producao,
       u.ordem
  FROM (SELECT t.id_tabela_pcp, i.id_item_tabela_pcp,
               CASE WHEN t.data_programacao IS NULL THEN 1 ELSE 0 END AS generica,
               t.id_linha_producao, i.data_etiqueta, t.prioridade, i.prioridade_producao,
               2 AS ordem
          FROM nivor_pcp.tabela_pcp t
          JOIN nivor_pcp.item_tabela_pcp i ON i.id_tabela_pcp = t.id_tabela_pcp
          JOIN nivor_ven.produto p ON p.sequencial_produto = i.sequencial_produto
          LEFT JOIN nivor_pcp.parametros pa ON pa.codigo_empresa = CAST(:codigo_empresa AS numeric)
         WHERE t.id_linha_producao = CAST(:id_linha_producao AS numeric)
           AND t.situacao = 'A' AND i.situacao = 'A' AND i.situacao NOT IN ('C', 'P')
           AND (CAST(:codigo_produto AS text) = '0'
                OR CAST(p.codigo_produto AS text) = CAST(:codigo_produto AS text))
           AND )" PROCESSO_DO_ITEM R"(
           AND (COALESCE(pa.utiliza_controle_producao, 0) <> 1 OR )" ORDEM_INICIADA R"()
        UNION ALL
        SELECT t.id_tabela_pcp, i.id_item_tabela_pcp,
               CASE WHEN t.data_programacao IS NULL THEN 1 ELSE 0 END,
               t.id_linha_producao, i.data_etiqueta, t.prioridade, i.prioridade_producao, 1
          FROM nivor_pcp.tabela_pcp t
          JOIN nivor_pcp.item_tabela_pcp i ON i.id_tabela_pcp = t.id_tabela_pcp
          JOIN nivor_ven.produto p ON p.sequencial_produto = i.sequencial_produto
          JOIN nivor_pcp.linha_producao lp ON lp.id_linha_producao = t.id_linha_producao
          LEFT JOIN nivor_pcp.parametros pa ON pa.codigo_empresa = lp.codigo_empresa
         WHERE t.id_linha_producao = CAST(:id_linha_producao AS numeric)
           AND t.data_programacao = CAST(:data AS date)
           AND t.situacao = 'A' AND i.situacao = 'A' AND i.situacao NOT IN ('C', 'P')
           AND (CAST(:codigo_produto AS text) = '0'
                OR CAST(p.codigo_produto AS text) = CAST(:codigo_produto AS text))
           AND )" PROCESSO_DO_ITEM R"(
           AND (COALESCE(pa.utiliza_controle_producao, 0) <> 1 OR )" ORDEM_INICIADA R"()) u
 ORDER BY u.ordem, u.prioridade, u.prioridade_producao)";

const char kPrioridadeOP[] = R"(
SELECT to_char(t.id_tabela_pcp, 'FM000000000') AS id_tabela_pcp, t.prioridade,
       COALESCE(i.data_etiqueta, current_date) AS data, i.id_item_tabela_pcp,
       CASE WHEN t.data_programacao IS NULL THEN 1 ELSE 0 END AS generica, i.data_etiqueta,
       t.descricao
  FROM nivor_pcp.tabela_pcp t
  JOIN nivor_pcp.item_tabela_pcp i ON i.id_tabela_pcp = t.id_tabela_pcp
  JOIN nivor_ven.produto p ON p.sequencial_produto = i.sequencial_produto
  LEFT JOIN nivor_pcp.parametros pa ON pa.codigo_empresa = t.codigo_empresa
 WHERE t.id_linha_producao = CAST(:id_linha_producao AS numeric)
   AND t.situacao = 'A' AND i.situacao = 'A'
   AND CAST(p.codigo_produto AS text) = CAST(:codigo_produto AS text)
   AND )" PROCESSO_DO_ITEM R"(
   AND )" VISIVEL_NO_TURNO R"(
   AND (COALESCE(pa.utiliza_controle_producao, 0) = 0 OR )" ORDEM_INICIADA R"()
 ORDER BY t.prioridade, i.prioridade_producao, 3)";

// An order without a programming date (a generic order) is listed as well: the default search
// finds it and the boxes take their order from this list.
const char kOrdensCandidatas[] = R"(
WITH itens AS (
  SELECT i.*, m.codigo_almoxarifado AS almoxarifado_material,
         da.exige_etiqueta_interna AS exige_etiqueta_destino
    FROM nivor_pcp.item_tabela_pcp i
    JOIN nivor_pcp.tabela_pcp t2 ON t2.id_tabela_pcp = i.id_tabela_pcp
    JOIN nivor_ven.produto p ON p.sequencial_produto = i.sequencial_produto
    LEFT JOIN nivor_mat.material m ON m.codigo_material = p.codigo_material
    LEFT JOIN nivor_ven.ordem_venda ov ON ov.id_ordem_venda = t2.id_ordem_venda
    LEFT JOIN nivor_pec.destino_abate da ON da.id_destino_abate = ov.id_destino_abate
   WHERE i.id_tabela_pcp IN (SELECT c.numero FROM nivor.clausula_in c WHERE c.chave = 9)
     AND CAST(p.codigo_produto AS text) = CAST(:codigo_produto AS text)
     AND i.situacao <> 'C')
SELECT t.id_tabela_pcp, t.id_tabela_pcp || ' - ' || t.descricao AS descricao, t.operacao,
       it.id_item_tabela_pcp, it.situacao, it.codigo_produto, it.prioridade_producao,
       it.almoxarifado_material AS codigo_almoxarifado, it.imprime_etiqueta_pallet,
       it.id_layout_etiqueta_pallet, it.quantidade_produzida_pallet,
       CASE it.unidade_produzida_pallet WHEN 'C' THEN 'Cx' ELSE 'Kg' END
         AS unidade_produzida_pallet,
       COALESCE(it.enderecar_automaticamente, 0) AS enderecar_automaticamente,
       it.id_endereco_almoxarifado, it.pallet_distinto,
       it.exige_etiqueta_destino AS exige_etiqueta_interna
  FROM nivor_pcp.tabela_pcp t
  LEFT JOIN itens it ON it.id_tabela_pcp = t.id_tabela_pcp
 WHERE t.id_tabela_pcp IN (SELECT c.numero FROM nivor.clausula_in c WHERE c.chave = 9)
   AND (t.data_programacao IS NULL OR t.data_programacao <= current_date)
   AND )" VISIVEL_NO_TURNO R"(
 ORDER BY t.prioridade, it.prioridade_producao)";

const char kSituacaoOrdem[] = R"(
SELECT t.situacao, t.operacao, COALESCE(it.data_abate, localtimestamp(0)) AS data_abate,
       it.imprimir_data_abate_reprocesso
  FROM nivor_pcp.tabela_pcp t
  JOIN nivor_pcp.item_tabela_pcp it ON it.id_tabela_pcp = t.id_tabela_pcp
  JOIN nivor_ven.produto pr ON pr.sequencial_produto = it.sequencial_produto
 WHERE t.id_tabela_pcp = CAST(:ordem_producao AS numeric)
   AND CAST(pr.codigo_produto AS text) = CAST(:codigo_produto AS text)
 ORDER BY it.prioridade_producao
 LIMIT 1)";

const char kCodigoBarra[] = R"(
SELECT p.codigo_produto
  FROM nivor_ven.produto p
  JOIN nivor_ven.produto_ean e ON e.sequencial_produto = p.sequencial_produto
 WHERE e.codigo_ean = :codigo_barra
 LIMIT 1)";

// The order label of an order (any text but "OP"): the order's item of the process.
const char kBuscaOrdem[] = R"(
SELECT to_char(t.id_tabela_pcp, 'FM000000000') AS id_tabela_pcp,
       CAST(p.codigo_produto AS text) AS codigo_produto, i.id_processo,
       0 AS possui_processo_agrupado
  FROM nivor_pcp.tabela_pcp t
  JOIN nivor_pcp.item_tabela_pcp i ON i.id_tabela_pcp = t.id_tabela_pcp
  JOIN nivor_ven.produto p ON p.sequencial_produto = i.sequencial_produto
 WHERE t.id_tabela_pcp = CAST(:id_tabela_pcp AS numeric)
   AND i.situacao <> 'C'
   AND )" PROCESSO_DO_ITEM R"(
 ORDER BY i.prioridade_producao
 LIMIT 1)";

// The label of an order item ("OP"): the deboning weighings that consumed that item lead to the
// consuming order, whose first item is produced here when a technical sheet uses the weighed
// product's material.
const char kBuscaOrdemConsumidora[] = R"(
SELECT to_char(oc.id_tabela_pcp, 'FM000000000') AS id_tabela_pcp,
       CAST(pc.codigo_produto AS text) AS codigo_produto, ic.id_processo,
       (SELECT count(*)
          FROM nivor_pcp.linha_producao_processo lpp
          JOIN nivor_pcp.tabela_pcp tc ON tc.id_linha_producao = lpp.id_linha_producao
         WHERE tc.id_tabela_pcp = oc.id_tabela_pcp
           AND lpp.id_processo = ic.id_processo
           AND COALESCE(lpp.agrupar, 0) = 1) AS possui_processo_agrupado
  FROM nivor_pcp.item_tabela_pcp io
  JOIN nivor_ven.produto po ON po.sequencial_produto = io.sequencial_produto
  JOIN nivor_pcp.saida_producao_processos sp ON sp.id_item_tabela_pcp_origem = io.id_item_tabela_pcp
  JOIN nivor_pec.pesagem_desossa pd ON pd.id_pesagem_desossa = sp.id_pesagem_desossa
  JOIN nivor_pcp.ordem_producao oc ON oc.id_ordem_producao = pd.id_ordem_producao
  JOIN nivor_pcp.item_tabela_pcp ic ON ic.id_tabela_pcp = oc.id_tabela_pcp AND ic.situacao <> 'C'
  JOIN nivor_ven.produto pc ON pc.sequencial_produto = ic.sequencial_produto
  JOIN nivor_ven.produto pw ON pw.sequencial_produto = pd.sequencial_produto
 WHERE io.id_tabela_pcp = CAST(:id_tabela_pcp AS numeric)
   AND CAST(po.codigo_produto AS text) = CAST(:codigo_produto AS text)
   AND EXISTS (SELECT 1 FROM nivor_pcp.ficha_tecnica_item f
                WHERE f.especie = 'M' AND f.codigo_material = pw.codigo_material)
 ORDER BY ic.prioridade_producao, ic.id_item_tabela_pcp
 LIMIT 1)";

const char kProdutoDaFichaTecnica[] = R"(
SELECT CAST(pr3.codigo_produto AS text)
  FROM nivor_pcp.ficha_tecnica_item fti, nivor_ven.produto pr3, nivor_ven.produto pr4
 WHERE fti.especie = 'M'
   AND fti.id_ficha_tecnica = pr3.id_ficha_tecnica
   AND pr4.codigo_material = fti.codigo_material
   AND CAST(pr4.codigo_produto AS text) = CAST(:codigo_produto AS text)
 LIMIT 1)";

// %1 company, %2 line, %3 the process condition (empty or "AND I.ID_PROCESSO = n").
const char kPesquisaProdutos[] = R"(
SELECT DISTINCT CODIGO_PRODUTO AS "Código", DESCRICAO AS "Descrição",
       CODIGO_EAN AS "Código de Barra", PRIORIDADE_PRODUCAO AS "Prioridade Produção"
  FROM (SELECT P.CODIGO_PRODUTO, P.DESCRICAO, E.CODIGO_EAN, I.PRIORIDADE_PRODUCAO,
               P.CODIGO_MATERIAL
          FROM NIVOR_PCP.PARAMETROS PA
          JOIN NIVOR_PCP.TABELA_PCP T ON PA.ID_TABELA_PCP = T.ID_TABELA_PCP
          JOIN NIVOR_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP
          JOIN NIVOR_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
          JOIN NIVOR_VEN.PRODUTO_EAN E
            ON E.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND E.CODIGO_EMPRESA = %1
          JOIN NIVOR_VEN.LINHA L ON L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA
         WHERE PA.CODIGO_EMPRESA = %1
           AND T.SITUACAO = 'A' AND I.SITUACAO = 'A' AND I.SITUACAO NOT IN ('C', 'P')
           %3
           AND (COALESCE(PA.UTILIZA_CONTROLE_PRODUCAO, 0) = 0
                OR nivor_pcp.pkg_historico_horas_tabela_pcp_situacao_tabela_pcp(T.ID_TABELA_PCP)
                   = 'Iniciada')
        UNION
        SELECT P.CODIGO_PRODUTO, P.DESCRICAO, E.CODIGO_EAN, I.PRIORIDADE_PRODUCAO,
               P.CODIGO_MATERIAL
          FROM NIVOR_PCP.TABELA_PCP T
          JOIN NIVOR_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP
          JOIN NIVOR_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
          JOIN NIVOR_VEN.PRODUTO_EAN E
            ON E.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND E.CODIGO_EMPRESA = %1
          JOIN NIVOR_VEN.LINHA L ON L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA
          LEFT JOIN NIVOR_PCP.PARAMETROS PA ON PA.CODIGO_EMPRESA = %1
         WHERE T.ID_LINHA_PRODUCAO = %2
           AND T.SITUACAO = 'A' AND I.SITUACAO = 'A' AND I.SITUACAO NOT IN ('C', 'P')
           %3
           AND (COALESCE(PA.UTILIZA_CONTROLE_PRODUCAO, 0) = 0
                OR (nivor_pcp.pkg_historico_horas_tabela_pcp_situacao_tabela_pcp(T.ID_TABELA_PCP)
                    = 'Iniciada'
                    AND nivor_pcp.pkg_historico_horas_tabela_pcp_situacao_historico(T.ID_TABELA_PCP)
                        IN ('A', 'S')))) X
 WHERE NOT EXISTS (SELECT 1 FROM NIVOR_MAT.HISTORICO_BLOQUEIO_MATERIAL H
                    WHERE H.CODIGO_MATERIAL = X.CODIGO_MATERIAL AND H.TIPO = 'B'
                      AND H.ID_HISTORICO_BLOQUEIO_MATERIAL
                          = (SELECT max(H2.ID_HISTORICO_BLOQUEIO_MATERIAL)
                               FROM NIVOR_MAT.HISTORICO_BLOQUEIO_MATERIAL H2
                              WHERE H2.CODIGO_MATERIAL = X.CODIGO_MATERIAL))
 ORDER BY "Prioridade Produção")";

// limite_peso, the weight below which a new weighing is armed: 0 without a gross weight; for a
// product line of origin T the gross weight less 90 %; with an order item its minimum weight,
// or the gross weight less the item's packaging variation; otherwise the gross weight less 70 %.
const char kDetalhesProduto[] = R"(
SELECT P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, P.CODIGO_BARRA, P.ID_EMBALAGEM,
       P.PERMITE_PESO_PADRAO, P.TIPO_PESO_PADRAO,
       COALESCE(P.QUANTIDADE_EMBALAGEM, 0) AS QUANTIDADE_EMBALAGEM,
       COALESCE(P.EMBALAGEM_INDIVIDUAL, 0) AS EMBALAGEM_INDIVIDUAL,
       COALESCE(P.EMBALAGEM_COLETIVA, 0) AS EMBALAGEM_COLETIVA,
       P.ESPECIE_VOLUME, P.PESO_LIQUIDO, COALESCE(P.PESO_BRUTO, 0) AS PESO_BRUTO,
       P.TIPO_CLASSIFICACAO, P.UTILIZA_GANCHEIRA, P.TARA_GANCHEIRA, P.TARA_CARRETILHA,
       P.VALIDA_PRODUCAO_PESO_PADRAO, P.VARIACAO_PESO_PADRAO_MINIMO,
       P.VARIACAO_PESO_PADRAO_MAXIMO, M.ID_LAYOUT_EXP, L.ORIGEM,
       I.ID_TABELA_PCP, I.ID_ITEM_TABELA_PCP,
       COALESCE(T.ID_ORDEM_VENDA, I.ID_ORDEM_VENDA) AS ID_ORDEM_VENDA, I.DATA_PRODUCAO,
       T.OPERACAO,
       COALESCE(I.QTD_MINIMA_PECAS, 0) AS QTD_MINIMA_PECAS,
       COALESCE(I.QTD_MAXIMA_PECAS, 0) AS QTD_MAXIMA_PECAS,
       I.QUANTIDADE_PRODUZIR * (1 + COALESCE(I.TOLERANCIA, 0) / 100) AS QUANTIDADE_PRODUZIR,
       COALESCE(I.DIAS_VALIDADE, P.DIAS_VALIDADE) AS DIAS_VALIDADE,
       COALESCE(I.TIPO_UNIDADE_MEDIDA, 'U') AS TIPO_UNIDADE_MEDIDA,
       COALESCE(I.LIMITE_MINIMO_PESO, 0) AS LIMITE_MINIMO_PESO,
       COALESCE(I.LIMITE_MAXIMO_PESO, 0) AS LIMITE_MAXIMO_PESO,
       PL.NUMERO_LOTE, PL.OPERACAO AS OPERACAO_LOTE, I.ID_PARAMETRO_LOTE,
       COALESCE(I.TARA_ORDEM_PRODUCAO, 0) AS TARA_ORDEM_PRODUCAO,
       COALESCE(I.ID_IDIOMA, LE.ID_IDIOMA) AS ID_IDIOMA,
       CASE WHEN COALESCE(P.CALCULA_VALIDADE_SOBRE, 'E') = 'E'
            THEN I.DATA_ETIQUETA + COALESCE(I.DIAS_VALIDADE, P.DIAS_VALIDADE) * INTERVAL '1 day'
            ELSE I.DATA_ABATE + COALESCE(I.DIAS_VALIDADE, P.DIAS_VALIDADE) * INTERVAL '1 day'
       END AS DATA_VALIDADE,
       I.DATA_ETIQUETA, COALESCE(I.IMPRIME_VALIDADE, 1) AS IMPRIME_VALIDADE,
       I.TARA_EMBALAGEM AS TARA_EMBALAGEM_ORDEM, I.DATA_ABATE, I.DIAS_CONGELAMENTO, I.SEXO,
       LE.ATIVO, COALESCE(T.LOTE_ABATE_ETIQUETA, 0) AS LOTE_ABATE_ETIQUETA,
       CASE WHEN T.OPERACAO = 'P'
                 AND (P.EXIGE_ETIQUETA_INTERNA = 1 OR DA.EXIGE_ETIQUETA_INTERNA = 1)
            THEN 1 ELSE 0 END AS EXIGE_ETIQUETA_INTERNA,
       CASE WHEN COALESCE(P.PESO_BRUTO, 0) = 0 THEN 0
            WHEN L.ORIGEM = 'T' THEN P.PESO_BRUTO * 0.1
            WHEN I.ID_ITEM_TABELA_PCP IS NOT NULL
              THEN COALESCE(I.LIMITE_MINIMO_PESO,
                            P.PESO_BRUTO - P.PESO_BRUTO
                                           * COALESCE(I.PERCENTUAL_VARIACAO_EMBALAGEM, 0) / 100)
            ELSE P.PESO_BRUTO * 0.3 END AS LIMITE_PESO
  FROM NIVOR_VEN.PRODUTO P
  JOIN NIVOR_VEN.LINHA L ON L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA
  LEFT JOIN NIVOR_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
  LEFT JOIN NIVOR_PCP.ITEM_TABELA_PCP I
    ON I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
   AND I.ID_TABELA_PCP = CAST(:ORDEM_PRODUCAO AS numeric)
   AND I.ID_ITEM_TABELA_PCP = COALESCE(CAST(:ID_ITEM_TABELA_PCP AS numeric), I.ID_ITEM_TABELA_PCP)
   AND I.SITUACAO <> 'C'
  LEFT JOIN NIVOR_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = I.ID_TABELA_PCP
  LEFT JOIN NIVOR_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = I.ID_PARAMETRO_LOTE
  LEFT JOIN NIVOR_VEN.LAYOUT_EXP LE
    ON LE.ID_LAYOUT_EXP = COALESCE(I.ID_LAYOUT_EXP, M.ID_LAYOUT_EXP)
  LEFT JOIN NIVOR_VEN.ORDEM_VENDA OV
    ON OV.ID_ORDEM_VENDA = COALESCE(T.ID_ORDEM_VENDA, I.ID_ORDEM_VENDA)
  LEFT JOIN NIVOR_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE
 WHERE CAST(P.CODIGO_PRODUTO AS text) = CAST(:CODIGO_PRODUTO AS text)
   AND (L.ORIGEM = CAST(:ORIGEM AS text) OR T.ORIGEM = CAST(:ORIGEM AS text))
 ORDER BY I.PRIORIDADE_PRODUCAO
 LIMIT 1)";

const char kEanDoProduto[] = R"(
SELECT p.codigo_produto, p.utiliza_pre_pesagem
  FROM nivor_ven.produto p, nivor_ven.produto_ean e
 WHERE p.sequencial_produto = e.sequencial_produto
   AND CAST(p.codigo_produto AS text) = CAST(:codigo_produto AS text)
 LIMIT 1)";

const char kProdutoBloqueado[] = R"(
SELECT 1
  FROM nivor_ven.produto p
  JOIN nivor_mat.historico_bloqueio_material h ON h.codigo_material = p.codigo_material
 WHERE CAST(p.codigo_produto AS text) = CAST(:codigo_produto AS text)
   AND h.tipo = 'B'
   AND h.id_historico_bloqueio_material
       = (SELECT max(h2.id_historico_bloqueio_material)
            FROM nivor_mat.historico_bloqueio_material h2
           WHERE h2.codigo_material = p.codigo_material))";

const char kDescricaoLote[] = R"(
SELECT descricao FROM nivor_pcp.parametro_lote
 WHERE numero_lote = CAST(:numero_lote AS numeric)
   AND codigo_empresa = CAST(:codigo_empresa AS numeric)
 LIMIT 1)";

const char kDestinoDaOrdemVenda[] = R"(
SELECT da.utiliza_controle_peca, da.data_producao_data_abate
  FROM nivor_pec.destino_abate da, nivor_ven.ordem_venda ov
 WHERE ov.id_destino_abate = da.id_destino_abate
   AND ov.id_ordem_venda = CAST(:id_ordem_venda AS numeric))";

const char kDestinoMercadoInterno[] = R"(
SELECT da.utiliza_controle_peca, da.data_producao_data_abate
  FROM nivor_pec.destino_abate da
 WHERE da.mercado_interno = 1 AND da.tipo_destino = 'D'
 ORDER BY da.id_destino_abate
 LIMIT 1)";

const char kRastreabilidade[] = R"(
SELECT * FROM nivor_pcp.rastreabilidade_pecas(CAST(:id_item_tabela_pcp AS numeric),
                                              CAST(:codigo_produto AS text)))";

const char kPermiteAlterarDataImpressa[] = R"(
SELECT permite_alterar_data_impressa FROM nivor_rh.funcionario
 WHERE upper(username) = upper(:username))";

const char kPesoLiquidoProduto[] = R"(
SELECT p.peso_liquido FROM nivor_ven.produto p
 WHERE CAST(p.codigo_produto AS text) = CAST(:codigo_produto AS text))";

QString texto(const char *sql)
{
    return QString::fromUtf8(sql);
}

QVariantMap bindsDoFiltro(const FiltroOrdem &filtro)
{
    return { { QStringLiteral("id_linha_producao"), filtro.idLinhaProducao },
        { QStringLiteral("codigo_produto"), filtro.codigoProduto },
        { QStringLiteral("id_processo"), filtro.idProcesso } };
}

} // namespace

QSqlQuery consultaOrdemProducaoDefault(const QSqlDatabase &db, const QVariant &codigoEmpresa,
    const FiltroOrdem &filtro, const QDate &data)
{
    QVariantMap binds = bindsDoFiltro(filtro);
    binds.insert(QStringLiteral("codigo_empresa"), codigoEmpresa);
    binds.insert(QStringLiteral("data"), data);
    return Db::run(db, texto(kOrdemProducaoDefault), binds);
}

QSqlQuery consultaPrioridadeOP(const QSqlDatabase &db, const FiltroOrdem &filtro)
{
    return Db::run(db, texto(kPrioridadeOP), bindsDoFiltro(filtro));
}

QString textoOrdensCandidatas(bool todasAsOrdens)
{
    QString sql = texto(kOrdensCandidatas);
    if (!todasAsOrdens)
        sql += QStringLiteral("\n LIMIT 1");
    return sql;
}

QSqlRecord consultaSituacaoOrdem(
    const QSqlDatabase &db, const QVariant &idTabelaPcp, const QString &codigoProduto)
{
    return Db::firstRow(db, texto(kSituacaoOrdem),
        { { QStringLiteral("ordem_producao"), idTabelaPcp },
            { QStringLiteral("codigo_produto"), codigoProduto } });
}

QString consultaProdutoDoEan(const QSqlDatabase &db, const QString &codigoBarra)
{
    const QVariant codigo
        = Db::scalar(db, texto(kCodigoBarra), { { QStringLiteral("codigo_barra"), codigoBarra } });
    return codigo.isNull() ? QString() : codigo.toString();
}

QSqlRecord consultaBuscaOP(const QSqlDatabase &db, const QVariant &idTabelaPcp,
    const QVariant &idProcesso, const QString &tipoEtiqueta, const QString &codigoProduto)
{
    if (tipoEtiqueta == u"OP")
        return Db::firstRow(db, texto(kBuscaOrdemConsumidora),
            { { QStringLiteral("id_tabela_pcp"), idTabelaPcp },
                { QStringLiteral("codigo_produto"), codigoProduto } });
    return Db::firstRow(db, texto(kBuscaOrdem),
        { { QStringLiteral("id_tabela_pcp"), idTabelaPcp },
            { QStringLiteral("id_processo"), idProcesso } });
}

QString consultaProdutoDaFichaTecnica(const QSqlDatabase &db, const QString &codigoProduto)
{
    const QVariant codigo = Db::scalar(
        db, texto(kProdutoDaFichaTecnica), { { QStringLiteral("codigo_produto"), codigoProduto } });
    return codigo.isNull() ? QString() : codigo.toString();
}

QString textoPesquisaProdutos(
    qlonglong codigoEmpresa, qlonglong idLinhaProducao, std::optional<qlonglong> idProcesso)
{
    const QString processo
        = idProcesso ? QStringLiteral("AND I.ID_PROCESSO = %1").arg(*idProcesso) : QString();
    return texto(kPesquisaProdutos).arg(codigoEmpresa).arg(idLinhaProducao).arg(processo);
}

QSqlRecord consultaDetalhesProduto(const QSqlDatabase &db, const ParametrosDetalhes &p)
{
    return Db::firstRow(db, texto(kDetalhesProduto),
        { { QStringLiteral("ORDEM_PRODUCAO"), p.ordemProducao },
            { QStringLiteral("ID_ITEM_TABELA_PCP"), p.idItemTabelaPcp },
            { QStringLiteral("CODIGO_PRODUTO"), p.codigoProduto },
            { QStringLiteral("ORIGEM"), p.origem } });
}

QSqlRecord consultaEanDoProduto(const QSqlDatabase &db, const QString &codigoProduto)
{
    return Db::firstRow(
        db, texto(kEanDoProduto), { { QStringLiteral("codigo_produto"), codigoProduto } });
}

bool consultaProdutoBloqueado(const QSqlDatabase &db, const QString &codigoProduto)
{
    return !Db::scalar(
        db, texto(kProdutoBloqueado), { { QStringLiteral("codigo_produto"), codigoProduto } })
                .isNull();
}

QVariant consultaDescricaoLote(
    const QSqlDatabase &db, const QVariant &numeroLote, const QVariant &codigoEmpresa)
{
    return Db::scalar(db, texto(kDescricaoLote),
        { { QStringLiteral("numero_lote"), numeroLote },
            { QStringLiteral("codigo_empresa"), codigoEmpresa } });
}

QSqlRecord consultaDestinoAbate(const QSqlDatabase &db, const QVariant &idOrdemVenda)
{
    if (idOrdemVenda.isNull())
        return Db::firstRow(db, texto(kDestinoMercadoInterno));
    return Db::firstRow(
        db, texto(kDestinoDaOrdemVenda), { { QStringLiteral("id_ordem_venda"), idOrdemVenda } });
}

QSqlRecord consultaRastreabilidade(
    const QSqlDatabase &db, const QVariant &idItemTabelaPcp, const QString &codigoProduto)
{
    return Db::firstRow(db, texto(kRastreabilidade),
        { { QStringLiteral("id_item_tabela_pcp"), idItemTabelaPcp },
            { QStringLiteral("codigo_produto"), codigoProduto } });
}

bool consultaPermiteAlterarDataImpressa(const QSqlDatabase &db, const QString &usuario)
{
    return Db::scalar(
               db, texto(kPermiteAlterarDataImpressa), { { QStringLiteral("username"), usuario } })
               .toInt()
        == 1;
}

double consultaPesoLiquidoProduto(const QSqlDatabase &db, const QString &codigoProduto)
{
    return Db::scalar(
        db, texto(kPesoLiquidoProduto), { { QStringLiteral("codigo_produto"), codigoProduto } })
        .toDouble();
}
