// The plant's server functions give the results and effects the station relies on.

#include "frame/Database.h"
#include "frame/Errors.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// A production order of its own on the first demo line, with one active item.
struct Ordem
{
    double id;
    double linha;
    // Same number as id, because criaOrdem uses one key for the order and its item.
    double item;
};

// The given id becomes the key of both the order and its item, so it must be free in both tables.
// No history row is written; tests that need one add it with historico().
Ordem criaOrdem(const QSqlDatabase &admin, double id)
{
    const double linha
        = Db::scalar(admin, "SELECT min(id_linha_producao) FROM nivor_pcp.linha_producao")
              .toDouble();
    // closingAnOrderWaitsForEveryItem looks up the same minimum again to name this item's product,
    // so the two queries must stay alike.
    const double produto
        = Db::scalar(admin, "SELECT min(sequencial_produto) FROM nivor_ven.produto").toDouble();
    // Shift and closing date are left out of the insert. shiftVisibility and
    // orderStateFromTheHoursHistory set them later with an UPDATE.
    Db::run(admin,
        "INSERT INTO nivor_pcp.tabela_pcp (id_tabela_pcp, descricao, codigo_empresa, "
        "id_linha_producao, "
        "situacao, origem, operacao, prioridade, data_programacao) "
        "VALUES (:id, 'Ordem de teste', 1, :linha, 'A', 'P', 'P', 1, current_date)",
        { { "id", id }, { "linha", linha } });
    // The one bound :id fills both the item's key and its reference to the order.
    Db::run(admin,
        "INSERT INTO nivor_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, "
        "sequencial_produto, "
        "codigo_empresa, situacao, quantidade_produzir) VALUES (:id, :id, :produto, 1, 'A', 100)",
        { { "id", id }, { "produto", produto } });
    return { id, linha, id };
}

// Adds one history row. inicio is an offset from now in PostgreSQL interval syntax, and aberto
// leaves the end NULL. At 10:00, "-2 hours" with aberto false gives a row from 08:00 to 10:00.
void historico(const QSqlDatabase &admin, double ordem, const QString &situacao,
    const QString &inicio, bool aberto)
{
    // Offset and end are put into the text with arg: a placeholder inside the quoted interval
    // literal would not be replaced, and the end is an SQL expression, not a value. Order and
    // state are bound as usual.
    Db::run(admin,
        QString("INSERT INTO nivor_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, "
                "data_inicio, "
                "data_fim) VALUES (:o, :s, localtimestamp(0) + interval '%1', %2)")
            .arg(inicio, aberto ? "NULL" : "localtimestamp(0)"),
        { { "o", ordem }, { "s", situacao } });
}

// Reads one value as text for QCOMPARE. A NULL becomes "<null>", since a plain toString would make
// it look like an empty string. Boolean results are compared as "true" and "false".
QString texto(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds = {})
{
    const QVariant v = Db::scalar(db, sql, binds);
    return v.isNull() ? QString("<null>") : v.toString();
}

} // namespace

// errorMessages only calls a function and uses the shared database. The other test slots insert or
// update rows, so they create their own and can reuse keys such as 901 without clashing.
class TestServerProcedures : public QObject
{
    Q_OBJECT

private slots:
    // Read-only cases share one database.
    void initTestCase()
    {
        // Qt Test calls this once before the first test slot, so the database is not rebuilt for
        // each row of errorMessages_data.
        m_shared = std::make_unique<TestDatabase>("procedures_shared");
        m_operador = m_shared->connectAsDemoUser("OPERADOR");
    }
    void cleanupTestCase()
    {
        // The handle is a copy that shares the connection made by m_shared. It is dropped first so
        // that it does not outlive the object it came from.
        m_operador = QSqlDatabase();
        m_shared.reset();
    }

