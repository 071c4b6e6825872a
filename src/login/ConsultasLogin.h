#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <optional>

// The statements of the login windows. Lines and their defaults are those of the process types
// in IN-list 0 (the kinds of label the user may print).

// The user's rights to print each kind of label: one row, or none.
QSqlQuery direitosEtiquetaDoUsuario(const QSqlDatabase &db);
// The active lines the user works on, of the companies the user may use, by description.
QSqlQuery linhasDoUsuario(const QSqlDatabase &db);
// The user's lines of the company; the first row is the default line.
QSqlQuery linhaPadraoDaEmpresa(const QSqlDatabase &db, const QVariant &codigoEmpresa);
// The line's production stages weighed out by hand, in their order.
QSqlQuery processosDaLinha(const QSqlDatabase &db, const QVariant &idLinha);
// Whether the line has an open production order with an unfinished hours record in state A
// or S.
bool linhaTemOrdemAtiva(const QSqlDatabase &db, const QVariant &idLinha);
// Whether the company produces by production place.
bool empresaProduzPorLocal(const QSqlDatabase &db, const QVariant &codigoEmpresa);
// The first of the user's production places in the company, if any.
std::optional<int> primeiroLocalProducaoDoUsuario(
    const QSqlDatabase &db, const QVariant &codigoEmpresa);
// Keeps the printer port typed at login for the station's scale parameters. Unless the user may
// configure the company's stations, the server refuses another station's parameters and any
// port but the names the login offers.
void gravaPortaImpressora(
    const QSqlDatabase &db, const QString &porta, int idParametroBalanca, const QString &estacao);
// The user's reversal rights in the company, or an empty record.
QSqlRecord direitosEstornoDoUsuario(const QSqlDatabase &db, const QVariant &codigoEmpresa);
// A round trip on the connection: it fails when the connection is down.
void confirmaConexao(const QSqlDatabase &db);
