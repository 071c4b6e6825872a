// What the server does with box records: the stock entry of a new box, the record of a print
// cancelled with its reason, and the reversal that undoes the stock.

#include "frame/Database.h"
#include "frame/Errors.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QTest>

namespace {

const double kProduto = 9001;

void criaProduto(const QSqlDatabase &admin)
{
    Db::run(admin,
        "INSERT INTO nivor_ven.produto (sequencial_produto, codigo_produto, descricao, "
        "codigo_empresa) "
        "VALUES (:s, :s, 'Produto de teste', 1)",
        { { "s", kProduto } });
}

// A box as the station registers it; returns its id.
double registraCaixa(const QSqlDatabase &db, const QString &numeroCaixa, double peso)
{
    const double id = Db::scalar(db, "SELECT nextval('nivor_pcp.sq_lote_entrada')").toDouble();
    Db::run(db,
        "INSERT INTO nivor_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, "
        "codigo_empresa, codigo_almoxarifado, peso, quantidade, tipo_movimento, nome_terminal, "
        "usuario_criacao, producao) "
        "VALUES (:id, :numero, :produto, 1, 1, :peso, 10, 1, 'ESTACAO01', user, 1)",
        { { "id", id }, { "numero", numeroCaixa }, { "produto", kProduto }, { "peso", peso } });
    return id;
}

double saldo(const QSqlDatabase &db, double idCaixa)
{
    return Db::scalar(db,
        "SELECT coalesce(sum(CASE sentido WHEN 'E' THEN peso ELSE -peso END), 0) "
        "FROM nivor_mat.movimentacao_estoque WHERE id_lote_entrada = :id",
        { { "id", idCaixa } })
        .toDouble();
}

// The station's cancellation: both variables set, the delete, in one transaction.
void cancelaImpressao(QSqlDatabase db, double idCaixa, const QString &motivo)
{
    QVERIFY(db.transaction());
    Db::run(db,
        "SELECT set_config('nivor_pcp.pkg_lote_entrada.v_cancelando_impressao', '1', true), "
        "set_config('nivor_pcp.pkg_lote_entrada.v_motivo_nao_impressao', :motivo, true)",
        { { "motivo", motivo } });
    Db::run(db, "DELETE FROM nivor_pcp.lote_entrada WHERE id_lote_entrada = :id",
        { { "id", idCaixa } });
    QVERIFY(db.commit());
}

} // namespace

