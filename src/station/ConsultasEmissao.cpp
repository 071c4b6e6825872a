#include "station/ConsultasEmissao.h"

#include "frame/Database.h"

namespace {

const char kParametroLote[] = R"(
SELECT t.id_parametro_lote, t.descricao, t.valida_peso, t.operacao AS operacao_lote, t.amostra,
       t.valida_qtde_peca, t.sobra_producao
  FROM NIVOR_PCP.parametro_lote t
 WHERE t.codigo_empresa = CAST(:codigo_empresa AS numeric)
   AND t.numero_lote = CAST(:numero_lote AS numeric))";

const char kLayoutOrdem[] = R"(
SELECT CASE WHEN :layout_reprocesso = 'S' THEN i.id_layout_exp_reprocesso ELSE i.id_layout_exp END
         AS id_layout_exp,
       i.id_idioma, i.id_layout_exp_reprocesso,
       CASE WHEN :layout_reprocesso = 'S' THEN le.ativo ELSE l.ativo END AS ativo
  FROM NIVOR_PCP.item_tabela_pcp i
  JOIN NIVOR_VEN.produto p ON i.sequencial_produto = p.sequencial_produto
  LEFT JOIN NIVOR_VEN.layout_exp l ON i.id_layout_exp = l.id_layout_exp
  LEFT JOIN NIVOR_VEN.layout_exp le ON i.id_layout_exp_reprocesso = le.id_layout_exp
 WHERE CAST(p.codigo_produto AS text) = CAST(:codigo_produto AS text)
   AND i.id_tabela_pcp = CAST(:id_tabela_pcp AS numeric)
 LIMIT 1)";

const char kLayoutMaterial[] = R"(
SELECT M.ID_LAYOUT_EXP, L.ID_IDIOMA, L.ATIVO
  FROM NIVOR_VEN.PRODUTO P, NIVOR_MAT.MATERIAL M, NIVOR_VEN.LAYOUT_EXP L
 WHERE M.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND M.ID_LAYOUT_EXP = L.ID_LAYOUT_EXP
   AND CAST(P.CODIGO_PRODUTO AS text) = CAST(:codigo_produto AS text))";

const char kLayoutSecundario[] = R"(
SELECT i.id_layout_exp_secundario, l.ativo
  FROM NIVOR_PCP.item_tabela_pcp i
  JOIN NIVOR_VEN.produto p ON i.sequencial_produto = p.sequencial_produto
  LEFT JOIN NIVOR_VEN.layout_exp l ON i.id_layout_exp_secundario = l.id_layout_exp
 WHERE CAST(p.codigo_produto AS text) = CAST(:codigo_produto AS text)
   AND i.id_tabela_pcp = CAST(:id_tabela_pcp AS numeric)
 LIMIT 1)";

const char kLayoutPallet[] = R"(
SELECT p.layout_pallet_homogeneo, lh.ativo AS ativo_homogeneo
  FROM NIVOR_PCP.parametros p
  LEFT JOIN NIVOR_VEN.layout_exp lh ON p.layout_pallet_homogeneo = lh.id_layout_exp
 WHERE p.codigo_empresa = CAST(:codigo_empresa AS numeric))";

const char kLayout[] = R"(
SELECT L.ID_LAYOUT_EXP, L.DESCRICAO, L.PREFIXO, L.EXTENSAO, L.TIPO, L.ID_IDIOMA, L.ATIVO
  FROM NIVOR_VEN.LAYOUT_EXP L
 WHERE L.ID_LAYOUT_EXP = CAST(:id_layout AS numeric))";

const char kImprimeEtiquetaProduto[] = R"(
SELECT IMPRIMIR_ETIQUETA_PRODUCAO FROM NIVOR_VEN.PRODUTO
 WHERE CAST(CODIGO_PRODUTO AS text) = CAST(:codigo_produto AS text))";

const char kOrigemMateriaPrima[] = R"(
SELECT ID_RECEPCAO_PRODUTO, ID_RECEPCAO_ITEM_RASTREADO
  FROM NIVOR_PCP.ORDEM_PRODUCAO P
 WHERE P.ID_TABELA_PCP = CAST(:id_tabela_pcp AS numeric) AND ID_RECEPCAO_PRODUTO IS NOT NULL
 LIMIT 1)";

const char kPrateleiraProduto[] = R"(
SELECT 1
  FROM NIVOR_PCP.PRATELEIRA p
  JOIN NIVOR_PCP.ITEM_PRATELEIRA i ON i.id_prateleira = p.id_prateleira
 WHERE p.sequencial_produto = CAST(:sequencial_produto AS numeric)
   AND (CAST(:somente_livres AS integer) = 0 OR i.id_lote_entrada IS NULL)
 LIMIT 1)";

const char kDiasLimiteProducao[] = R"(
SELECT COALESCE(P.DIAS_LIMITE_PRODUCAO, 0) FROM NIVOR_PCP.PARAMETROS P
 WHERE P.CODIGO_EMPRESA = CAST(:codigo_empresa AS numeric))";

