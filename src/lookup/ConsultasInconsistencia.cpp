/*
 * Reads the recorded inconsistencies with one fixed query and copies each row into a list, keeping
 * the query's order.
 */
#include "lookup/ConsultasInconsistencia.h"

#include "frame/Database.h"

#include <QSqlQuery>

namespace {

const char kInconsistencias[] = R"(
SELECT i.*, substr(i.descricao_erro, 1, 250) descricao
FROM nivor_fis.inconsistencia_contabilizacao i
ORDER BY i.data, i.especie)";

} // namespace

QList<InconsistenciaContabil> leInconsistenciasContabeis(const QSqlDatabase &db)
{
    QSqlQuery q = Db::run(db, QString::fromUtf8(kInconsistencias));
    QList<InconsistenciaContabil> linhas;
    while (q.next()) {
        // Values go in by position, so their order must match InconsistenciaContabil. The company
        // code stays a QVariant, which keeps a null apart from 0 for textoEmpresa.
        linhas.append({ q.value(QStringLiteral("codigo_empresa")),
            q.value(QStringLiteral("data")).toDateTime(),
            q.value(QStringLiteral("chave")).toString(),
            q.value(QStringLiteral("especie")).toString(),
            q.value(QStringLiteral("documento")).toString(),
            q.value(QStringLiteral("descricao")).toString(),
            q.value(QStringLiteral("descricao_erro")).toString() });
    }
    return linhas;
}
