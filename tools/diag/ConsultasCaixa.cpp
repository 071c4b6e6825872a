#include "ConsultasCaixa.h"

#include "frame/Database.h"

#include <QSqlRecord>

namespace {

const char kUltimaCaixa[] = R"(
SELECT COALESCE(max(le.id_lote_entrada), 0)
  FROM nivor_pcp.lote_entrada le
 WHERE le.nome_terminal = :nome_terminal)";

const char kCaixaDepois[] = R"(
SELECT le.numero_caixa, le.peso, le.tara_total
  FROM nivor_pcp.lote_entrada le
 WHERE le.nome_terminal = :nome_terminal
   AND le.id_lote_entrada > CAST(:id_lote_entrada AS numeric)
 ORDER BY le.id_lote_entrada
 LIMIT 1)";

} // namespace

QVariant ultimaCaixaDoTerminal(const QSqlDatabase &db, const QString &terminal)
{
    return Db::scalar(
        db, QString::fromUtf8(kUltimaCaixa), { { QStringLiteral("nome_terminal"), terminal } });
}

std::optional<CaixaRegistrada> caixaRegistradaDepois(
    const QSqlDatabase &db, const QString &terminal, const QVariant &ultima)
{
    const QSqlRecord caixa = Db::firstRow(db, QString::fromUtf8(kCaixaDepois),
        { { QStringLiteral("nome_terminal"), terminal },
            { QStringLiteral("id_lote_entrada"), ultima } });
    if (caixa.isEmpty())
        return std::nullopt;
    return CaixaRegistrada { caixa.value(QStringLiteral("numero_caixa")).toString(),
        caixa.value(QStringLiteral("peso")).toDouble(),
        caixa.value(QStringLiteral("tara_total")).toDouble() };
}
