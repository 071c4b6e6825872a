#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// Statements over a box already registered: its data as a label of it needs them, and the
// pending labels of a station.

// One row: the box of that number (the newest when a number repeats), with its product, lot,
// line, and the layouts its label prints with (the order item's, else the material's) and
// whether the primary one is active. Empty when there is no such box.
QSqlQuery consultaCaixaRegistrada(const QSqlDatabase &db, const QString &numeroCaixa);

// The terminal's pending labels that no job is printing any more, oldest first.
QSqlQuery consultaEtiquetasPendentes(const QSqlDatabase &db, const QString &nomeTerminal);

// Frees the shelf position a box holds.
void liberaPrateleiraDaCaixa(const QSqlDatabase &db, const QVariant &idLoteEntrada);
// Removes a box whose label was never delivered; the server records it with the reason and
// refuses a box whose label was delivered (that one is reversed, never removed), and one whose
// label may have come out unless confirmadoSemEtiqueta.
void apagaCaixaSemEtiqueta(const QSqlDatabase &db, const QVariant &idLoteEntrada,
    const QString &motivo, bool confirmadoSemEtiqueta);
