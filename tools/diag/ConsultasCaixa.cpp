#include "ConsultasCaixa.h"

#include "frame/Database.h"

#include <QSqlRecord>

namespace {

const char kCaixa[] = R"(
SELECT le.numero_caixa, le.peso, le.tara_total
  FROM nivor_pcp.lote_entrada le
 WHERE le.numero_caixa = :numero_caixa)";

} // namespace

std::optional<CaixaRegistrada> caixaRegistrada(const QSqlDatabase &db, const QString &numero)
{
    if (numero.isEmpty())
        return std::nullopt;
    const QSqlRecord caixa = Db::firstRow(
        db, QString::fromUtf8(kCaixa), { { QStringLiteral("numero_caixa"), numero } });
    if (caixa.isEmpty())
        return std::nullopt;
    return CaixaRegistrada { caixa.value(QStringLiteral("numero_caixa")).toString(),
        caixa.value(QStringLiteral("peso")).toDouble(),
        caixa.value(QStringLiteral("tara_total")).toDouble() };
}
