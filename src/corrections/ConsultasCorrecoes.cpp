/*
 * Holds the SQL of the label corrections and the functions that bind values to it and run it
 * through Db. Lookups return one record or one number; the two functions that act on a box each
 * hand their whole work to a single statement on the connection they are given. Callers read the
 * records by the column aliases of the SELECT lists, so an alias cannot be renamed here alone.
 */
#include "corrections/ConsultasCorrecoes.h"

#include "frame/Database.h"

namespace {

// The order item's layout wins over the material's, and ativo follows the same choice: with layout
// 7 on the item and 3 on the material the row carries 7 and the flag of 7; without an item layout
// it carries 3 and the flag of 3. With neither, both are null. The left joins keep a box that
// lacks an order, item or material, but its product must exist. possui_pre_etiqueta is 1 or null.
// When several boxes share the number, the highest id_lote_entrada is taken.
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

// The join drops a box without a pallet, so no row comes back for it. When several boxes share the
// number, the newest one on a pallet decides. qtde has no filter on estorno, so a reversed box
// counts for as long as it keeps its id_pallet.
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
// lot. The freed tables are not ones the server functions touch. The server holds a user who
// may reverse only the last label to this terminal's last box.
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
                                                       CAST(:id_motivo_estorno AS numeric),
                                                       CAST(:nome_terminal AS text)))";

const char kPermiteSegundaVia[] = R"(
SELECT PERMITE_IMPRESSAO_2_VIA FROM NIVOR_RH.FUNCIONARIO WHERE USERNAME = :USUARIO)";

const char kPermiteReimpressao[] = R"(
SELECT PERMITE_REIMPRESSAO_ETIQUETAS FROM NIVOR_RH.FUNCIONARIO WHERE USERNAME = :USUARIO)";

// Run on the authorising user's own connection: the server checks that user's right.
const char kLiberaCopia[] = R"(
SELECT nivor_pcp.pkg_segunda_via_libera(CAST(:id_lote_entrada AS numeric),
                                        CAST(:usuario AS text),
                                        CAST(:reimpressao AS numeric)))";

const char kSegundasVias[] = R"(
select count(id_lote_entrada) qtd_segunda_via from NIVOR_PCP.segunda_via
 where id_lote_entrada = CAST(:id_lote_entrada AS numeric))";

// An ID_TABELA_PCP of 0 makes the first half of the OR true and so lets in the orders of the whole
// origin. The company is that of the production line, and the inner joins leave out a box without
// a line or an order. PostgreSQL puts nulls first in a descending sort, so without NULLS LAST a
// box with no label date would pass for the newest. Equal dates are settled by the higher id.
const char kUltimaEtiqueta[] = R"(
SELECT l.id_lote_entrada, coalesce(l.numero_caixa, '0') AS ultima_etiqueta,
       l.id_item_tabela_pcp, l.id_tabela_pcp, l.data_etiqueta
  FROM NIVOR_PCP.LOTE_ENTRADA l
  JOIN NIVOR_PCP.LINHA_PRODUCAO lp ON lp.id_linha_producao = l.id_linha_producao
  JOIN NIVOR_PCP.TABELA_PCP t ON t.id_tabela_pcp = l.id_tabela_pcp
 WHERE lp.codigo_empresa = CAST(:CODIGO_EMPRESA AS numeric)
   AND l.producao = 1
   AND coalesce(l.estorno, 0) = 0
   AND (CAST(:ID_TABELA_PCP AS numeric) = 0 OR l.id_tabela_pcp = CAST(:ID_TABELA_PCP AS numeric))
   AND t.origem = CAST(:ORIGEM AS varchar)
   AND l.nome_terminal = CAST(:NOME_TERMINAL AS varchar)
 ORDER BY l.data_etiqueta DESC NULLS LAST, l.id_lote_entrada DESC
 LIMIT 1)";

// Shared by the two permission queries, which differ only in the column they read and both name
// their parameter USUARIO. Only the value 1 permits; a null converts to 0 and refuses.
bool permite(const QSqlDatabase &db, const char *sql, const QString &usuario)
{
    return Db::scalar(db, QString::fromUtf8(sql), { { QStringLiteral("USUARIO"), usuario } })
               .toInt()
        == 1;
}

} // namespace

QSqlRecord consultaCaixaCorrecao(const QSqlDatabase &db, const QString &numeroCaixa)
{
    // The number is compared as text, so a blank left around it would keep the box from being
    // found.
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
    // PostgreSQL carries out all three updates of the WITH clause although the final SELECT reads
    // none of their rows. The update of producao_automatica is therefore switched by its own
    // condition: with 0 bound it matches no row, and the message bound beside it goes unused.
    Db::run(db, QString::fromUtf8(kEstornaCaixa),
        { { QStringLiteral("id_lote_entrada"), estorno.idLoteEntrada },
            { QStringLiteral("id_motivo_estorno"), estorno.idMotivoEstorno },
            { QStringLiteral("producao_automatica"), estorno.producaoAutomatica ? 1 : 0 },
            { QStringLiteral("mensagem"), estorno.mensagemAutomatica },
            { QStringLiteral("nome_terminal"), estorno.nomeTerminal } });
}

bool permiteSegundaVia(const QSqlDatabase &db, const QString &usuario)
{
    return permite(db, kPermiteSegundaVia, usuario);
}

bool permiteReimpressao(const QSqlDatabase &db, const QString &usuario)
{
    return permite(db, kPermiteReimpressao, usuario);
}

void liberaCopia(const QSqlDatabase &autorizador, const QVariant &idLoteEntrada,
    const QString &usuario, bool reimpressao)
{
    Db::run(autorizador, QString::fromUtf8(kLiberaCopia),
        { { QStringLiteral("id_lote_entrada"), idLoteEntrada },
            { QStringLiteral("usuario"), usuario },
            { QStringLiteral("reimpressao"), reimpressao ? 1 : 0 } });
}

int quantidadeSegundasVias(const QSqlDatabase &db, const QVariant &idLoteEntrada)
{
    // A count yields a row even when nothing matches, so a box without second copies gives 0.
    return Db::scalar(db, QString::fromUtf8(kSegundasVias),
        { { QStringLiteral("id_lote_entrada"), idLoteEntrada } })
        .toInt();
}

QSqlRecord consultaUltimaEtiqueta(const QSqlDatabase &db, const FiltroUltimaEtiqueta &filtro)
{
    // A null order would leave both halves of the OR null and match no box, so it is turned into
    // 0, the value that lifts the filter.
    const QVariant ordem = filtro.idTabelaPcp.isNull() ? QVariant(0) : filtro.idTabelaPcp;
    return Db::firstRow(db, QString::fromUtf8(kUltimaEtiqueta),
        { { QStringLiteral("CODIGO_EMPRESA"), filtro.codigoEmpresa },
            { QStringLiteral("ID_TABELA_PCP"), ordem }, { QStringLiteral("ORIGEM"), filtro.origem },
            { QStringLiteral("NOME_TERMINAL"), filtro.nomeTerminal } });
}
