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

// limite_peso: 0 without a gross weight; for a product line of origin T the gross weight less
// 90 %, otherwise less 70 %.
const char kProduto[] = R"(
SELECT P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, L.ORIGEM,
       COALESCE(P.PESO_BRUTO, 0) PESO_BRUTO,
       CASE WHEN COALESCE(P.PESO_BRUTO, 0) = 0 THEN 0
            WHEN L.ORIGEM = 'T' THEN P.PESO_BRUTO * 0.1
            ELSE P.PESO_BRUTO * 0.3 END LIMITE_PESO
  FROM NIVOR_VEN.PRODUTO P
  JOIN NIVOR_VEN.LINHA L ON L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA
 WHERE CAST(P.CODIGO_PRODUTO AS varchar) = :CODIGO_PRODUTO AND L.ORIGEM = :ORIGEM)";

const char kUtilizaPesoPadrao[] = R"(
SELECT utiliza_peso_padrao FROM nivor_rh.funcionario
 WHERE upper(username) = upper(:username))";

QSqlRecord primeiraLinha(const QSqlDatabase &db, const char *sql, const QVariantMap &binds)
{
    QSqlQuery query = Db::run(db, QString::fromUtf8(sql), binds);
    return query.next() ? query.record() : QSqlRecord();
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

QSqlRecord consultaProdutoDaOrigem(
    const QSqlDatabase &db, const QString &codigoProduto, const QString &origem)
{
    return primeiraLinha(db, kProduto,
        { { QStringLiteral("CODIGO_PRODUTO"), codigoProduto },
            { QStringLiteral("ORIGEM"), origem } });
}

std::optional<bool> consultaUtilizaPesoPadrao(const QSqlDatabase &db, const QString &usuario)
{
    const QSqlRecord funcionario
        = primeiraLinha(db, kUtilizaPesoPadrao, { { QStringLiteral("username"), usuario } });
    if (funcionario.isEmpty())
        return std::nullopt;
    return funcionario.value(0).toInt() == 1;
}
