#pragma once

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

// The statements of the production stop control.

// The company's idle time in minutes (TEMPO_OCIOSO_CTRL_PARADAS), null when not set.
QVariant consultaTempoOcioso(const QSqlDatabase &db, int codigoEmpresa);

// Q_ControleParadaProducao: the station's oldest open stop (id_controle_parada_producao,
// id_linha_producao, id_tabela_pcp, estacao_trabalho, data_hora_inicio, operador,
// descricao_linha_producao, descricao_estacao_trabalho); empty when it has none.
QSqlRecord consultaParadaAberta(const QSqlDatabase &db, const QString &estacao);
// The same columns for one stop.
QSqlRecord consultaParada(const QSqlDatabase &db, const QVariant &idParada);

// Q_PesquisaOPAtivaSaidaProducao: the order of the station's newest box on the line, among the
// boxes of the order given, or of today when the order is 0, whose order is not closed
// (codigo_empresa, id_linha_producao, id_tabela_pcp, descricao); empty when there is none.
QSqlRecord consultaOrdemAtiva(const QSqlDatabase &db, const QString &nomeTerminal,
    const QVariant &idLinhaProducao, double idTabelaPcp);

struct NovaParada
{
    QVariant idLinhaProducao;
    QVariant idTabelaPcp;
    QString estacao;
    QDateTime inicio;
    QString operador;
};
// Records an open stop of the output weighing; its id.
QVariant insereParada(const QSqlDatabase &db, const NovaParada &parada);

// The operator who answers an open stop.
void atualizaOperadorParada(
    const QSqlDatabase &db, const QVariant &idParada, const QString &operador);

// Closes an open stop with its reason and operator. It ends now, or at the first box the
// terminal labelled on the stop's line after it began, when there is one: a stop left open by a
// station that went down while other work went on ends where the work started again. False
// when the stop was closed already.
bool encerraParada(const QSqlDatabase &db, const QVariant &idParada, const QVariant &idMotivo,
    const QString &operador);

struct OpcaoParada
{
    QVariant id;
    QString descricao;
};
// Q_CategoriaParada, by description.
QList<OpcaoParada> consultaCategoriasParada(const QSqlDatabase &db);
// Q_CategoriaParadaMotivo: the reasons of a category, by description.
QList<OpcaoParada> consultaMotivosParada(const QSqlDatabase &db, const QVariant &idCategoria);
