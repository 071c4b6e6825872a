/*
 * Gathers from the database the boxes, cancellations and pallets that the audit compares with the
 * received labels. Each statement takes its numbers as one comma-joined text, which the server
 * splits into an array, so the SQL stays the same for a list of any length. A number must
 * therefore not contain a comma.
 */
#include "labels/ConsultasAuditoria.h"

#include "frame/Database.h"

namespace {

// The start is turned into the session's local time and cut to the whole second: 10:00:00.7-03:00
// in a UTC session becomes 13:00:00, so a box stamped within that second is included. A missing
// product flag means no label, while a missing line process flag means one. The lateral max gives
// one row per box even when several line process rows match. Boxes found by number skip the period
// and terminal filters, which is why both come back as columns.
const char kCaixasAuditadas[] = R"(
WITH p AS (
  SELECT date_trunc('second', CAST(:desde AS timestamptz) AT TIME ZONE current_setting('TimeZone')) desde,
         upper(coalesce(CAST(:terminal AS text), '')) terminal,
         string_to_array(CAST(:numeros AS text), ',') numeros
)
SELECT le.numero_caixa,
       le.data_etiqueta >= p.desde no_periodo,
       coalesce(pr.imprimir_etiqueta_producao, 0) = 1
         AND coalesce(lpp.imprimir_etiqueta, 1) = 1 etiquetada,
       (p.terminal = '' OR upper(le.nome_terminal) = p.terminal) do_terminal,
       EXISTS (SELECT 1 FROM nivor_pcp.etiqueta_pendente e
                WHERE e.id_lote_entrada = le.id_lote_entrada) pendente,
       (SELECT count(*) FROM nivor_pcp.segunda_via s
         WHERE s.id_lote_entrada = le.id_lote_entrada
           AND s.data_criacao >= p.desde) segundas_vias,
       CASE WHEN coalesce(i.id_layout_exp_secundario, 0) >= 1 THEN 2 ELSE 1 END layouts
  FROM nivor_pcp.lote_entrada le
  CROSS JOIN p
  LEFT JOIN nivor_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = le.id_item_tabela_pcp
  LEFT JOIN nivor_ven.produto pr ON pr.sequencial_produto = le.sequencial_produto
  LEFT JOIN LATERAL (SELECT max(x.imprimir_etiqueta) imprimir_etiqueta
                       FROM nivor_pcp.linha_producao_processo x
                      WHERE x.id_linha_producao = le.id_linha_producao
                        AND x.id_processo = le.id_processo) lpp ON true
 WHERE (le.data_etiqueta >= p.desde
        AND (p.terminal = '' OR upper(le.nome_terminal) = p.terminal))
    OR le.numero_caixa = ANY (p.numeros))";

// Grouping gives one row per number even after several cancellations, joining the distinct
// reasons. A number that is registered again is left out.
const char kCaixasCanceladas[] = R"(
SELECT c.numero_caixa, string_agg(DISTINCT coalesce(c.motivo, ''), '; ') motivo
  FROM nivor_pcp.impressao_cancelada c
 WHERE c.numero_caixa = ANY (string_to_array(CAST(:numeros AS text), ','))
   AND NOT EXISTS (SELECT 1 FROM nivor_pcp.lote_entrada le
                    WHERE le.numero_caixa = c.numero_caixa)
 GROUP BY c.numero_caixa)";

// FM drops the padding to_char would add, so pallet 123 compares as '123'. The comparison is by
// text: '00123' would find nothing.
const char kPalletsNumerados[] = R"(
SELECT to_char(p.id_pallet, 'FM999999999990') id_pallet
  FROM nivor_pcp.pallet p
 WHERE to_char(p.id_pallet, 'FM999999999990')
       = ANY (string_to_array(CAST(:numeros AS text), ',')))";

QString lista(const QStringList &numeros)
{
    // An empty list matches no number, so the box query then returns just the boxes of the period.
    return numeros.join(u',');
}

} // namespace

QSqlQuery consultaCaixasAuditadas(const QSqlDatabase &db, const QString &desde,
    const QString &terminal, const QStringList &numeros)
{
    return Db::run(db, QString::fromUtf8(kCaixasAuditadas),
        { { QStringLiteral("desde"), desde }, { QStringLiteral("terminal"), terminal },
            { QStringLiteral("numeros"), lista(numeros) } });
}

QSqlQuery consultaCaixasCanceladas(const QSqlDatabase &db, const QStringList &numeros)
{
    return Db::run(db, QString::fromUtf8(kCaixasCanceladas),
        { { QStringLiteral("numeros"), lista(numeros) } });
}

QSqlQuery consultaPalletsNumerados(const QSqlDatabase &db, const QStringList &numeros)
{
    return Db::run(db, QString::fromUtf8(kPalletsNumerados),
        { { QStringLiteral("numeros"), lista(numeros) } });
}
