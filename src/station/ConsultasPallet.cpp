/*
 * Finds, opens, concludes and reopens the pallets that a station fills for a production item, and
 * lists the pallet labels still due at a terminal. The lookups are plain SELECTs, while each
 * change of state is one call to a database function whose single result becomes the return value.
 * No state is held here: the caller passes the connection, and the pallet ids it gets from the
 * lookups or from opening are what it hands to the later calls.
 */
#include "station/ConsultasPallet.h"

#include "frame/Database.h"

#include <QSqlQuery>

namespace {

// Boxes reversed are off the pallet.
const char kPalletAberto[] = R"(
SELECT p.id_pallet, p.situacao,
       coalesce(i.quantidade_produzida_pallet, 0) AS quantidade_programada,
       i.unidade_produzida_pallet,
       coalesce(q.produzida, 0) AS quantidade_produzida,
       coalesce(i.quantidade_produzida_pallet, 0) - coalesce(q.produzida, 0) AS saldo
  FROM NIVOR_PCP.pallet p
  JOIN NIVOR_PCP.item_tabela_pcp i ON i.id_item_tabela_pcp = p.id_item_tabela_pcp
  LEFT JOIN LATERAL (
       SELECT CASE WHEN i.unidade_produzida_pallet = 'C' THEN count(*) ELSE sum(le.peso) END
                AS produzida
         FROM NIVOR_PCP.lote_entrada le
        WHERE le.id_pallet = p.id_pallet
          AND le.id_item_tabela_pcp = p.id_item_tabela_pcp
          AND coalesce(le.estorno, 0) = 0) q ON true
 WHERE p.id_item_tabela_pcp = CAST(:id_item_tabela_pcp AS numeric)
   AND p.situacao = 'I'
   AND p.origem = 'P'
   AND (CAST(:pallet_distinto AS numeric) <> 1 OR p.nome_terminal = :nome_terminal)
 ORDER BY p.id_pallet
 LIMIT 1)";

// The descending order with LIMIT 1 picks the nearest lower id: with pallets 10, 12 and 15 on the
// item and 15 passed in, the row is 12. A null id_pallet makes the comparison unknown, so no row
// matches. The unit comes as a parameter because this statement does not join the item that holds
// it.
const char kPalletAnterior[] = R"(
SELECT p.id_pallet, p.situacao,
       coalesce((SELECT CASE WHEN :unidade_produzida = 'C' THEN count(*) ELSE sum(le.peso) END
                   FROM NIVOR_PCP.lote_entrada le
                  WHERE le.id_pallet = p.id_pallet
                    AND coalesce(le.estorno, 0) = 0), 0) AS quantidade_produzida
  FROM NIVOR_PCP.pallet p
 WHERE p.id_item_tabela_pcp = CAST(:id_item_tabela_pcp AS numeric)
   AND p.id_pallet < CAST(:id_pallet AS numeric)
   AND p.origem = 'P'
   AND p.situacao <> 'E'
   AND (CAST(:pallet_distinto AS numeric) <> 1 OR p.nome_terminal = :nome_terminal)
 ORDER BY p.id_pallet DESC
 LIMIT 1)";

// The product code arrives as text and is cast here, so a code that is not a number makes the
// statement fail.
const char kAbrePallet[] = R"(
SELECT NIVOR_PCP.pkg_pallet_abre_pallet(CAST(:id_item_tabela_pcp AS numeric),
         CAST(:codigo_produto AS numeric), CAST(:codigo_almoxarifado AS numeric),
         CAST(:desmontar_automatico AS numeric), :nome_terminal,
         CAST(:pallet_distinto AS numeric)))";

const char kConcluiPallet[] = R"(
SELECT NIVOR_PCP.pkg_pallet_conclui_pallet(CAST(:id_pallet AS numeric),
         CAST(:enderecar AS numeric), CAST(:id_endereco AS numeric), :nome_terminal))";

const char kReabrePallet[] = R"(
SELECT NIVOR_PCP.pkg_pallet_reabre_pallet(CAST(:id_pallet_atual AS numeric),
         CAST(:id_pallet_anterior AS numeric)))";

