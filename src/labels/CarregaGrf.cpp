#include "labels/CarregaGrf.h"

#include "frame/Database.h"
#include "frame/U_NIVOR.h"
#include "labels/U_ImpressaoEtiquetaInternaGRF.h"

#include <QSqlQuery>

QList<LinhaGrf> abreQ_GRF(double idTabelaPcp, const QSqlDatabase &db)
{
    LimpaClausulaIn(88, db);
    InsereClausulaIn(88, idTabelaPcp, db);
    QSqlQuery q = Db::run(db,
        QStringLiteral(
            "SELECT I.ID_ITEM_TABELA_PCP, I.ID_TABELA_PCP, COALESCE(I.ID_LAYOUT_EXP, "
            "M.ID_LAYOUT_EXP) ID_LAYOUT_EXP, "
            "I.ID_LAYOUT_EXP_SECUNDARIO, I.ID_LAYOUT_EXP_REPROCESSO, I.ID_LAYOUT_ETIQUETA_PALLET, "
            "PM.LAYOUT_PALLET_HOMOGENEO, I.SEQUENCIAL_PRODUTO, I.CODIGO_EMPRESA "
            "FROM NIVOR_PCP.LINHA_PRODUCAO LP, NIVOR_PCP.TABELA_PCP T, NIVOR_PCP.ITEM_TABELA_PCP "
            "I, "
            "NIVOR_VEN.PRODUTO P, NIVOR_MAT.MATERIAL M, NIVOR_PCP.PARAMETROS PM "
            "WHERE M.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND PM.CODIGO_EMPRESA = LP.CODIGO_EMPRESA "
            "AND LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO AND P.SEQUENCIAL_PRODUTO = "
            "I.SEQUENCIAL_PRODUTO "
            "AND I.ID_TABELA_PCP = T.ID_TABELA_PCP "
            "AND I.ID_TABELA_PCP IN (SELECT NUMERO FROM NIVOR.CLAUSULA_IN WHERE CHAVE = 88)"));
    QList<LinhaGrf> linhas;
    while (q.next())
        linhas << LinhaGrf { q.value(2), q.value(3), q.value(4), q.value(5), q.value(6) };
    return linhas;
}

QList<double> abreQ_CarregaGRF(double idTabelaPcp, const QSqlDatabase &db)
{
    QString sql;
    for (const char *coluna : { "ID_LAYOUT_EXP", "ID_LAYOUT_EXP_SECUNDARIO",
             "ID_LAYOUT_EXP_REPROCESSO", "ID_LAYOUT_ETIQUETA_PALLET" }) {
        if (!sql.isEmpty())
            sql += QStringLiteral(" UNION ALL ");
        sql += QStringLiteral(
            "SELECT EXG.ID_LAYOUT_EXP FROM NIVOR_VEN.LAYOUT_EXP_GRF EXG, NIVOR_PCP.PACOTE_GRF GRF, "
            "NIVOR_PCP.ITEM_TABELA_PCP I WHERE EXG.ID_PACOTE_GRF = GRF.ID_PACOTE_GRF "
            "AND EXG.ID_LAYOUT_EXP = I.%1 AND I.ID_TABELA_PCP = :ID_TABELA_PCP")
                   .arg(QLatin1String(coluna));
    }
    QSqlQuery q = Db::run(db, sql, { { QStringLiteral("ID_TABELA_PCP"), idTabelaPcp } });
    QList<double> layouts;
    while (q.next())
        layouts << q.value(0).toDouble();
    return layouts;
}

void btnCarregarGRFClick(QWidget *parent, const QList<LinhaGrf> &linhas)
{
    const QSqlDatabase db = Data_Base();
    LimpaClausulaIn(99, db);
    const auto numero = [](const QVariant &v) { return v.isNull() ? 0.0 : v.toDouble(); };
    for (const LinhaGrf &l : linhas) {
        for (const QVariant &v : { l.idLayoutExp, l.idLayoutExpSecundario, l.idLayoutExpReprocesso,
                 l.idLayoutEtiquetaPallet, l.layoutPalletHomogeneo })
            InsereClausulaIn(99, numero(v), db);
    }
    TF_ImpressaoEtiquetaInternaGRF janela(parent);
    janela.exec();
}
