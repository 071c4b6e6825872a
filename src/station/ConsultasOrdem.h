#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

// The statements of the order search and of the product entry. Product codes are compared as
// text, as typed; "0" stands for any product where a statement says so. A process id of 0 means
// any process of the line.

// The IN-list key of the candidate orders of the product in entry.
constexpr int kChaveOrdensCandidatas = 9;

struct FiltroOrdem
{
    QVariant idLinhaProducao;
    QString codigoProduto;
    QVariant idProcesso = 0;
};

// Q_OrdemProducaoDefault: every active order of the line holding the product (ordem 2), after
// the line's orders programmed for `data` (ordem 1); a controlled company's orders only while
// started. id_tabela_pcp comes formatted '000000000'.
QSqlQuery consultaOrdemProducaoDefault(const QSqlDatabase &db, const QVariant &codigoEmpresa,
    const FiltroOrdem &filtro, const QDate &data);

// Q_Prioridade_OP: the line's active items of the product visible in the shift, by order and
// item priority and label date.
QSqlQuery consultaPrioridadeOP(const QSqlDatabase &db, const FiltroOrdem &filtro);

// Q_OrdemProducao: one row per candidate order (the IN-list) programmed up to today and visible
// in the shift, with the product's first open item in it; a line that does not let the operator
// choose gets the first row only.
QString textoOrdensCandidatas(bool todasAsOrdens);

// The state of an order, the operation and the slaughter-date choice of the product's item.
QSqlRecord consultaSituacaoOrdem(
    const QSqlDatabase &db, const QVariant &idTabelaPcp, const QString &codigoProduto);

// Q_CodigoBarra: the product of an EAN; empty when none has it.
QString consultaProdutoDoEan(const QSqlDatabase &db, const QString &codigoBarra);

// Q_BuscaOP: the order and product named by an order label. An "OP" label names an order item
// whose consuming deboning weighings lead to the order that uses it.
QSqlRecord consultaBuscaOP(const QSqlDatabase &db, const QVariant &idTabelaPcp,
    const QVariant &idProcesso, const QString &tipoEtiqueta, const QString &codigoProduto);

// The product whose technical sheet uses the material of the given product; empty when none.
QString consultaProdutoDaFichaTecnica(const QSqlDatabase &db, const QString &codigoProduto);

// The product search's statement over the company's standard order and the line's orders.
// Ids are numbers written into the text; the process only when the line has processes.
QString textoPesquisaProdutos(
    qlonglong codigoEmpresa, qlonglong idLinhaProducao, std::optional<qlonglong> idProcesso);

struct ParametrosDetalhes
{
    QVariant ordemProducao;
    QVariant idItemTabelaPcp;
    QString codigoProduto;
    QString origem;
};

// Q_DetalhesProduto: the product of the station's origin with its order item in the order.
QSqlRecord consultaDetalhesProduto(const QSqlDatabase &db, const ParametrosDetalhes &p);

// The product's EAN registration and pre-weighing flag; empty without an EAN.
QSqlRecord consultaEanDoProduto(const QSqlDatabase &db, const QString &codigoProduto);

// The product's material is blocked (its latest block history row is a block).
bool consultaProdutoBloqueado(const QSqlDatabase &db, const QString &codigoProduto);

// The description of a lot of the company; null when it has none.
QVariant consultaDescricaoLote(
    const QSqlDatabase &db, const QVariant &numeroLote, const QVariant &codigoEmpresa);

// The slaughter destination of a sales order, or the domestic one without a sales order:
// UTILIZA_CONTROLE_PECA and DATA_PRODUCAO_DATA_ABATE.
QSqlRecord consultaDestinoAbate(const QSqlDatabase &db, const QVariant &idOrdemVenda);

// Q_Rastreabilidade: the pieces produced, remaining and entering for the item's order.
QSqlRecord consultaRastreabilidade(
    const QSqlDatabase &db, const QVariant &idItemTabelaPcp, const QString &codigoProduto);

// Whether the user may change the print date.
bool consultaPermiteAlterarDataImpressa(const QSqlDatabase &db, const QString &usuario);

// The product's registered net weight; 0 without a row.
double consultaPesoLiquidoProduto(const QSqlDatabase &db, const QString &codigoProduto);
