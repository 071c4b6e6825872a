#include "station/ConsultasEstacao.h"

#include "frame/Database.h"

#include <QSqlQuery>

namespace {

const char kParametros[] = R"(
SELECT t.id_parametros, t.codigo_empresa,
       COALESCE(t.producao::text, '') AS producao,
       t.reprocessamento::text AS reprocessamento,
       t.reclassificacao::text AS reclassificacao,
       to_char(t.hora_inicio_dia, 'HH24:MI') AS hora_inicio_dia,
       to_char(localtimestamp, 'HH24:MI') AS hora_transacao,
       t.impressao_automatica_producao, t.impressao_automatica_miudos,
       t.impressao_automatica_tendal, t.utiliza_estocagem_producao,
       t.utiliza_estocagem_miudos, t.tara_carretilha, t.tara_gancheira,
       t.desmontar_pallet_ler_etq_exp, t.utiliza_controle_paradas, t.id_motivo_estorno,
       t.limite_tempo_estorno_etiqueta, t.utiliza_coleta_amostra_lote,
       t.quantidade_segunda_via, t.confirmar_produto_saida_prod,
       t.producao_por_local, t.layout_pallet_homogeneo, t.utiliza_controle_producao,
       t.dias_limite_producao, t.quantidade_max_etiq_multipla, t.id_tabela_pcp,
       t.tempo_ocioso_ctrl_paradas
  FROM nivor_pcp.parametros t
 WHERE t.codigo_empresa = :codigo_empresa)";

const char kParametroNumeroEtiqueta[] = R"(
SELECT p.*, e.sif
  FROM nivor_pcp.parametro_numero_etiqueta p
  JOIN nivor_fis.empresa e ON e.codigo_empresa = p.codigo_empresa
 WHERE p.codigo_empresa = :codigo_empresa)";

const char kUtilizaPesoPadrao[] = R"(
SELECT utiliza_peso_padrao FROM nivor_rh.funcionario
 WHERE upper(username) = upper(:username))";

// PESO_EMBALAGEM is the order's tare when it has one, else the packaging's weight; TARA_EMBALAGEM
// the item's packaging tare, else the product's for the pieces less that weight.
const char kTara[] = R"(
WITH T AS (
  SELECT P.SEQUENCIAL_PRODUTO, I.TARA_EMBALAGEM, I.TARA_ORDEM_PRODUCAO,
         COALESCE(E.UTILIZA_EMBALAGEM_PLASTICA, 0) UTILIZA_EMBALAGEM_PLASTICA,
         COALESCE(E.PESO_EMBALAGEM_PLASTICA, 0) PESO_EMBALAGEM_PLASTICA,
         COALESCE(CASE WHEN COALESCE(I.TARA_ORDEM_PRODUCAO, 0) <> 0 THEN I.TARA_ORDEM_PRODUCAO
                       ELSE E.PESO END, 0) PESO_EMBALAGEM,
         COALESCE(P.QUANTIDADE_EMBALAGEM, 0) QUANTIDADE_EMBALAGEM,
         COALESCE(P.EMBALAGEM_INDIVIDUAL, 0) EMBALAGEM_INDIVIDUAL,
         COALESCE(P.EMBALAGEM_COLETIVA, 0) EMBALAGEM_COLETIVA
    FROM NIVOR_VEN.PRODUTO P
    LEFT JOIN NIVOR_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = P.ID_EMBALAGEM
    LEFT JOIN NIVOR_PCP.ITEM_TABELA_PCP I
      ON I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND I.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP
   WHERE CAST(P.CODIGO_PRODUTO AS varchar) = :CODIGO_PRODUTO)
