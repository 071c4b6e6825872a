#include "corrections/ConsultasCorrecoes.h"

#include "frame/Database.h"

namespace {

const char kCaixaCorrecao[] = R"(
SELECT l.id_lote_entrada, l.id_lote_anterior, l.id_tabela_pcp, l.id_item_tabela_pcp,
       l.id_item_pedido_lote, l.id_pallet, l.segunda_via, l.estorno, l.reprocessamento,
       l.id_idioma, l.expedido, coalesce(li.id_layout_exp, lm.id_layout_exp) AS id_layout_exp,
       i.id_layout_exp_secundario, coalesce(t.origem, pl.origem) AS origem, p.codigo_produto,
       p.quantidade_minima_pecas AS qtde_min_pecas, p.quantidade_maxima_pecas AS qtde_max_pecas,
       p.utiliza_pre_pesagem,
       CASE WHEN li.id_layout_exp IS NOT NULL THEN li.ativo ELSE lm.ativo END AS ativo,
       (SELECT 1 FROM nivor_pcp.producao_automatica pa
         WHERE pa.id_lote_entrada = l.id_lote_entrada LIMIT 1) AS possui_pre_etiqueta
  FROM nivor_pcp.lote_entrada l
  JOIN nivor_ven.produto p ON p.sequencial_produto = l.sequencial_produto
  LEFT JOIN nivor_mat.material m ON m.codigo_material = p.codigo_material
  LEFT JOIN nivor_pcp.tabela_pcp t ON t.id_tabela_pcp = l.id_tabela_pcp
  LEFT JOIN nivor_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = l.id_item_tabela_pcp
  LEFT JOIN nivor_pcp.parametro_lote pl ON pl.id_parametro_lote = l.id_parametro_lote
  LEFT JOIN nivor_ven.layout_exp li ON li.id_layout_exp = i.id_layout_exp
  LEFT JOIN nivor_ven.layout_exp lm ON lm.id_layout_exp = m.id_layout_exp
 WHERE l.numero_caixa = CAST(:numero_caixa AS varchar)
 ORDER BY l.id_lote_entrada DESC
 LIMIT 1)";

const char kPalletDaCaixa[] = R"(
select p.situacao, p.id_pallet,
       (select count(1) from NIVOR_PCP.lote_entrada l where l.id_pallet = p.id_pallet) qtde
  from NIVOR_PCP.pallet p, NIVOR_PCP.lote_entrada le
 where le.id_pallet = p.id_pallet
   and le.numero_caixa = CAST(:numero_caixa AS varchar)
 order by le.id_lote_entrada desc
 limit 1)";

// The reversal as one statement, so that it stands or falls whole: the box's shelf position,
// its automatic production row (when asked, with the message) and its internal labels freed,
// its process records removed and the box reversed by the server. A server refusal undoes the
// lot. The freed tables are not ones the server functions touch.
const char kEstornaCaixa[] = R"(
WITH prateleira AS (
  UPDATE NIVOR_PCP.item_prateleira SET id_lote_entrada = null
   WHERE id_lote_entrada = CAST(:id_lote_entrada AS numeric)
  RETURNING 1),
automatica AS (
  UPDATE NIVOR_PCP.producao_automatica SET id_lote_entrada = null, mensagem_erro = :mensagem
   WHERE CAST(:producao_automatica AS integer) = 1
     AND id_lote_entrada = CAST(:id_lote_entrada AS numeric)
  RETURNING 1),
internas AS (
  UPDATE NIVOR_PCP.ETIQUETA_INTERNA SET ID_LOTE_ENTRADA = null
   WHERE ID_LOTE_ENTRADA = CAST(:id_lote_entrada AS numeric)
  RETURNING 1)
SELECT NIVOR_PCP.PKG_LOTE_ENTRADA_APAGAR_PROCESSOS_FABRICACAO(CAST(:id_lote_entrada AS numeric)),
       NIVOR_PCP.pkg_lote_entrada_estorna_lote_entrada(CAST(:id_lote_entrada AS numeric),
                                                       CAST(:id_motivo_estorno AS numeric)))";

} // namespace

QSqlRecord consultaCaixaCorrecao(const QSqlDatabase &db, const QString &numeroCaixa)
{
    return Db::firstRow(db, QString::fromUtf8(kCaixaCorrecao),
        { { QStringLiteral("numero_caixa"), numeroCaixa.trimmed() } });
}

QSqlRecord consultaPalletDaCaixa(const QSqlDatabase &db, const QString &numeroCaixa)
{
    return Db::firstRow(db, QString::fromUtf8(kPalletDaCaixa),
        { { QStringLiteral("numero_caixa"), numeroCaixa.trimmed() } });
}

void estornaCaixa(const QSqlDatabase &db, const Estorno &estorno)
{
    Db::run(db, QString::fromUtf8(kEstornaCaixa),
        { { QStringLiteral("id_lote_entrada"), estorno.idLoteEntrada },
            { QStringLiteral("id_motivo_estorno"), estorno.idMotivoEstorno },
            { QStringLiteral("producao_automatica"), estorno.producaoAutomatica ? 1 : 0 },
            { QStringLiteral("mensagem"), estorno.mensagemAutomatica } });
}
