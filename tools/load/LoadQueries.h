#pragma once

#include <QSqlDatabase>
#include <QStringList>

// What etiquetas-load asks the plant database. Each throws DatabaseError when refused.

// The terminals among those named that the database knows (PARAMETRO_BALANCA.ESTACAO).
QStringList terminaisConhecidos(const QSqlDatabase &db, const QStringList &terminais);

// The highest box id so far (0 without boxes): the boxes of a run are those above it.
double ultimaCaixa(const QSqlDatabase &db);

// Box numbers of the run's boxes (registered at its terminals after the box id `antes`) that
// more than one box record holds, whenever it was registered.
int numerosDuplicados(const QSqlDatabase &db, const QStringList &terminais, double antes);

// Client backends connected to the database, the asking one left out.
int conexoesEmUso(const QSqlDatabase &db);
