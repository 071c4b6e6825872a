#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <optional>

// The statements the station window runs when it starts and when a product is entered. Each
// returns what it read; an empty record when there is no row.

// The company's production parameters; hora_inicio_dia and hora_transacao are 'HH24:MI' texts.
QSqlRecord consultaParametrosProducao(const QSqlDatabase &db, const QVariant &codigoEmpresa);

// The company's box numbering with its SIF.
QSqlRecord consultaParametroNumeroEtiqueta(const QSqlDatabase &db, const QVariant &codigoEmpresa);

// Whether the user weighs by standard weight; nothing for a user without a staff row.
std::optional<bool> consultaUtilizaPesoPadrao(const QSqlDatabase &db, const QString &usuario);

// The tares of a product (Q_Tara), for its pieces and, when given, its order item: plastic
// packaging, packaging weights, the item's packaging tare and the product's total packaging tare.
QSqlRecord consultaTara(const QSqlDatabase &db, const QString &codigoProduto,
    const QVariant &idItemTabelaPcp, int pecas);

// Whether a product uses industrial containers, and the tare of one of its rods.
QSqlRecord consultaRecipienteDoProduto(const QSqlDatabase &db, const QString &codigoProduto);

// The container and rods of the line's last box of the day of a product.
QSqlRecord consultaUltimoRecipiente(
    const QSqlDatabase &db, const QVariant &idLinhaProducao, const QString &codigoProduto);

// The industrial containers (Q_RecipienteIndustrial), by code.
QSqlQuery consultaRecipientesIndustriais(const QSqlDatabase &db);
