#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

// The statements of the graphics packages: the layouts an order prints and the packages they
// need, and the sending of a package's files to a printer.

// Every item of the orders in IN-list 88 with the layouts it may print (the product's layout
// when the item has none) and the pallet layout setting of the line's company.
QSqlQuery itensGrfDasOrdens(const QSqlDatabase &db);
// The order's item layouts (main, secondary, reprocessing and pallet, in that order) that need a
// graphics package, one row for each package of each.
QSqlQuery layoutsComGrfDaOrdem(const QSqlDatabase &db, double idTabelaPcp);
// Every package, not selected, in id order.
QSqlQuery pacotesGrf(const QSqlDatabase &db);
// The layouts in IN-list 99, by id ("Código", "Descrição").
QSqlQuery layoutsDaListaGrf(const QSqlDatabase &db);
// The packages linked to the layouts in IN-list 99, in package order.
QSqlQuery pacotesLigadosDaListaGrf(const QSqlDatabase &db);
// The files of the packages in IN-list 1, with their package's description.
QSqlQuery arquivosDosPacotesGrf(const QSqlDatabase &db);
// Records that a package file went to the printer port from this station.
void registraImpressaoGrf(const QSqlDatabase &db, const QVariant &idArquivosGrf,
    const QVariant &descricaoPacote, const QVariant &nomeArquivo, const QString &estacao,
    const QString &porta);
// The files (~DG graphics) of the packages linked to a layout, as the printer receives them.
QStringList arquivosGrfDoLayout(const QSqlDatabase &db, double idLayout);