class TestBoxRecordsServer : public QObject
{
    Q_OBJECT

private slots:
    void boxNamedOnlyByItsOwnColumnsIsCompleted()
    {
        // The station's insert names the box's columns but not its company, store or creator.
        TestDatabase db("box_defaults");
        const QSqlDatabase station = db.connectAsDemoUser("OPERADOR");
        const double item
            = Db::scalar(station, "SELECT min(id_item_tabela_pcp) FROM nivor_pcp.item_tabela_pcp")
                  .toDouble();
        QSqlQuery origem = Db::run(station,
            "SELECT i.sequencial_produto, i.codigo_empresa, i.codigo_almoxarifado "
            "FROM nivor_pcp.item_tabela_pcp i WHERE i.id_item_tabela_pcp = :i",
            { { "i", item } });
        QVERIFY(origem.next());
        const double id
            = Db::scalar(station, "SELECT nextval('nivor_pcp.sq_lote_entrada')").toDouble();
        Db::run(station,
            "INSERT INTO nivor_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, "
            "sequencial_produto, peso, quantidade, id_item_tabela_pcp, producao, nome_terminal) "
            "VALUES (:id, '000000001001', current_date, :produto, 10.5, 12, :item, 1, 'ESTACAO01')",
            { { "id", id }, { "produto", origem.value(0) }, { "item", item } });
        QSqlQuery q = Db::run(station,
            "SELECT codigo_empresa, codigo_almoxarifado, usuario_criacao, segunda_via, "
            "data_etiqueta IS NOT NULL FROM nivor_pcp.lote_entrada WHERE id_lote_entrada = :id",
            { { "id", id } });
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), origem.value(1).toDouble());
        QVERIFY(!q.value(1).isNull());
        QCOMPARE(q.value(2).toString(), QString("OPERADOR"));
        QCOMPARE(q.value(3).toInt(), 0);
        QVERIFY(q.value(4).toBool());
        QCOMPARE(saldo(db.admin(), id), 10.5);
    }

    void cancelledPrintKeepsItsReason()
    {
        TestDatabase db("box_cancel");
        criaProduto(db.admin());
        QSqlDatabase station = db.connectAsDemoUser("OPERADOR");

        const double id = registraCaixa(station, "00000123401", 12.34);
        QCOMPARE(saldo(db.admin(), id), 12.34);

        const QString motivo = "04-Falha ao enviar a etiqueta para a impressora";
        cancelaImpressao(station, id, motivo);

        QCOMPARE(Db::scalar(station,
                     "SELECT count(*) FROM nivor_pcp.lote_entrada WHERE id_lote_entrada = :id",
                     { { "id", id } })
                     .toInt(),
            0);
        QSqlQuery q = Db::run(station,
            "SELECT numero_caixa, motivo, peso, usuario, nome_terminal "
            "FROM nivor_pcp.impressao_cancelada WHERE id_lote_entrada = :id",
            { { "id", id } });
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("00000123401"));
        QCOMPARE(q.value(1).toString(), motivo);
        QCOMPARE(q.value(2).toDouble(), 12.34);
        QCOMPARE(q.value(3).toString(), QString("OPERADOR"));
        QCOMPARE(q.value(4).toString(), QString("ESTACAO01"));
        QVERIFY(!q.next());
        // The box's stock went with it.
        QCOMPARE(saldo(db.admin(), id), 0.0);
    }

    void cancellationVariablesEndWithTheirTransaction()
    {
        TestDatabase db("box_cancel_scope");
        criaProduto(db.admin());
        QSqlDatabase station = db.connectAsDemoUser("OPERADOR");
        const double cancelada = registraCaixa(station, "00000000001", 5);
        const double apagada = registraCaixa(station, "00000000002", 6);

        cancelaImpressao(station, cancelada, "01-Prateleira");
        // A later delete outside a cancellation is no cancelled print.
        Db::run(station, "DELETE FROM nivor_pcp.lote_entrada WHERE id_lote_entrada = :id",
            { { "id", apagada } });
        QCOMPARE(
            Db::scalar(station, "SELECT count(*) FROM nivor_pcp.impressao_cancelada").toInt(), 1);

        // A delete that fails leaves neither the box nor the variables behind.
        QVERIFY(station.transaction());
        Db::run(station,
            "SELECT set_config('nivor_pcp.pkg_lote_entrada.v_cancelando_impressao', '1', true)");
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
            Db::run(station, "DELETE FROM nivor_pcp.lote_entrada WHERE id_lote_entrada = 1/0"));
        QVERIFY(station.rollback());
        QCOMPARE(Db::scalar(station,
                     "SELECT coalesce(current_setting("
                     "'nivor_pcp.pkg_lote_entrada.v_cancelando_impressao', true), '')")
                     .toString(),
            QString(""));
    }

    void reversalMarksTheBoxAndUndoesItsStock()
    {
        TestDatabase db("box_reversal");
        criaProduto(db.admin());
        const QSqlDatabase station = db.connectAsDemoUser("SUPERVISOR");
        const double id = registraCaixa(station, "00000000077", 20.5);
        const double motivo = Db::scalar(
            station, "SELECT min(id_motivo_estorno) FROM nivor_pcp.motivo_estorno_producao")
                                  .toDouble();

        Db::run(station, "SELECT nivor_pcp.pkg_lote_entrada_estorna_lote_entrada(:id, :motivo)",
            { { "id", id }, { "motivo", motivo } });
        QSqlQuery q = Db::run(station,
            "SELECT estorno, id_motivo_estorno, usuario_estorno FROM nivor_pcp.lote_entrada "
            "WHERE id_lote_entrada = :id",
            { { "id", id } });
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toDouble(), motivo);
        QCOMPARE(q.value(2).toString(), QString("SUPERVISOR"));
        QCOMPARE(saldo(db.admin(), id), 0.0);

        // Reversing twice, or with an unknown reason, is refused in the plant's words.
        try {
            Db::run(station, "SELECT nivor_pcp.pkg_lote_entrada_estorna_lote_entrada(:id, :motivo)",
                { { "id", id }, { "motivo", motivo } });
            QFAIL("second reversal accepted");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(QString::fromUtf8("já passou pelo Estorno")),
                qPrintable(e.message()));
        }
        const double outra = registraCaixa(station, "00000000078", 3);
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
            Db::run(station, "SELECT nivor_pcp.pkg_lote_entrada_estorna_lote_entrada(:id, -5)",
                { { "id", outra } }));
        QCOMPARE(saldo(db.admin(), outra), 3.0);
    }
};

QTEST_GUILESS_MAIN(TestBoxRecordsServer)
#include "tst_box_records_server.moc"
