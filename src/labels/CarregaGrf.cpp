/*
 * Serves the graphics button with the order's layouts, passing ids to SQL and to the graphics
 * window through the CLAUSULA_IN table.
 */
#include "labels/CarregaGrf.h"

#include "frame/U_NIVOR.h"
#include "labels/ConsultasGrf.h"
#include "labels/U_ImpressaoEtiquetaInternaGRF.h"

#include <QSqlQuery>

QList<LinhaGrf> abreQ_GRF(double idTabelaPcp, const QSqlDatabase &db)
{
    // Clearing first keeps an earlier order's id out of the list that itensGrfDasOrdens is run
    // against.
    LimpaClausulaIn(88, db);
    InsereClausulaIn(88, idTabelaPcp, db);
    QSqlQuery q = itensGrfDasOrdens(db);
    QList<LinhaGrf> linhas;
    while (q.next())
        linhas << LinhaGrf { q.value(2), q.value(3), q.value(4), q.value(5), q.value(6) };
    return linhas;
}

QList<double> abreQ_CarregaGRF(double idTabelaPcp, const QSqlDatabase &db)
{
    QSqlQuery q = layoutsComGrfDaOrdem(db, idTabelaPcp);
    QList<double> layouts;
    while (q.next())
        layouts << q.value(0).toDouble();
    return layouts;
}

void btnCarregarGRFClick(QWidget *parent, const QList<LinhaGrf> &linhas)
{
    const QSqlDatabase db = Data_Base();
    LimpaClausulaIn(99, db);
    // InsereClausulaIn refuses a null, so a layout that is not set has to become 0 before it is
    // inserted.
    const auto numero = [](const QVariant &v) { return v.isNull() ? 0.0 : v.toDouble(); };
    for (const LinhaGrf &l : linhas) {
        for (const QVariant &v : { l.idLayoutExp, l.idLayoutExpSecundario, l.idLayoutExpReprocesso,
                 l.idLayoutEtiquetaPallet, l.layoutPalletHomogeneo })
            InsereClausulaIn(99, numero(v), db);
    }
    // Opened last, once the list under key 99 is complete.
    TF_ImpressaoEtiquetaInternaGRF janela(parent);
    janela.exec();
}
