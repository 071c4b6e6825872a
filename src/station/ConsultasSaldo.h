#pragma once

#include "station/RegrasSaldo.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

// The statements of the production balance: the balance window, the products grid, the
// produced-quantity check and the multiple-labels maximum. Reversed boxes count as produced
// nowhere.

// The balance window's Q_SaldoProducao: the order's items of the product, grouped by order,
// contract and client (id_tabela_pcp, contrato, cliente, quantidade_produzir,
// quantidade_produzida_u: boxes of unit items, quantidade_produzida_p: kilograms of weight
// items); empty when the order has no item of the product.
QSqlRecord consultaSaldoProducao(
    const QSqlDatabase &db, const QVariant &idTabelaPcp, const QVariant &sequencialProduto);

struct FiltroGradeProdutos
{
    QString nomeComputador;
    TOrdemProdutosProcesso ordem = TOrdemProdutosProcesso::DESCRICAO;
    int filtroMinhaEstacao = 0; // 1: only the products linked to this station
    QVariant idProcesso;
    QVariant idTabelaPcp;
};
// The products grid's Q_SaldoProducao: one row per product of the order in the process while
// the order is started (codigo_produto, descricao, codigo_unidade_medida, quantidade_produzir,
// peso_produzido, caixas, peso_produzir, pecas_produzir, id_tabela_pcp, situacao_item), in the
// chosen order.
QSqlQuery consultaGradeProdutos(const QSqlDatabase &db, const FiltroGradeProdutos &filtro);
// The grid's statement as stored, with its three sort sections.
QString textoGradeProdutos();

// Whether the station (scale parameter row of that name) is linked to any product as an output
// station.
bool estacaoTemProdutos(const QSqlDatabase &db, const QString &nomeComputador);

// What the order item produced: boxes for unit items, kilograms otherwise
// (codigo_produto, quantidade_produzir, quantidade_produzida); empty without the item.
QSqlRecord consultaQuantidadeProduzida(const QSqlDatabase &db, const QVariant &idItemTabelaPcp,
    const QString &codigoProduto, bool emUnidades);
// The item concluded ('C'); the server concludes only an open item.
void concluiItem(
    const QSqlDatabase &db, const QVariant &idItemTabelaPcp, const QVariant &sequencialProduto);
// The server closes the order when all its items are concluded.
void encerraOrdemProducao(const QSqlDatabase &db, const QVariant &idTabelaPcp);

// QUANTIDADE_MAX_ETIQ_MULTIPLA of the company (0 when not set).
int consultaMaximoEtiquetasMultiplas(const QSqlDatabase &db, const QVariant &codigoEmpresa);