const char kSituacaoItem[] = R"(
SELECT i.situacao, i.quantidade_produzida
  FROM NIVOR_PCP.ITEM_TABELA_PCP i, NIVOR_VEN.PRODUTO p
 WHERE i.sequencial_produto = p.sequencial_produto
   AND CAST(i.id_item_tabela_pcp AS text) = CAST(:id_item_tabela_pcp AS text))";

const char kResumo[] = R"(
SELECT l.id_lote_entrada, pr.codigo_produto, to_char(l.data_etiqueta, 'HH24:MI') AS hora,
       l.numero_caixa, l.peso
  FROM NIVOR_PCP.LOTE_ENTRADA l, NIVOR_VEN.PRODUTO pr
 WHERE l.id_tabela_pcp = CAST(:id_tabela_pcp AS numeric)
   AND pr.sequencial_produto = l.sequencial_produto
   AND l.nome_terminal = :nome_terminal
   AND (CAST(:filtra_processo AS integer) = 0
        OR l.id_processo = CAST(:id_processo AS numeric))
 ORDER BY l.data_etiqueta DESC, l.id_lote_entrada DESC)";

QSqlRecord primeira(const QSqlDatabase &db, const char *sql, const QVariantMap &binds)
{
    return Db::firstRow(db, QString::fromUtf8(sql), binds);
}

} // namespace

QSqlRecord consultaParametroLote(
    const QSqlDatabase &db, const QVariant &codigoEmpresa, const QVariant &numeroLote)
{
    return primeira(db, kParametroLote,
        { { QStringLiteral("codigo_empresa"), codigoEmpresa },
            { QStringLiteral("numero_lote"), numeroLote } });
}

QSqlRecord consultaLayoutOrdem(const QSqlDatabase &db, const QString &codigoProduto,
    const QVariant &idTabelaPcp, bool reprocesso)
{
    return primeira(db, kLayoutOrdem,
        { { QStringLiteral("layout_reprocesso"),
              reprocesso ? QStringLiteral("S") : QStringLiteral("N") },
            { QStringLiteral("codigo_produto"), codigoProduto },
            { QStringLiteral("id_tabela_pcp"), idTabelaPcp } });
}

QSqlRecord consultaLayoutMaterial(const QSqlDatabase &db, const QString &codigoProduto)
{
    return primeira(db, kLayoutMaterial, { { QStringLiteral("codigo_produto"), codigoProduto } });
}

QSqlRecord consultaLayoutSecundario(
    const QSqlDatabase &db, const QString &codigoProduto, const QVariant &idTabelaPcp)
{
    return primeira(db, kLayoutSecundario,
        { { QStringLiteral("codigo_produto"), codigoProduto },
            { QStringLiteral("id_tabela_pcp"), idTabelaPcp } });
}

QSqlRecord consultaLayoutPallet(const QSqlDatabase &db, const QVariant &codigoEmpresa)
{
    return primeira(db, kLayoutPallet, { { QStringLiteral("codigo_empresa"), codigoEmpresa } });
}

QSqlRecord consultaLayout(const QSqlDatabase &db, const QVariant &idLayout)
{
    return primeira(db, kLayout, { { QStringLiteral("id_layout"), idLayout } });
}

QVariant consultaImprimeEtiquetaProduto(const QSqlDatabase &db, const QString &codigoProduto)
{
    return Db::scalar(db, QString::fromUtf8(kImprimeEtiquetaProduto),
        { { QStringLiteral("codigo_produto"), codigoProduto } });
}

QSqlRecord consultaOrigemMateriaPrima(const QSqlDatabase &db, const QVariant &idTabelaPcp)
{
    return primeira(db, kOrigemMateriaPrima, { { QStringLiteral("id_tabela_pcp"), idTabelaPcp } });
}

bool consultaProdutoTemPrateleira(
    const QSqlDatabase &db, const QVariant &sequencialProduto, bool somenteLivres)
{
    return !primeira(db, kPrateleiraProduto,
        { { QStringLiteral("sequencial_produto"), sequencialProduto },
            { QStringLiteral("somente_livres"), somenteLivres ? 1 : 0 } })
                .isEmpty();
}

int consultaDiasLimiteProducao(const QSqlDatabase &db, const QVariant &codigoEmpresa)
{
    return Db::scalar(db, QString::fromUtf8(kDiasLimiteProducao),
        { { QStringLiteral("codigo_empresa"), codigoEmpresa } })
        .toInt();
}

QSqlRecord consultaSituacaoItem(const QSqlDatabase &db, const QVariant &idItemTabelaPcp)
{
    return primeira(db, kSituacaoItem,
        { { QStringLiteral("id_item_tabela_pcp"), idItemTabelaPcp.toString() } });
}

QString textoResumo()
{
    return QString::fromUtf8(kResumo);
}

QVariantMap bindsResumo(const QVariant &idTabelaPcp, const QString &nomeTerminal,
    const std::optional<QVariant> &idProcesso)
{
    return { { QStringLiteral("id_tabela_pcp"), idTabelaPcp },
        { QStringLiteral("nome_terminal"), nomeTerminal },
        { QStringLiteral("filtra_processo"), idProcesso ? 1 : 0 },
        { QStringLiteral("id_processo"), idProcesso.value_or(QVariant(0)) } };
}
