/*
 * Holds the SQL for production stops and the functions that run it: finding the open stop of a
 * station, opening and closing one, changing its operator, and listing the categories and reasons
 * to choose from. A stop counts as open while data_hora_final is null; insereParada does not set
 * that column and encerraParada fills it. Values travel as named binds and are cast inside the
 * SQL, so their type does not depend on the caller's QVariant.
 */
#include "stops/ConsultasParadas.h"

#include "frame/Database.h"

#include <QSqlQuery>

namespace {

const char kTempoOcioso[] = R"(
SELECT tempo_ocioso_ctrl_paradas FROM nivor_pcp.parametros
 WHERE codigo_empresa = CAST(:codigo_empresa AS numeric))";

// Shared head of the two stop queries, which append their own WHERE. The left join keeps a stop
// whose line is not found, though both descriptions are then null. max() reduces several matching
// scale rows to one name, as a subselect in this place may return only one row.
const char kColunasParada[] = R"(
SELECT cpp.id_controle_parada_producao, cpp.id_linha_producao, cpp.id_tabela_pcp,
       cpp.estacao_trabalho, cpp.data_hora_inicio, cpp.operador,
       lp.descricao AS descricao_linha_producao,
       (SELECT max(pb.nome_alias) FROM nivor_pcp.parametro_balanca pb
         WHERE pb.estacao = cpp.estacao_trabalho
           AND pb.codigo_empresa = lp.codigo_empresa) AS descricao_estacao_trabalho
  FROM nivor_pcp.controle_parada_producao cpp
  LEFT JOIN nivor_pcp.linha_producao lp ON lp.id_linha_producao = cpp.id_linha_producao)";

// If a station has several open stops the oldest is taken, and the id settles equal start times,
// so repeated calls pick the same one.
const char kParadaAberta[] = R"(
 WHERE cpp.estacao_trabalho = CAST(:estacao_trabalho AS varchar)
   AND cpp.data_hora_final IS NULL
 ORDER BY cpp.data_hora_inicio, cpp.id_controle_parada_producao
 LIMIT 1)";

const char kParada[] = R"(
 WHERE cpp.id_controle_parada_producao = CAST(:id AS numeric))";

// An order id above 0 selects that order on any production date, latest first; otherwise only
// today's entries count. With 57 an entry from last week can be found, with 0 it cannot. A closed
// order is left out in both cases, even when asked for by its id.
const char kOrdemAtiva[] = R"(
SELECT t.codigo_empresa, le.id_linha_producao, t.id_tabela_pcp, lp.descricao
  FROM nivor_pcp.lote_entrada le
  JOIN nivor_pcp.tabela_pcp t ON t.id_tabela_pcp = le.id_tabela_pcp
  JOIN nivor_pcp.linha_producao lp ON lp.id_linha_producao = le.id_linha_producao
 WHERE le.nome_terminal = CAST(:nome_terminal AS varchar)
   AND le.id_linha_producao = CAST(:id_linha_producao AS numeric)
   AND t.data_encerramento IS NULL
   AND CASE WHEN CAST(:id_tabela_pcp AS numeric) > 0
            THEN le.id_tabela_pcp = CAST(:id_tabela_pcp AS numeric)
            ELSE le.data_producao = CURRENT_DATE END
 ORDER BY le.data_producao DESC
 LIMIT 1)";

// The id comes from the sequence and is handed back by RETURNING, so no second query is needed to
// learn it. timestamp(0) rounds to whole seconds: 10:15:20.7 is stored as 10:15:21.
const char kInsereParada[] = R"(
INSERT INTO nivor_pcp.controle_parada_producao
       (id_controle_parada_producao, id_linha_producao, id_tabela_pcp, estacao_trabalho,
        data_hora_inicio, operador, origem_parada)
VALUES (nextval('nivor_pcp.sq_controle_parada_producao'), CAST(:id_linha_producao AS numeric),
        CAST(:id_tabela_pcp AS numeric), CAST(:estacao_trabalho AS varchar),
        CAST(:data_hora_inicio AS timestamp(0)), CAST(:operador AS varchar), 1)
RETURNING id_controle_parada_producao)";

const char kAtualizaOperador[] = R"(
UPDATE nivor_pcp.controle_parada_producao SET operador = CAST(:operador AS varchar)
 WHERE id_controle_parada_producao = CAST(:id AS numeric))";

// The stop ends at the first label made on the same line and terminal after it began, or now if
// there is none. A stop from 10:00 with labels at 10:12 and 10:20 that is closed at 10:30 gets
// 10:12. The last condition keeps a second close from overwriting the end, reason and operator
// already stored.
const char kEncerraParada[] = R"(
UPDATE nivor_pcp.controle_parada_producao cpp
   SET operador = CAST(:operador AS varchar),
       id_categoria_parada_motivo = CAST(:id_categoria_parada_motivo AS numeric),
       data_hora_final = coalesce(
         (SELECT min(le.data_etiqueta) FROM nivor_pcp.lote_entrada le
           WHERE le.id_linha_producao = cpp.id_linha_producao
             AND le.nome_terminal = cpp.estacao_trabalho
             AND le.data_etiqueta > cpp.data_hora_inicio),
         localtimestamp(0))
 WHERE cpp.id_controle_parada_producao = CAST(:id AS numeric)
   AND cpp.data_hora_final IS NULL)";