SELECT UTILIZA_EMBALAGEM_PLASTICA, PESO_EMBALAGEM_PLASTICA, PESO_EMBALAGEM,
       QUANTIDADE_EMBALAGEM, EMBALAGEM_INDIVIDUAL, EMBALAGEM_COLETIVA,
       COALESCE(TARA_EMBALAGEM, 0) + COALESCE(TARA_ORDEM_PRODUCAO, 0) TARA_EMBALAGEM_PRG,
       COALESCE(TARA_EMBALAGEM,
                NIVOR_VEN.PESO_BRUTO_PRODUTO(SEQUENCIAL_PRODUTO, 0, :P_QTD_PC, 1, TARA_ORDEM_PRODUCAO)
                - PESO_EMBALAGEM) TARA_EMBALAGEM,
       NIVOR_VEN.PESO_BRUTO_PRODUTO(SEQUENCIAL_PRODUTO, 0, :P_QTD_PC, 1, 0) TARA_TOTAL
  FROM T)";

const char kRecipienteDoProduto[] = R"(
SELECT p.utiliza_recipiente_industrial, p.tara_vara
  FROM NIVOR_VEN.PRODUTO p
 WHERE CAST(p.codigo_produto AS varchar) = :codigo_produto)";

const char kUltimoRecipiente[] = R"(
SELECT le.id_recipiente_industrial, le.qtde_vara
  FROM NIVOR_PCP.LOTE_ENTRADA le, NIVOR_PCP.TABELA_PCP t, NIVOR_VEN.PRODUTO pr
 WHERE le.id_tabela_pcp = t.id_tabela_pcp
   AND t.id_linha_producao = :id_linha_producao
   AND le.data_producao = current_date
   AND le.sequencial_produto = pr.sequencial_produto
   AND CAST(pr.codigo_produto AS varchar) = :codigo_produto
 ORDER BY le.id_lote_entrada DESC
 LIMIT 1)";

const char kRecipientesIndustriais[] = R"(
SELECT r.codigo, r.descricao, r.peso, r.id_recipiente_industrial
  FROM NIVOR_PCP.RECIPIENTE_INDUSTRIAL r
 ORDER BY codigo)";

QSqlRecord primeiraLinha(const QSqlDatabase &db, const char *sql, const QVariantMap &binds)
{
    return Db::firstRow(db, QString::fromUtf8(sql), binds);
}

} // namespace

QSqlRecord consultaParametrosProducao(const QSqlDatabase &db, const QVariant &codigoEmpresa)
{
    return primeiraLinha(db, kParametros, { { QStringLiteral("codigo_empresa"), codigoEmpresa } });
}

QSqlRecord consultaParametroNumeroEtiqueta(const QSqlDatabase &db, const QVariant &codigoEmpresa)
{
    return primeiraLinha(
        db, kParametroNumeroEtiqueta, { { QStringLiteral("codigo_empresa"), codigoEmpresa } });
}

std::optional<bool> consultaUtilizaPesoPadrao(const QSqlDatabase &db, const QString &usuario)
{
    const QSqlRecord funcionario
        = primeiraLinha(db, kUtilizaPesoPadrao, { { QStringLiteral("username"), usuario } });
    if (funcionario.isEmpty())
        return std::nullopt;
    return funcionario.value(0).toInt() == 1;
}

QSqlRecord consultaTara(const QSqlDatabase &db, const QString &codigoProduto,
    const QVariant &idItemTabelaPcp, int pecas)
{
    return primeiraLinha(db, kTara,
        { { QStringLiteral("CODIGO_PRODUTO"), codigoProduto },
            { QStringLiteral("ID_ITEM_TABELA_PCP"), idItemTabelaPcp },
            { QStringLiteral("P_QTD_PC"), pecas } });
}

QSqlRecord consultaRecipienteDoProduto(const QSqlDatabase &db, const QString &codigoProduto)
{
    return primeiraLinha(
        db, kRecipienteDoProduto, { { QStringLiteral("codigo_produto"), codigoProduto } });
}

QSqlRecord consultaUltimoRecipiente(
    const QSqlDatabase &db, const QVariant &idLinhaProducao, const QString &codigoProduto)
{
    return primeiraLinha(db, kUltimoRecipiente,
        { { QStringLiteral("id_linha_producao"), idLinhaProducao },
            { QStringLiteral("codigo_produto"), codigoProduto } });
}

QSqlQuery consultaRecipientesIndustriais(const QSqlDatabase &db)
{
    return Db::run(db, QString::fromUtf8(kRecipientesIndustriais));
}