// The left join keeps a pallet whose item row is missing; its layout is then null. Terminal names
// are compared without regard to case here, unlike in the two pallet lookups above.
const char kEtiquetasPendentes[] = R"(
SELECT p.id_pallet, i.id_layout_etiqueta_pallet
  FROM NIVOR_PCP.pallet p
  LEFT JOIN NIVOR_PCP.item_tabela_pcp i ON i.id_item_tabela_pcp = p.id_item_tabela_pcp
 WHERE upper(p.etiqueta_pendente_terminal) = upper(:nome_terminal)
   AND p.situacao = 'C'
 ORDER BY p.id_pallet)";

// The keys are the placeholder names without the colon and must follow any renaming in the SQL.
// The flag goes as 1 or 0 because the statements cast it to numeric.
QVariantMap binds(const FiltroPallet &filtro)
{
    return { { QStringLiteral("id_item_tabela_pcp"), filtro.idItemTabelaPcp },
        { QStringLiteral("pallet_distinto"), filtro.palletDistinto ? 1 : 0 },
        { QStringLiteral("nome_terminal"), filtro.nomeTerminal } };
}

} // namespace

// With 40 boxes planned and 33 not reversed, saldo is 7; an empty pallet counts 0 and leaves 40. A
// null planned quantity counts as 0, so saldo then turns negative as boxes come in. If several
// pallets are open, the lowest id is returned.
QSqlRecord consultaPalletAberto(const QSqlDatabase &db, const FiltroPallet &filtro)
{
    return Db::firstRow(db, QString::fromUtf8(kPalletAberto), binds(filtro));
}

QSqlRecord consultaPalletAnterior(
    const QSqlDatabase &db, const FiltroPallet &filtro, const QVariant &idPallet, bool emCaixas)
{
    QVariantMap b = binds(filtro);
    b.insert(QStringLiteral("id_pallet"), idPallet);
    b.insert(
        QStringLiteral("unidade_produzida"), emCaixas ? QStringLiteral("C") : QStringLiteral("P"));
    return Db::firstRow(db, QString::fromUtf8(kPalletAnterior), b);
}

// The id travels as a double, exact for whole numbers up to 2^53. A null result converts to 0.
double abrePallet(const QSqlDatabase &db, const FiltroPallet &filtro, const QString &codigoProduto,
    const QVariant &codigoAlmoxarifado, const QVariant &desmontarAutomatico)
{
    QVariantMap b = binds(filtro);
    b.insert(QStringLiteral("codigo_produto"), codigoProduto);
    b.insert(QStringLiteral("codigo_almoxarifado"), codigoAlmoxarifado);
    b.insert(QStringLiteral("desmontar_automatico"), desmontarAutomatico);
    return Db::scalar(db, QString::fromUtf8(kAbrePallet), b).toDouble();
}

// A null result reads as false. The address is sent even when enderecar is false, with the flag as
// 0.
bool concluiPallet(const QSqlDatabase &db, const QVariant &idPallet, bool enderecar,
    const QVariant &idEndereco, const QString &nomeTerminal)
{
    return Db::scalar(db, QString::fromUtf8(kConcluiPallet),
        { { QStringLiteral("id_pallet"), idPallet },
            { QStringLiteral("enderecar"), enderecar ? 1 : 0 },
            { QStringLiteral("id_endereco"), idEndereco },
            { QStringLiteral("nome_terminal"), nomeTerminal } })
        .toBool();
}

// Both ids have the same type, so swapping them still compiles; the current pallet comes first.
bool reabrePallet(const QSqlDatabase &db, const QVariant &idAtual, const QVariant &idAnterior)
{
    return Db::scalar(db, QString::fromUtf8(kReabrePallet),
        { { QStringLiteral("id_pallet_atual"), idAtual },
            { QStringLiteral("id_pallet_anterior"), idAnterior } })
        .toBool();
}

QList<EtiquetaPalletPendente> etiquetasPalletPendentes(
    const QSqlDatabase &db, const QString &nomeTerminal)
{
    QSqlQuery q = Db::run(db, QString::fromUtf8(kEtiquetasPendentes),
        { { QStringLiteral("nome_terminal"), nomeTerminal } });
    QList<EtiquetaPalletPendente> pendentes;
    // The columns are read by position, so the SELECT list must keep the id first and the layout
    // second.
    while (q.next())
        pendentes.append({ q.value(0).toDouble(), q.value(1) });
    return pendentes;
}