const char kCategorias[] = R"(
SELECT id_categoria_parada, descricao FROM nivor_pcp.categoria_parada ORDER BY descricao)";

const char kMotivos[] = R"(
SELECT 0 AS selecionado, id_categoria_parada_motivo, descricao
  FROM nivor_pcp.categoria_parada_motivo
 WHERE id_categoria_parada = CAST(:id_categoria_parada AS numeric)
 ORDER BY descricao)";

// The id column is a parameter because categories and reasons name it differently, while both call
// their text descricao. A query without rows gives an empty list.
QList<OpcaoParada> opcoes(QSqlQuery consulta, const QString &colunaId)
{
    QList<OpcaoParada> lista;
    while (consulta.next())
        lista.append(
            { consulta.value(colunaId), consulta.value(QStringLiteral("descricao")).toString() });
    return lista;
}

} // namespace

// The value is passed on unconverted, so a null setting is not turned into 0 here.
QVariant consultaTempoOcioso(const QSqlDatabase &db, int codigoEmpresa)
{
    return Db::scalar(db, QString::fromUtf8(kTempoOcioso),
        { { QStringLiteral("codigo_empresa"), codigoEmpresa } });
}

QSqlRecord consultaParadaAberta(const QSqlDatabase &db, const QString &estacao)
{
    return Db::firstRow(db, QString::fromUtf8(kColunasParada) + QString::fromUtf8(kParadaAberta),
        { { QStringLiteral("estacao_trabalho"), estacao } });
}

// Finds the stop by id alone, so unlike consultaParadaAberta it also returns one that has ended.
QSqlRecord consultaParada(const QSqlDatabase &db, const QVariant &idParada)
{
    return Db::firstRow(db, QString::fromUtf8(kColunasParada) + QString::fromUtf8(kParada),
        { { QStringLiteral("id"), idParada } });
}

QSqlRecord consultaOrdemAtiva(const QSqlDatabase &db, const QString &nomeTerminal,
    const QVariant &idLinhaProducao, double idTabelaPcp)
{
    return Db::firstRow(db, QString::fromUtf8(kOrdemAtiva),
        { { QStringLiteral("nome_terminal"), nomeTerminal },
            { QStringLiteral("id_linha_producao"), idLinhaProducao },
            { QStringLiteral("id_tabela_pcp"), idTabelaPcp } });
}

QVariant insereParada(const QSqlDatabase &db, const NovaParada &parada)
{
    return Db::scalar(db, QString::fromUtf8(kInsereParada),
        { { QStringLiteral("id_linha_producao"), parada.idLinhaProducao },
            { QStringLiteral("id_tabela_pcp"), parada.idTabelaPcp },
            { QStringLiteral("estacao_trabalho"), parada.estacao },
            { QStringLiteral("data_hora_inicio"), parada.inicio },
            { QStringLiteral("operador"), parada.operador } });
}

// Changes the operator of a stop whether it is open or closed, and does not report whether the id
// matched a row.
void atualizaOperadorParada(
    const QSqlDatabase &db, const QVariant &idParada, const QString &operador)
{
    Db::run(db, QString::fromUtf8(kAtualizaOperador),
        { { QStringLiteral("id"), idParada }, { QStringLiteral("operador"), operador } });
}

bool encerraParada(const QSqlDatabase &db, const QVariant &idParada, const QVariant &idMotivo,
    const QString &operador)
{
    // True only when this call closed the stop. An unknown id or a stop already closed changes 0
    // rows and gives false.
    return Db::run(db, QString::fromUtf8(kEncerraParada),
               { { QStringLiteral("id"), idParada },
                   { QStringLiteral("id_categoria_parada_motivo"), idMotivo },
                   { QStringLiteral("operador"), operador } })
               .numRowsAffected()
        == 1;
}

QList<OpcaoParada> consultaCategoriasParada(const QSqlDatabase &db)
{
    return opcoes(
        Db::run(db, QString::fromUtf8(kCategorias)), QStringLiteral("id_categoria_parada"));
}

QList<OpcaoParada> consultaMotivosParada(const QSqlDatabase &db, const QVariant &idCategoria)
{
    // The id listed here is that of the reason, not of its category; it is the value encerraParada
    // stores with the stop.
    return opcoes(Db::run(db, QString::fromUtf8(kMotivos),
                      { { QStringLiteral("id_categoria_parada"), idCategoria } }),
        QStringLiteral("id_categoria_parada_motivo"));
}
