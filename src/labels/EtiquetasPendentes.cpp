#include "labels/EtiquetasPendentes.h"

#include "labels/ConsultasCaixaRegistrada.h"
#include "labels/SessaoEtiqueta.h"

#include <QSqlRecord>

namespace {

const char kLimpaPendente[] = R"(
SELECT nivor_pcp.etiqueta_pendente_entregue(CAST(:id_lote_entrada AS numeric)))";

const char kSituacaoPendente[] = R"(
SELECT nivor_pcp.etiqueta_pendente_situacao(CAST(:id_lote_entrada AS numeric),
                                            CAST(:enviada AS numeric), CAST(:situacao AS text)))";

} // namespace

QList<EtiquetaPendente> etiquetasPendentes(const QSqlDatabase &db, const QString &nomeTerminal)
{
    QSqlQuery q = consultaEtiquetasPendentes(db, nomeTerminal);
    QList<EtiquetaPendente> lista;
    while (q.next()) {
        const QSqlRecord r = q.record();
        lista.append({ r.value(QStringLiteral("id_lote_entrada")),
            r.value(QStringLiteral("numero_caixa")).toString(),
            r.value(QStringLiteral("codigo_produto")).toString(),
            r.value(QStringLiteral("descricao")).toString(),
            r.value(QStringLiteral("peso")).toDouble(),
            r.value(QStringLiteral("quantidade")).toInt(),
            r.value(QStringLiteral("data_registro")).toDateTime(),
            r.value(QStringLiteral("enviada")), r.value(QStringLiteral("situacao")).toString() });
    }
    return lista;
}

void cancelaCaixaSemEtiqueta(SessaoEtiqueta &sessao, const QVariant &idLoteEntrada,
    const QString &motivo, bool liberaPrateleira, bool confirmadoSemEtiqueta)
{
    const int kMotivoMaximo = 4000;
    sessao.emTransacao([&] {
        if (liberaPrateleira) {
            liberaPrateleiraDaCaixa(sessao.db, idLoteEntrada);
            sessao.conta();
        }
        apagaCaixaSemEtiqueta(
            sessao.db, idLoteEntrada, motivo.left(kMotivoMaximo), confirmadoSemEtiqueta);
        sessao.conta();
    });
}

void registraEtiquetaEntregue(SessaoEtiqueta &sessao, const QVariant &idLoteEntrada)
{
    sessao.run(QString::fromUtf8(kLimpaPendente),
        { { QStringLiteral("id_lote_entrada"), idLoteEntrada } });
}

void registraEtiquetaNaoEntregue(
    SessaoEtiqueta &sessao, const QVariant &idLoteEntrada, bool enviada, const QString &situacao)
{
    sessao.run(QString::fromUtf8(kSituacaoPendente),
        { { QStringLiteral("id_lote_entrada"), idLoteEntrada },
            { QStringLiteral("enviada"), enviada ? 1 : 0 },
            { QStringLiteral("situacao"), situacao } });
}

QString motivoCancelamentoPendente(const QString &textoOperador, const QString &confirmadoPor)
{
    QString motivo = QStringLiteral("07-Etiqueta não entregue, cancelada na estação: ")
        + textoOperador.simplified();
    if (!confirmadoPor.isEmpty())
        motivo += QStringLiteral(" (nenhuma etiqueta da caixa existe, confirmado por %1)")
                      .arg(confirmadoPor);
    return motivo;
}
