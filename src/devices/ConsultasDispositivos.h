#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// The statements of the station's scales and barcode reader.

// The company of a station's device settings (the lowest when there are several); null for a
// station without settings.
QVariant empresaDaEstacao(const QSqlDatabase &db, const QString &estacao);

// The station's scale items of the company, the default first. INDICE numbers the station's
// distinct devices (an item's serial port, or host:port for a network scale) from 0 in the
// order of port, TCP port and address.
QSqlQuery itensBalancaEstacao(const QSqlDatabase &db, int codigoEmpresa, const QString &estacao);

// One row per distinct serial port of the station's scale items (INDICE, PORTA and the
// port's first ID_PARAMETRO_BALANCA_ITEM).
QSqlQuery listaBalancaEstacao(const QSqlDatabase &db, int codigoEmpresa, const QString &estacao);

// The product code of the company's GTIN-13; null when there is none.
QVariant produtoPorGtin(const QSqlDatabase &db, int codigoEmpresa, const QString &gtin);

// Records the serial port a scale item was found on, for the station named (the caller's own).
void gravaPortaSerialBalanca(const QSqlDatabase &db, const QVariant &idParametroBalancaItem,
    const QString &porta, const QString &estacao);
