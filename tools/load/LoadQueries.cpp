/*
 * Holds the SQL of the load run and thin wrappers that bind the parameters and convert the result.
 * Terminal names travel as one array parameter, so a statement's text is the same for one station
 * or hundreds.
 */
#include "LoadQueries.h"

#include "frame/Database.h"

#include <QSqlQuery>

namespace {

// DISTINCT matters: the caller subtracts the number of rows from the number of names asked for, so
// a terminal with two rows must come back once.
const char kTerminaisConhecidos[] = R"(
SELECT DISTINCT P.ESTACAO
  FROM NIVOR_PCP.PARAMETRO_BALANCA P
 WHERE P.ESTACAO = ANY (CAST(:TERMINAIS AS text[])))";

const char kUltimaCaixa[] = R"(
SELECT COALESCE(MAX(L.ID_LOTE_ENTRADA), 0) FROM NIVOR_PCP.LOTE_ENTRADA L)";

// The inner query finds the run's box numbers, the outer one counts their records over the whole
// table. A number held by one old box and one of the run counts 1, and so does a number held by
// three records.
const char kNumerosDuplicados[] = R"(
SELECT COUNT(*)
  FROM (SELECT L.NUMERO_CAIXA
          FROM NIVOR_PCP.LOTE_ENTRADA L
         WHERE L.NUMERO_CAIXA IN (SELECT R.NUMERO_CAIXA
                                    FROM NIVOR_PCP.LOTE_ENTRADA R
                                   WHERE R.ID_LOTE_ENTRADA > :ANTES
                                     AND R.NOME_TERMINAL = ANY (CAST(:TERMINAIS AS text[])))
         GROUP BY L.NUMERO_CAIXA
        HAVING COUNT(*) > 1) D)";

const char kConexoesEmUso[] = R"(
SELECT COUNT(*)
  FROM PG_STAT_ACTIVITY A
 WHERE A.DATNAME = CURRENT_DATABASE()
   AND A.BACKEND_TYPE = 'client backend'
   AND A.PID <> PG_BACKEND_PID())";

// A text[] literal of plain names (terminal names are letters and digits).
QString lista(const QStringList &nomes)
{
    // Two names give {CARGA0001,CARGA0002}, and an empty list gives {}, which matches nothing.
    // Names are not quoted, so they must hold no commas, braces or quotes.
    return u'{' + nomes.join(u',') + u'}';
}

} // namespace

QStringList terminaisConhecidos(const QSqlDatabase &db, const QStringList &terminais)
{
    QSqlQuery q = Db::run(db, QString::fromLatin1(kTerminaisConhecidos),
        { { QStringLiteral("TERMINAIS"), lista(terminais) } });
    QStringList conhecidos;
    while (q.next())
        conhecidos << q.value(0).toString();
    return conhecidos;
}

double ultimaCaixa(const QSqlDatabase &db)
{
    return Db::scalar(db, QString::fromLatin1(kUltimaCaixa)).toDouble();
}

int numerosDuplicados(const QSqlDatabase &db, const QStringList &terminais, double antes)
{
    return Db::scalar(db, QString::fromLatin1(kNumerosDuplicados),
        { { QStringLiteral("TERMINAIS"), lista(terminais) }, { QStringLiteral("ANTES"), antes } })
        .toInt();
}

int conexoesEmUso(const QSqlDatabase &db)
{
    return Db::scalar(db, QString::fromLatin1(kConexoesEmUso)).toInt();
}
