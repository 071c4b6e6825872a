/*
 * Looks up registered boxes and pending labels, and carries out the two writes that undo a box:
 * freeing its shelf place and cancelling its registration. The lookups hand their query to the
 * caller to read, while the writes return nothing. No function here begins or commits a
 * transaction, so whether the two writes stand or fall together is up to the caller.
 */
#include "labels/ConsultasCaixaRegistrada.h"

#include "frame/Database.h"

namespace {

// When a number occurs more than once, the row with the highest id wins. The box must have its
// product, or no row comes back; the other joins are optional. The order item's layout goes before
// the material's, and 0 stands for no secondary layout or no line.
const char kCaixaRegistrada[] = R"(
SELECT le.id_lote_entrada, le.numero_caixa, le.sequencial_produto, p.codigo_produto, le.peso,
       le.tara_total, le.tara_caixa, le.tara_embalagem, le.quantidade, le.data_producao,
       le.data_impressa, le.data_validade, le.data_abate, le.id_tabela_pcp,
       le.id_item_tabela_pcp, coalesce(le.id_linha_producao, 0) id_linha_producao,
       le.codigo_empresa, le.id_idioma, le.id_pallet, le.nome_terminal, pl.numero_lote,
       lp.codigo_fabrica, coalesce(i.id_layout_exp, m.id_layout_exp) id_layout_exp,
       coalesce(i.id_layout_exp_secundario, 0) id_layout_exp_secundario,
       coalesce(li.ativo, lm.ativo) ativo
  FROM nivor_pcp.lote_entrada le
  JOIN nivor_ven.produto p ON p.sequencial_produto = le.sequencial_produto
  LEFT JOIN nivor_mat.material m ON m.codigo_material = p.codigo_material
  LEFT JOIN nivor_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = le.id_item_tabela_pcp
  LEFT JOIN nivor_ven.layout_exp li ON li.id_layout_exp = i.id_layout_exp
  LEFT JOIN nivor_ven.layout_exp lm ON lm.id_layout_exp = m.id_layout_exp
  LEFT JOIN nivor_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote
  LEFT JOIN nivor_pcp.linha_producao lp ON lp.id_linha_producao = le.id_linha_producao
 WHERE le.numero_caixa = :numero_caixa
 ORDER BY le.id_lote_entrada DESC
 LIMIT 1)";

// Which boxes count as pending is decided inside the database function; this statement only picks
// the columns.
const char kEtiquetasPendentes[] = R"(
SELECT id_lote_entrada, numero_caixa, codigo_produto, descricao, peso, quantidade, data_registro,
       enviada, situacao
  FROM nivor_pcp.etiquetas_pendentes(:nome_terminal))";

// The shelf row itself stays and only its link to the box is emptied. A box on no shelf updates
// nothing, which is no error in SQL.
const char kLiberaPrateleira[] = R"(
UPDATE NIVOR_PCP.item_prateleira SET id_lote_entrada = null
 WHERE id_lote_entrada = :id_lote_entrada)";

// The work is done by the function as the SELECT evaluates it. The cast fixes the flag's type as
// numeric, however the driver binds it.
const char kCancelaImpressao[] = R"(
SELECT nivor_pcp.pkg_lote_entrada_cancela_impressao(:id_lote_entrada, :motivo,
                                                    CAST(:confirmado AS numeric)))";

} // namespace

QSqlQuery consultaCaixaRegistrada(const QSqlDatabase &db, const QString &numeroCaixa)
{
    // The number is compared exactly as given, leading zeros included; an unknown box shows as a
    // query without rows.
    return Db::run(db, QString::fromUtf8(kCaixaRegistrada),
        { { QStringLiteral("numero_caixa"), numeroCaixa } });
}

QSqlQuery consultaEtiquetasPendentes(const QSqlDatabase &db, const QString &nomeTerminal)
{
    return Db::run(db, QString::fromUtf8(kEtiquetasPendentes),
        { { QStringLiteral("nome_terminal"), nomeTerminal } });
}

void liberaPrateleiraDaCaixa(const QSqlDatabase &db, const QVariant &idLoteEntrada)
{
    Db::run(db, QString::fromUtf8(kLiberaPrateleira),
        { { QStringLiteral("id_lote_entrada"), idLoteEntrada } });
}

void apagaCaixaSemEtiqueta(const QSqlDatabase &db, const QVariant &idLoteEntrada,
    const QString &motivo, bool confirmadoSemEtiqueta)
{
    // The flag goes as 1 or 0 because PostgreSQL has no direct cast from boolean to numeric.
    // Whatever the function returns is discarded here.
    Db::run(db, QString::fromUtf8(kCancelaImpressao),
        { { QStringLiteral("id_lote_entrada"), idLoteEntrada },
            { QStringLiteral("motivo"), motivo },
            { QStringLiteral("confirmado"), confirmadoSemEtiqueta ? 1 : 0 } });
}
