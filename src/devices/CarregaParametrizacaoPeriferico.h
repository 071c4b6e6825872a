#pragma once

#include "devices/ParametrizacaoPeriferico.h"

#include <QSqlDatabase>
#include <QString>

// The device settings of a station of a company: the station's parameter row with one of its
// scale items (itemBalanca; 0 = the default item) and that item's scale model. Scale settings
// of the item fall back to the parameter row. Without a row the defaults of the record come
// back (Parametrizado false); database errors propagate as DatabaseError.
TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(
    const QSqlDatabase &db, int codigoEmpresa, const QString &nomeEstacao, int itemBalanca);

// The station's default scale item.
TParametrizacaoPeriferico CarregaParametrizacaoPadrao(
    const QSqlDatabase &db, int codigoEmpresa, const QString &nomeEstacao);
