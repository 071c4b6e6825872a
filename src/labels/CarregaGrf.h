#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QVariant>

class QWidget;

// The station's graphics button (btnCarregarGRF): the layouts the current order may print,
// whether its layouts need graphics packages, and the click that opens the graphics window.

struct LinhaGrf
{
    QVariant idLayoutExp, idLayoutExpSecundario, idLayoutExpReprocesso, idLayoutEtiquetaPallet,
        layoutPalletHomogeneo;
};

// Q_GRF for the order (IN-list key 88): every item of the order with the layouts it may print.
QList<LinhaGrf> abreQ_GRF(double idTabelaPcp, const QSqlDatabase &db);
// Q_CarregaGRF: the layouts of the order that need a graphics package. Opening it makes the
// button visible, rows or not.
QList<double> abreQ_CarregaGRF(double idTabelaPcp, const QSqlDatabase &db);
// The click: IN-list key 99 gets every layout of Q_GRF's rows (0 for none), and the graphics
// window runs modally.
void btnCarregarGRFClick(QWidget *parent, const QList<LinhaGrf> &linhas);
