#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QStringList>

// A box and its label go together: the check a test that issues labels ends with. The boxes its
// database registered, cancelled and keeps pending since `desde` against the labels its own
// printers received (printer emulator folders, port files), through the module's label audit;
// fails the test with the faults as the message. `db` should see every company's rows (the
// administrator's connection). The printers must be the test's own: a folder other tests print
// to holds labels of boxes this database never had.
// With `terminal`, the boxes of that station alone: boxes a test lays in as other stations'
// are no labels of its own.
void verificaEtiquetas(const QSqlDatabase &db, const QDateTime &desde,
    const QStringList &pastasImpressora, const QStringList &arquivosPorta = {},
    const QString &terminal = {});
