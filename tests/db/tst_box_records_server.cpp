// What the server does with box records: the stock entry of a new box, the record of a print
// cancelled with its reason (and of any other delete), what an operator may change, and the
// reversal that undoes the stock.

#include "frame/Database.h"
#include "frame/Errors.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QTest>

#include <functional>

namespace {

const double kProduto = 9001;

void criaProduto(const QSqlDatabase &admin)
{
    Db::run(admin,
        "INSERT INTO nivor_ven.produto (sequencial_produto, codigo_produto, descricao, "
        "codigo_empresa, codigo_almoxarifado) "
        "VALUES (:s, :s, 'Produto de teste', 1, 1)",
        { { "s", kProduto } });
}

// A box as the label job registers it (company and store from its product), with its
// pending-label mark; returns its id.
double registraCaixa(const QSqlDatabase &db, const QString &numeroCaixa, double peso)
{
    const double id = Db::scalar(db, "SELECT nextval('nivor_pcp.sq_lote_entrada')").toDouble();
    Db::run(db,
        "WITH caixa AS (INSERT INTO nivor_pcp.lote_entrada (id_lote_entrada, numero_caixa, "
        "sequencial_produto, peso, quantidade, tipo_movimento, nome_terminal, producao) "
        "VALUES (:id, :numero, :produto, :peso, 10, 1, 'ESTACAO01', 1) RETURNING id_lote_entrada) "
        "SELECT nivor_pcp.etiqueta_pendente_marca(id_lote_entrada) FROM caixa",
        { { "id", id }, { "numero", numeroCaixa }, { "produto", kProduto }, { "peso", peso } });
    return id;
}

// The label job's confirmation that the box's label reached the printer.
void entregaEtiqueta(const QSqlDatabase &db, double idCaixa)
{
    Db::run(db, "SELECT nivor_pcp.etiqueta_pendente_entregue(:id)", { { "id", idCaixa } });
}

double saldo(const QSqlDatabase &db, double idCaixa)
{
    return Db::scalar(db,
        "SELECT coalesce(sum(CASE sentido WHEN 'E' THEN peso ELSE -peso END), 0) "
        "FROM nivor_mat.movimentacao_estoque WHERE id_lote_entrada = :id",
        { { "id", idCaixa } })
        .toDouble();
}

bool existe(const QSqlDatabase &db, double idCaixa)
{
    return Db::scalar(db, "SELECT count(*) FROM nivor_pcp.lote_entrada WHERE id_lote_entrada = :id",
               { { "id", idCaixa } })
               .toInt()
        == 1;
}

const char kCancela[]
    = "SELECT nivor_pcp.pkg_lote_entrada_cancela_impressao(:id, :motivo, :confirmado)";

// confirmado: the caller states that no label of the box exists.
void cancelaImpressao(
    const QSqlDatabase &db, double idCaixa, const QVariant &motivo, bool confirmado = false)
{
    Db::run(db, kCancela,
        { { "id", idCaixa }, { "motivo", motivo }, { "confirmado", confirmado ? 1 : 0 } });
}

// The refusal's text, or empty text when the statement went through.
QString recusa(const std::function<void()> &comando)
{
    try {
        comando();
    } catch (const DatabaseError &e) {
        return e.message().isEmpty() ? QString("<refused>") : e.message();
    }
    return {};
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

        // In the caller's transaction, as the label job frees the shelf position with it.
        const QString motivo = "04-Falha ao enviar a etiqueta para a impressora";
        QVERIFY(station.transaction());
        cancelaImpressao(station, id, motivo);
        QVERIFY(station.rollback());
        QVERIFY(existe(station, id));
        cancelaImpressao(station, id, motivo);

        QVERIFY(!existe(station, id));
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
        // The box's stock and its pending mark went with it.
        QCOMPARE(saldo(db.admin(), id), 0.0);
        QCOMPARE(
            Db::scalar(db.admin(), "SELECT count(*) FROM nivor_pcp.etiqueta_pendente").toInt(), 0);
    }

    void operatorChangesBoxesOnlyThroughTheModule()
    {
        TestDatabase db("box_rights");
        criaProduto(db.admin());
        QSqlDatabase station = db.connectAsDemoUser("OPERADOR");
        const double id = registraCaixa(station, "00000000011", 7);
        const QVariantMap caixa { { "id", id } };

        // No column of a registered box is the station's to change: even the second-copy mark
        // is set and undone by the second-copy functions.
        const QStringList recusados {
            "UPDATE nivor_pcp.lote_entrada SET segunda_via = 1 WHERE id_lote_entrada = :id",
            "DELETE FROM nivor_pcp.lote_entrada WHERE id_lote_entrada = :id",
            "UPDATE nivor_pcp.lote_entrada SET peso = 0 WHERE id_lote_entrada = :id",
            "UPDATE nivor_pcp.lote_entrada SET estorno = 1 WHERE id_lote_entrada = :id",
            "UPDATE nivor_pcp.lote_entrada SET segunda_via = 0, numero_caixa = 'X' "
            "WHERE id_lote_entrada = :id",
        };
        for (const QString &sql : recusados)
            QVERIFY2(!recusa([&] { Db::run(station, sql, caixa); }).isEmpty(), qPrintable(sql));
        // The cancellation's settings give the operator no delete either.
        QVERIFY(station.transaction());
        Db::run(station,
            "SELECT set_config('nivor_pcp.pkg_lote_entrada.v_cancelando_impressao', '1', true)");
        QVERIFY(!recusa([&] {
            Db::run(
                station, "DELETE FROM nivor_pcp.lote_entrada WHERE id_lote_entrada = :id", caixa);
        }).isEmpty());
        QVERIFY(station.rollback());

        QVERIFY(existe(db.admin(), id));
        QCOMPARE(saldo(db.admin(), id), 7.0);
        QCOMPARE(
            Db::scalar(db.admin(),
                "SELECT segunda_via FROM nivor_pcp.lote_entrada WHERE id_lote_entrada = :id", caixa)
                .toInt(),
            0);
        QCOMPARE(
            Db::scalar(db.admin(), "SELECT count(*) FROM nivor_pcp.impressao_cancelada").toInt(),
            0);
    }

