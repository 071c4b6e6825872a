#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

// The statements of a box's label at the station: the lot, the layouts, whether the product is
// labelled, the raw material's origin, the shelves, the production-date window and the box
// summary. Each returns what it read; an empty record when there is no row.

// Q_ParametroLote: the lot of the company by number.
QSqlRecord consultaParametroLote(
    const QSqlDatabase &db, const QVariant &codigoEmpresa, const QVariant &numeroLote);
// Q_Layout_Ordem: the item's layout (or its reprocessing layout) in the order.
QSqlRecord consultaLayoutOrdem(const QSqlDatabase &db, const QString &codigoProduto,
    const QVariant &idTabelaPcp, bool reprocesso);
// Q_Layout: the layout of the product's material.
QSqlRecord consultaLayoutMaterial(const QSqlDatabase &db, const QString &codigoProduto);
// Q_Layout_Secundario: the item's secondary layout and whether it is active.
QSqlRecord consultaLayoutSecundario(
    const QSqlDatabase &db, const QString &codigoProduto, const QVariant &idTabelaPcp);
// Q_LayoutPallet: the company's homogeneous pallet layout and whether it is active.
QSqlRecord consultaLayoutPallet(const QSqlDatabase &db, const QVariant &codigoEmpresa);
// Q_Arquivos: a layout by id.
QSqlRecord consultaLayout(const QSqlDatabase &db, const QVariant &idLayout);
// IMPRIMIR_ETIQUETA_PRODUCAO of the product; null without a row.
QVariant consultaImprimeEtiquetaProduto(const QSqlDatabase &db, const QString &codigoProduto);
// The goods receipt the order's raw material came from.
QSqlRecord consultaOrigemMateriaPrima(const QSqlDatabase &db, const QVariant &idTabelaPcp);
// Q_VerificaPrateleira / Q_PrateleiraProduto: whether the product has shelf positions, free or
// not.
bool consultaProdutoTemPrateleira(
    const QSqlDatabase &db, const QVariant &sequencialProduto, bool somenteLivres);
// DIAS_LIMITE_PRODUCAO of the company (0 when not set).
int consultaDiasLimiteProducao(const QSqlDatabase &db, const QVariant &codigoEmpresa);
// The item's state (confirm's check of a concluded item).
QSqlRecord consultaSituacaoItem(const QSqlDatabase &db, const QVariant &idItemTabelaPcp);
// Q_Resumo: the order's boxes issued at this station, latest first; filtered by process when
// one is given.
QString textoResumo();
QVariantMap bindsResumo(const QVariant &idTabelaPcp, const QString &nomeTerminal,
    const std::optional<QVariant> &idProcesso);
