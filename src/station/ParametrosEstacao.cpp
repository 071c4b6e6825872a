// The company's production parameters and box numbering, and the configuration the station
// reads when it starts.

#include "frame/Database.h"
#include "frame/Errors.h"
#include "frame/MessageSeam.h"
#include "frame/U_NIVOR.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QSqlQuery>

namespace {

const char *const kParametros
    = "SELECT t.id_parametros, t.codigo_empresa,\n"
      "       COALESCE(t.producao::text, '') AS producao,\n"
      "       t.reprocessamento::text AS reprocessamento,\n"
      "       t.reclassificacao::text AS reclassificacao,\n"
      "       to_char(t.hora_inicio_dia, 'HH24:MI') AS hora_inicio_dia,\n"
      "       to_char(localtimestamp, 'HH24:MI') AS hora_transacao,\n"
      "       t.impressao_automatica_producao, t.impressao_automatica_miudos,\n"
      "       t.impressao_automatica_tendal, t.utiliza_estocagem_producao,\n"
      "       t.utiliza_estocagem_miudos, t.tara_carretilha, t.tara_gancheira,\n"
      "       t.desmontar_pallet_ler_etq_exp, t.utiliza_controle_paradas, t.id_motivo_estorno,\n"
      "       t.limite_tempo_estorno_etiqueta, t.utiliza_coleta_amostra_lote,\n"
      "       t.quantidade_segunda_via, t.confirmar_produto_saida_prod,\n"
      "       t.producao_por_local, t.layout_pallet_homogeneo, t.utiliza_controle_producao,\n"
      "       t.dias_limite_producao, t.quantidade_max_etiq_multipla, t.id_tabela_pcp,\n"
      "       t.tempo_ocioso_ctrl_paradas\n"
      "  FROM nivor_pcp.parametros t\n"
      " WHERE t.codigo_empresa = :codigo_empresa";

const char *const kParametroNumeroEtiqueta
    = "SELECT p.*, e.sif\n"
      "  FROM nivor_pcp.parametro_numero_etiqueta p\n"
      "  JOIN nivor_fis.empresa e ON e.codigo_empresa = p.codigo_empresa\n"
      " WHERE p.codigo_empresa = :codigo_empresa";

QString especieDoMovimento(const QString &tipoMovimento)
{
    if (tipoMovimento.isEmpty())
        return QString();
    return BuscaValor(QStringLiteral("nivor_mat.tipo_movimentacao"),
        QStringLiteral("codigo_especie"), QStringLiteral("codigo_tipo_movimentacao"), tipoMovimento)
        .toString();
}

} // namespace

void TF_ImpressaoEtiquetas::AbreParametros(const QVariant &codigoEmpresa)
{
    QSqlQuery query = Db::run(Data_Base(), QString::fromUtf8(kParametros),
        { { QStringLiteral("codigo_empresa"), codigoEmpresa } });
    parametros.Q_Parametros = query.next() ? query.record() : QSqlRecord();
    Q_ParametrosAfterOpen();
}

void TF_ImpressaoEtiquetas::Q_ParametrosAfterOpen()
{
    const QSqlRecord &p = parametros.Q_Parametros;
    const QString producao = p.value(QStringLiteral("producao")).toString();
    if (producao.isEmpty()) {
        askOperator({ QMessageBox::Critical, QStringLiteral("Erro"),
            QString::fromUtf8("É necessário configurar a especie de movimentação da produção nos "
                              "Parâmetros de Produção!"),
            QMessageBox::Ok, QMessageBox::Ok });
        throw SilentAbort();
    }
    parametros.v_especieMovimento = especieDoMovimento(producao);
    parametros.v_especieReprocessamento
        = especieDoMovimento(p.value(QStringLiteral("reprocessamento")).toString());
    parametros.v_especieReclassificacao
        = especieDoMovimento(p.value(QStringLiteral("reclassificacao")).toString());
}

void TF_ImpressaoEtiquetas::AbreParametroNumeroEtiqueta(const QVariant &codigoEmpresa)
{
    QSqlQuery query = Db::run(Data_Base(), QString::fromUtf8(kParametroNumeroEtiqueta),
        { { QStringLiteral("codigo_empresa"), codigoEmpresa } });
    parametros.Q_ParametroNumeroEtiqueta = query.next() ? query.record() : QSqlRecord();
}

void TF_ImpressaoEtiquetas::leConfiguracao()
{
    const QVariant rendimento = ValorConfiguracao(QStringLiteral("utiliza_rendimento"));
    contexto.utiliza_rendimento = rendimento.isNull() ? QVariant(0) : rendimento;
    contexto.v_permite_data_abate_impres_etq
        = ValorConfiguracao(QStringLiteral("permite_data_abate_impres_etq")).toInt() == 1;
}