    void cancellationRefusals()
    {
        TestDatabase db("box_cancel_refusals");
        criaProduto(db.admin());
        QSqlDatabase station = db.connectAsDemoUser("OPERADOR");
        const double id = registraCaixa(station, "00000000021", 4);

        // A reason is required.
        for (const QVariant &motivo :
            { QVariant(""), QVariant("   "), QVariant(QMetaType::fromType<QString>()) })
            QVERIFY(recusa([&] {
                cancelaImpressao(station, id, motivo);
            }).contains("Informe o motivo do cancelamento"));
        QVERIFY(existe(station, id));

        // A delivered label's box can only be reversed.
        entregaEtiqueta(station, id);
        const QString entregue = recusa([&] { cancelaImpressao(station, id, "04-Falha"); });
        QVERIFY2(entregue.contains("00000000021") && entregue.contains("somente estornada"),
            qPrintable(entregue));
        QVERIFY(existe(station, id));
        QCOMPARE(saldo(db.admin(), id), 4.0);

        // A box whose label may be out (its job said bytes left, or another session's job has
        // said nothing) goes only on the caller's word that no label of it exists.
        const double enviada = registraCaixa(station, "00000000022", 4);
        QSqlDatabase outra = db.connectAsDemoUser("OPERADOR");
        QVERIFY(recusa([&] {
            cancelaImpressao(outra, enviada, "07-x");
        }).contains("pode ter saído na impressora"));
        Db::run(station,
            "SELECT nivor_pcp.etiqueta_pendente_situacao(:id, 1, 'Enviada, não confirmada')",
            { { "id", enviada } });
        QVERIFY(recusa([&] {
            cancelaImpressao(station, enviada, "04-Falha");
        }).contains("pode ter saído na impressora"));
        cancelaImpressao(outra, enviada, "07-x", true);
        QVERIFY(!existe(station, enviada));

        // A box that is not there is nothing to cancel.
        QCOMPARE(recusa([&] { cancelaImpressao(station, -1, "05-Falha"); }), QString());
        QCOMPARE(
            Db::scalar(db.admin(), "SELECT count(*) FROM nivor_pcp.impressao_cancelada").toInt(),
            1);
    }

    void everyDeleteIsRecorded()
    {
        TestDatabase db("box_delete_record");
        criaProduto(db.admin());
        QSqlDatabase station = db.connectAsDemoUser("OPERADOR");
        const double cancelada = registraCaixa(station, "00000000001", 5);
        const double apagada = registraCaixa(station, "00000000002", 6);
        QSqlDatabase admin = db.admin();
        // The administrator cancels as a user of the company, having checked that no label of
        // the box exists (its job is another session's).
        Db::run(admin,
            "INSERT INTO nivor.permissao_empresa (usuario, codigo_empresa) "
            "VALUES (session_user, 1)");

        // A cancellation, then a privileged delete in the same transaction: the second is a
        // direct one, by whoever made it.
        QVERIFY(admin.transaction());
        cancelaImpressao(admin, cancelada, "01-Prateleira", true);
        Db::run(admin, "DELETE FROM nivor_pcp.lote_entrada WHERE id_lote_entrada = :id",
            { { "id", apagada } });
        QVERIFY(admin.commit());
        QSqlQuery q = Db::run(admin,
            "SELECT numero_caixa, motivo, usuario = session_user, nome_terminal, peso "
            "FROM nivor_pcp.impressao_cancelada ORDER BY id_impressao_cancelada");
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toString(), QString("01-Prateleira"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("00000000002"));
        QCOMPARE(q.value(1).toString(), QString::fromUtf8("Exclusão direta do registro"));
        QVERIFY(q.value(2).toBool());
        QCOMPARE(q.value(3).toString(), QString("ESTACAO01"));
        QCOMPARE(q.value(4).toDouble(), 6.0);
        QVERIFY(!q.next());

        // A cancellation that fails (a reason longer than its column) leaves neither the box's
        // removal nor the settings behind.
        const double outra = registraCaixa(station, "00000000003", 2);
        QVERIFY(station.transaction());
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, cancelaImpressao(station, outra, QString(4001, QLatin1Char('x'))));
        QVERIFY(station.rollback());
        QVERIFY(existe(station, outra));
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

        Db::run(station,
            "SELECT nivor_pcp.pkg_lote_entrada_estorna_lote_entrada(:id, :motivo, "
            "'ESTACAO01')",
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
            Db::run(station,
                "SELECT nivor_pcp.pkg_lote_entrada_estorna_lote_entrada(:id, :motivo, "
                "'ESTACAO01')",
                { { "id", id }, { "motivo", motivo } });
            QFAIL("second reversal accepted");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(QString::fromUtf8("já passou pelo Estorno")),
                qPrintable(e.message()));
        }
        const double outra = registraCaixa(station, "00000000078", 3);
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
            Db::run(station,
                "SELECT nivor_pcp.pkg_lote_entrada_estorna_lote_entrada(:id, -5, "
                "'ESTACAO01')",
                { { "id", outra } }));
        QCOMPARE(saldo(db.admin(), outra), 3.0);
    }
};

QTEST_GUILESS_MAIN(TestBoxRecordsServer)
#include "tst_box_records_server.moc"