    // Each row pairs a raw database error with the Portuguese text the operator should read. The
    // raw texts differ in form on purpose: some carry the ERROR prefix, a DETAIL or CONTEXT part
    // or the driver's suffix, others none of these.
    void errorMessages_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("message");
        // Of the whole text only the constraint name survives; key values and the driver's suffix
        // are dropped.
        QTest::newRow("duplicate")
            << "ERROR:  duplicate key value violates unique constraint \"pk_pallet\"\n"
               "DETAIL:  Key (id_pallet)=(1) already exists.\n(23505) QPSQL: Unable to create query"
            << QString::fromUtf8("Registro já cadastrado: a informação duplica um registro "
                                 "existente (pk_pallet).");
        // The message names the table being changed, layout_exp, not the constraint x or the
        // referencing table y.
        QTest::newRow("still referenced")
            << "update or delete on table \"layout_exp\" violates foreign key constraint "
               "\"x\" on table \"y\""
            << QString::fromUtf8("Registro não pode ser alterado ou excluído: existem registros "
                                 "dependentes em layout_exp.");
        // Here the column is named and the relation left out.
        QTest::newRow("not null")
            << "ERROR:  null value in column \"numero_caixa\" of relation \"lote_entrada\" "
               "violates not-null constraint"
            << QString::fromUtf8("Campo obrigatório não informado: numero_caixa.");
        QTest::newRow("lock")
            << "ERROR:  could not obtain lock on row in relation \"pallet\""
            << QString::fromUtf8(
                   "Registro em uso por outro usuário. Tente novamente em instantes.");
        QTest::newRow("lost connection")
            << "server closed the connection unexpectedly"
            << QString::fromUtf8("A conexão com o banco de dados foi perdida. Verifique a rede e "
                                 "entre novamente.");
        // A message raised by the plant's own functions keeps its wording and loses just the ERROR
        // prefix and the CONTEXT lines.
        QTest::newRow("plant's own message")
            << "ERROR:  Pallet 12 não encontrado!\nCONTEXT:  PL/pgSQL function x line 3"
            << QString::fromUtf8("Pallet 12 não encontrado!");
        QTest::newRow("empty") << ""
                               << QString::fromUtf8("Erro não identificado no banco de dados.");
    }
    void errorMessages()
    {
        QFETCH(QString, raw);
        QFETCH(QString, message);
        // PostgreSQL has no built-in dual, so this statement also needs the plant schema to
        // provide one.
        QCOMPARE(texto(m_operador, "select nivor.pkg_erro_mensagem_erro(:1) mensagem from dual",
                     { { "1", raw } }),
            message);
    }

    // Complements the fixed texts of errorMessages: the message comes from a refused insert
    // through the real driver, so a change in how DatabaseError builds its text shows up here.
    void errorMessageOfARealRefusal()
    {
        TestDatabase db("procedures_error_real");
        const QSqlDatabase operador = db.connectAsDemoUser("OPERADOR");
        try {
            Db::run(operador, "SELECT nivor.pkg_nivor_set_empresa(1)");
            Db::run(operador,
                "INSERT INTO nivor_pcp.lote_entrada (id_lote_entrada, sequencial_produto) "
                "VALUES (1, 1)");
            // QFAIL records the failure and returns; it is reached only when the insert went
            // through.
            QFAIL("insert without a box number accepted");
        } catch (const DatabaseError &e) {
            // Asked on the connection that has just failed. PostgreSQL rejects further statements
            // inside a failed transaction, so the insert must not leave one open.
            QCOMPARE(texto(operador, "select nivor.pkg_erro_mensagem_erro(:1) mensagem from dual",
                         { { "1", e.message() } }),
                QString::fromUtf8("Campo obrigatório não informado: numero_caixa."));
        }
    }

    void orderStateFromTheHoursHistory()
    {
        TestDatabase db("procedures_history");
        const QSqlDatabase admin = db.admin();
        const QSqlDatabase operador = db.connectAsDemoUser("OPERADOR");
        // The two answers expected for an order: tabela is the state in words, historico the
        // letter of the deciding history row.
        struct Case
        {
            double ordem;
            QString tabela;
            QString historico;
        };
        // An order without history counts as not started, and its history letter is NULL.
        const Ordem nova = criaOrdem(admin, 9101);
        const Ordem rodando = criaOrdem(admin, 9102);
        // The pause has ended and the later row is open, so the order is running again.
        historico(admin, rodando.id, "P", "-2 hours", false);
        historico(admin, rodando.id, "A", "-1 hour", true);
        // An open S row also counts as started, though the history letter stays S.
        const Ordem setup = criaOrdem(admin, 9103);
        historico(admin, setup.id, "S", "-1 hour", true);
        // Both rows are left open. The later start decides, so P at one hour ago wins over A at
        // two hours ago.
        const Ordem parada = criaOrdem(admin, 9104);
        historico(admin, parada.id, "A", "-2 hours", true);
        historico(admin, parada.id, "P", "-1 hour", true);
        const Ordem encerrada = criaOrdem(admin, 9105);
        historico(admin, encerrada.id, "A", "-1 hour", true);
        // The closing date is written directly, leaving the A row open. The state function must
        // put the date before the history, while the history function still answers A.
        Db::run(admin,
            "UPDATE nivor_pcp.tabela_pcp SET data_encerramento = localtimestamp WHERE "
            "id_tabela_pcp = 9105");

        const QList<Case> cases = { { nova.id, QString::fromUtf8("Não iniciada"), "<null>" },
            { rodando.id, "Iniciada", "A" }, { setup.id, "Iniciada", "S" },
            { parada.id, "Parada", "P" }, { encerrada.id, "Encerrada", "A" } };
        for (const Case &c : cases) {
            QCOMPARE(texto(operador,
                         "SELECT nivor_pcp.pkg_historico_horas_tabela_pcp_situacao_tabela_pcp(:o)",
                         { { "o", c.ordem } }),
                c.tabela);
            QCOMPARE(texto(operador,
                         "SELECT nivor_pcp.pkg_historico_horas_tabela_pcp_situacao_historico(:o)",
                         { { "o", c.ordem } }),
                c.historico);
        }
    }

    // The function has three answers: NULL for an order without a shift, 1 for visible and 0 for
    // hidden. The station's query treats NULL as visible, so it must not turn into 0.
    void shiftVisibility()
    {
        TestDatabase db("procedures_shift");
        const QSqlDatabase admin = db.admin();
        const Ordem ordem = criaOrdem(admin, 9201);
        const QString sql = "SELECT nivor_pcp.pkg_linha_producao_visualizaopturno(:o, :l, 'I')";
        const QVariantMap binds { { "o", ordem.id }, { "l", ordem.linha } };
        QCOMPARE(texto(admin, sql, binds), QString("<null>"));

        // A shift around now, one later today, one that started yesterday evening.
        Db::run(admin,
            "INSERT INTO nivor_pcp.turno (id_turno, descricao, hora_inicio, hora_fim) VALUES "
            "(901, 'Agora', to_char(localtimestamp - interval '1 hour', 'HH24:MI'), "
            "to_char(localtimestamp + interval '1 hour', 'HH24:MI')), "
            "(902, 'Depois', to_char(localtimestamp + interval '2 hours', 'HH24:MI'), "
            "to_char(localtimestamp + interval '3 hours', 'HH24:MI')), "
            "(903, 'Noite', to_char(localtimestamp + interval '12 hours', 'HH24:MI'), "
            "to_char(localtimestamp + interval '1 minute', 'HH24:MI'))");
        // Shift hours are times of day without a date. At 06:00 the shifts are 05:00 to 07:00,
        // 08:00 to 09:00 and 18:00 to 06:01; the last one starts after it ends and so spans
        // midnight. Its extra minute leaves room for the clock to move on during the checks.
        for (const auto &[turno, visivel] :
            { std::pair { 901, "1" }, { 902, "0" }, { 903, "1" } }) {
            // The same order is moved from shift to shift, so the shift is all that changes
            // between two answers.
            Db::run(admin, "UPDATE nivor_pcp.tabela_pcp SET id_turno = :t WHERE id_tabela_pcp = :o",
                { { "t", turno }, { "o", ordem.id } });
            QCOMPARE(texto(admin, sql, binds), QString(visivel));
        }
    }

    // The steps build on each other: closing is refused, the item is concluded, closing succeeds,
    // and a repeat does nothing. Moving one changes what the later ones expect.
    void closingAnOrderWaitsForEveryItem()
    {
        TestDatabase db("procedures_close");
        const QSqlDatabase admin = db.admin();
        const QSqlDatabase operador = db.connectAsDemoUser("OPERADOR");
        const Ordem ordem = criaOrdem(admin, 9301);
        historico(admin, ordem.id, "A", "-1 hour", true);
        const QString encerra = "SELECT nivor_pcp.pkg_tabela_pcp_encerra_ordem_producao(:o)";

        const QString conclui = "SELECT nivor_pcp.pkg_tabela_pcp_conclui_item(:i, :p)";
        // Item and product are both passed. The product is the same minimum that criaOrdem stored
        // in the item.
        const QVariantMap item { { "i", ordem.item },
            { "p", Db::scalar(admin, "SELECT min(sequencial_produto) FROM nivor_ven.produto") } };
        const QString historicos = "SELECT count(*) FROM nivor_pcp.historico_horas_tabela_pcp "
                                   "WHERE id_tabela_pcp = :o";

        // The only item is still open, so the answer is false, and the state read next must still
        // be started.
        QCOMPARE(texto(operador, encerra, { { "o", ordem.id } }), QString("false"));
        QCOMPARE(texto(operador,
                     "SELECT nivor_pcp.pkg_historico_horas_tabela_pcp_situacao_tabela_pcp(:o)",
                     { { "o", ordem.id } }),
            QString("Iniciada"));

        // A paused item is not concluded; an open one once.
        Db::run(admin,
            "UPDATE nivor_pcp.item_tabela_pcp SET situacao = 'P' WHERE "
            "id_item_tabela_pcp = :i",
            { { "i", ordem.item } });
        QCOMPARE(texto(operador, conclui, item), QString("false"));
        // Back to state A, because the call above refused the paused item. The first conclusion
        // then returns true, and the second returns false as the item is no longer open.
        Db::run(admin,
            "UPDATE nivor_pcp.item_tabela_pcp SET situacao = 'A' WHERE "
            "id_item_tabela_pcp = :i",
            { { "i", ordem.item } });
        QCOMPARE(texto(operador, conclui, item), QString("true"));
        QCOMPARE(texto(operador, conclui, item), QString("false"));
        // With its only item concluded, the order can be closed.
        QCOMPARE(texto(operador, encerra, { { "o", ordem.id } }), QString("true"));
        // Closed once: asking again changes neither the closing nor the history.
        const QString fechamento = texto(admin,
            "SELECT data_encerramento FROM nivor_pcp.tabela_pcp WHERE id_tabela_pcp = :o",
            { { "o", ordem.id } });
        // Counted after the first closing, so rows which that closing may add are part of the
        // expected number.
        const QString linhas = texto(admin, historicos, { { "o", ordem.id } });
        // A repeated call reports false instead of raising an error. The date and the row count
        // are then compared with the values read before it.
        QCOMPARE(texto(operador, encerra, { { "o", ordem.id } }), QString("false"));
        QCOMPARE(texto(admin,
                     "SELECT data_encerramento FROM nivor_pcp.tabela_pcp WHERE id_tabela_pcp = :o",
                     { { "o", ordem.id } }),
            fechamento);
        QCOMPARE(texto(admin, historicos, { { "o", ordem.id } }), linhas);
        QCOMPARE(texto(operador,
                     "SELECT nivor_pcp.pkg_historico_horas_tabela_pcp_situacao_tabela_pcp(:o)",
                     { { "o", ordem.id } }),
            QString("Encerrada"));
        // The row opened at the start of the slot had no end. Closing the order must have given it
        // one, otherwise its hours would go on counting.
        QCOMPARE(Db::scalar(operador,
                     "SELECT count(*) FROM nivor_pcp.historico_horas_tabela_pcp "
                     "WHERE id_tabela_pcp = :o AND data_fim IS NULL",
                     { { "o", ordem.id } })
                     .toInt(),
            0);
    }

    // The refused calls come before the accepted one, so they also show that a refusal leaves the
    // pallet free to be allocated.
    void palletAllocation()
    {
        TestDatabase db("procedures_pallet");
        const QSqlDatabase admin = db.admin();
        const QSqlDatabase operador = db.connectAsDemoUser("OPERADOR");
        Db::run(admin,
            "INSERT INTO nivor_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) "
            "VALUES (901, 1, 'Câmara de teste')");
        // Address 901 lies in chamber 7; the calls below vary one argument at a time against this
        // pair.
        Db::run(admin,
            "INSERT INTO nivor_mat.endereco_almoxarifado (id_endereco_almoxarifado, "
            "codigo_almoxarifado, "
            "id_camara, descricao) VALUES (901, 901, 7, 'Rua 1')");
        // An open pallet of an item put away at address 901.
        Db::run(admin,
            "UPDATE nivor_pcp.item_tabela_pcp SET id_endereco_almoxarifado = 901 "
            "WHERE id_item_tabela_pcp = 100102");
        // Item 100102 comes from the demo data and must exist there. The UPDATE above would change
        // nothing, without an error, if it did not.
        Db::run(admin,
            "INSERT INTO nivor_pcp.pallet (id_pallet, situacao, origem, tipo, id_item_tabela_pcp) "
            "VALUES (901, 'I', 'P', 'N', 100102)");
        const QString aloca = "SELECT nivor_pcp.pkg_pallet_alocar_pallet(:p, :e, :c)";

        // Pallet and address exist, but the address is in chamber 7 and the call says 8.
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, Db::run(operador, aloca, { { "p", 901 }, { "e", 901 }, { "c", 8 } }));
        // The address is unknown.
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, Db::run(operador, aloca, { { "p", 901 }, { "e", 999 }, { "c", 7 } }));
        // The pallet is unknown.
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, Db::run(operador, aloca, { { "p", 999 }, { "e", 901 }, { "c", 7 } }));
        Db::run(operador, aloca, { { "p", 901 }, { "e", 901 }, { "c", 7 } });
        // Read back from the table: the call must store the address, the chamber and a time of
        // allocation.
        QSqlQuery q = Db::run(operador,
            "SELECT id_endereco_almoxarifado, id_camara, data_alocacao IS NOT NULL "
            "FROM nivor_pcp.pallet WHERE id_pallet = 901");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 901);
        QCOMPARE(q.value(1).toInt(), 7);
        QVERIFY(q.value(2).toBool());
    }

    // Expected gross weight is the net weight plus the tare plus 0.012 for each piece when
    // wrapping is used. The tare is the box's 0.5 unless the order brings its own.
    void packagingTare_data()
    {
        QTest::addColumn<double>("liquido");
        QTest::addColumn<double>("pecas");
        QTest::addColumn<double>("taraOrdem");
        QTest::addColumn<int>("plastico");
        QTest::addColumn<double>("bruto");
        // 0.5 for the box and 10 times 0.012 for the wrapping make 0.62.
        QTest::newRow("box and wrapping") << 0.0 << 10.0 << 0.0 << 1 << 0.62;
        // The order's 0.9 replaces the box's 0.5 instead of adding to it: 0.9 plus 0.12 is 1.02.
        QTest::newRow("order's tare") << 0.0 << 10.0 << 0.9 << 1 << 1.02;
        // 12.5 net, 0.5 for the box and 4 times 0.012 make 13.048.
        QTest::newRow("with net weight") << 12.5 << 4.0 << 0.0 << 1 << 13.048;
        // With the flag at 0 the ten pieces add nothing, although the packaging has a wrapping
        // weight.
        QTest::newRow("no wrapping") << 0.0 << 10.0 << 0.0 << 0 << 0.5;
    }
    void packagingTare()
    {
        QFETCH(double, liquido);
        QFETCH(double, pecas);
        QFETCH(double, taraOrdem);
        QFETCH(int, plastico);
        QFETCH(double, bruto);
        // The slot runs once per data row and inserts the same keys 901 each time, so it needs a
        // new database for every row.
        TestDatabase db("procedures_tare");
        Db::run(db.admin(),
            "INSERT INTO nivor_ven.embalagem (id_embalagem, peso, peso_embalagem_plastica, "
            "utiliza_embalagem_plastica) VALUES (901, 0.5, 0.012, :p)",
            { { "p", plastico } });
        Db::run(db.admin(),
            "INSERT INTO nivor_ven.produto (sequencial_produto, codigo_produto, codigo_empresa, "
            "id_embalagem) VALUES (901, 901, 1, 901)");
        const QSqlDatabase operador = db.connectAsDemoUser("OPERADOR");
        // QCOMPARE compares doubles with a small relative tolerance, so rounding in sums such as
        // 0.5 plus 0.12 does not fail the check.
        QCOMPARE(Db::scalar(operador, "SELECT NIVOR_VEN.PESO_BRUTO_PRODUTO(901, :l, :p, 1, :t)",
                     { { "l", liquido }, { "p", pecas }, { "t", taraOrdem } })
                     .toDouble(),
            bruto);
    }

    void scalePortAndLayoutUse()
    {
        TestDatabase db("procedures_station");
        const QSqlDatabase operador = db.connectAsDemoUser("OPERADOR");
        const double item = Db::scalar(
            operador, "SELECT min(id_parametro_balanca_item) FROM nivor_pcp.parametro_balanca_item")
                                .toDouble();
        const QString seta = "SELECT "
                             "nivor_pcp.pkg_parametro_balanca_item_setar_porta_serial_balanca(:p_"
                             "id_parametro_balanca_item, :p_porta, 'ESTACAO01')";
        // The port is stored trimmed and in capitals: " com7 " becomes COM7.
        Db::run(
            operador, seta, { { "p_id_parametro_balanca_item", item }, { "p_porta", " com7 " } });
        // A blank port must leave the stored one alone. The single check that follows covers both
        // calls, since a stored blank would replace COM7.
        Db::run(operador, seta, { { "p_id_parametro_balanca_item", item }, { "p_porta", "  " } });
        QCOMPARE(texto(operador,
                     "SELECT porta FROM nivor_pcp.parametro_balanca_item WHERE "
                     "id_parametro_balanca_item = :i",
                     { { "i", item } }),
            QString("COM7"));

        const double layout
            = Db::scalar(operador, "SELECT min(id_layout_exp) FROM nivor_ven.layout_exp")
                  .toDouble();
        Db::run(operador, "SELECT nivor_ven.pkg_layout_exp_setar_data_utilizacao(:id_layout_exp)",
            { { "id_layout_exp", layout } });
        // Any time since midnight will do, so the clocks need not agree to the second. A date that
        // was never set gives NULL, which toBool reads as false.
        QVERIFY(Db::scalar(operador,
            "SELECT data_ultima_utilizacao >= date_trunc('day', localtimestamp) "
            "FROM nivor_ven.layout_exp WHERE id_layout_exp = :i",
            { { "i", layout } })
                    .toBool());
    }

    // A station keeps the printer port of its own parameters only.
    void printerPortOfItsOwnStation()
    {
        TestDatabase db("procedures_printer_port");
        // Company 2 is created without a permission for OPERADOR, which is what the ESTACAO03 case
        // depends on.
        Db::run(db.admin(),
            "INSERT INTO nivor_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Outra')");
        // Parameter 2 is another station of the operator's company, parameter 3 a station of
        // company 2. Parameter 1 is the demo plant's ESTACAO01.
        Db::run(db.admin(),
            "INSERT INTO nivor_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, "
            "estacao, porta_impressora_1) VALUES (2, 1, 'ESTACAO02', 'LPT1'), "
            "(3, 2, 'ESTACAO03', 'LPT1')");
        const QSqlDatabase operador = db.connectAsDemoUser("OPERADOR");
        // Returns the refusal's message, or an empty string when the call went through, so the
        // table below can hold both outcomes.
        const auto grava = [&](double id, const QString &estacao, const QString &porta) {
            try {
                Db::run(operador,
                    "SELECT nivor_pcp.pkg_parametro_balanca_grava_porta_impressora(:id, :estacao, "
                    ":porta)",
                    { { "id", id }, { "estacao", estacao }, { "porta", porta } });
            } catch (const DatabaseError &e) {
                return e.message();
            }
            return QString();
        };
        // Reads the ports of all parameters in id order, so a write to the wrong station shows up
        // too. The expected lists have three entries and need the demo plant to bring exactly one
        // parameter.
        const auto portas = [&] {
            QStringList lista;
            QSqlQuery q = Db::run(db.admin(),
                "SELECT porta_impressora_1 FROM nivor_pcp.parametro_balanca "
                "ORDER BY id_parametro_balanca");
            while (q.next())
                lista << q.value(0).toString();
            return lista;
        };

        struct Caso
        {
            double id;
            QString estacao;
            QString porta;
            QString recusa; // a word of the refusal, empty when the port is kept
            // Ports of parameters 1, 2 and 3 after the call, whether it was refused or not.
            QStringList portas;
        };
        // Exactly 100 characters. With one more the refusal is about length; at 100 it is about
        // the ports offered, so the length limit includes 100.
        const QString cem(100, QLatin1Char('p'));
        // The cases share one database and run in order, each starting from the ports the previous
        // one left: LPT2, then COM1, later lpt3. A new case in between must keep the lists after
        // it true. Station names match in either case, while the port is kept as typed.
        const QList<Caso> casos {
            { 1, "ESTACAO01", "LPT2", "", { "LPT2", "LPT1", "LPT1" } },
            { 1, "estacao01", "COM1", "", { "COM1", "LPT1", "LPT1" } },
            { 2, "ESTACAO01", "LPT2", "ESTACAO01", { "COM1", "LPT1", "LPT1" } },
            { 1, "ESTACAO02", "LPT2", "ESTACAO02", { "COM1", "LPT1", "LPT1" } },
            // Its own name, but a company the operator does not work in.
            { 3, "ESTACAO03", "LPT2", "empresa 2", { "COM1", "LPT1", "LPT1" } },
            { 1, "ESTACAO01", cem + "p", "100 caracteres", { "COM1", "LPT1", "LPT1" } },
            { 1, "ESTACAO01", "LPT1\n", "controle", { "COM1", "LPT1", "LPT1" } },
            { 1, "ESTACAO01", "\x1bLPT1", "controle", { "COM1", "LPT1", "LPT1" } },
            // Only the ports the login offers, unless the user may configure stations.
            { 1, "ESTACAO01", cem, "portas da estação", { "COM1", "LPT1", "LPT1" } },
            { 1, "ESTACAO01", "lpt3", "", { "lpt3", "LPT1", "LPT1" } },
            // Parameters that are not there: nothing to keep, as before.
            { 0, "ESTACAO01", "LPT2", "", { "lpt3", "LPT1", "LPT1" } },
        };
        // Not by a statement of its own either.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
            Db::run(operador, "UPDATE nivor_pcp.parametro_balanca SET porta_impressora_1 = 'x'"));
        for (const Caso &c : casos) {
            const QString erro = grava(c.id, c.estacao, c.porta);
            // The three texts go in through one arg call, so a percent sign inside one of them is
            // not taken for another placeholder.
            const QString caso = QString("%1 %2 %3: %4").arg(c.id).arg(c.estacao, c.porta, erro);
            QVERIFY2(
                c.recusa.isEmpty() ? erro.isEmpty() : erro.contains(c.recusa), qPrintable(caso));
            // Checked after refusals as well, because a refused call must not have written
            // anything.
            QCOMPARE(portas(), c.portas);
        }
    }

    void companyPerSessionAndPermission()
    {
        TestDatabase db("procedures_company");
        // Two connections of the same user: the chosen company has to belong to the session, not
        // to the user.
        const QSqlDatabase a = db.connectAsDemoUser("OPERADOR");
        const QSqlDatabase b = db.connectAsDemoUser("OPERADOR");
        // Before a company is chosen the session has none, and the function returns NULL instead
        // of failing.
        QCOMPARE(
            texto(a, "select NIVOR.PKG_NIVOR_GET_EMPRESA() EMPRESA from dual"), QString("<null>"));
        Db::run(db.admin(),
            "INSERT INTO nivor_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Outra')");
        // The insert names no columns, so it depends on the table having user and company in this
        // order. Without this row session b could not choose company 2.
        Db::run(db.admin(), "INSERT INTO nivor.permissao_empresa VALUES ('OPERADOR', 2)");
        Db::run(a, "SELECT nivor.pkg_nivor_set_empresa(:e)", { { "e", 1 } });
        Db::run(b, "SELECT nivor.pkg_nivor_set_empresa(:e)", { { "e", 2 } });
        // Read after both sessions have chosen, so a value shared between them would show as 2
        // here.
        QCOMPARE(
            Db::scalar(a, "select nivor.pkg_nivor_get_empresa() EMPRESA from dual").toInt(), 1);
        QCOMPARE(
            Db::scalar(b, "select nivor.pkg_nivor_get_empresa() EMPRESA from dual").toInt(), 2);
        // Only a company the user works for.
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, Db::run(a, "SELECT nivor.pkg_nivor_set_empresa(:e)", { { "e", 3 } }));
        // The refused choice of company 3 leaves the earlier one in force.
        QCOMPARE(
            Db::scalar(a, "select nivor.pkg_nivor_get_empresa() EMPRESA from dual").toInt(), 1);

        QCOMPARE(Db::scalar(a, "SELECT nivor.permissao_empresa(1)").toInt(), 1);
        // An unknown company answers 0 and raises no error, so the function can stand in a WHERE
        // clause as in the login query.
        QCOMPARE(Db::scalar(a, "SELECT nivor.permissao_empresa(999)").toInt(), 0);
        QCOMPARE(
            Db::scalar(a, "SELECT count(*) FROM nivor.empresas_permitidas WHERE codigo_empresa = 1")
                .toInt(),
            1);

        Db::run(a, "SELECT nivor.set_nls_parameters()");
        // DMY makes the session read 03/04 as 3 April, while ISO governs how dates are written
        // out.
        QCOMPARE(texto(a, "SHOW datestyle"), QString("ISO, DMY"));
    }

    void accountingInconsistencies()
    {
        TestDatabase db("procedures_accounting");
        const QSqlDatabase admin = db.admin();
        // Material 901 is inserted without an account, and product 901 refers to it. Both the
        // refusal and the recorded inconsistency below rest on this pair.
        Db::run(admin,
            "INSERT INTO nivor_mat.material (codigo_material, descricao) VALUES (901, 'Sem "
            "conta')");
        Db::run(admin,
            "INSERT INTO nivor_ven.produto (sequencial_produto, codigo_produto, descricao, "
            "codigo_empresa, "
            "codigo_material) VALUES (901, 901, 'Produto sem conta', 1, 901)");
        // Switched on before the operator inserts the box; the refusal expected next applies to
        // on-line accounting.
        Db::run(admin, "UPDATE nivor.config_nivor SET contabilizacao_online = 1");
        const QSqlDatabase operador = db.connectAsDemoUser("OPERADOR");

        // With on-line accounting a box that cannot be posted is refused with the marker.
        try {
            Db::run(operador,
                "INSERT INTO nivor_pcp.lote_entrada (id_lote_entrada, numero_caixa, "
                "sequencial_produto, peso) VALUES (nextval('nivor_pcp.sq_lote_entrada'), '1', 901, "
                "1)");
            QFAIL("box of a material without account accepted");
        } catch (const DatabaseError &e) {
            // The marker is looked for anywhere in the message, because the text around it may
            // vary.
            QVERIFY2(e.message().contains("CTB_ONLINE"), qPrintable(e.message()));
        }

        // The recording function takes no arguments, so the company is set in the session first;
        // the recorded row is expected to carry company 1.
        Db::run(operador, "SELECT nivor.pkg_nivor_set_empresa(1)");
        Db::run(operador, "SELECT nivor_fis.pkg_inconsistencia_contabil_grava_inconsistencia()");
        QSqlQuery q = Db::run(operador,
            "SELECT codigo_empresa, chave, documento, descricao_erro "
            "FROM nivor_fis.inconsistencia_contabilizacao WHERE chave = '901'");
        // next must succeed before the values are read. It fails when nothing was recorded for key
        // 901.
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(2).toString(), QString("901"));
        QVERIFY(q.value(3).toString().contains(QString::fromUtf8("sem conta contábil")));

        // The operator needs the right to both ways of emptying the list, the function and a
        // DELETE of its own; a refusal of either throws and fails the slot.
        Db::run(operador, "SELECT nivor_fis.pkg_inconsistencia_contabil_zera_inconsistencia()");
        Db::run(operador, "DELETE FROM NIVOR_FIS.INCONSISTENCIA_CONTABILIZACAO");
        QCOMPARE(
            Db::scalar(operador, "SELECT count(*) FROM nivor_fis.inconsistencia_contabilizacao")
                .toInt(),
            0);
    }

    void processRecordsOfABox()
    {
        TestDatabase db("procedures_processes");
        const QSqlDatabase admin = db.admin();
        // Three weighings that differ in one point each: 1 is automatic in box 77, 2 is in box 77
        // but not automatic, 3 is automatic but in box 78.
        Db::run(admin,
            "INSERT INTO nivor_pec.pesagem_desossa (id_pesagem_desossa, id_lote_entrada, "
            "pesagem_gerada_processo_autom) VALUES (1, 77, 1), (2, 77, 0), (3, 78, 1)");
        // One process record per weighing, so the second check can tell which of them went.
        Db::run(admin,
            "INSERT INTO nivor_pcp.saida_producao_processos (id_pesagem_desossa, "
            "id_item_tabela_pcp_origem) "
            "VALUES (1, 5), (2, 5), (3, 5)");
        const QSqlDatabase operador = db.connectAsDemoUser("OPERADOR");
        // Just weighing 1 meets both conditions, box 77 and created automatically. Losing 2 would
        // mean the flag is ignored, losing 3 that the box is.
        Db::run(operador,
            "SELECT nivor_pcp.pkg_lote_entrada_apagar_processos_fabricacao(:ID_LOTE_ENTRADA)",
            { { "ID_LOTE_ENTRADA", 77 } });
        QCOMPARE(texto(admin,
                     "SELECT string_agg(id_pesagem_desossa::text, ',' ORDER BY 1) FROM "
                     "nivor_pec.pesagem_desossa"),
            QString("2,3"));
        // The process records must go together with their weighing; otherwise record 1 would point
        // to a weighing that is gone.
        QCOMPARE(texto(admin,
                     "SELECT string_agg(id_pesagem_desossa::text, ',' ORDER BY 1) "
                     "FROM nivor_pcp.saida_producao_processos"),
            QString("2,3"));
    }

private:
    // Held by pointer because the database is created in initTestCase and released in
    // cleanupTestCase, not with the test object.
    std::unique_ptr<TestDatabase> m_shared;
    // Operator connection into m_shared, valid only between initTestCase and cleanupTestCase.
    QSqlDatabase m_operador;
};

QTEST_GUILESS_MAIN(TestServerProcedures)
#include "tst_server_procedures.moc"
