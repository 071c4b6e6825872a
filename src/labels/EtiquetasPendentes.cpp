#include "labels/EtiquetasPendentes.h"

#include "labels/ConsultasCaixaRegistrada.h"
#include "labels/SessaoEtiqueta.h"

#include <QSqlRecord>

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
            r.value(QStringLiteral("data_registro")).toDateTime() });
    }
    return lista;
}

void cancelaCaixaSemEtiqueta(SessaoEtiqueta &sessao, const QVariant &idLoteEntrada,
    const QString &motivo, bool liberaPrateleira)
{
    const int kMotivoMaximo = 4000;
    sessao.emTransacao([&] {
        if (liberaPrateleira) {
            liberaPrateleiraDaCaixa(sessao.db, idLoteEntrada);
            sessao.conta();
        }
        apagaCaixaSemEtiqueta(sessao.db, idLoteEntrada, motivo.left(kMotivoMaximo));
        sessao.conta();
    });
}

QString motivoCancelamentoPendente(const QString &textoOperador)
{
    return QStringLiteral("07-Etiqueta não entregue, cancelada na estação: ")
        + textoOperador.simplified();
}
