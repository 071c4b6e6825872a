// The box validation of the label job against the demo plant: each check's rejection with its
// message and size, the boxes that pass, what the T lines and reprints still check, the
// generic order item concluded by its last box, the pieces left by the raw material of an
// order, and what a database error does to a check.

#include "LabelJobFixture.h"
#include "frame/Database.h"
#include "frame/FormatSettings.h"
#include "support/ModuleSession.h"
#include "support/TestDatabase.h"

#include <functional>

using Ajuste = std::function<void(TEtiqueta &)>;
// Test data columns carry their values as meta-types; this declaration lets addColumn and QFETCH
// handle a function.
Q_DECLARE_METATYPE(Ajuste)

namespace {

// A deboning box as the station hands it over for production: every switch of the station on,
// a box that passes them all.
TEtiqueta caixaValidada()
{
    // The demo values lie inside every limit set below: 10 pieces between 8 and 14, 12.345 kg
    // between 10 and 22, a positive tare and an expiry 60 days ahead. A test therefore has to
    // change only what it is about.
    TEtiqueta e = caixaDemo("ETQ");
    e.imprimeTesteira = false;
    e.validaTesteira = true;
    e.origemProcessoLinha = "D";
    e.operacaoProcessoTela = "PR";
    e.unidadeMedidaProduto = "U";
    e.validaTara = true;
    e.validaPeso = true;
    e.validaQtdMinima = e.validaQtdMaxima = true;
    e.qtdPcMinima = 8;
    e.qtdPcMaxima = 14;
    e.validaPesoMinimoMaximo = true;
    e.pesoMinimo = 10;
    e.pesoMaximo = 22;
    e.validaIdiomaProduto = true;
    e.validarDataValidade = true;
    return e;
}

// Returns a change to a box, not a date: the day is worked out when boxChecks applies it. The
// lambda copies dias because it runs long after this call has returned.
Ajuste produzidaEm(int dias)
{
    return
        [dias](TEtiqueta &e) { e.dataProducao = QDate::currentDate().addDays(dias).startOfDay(); };
}

// The same for the expiry date. With 0 the box expires today at the start of the day, with -1
// yesterday.
Ajuste venceEm(int dias)
{
    return
        [dias](TEtiqueta &e) { e.dataValidade = QDate::currentDate().addDays(dias).startOfDay(); };
}

// The day as the messages write it, so that the expected texts move with the date on which the
// test runs.
QString dia(int dias)
{
    return QDate::currentDate().addDays(dias).toString("dd/MM/yyyy");
}

// Counts every box in the plant, whatever its order, including those inserted by a test's own SQL.
// Callers need a count from before the job or a plant known to hold none.
int caixas(const QSqlDatabase &db)
{
    return Db::scalar(db, "SELECT count(*) FROM nivor_pcp.lote_entrada").toInt();
}

// Order 1001's traceability: item 100101 (picanha, group 10) at a factor of 1.25 beside the
// contrafilé of the same group. Seven deboning weighings, five of them of the group's raw
// material (the hindquarter); boxes of the picanha (one not a production box), of the
// contrafilé, and one of the contrafilé under another order's item, which never counts.
const QStringList kRastreabilidadeDesossa = {
    "INSERT INTO nivor_pcp.familia (id_familia, descricao) VALUES (10, 'TRASEIRO')",
    "INSERT INTO nivor_pcp.grupo (id_grupo, id_familia, descricao) VALUES (10, 10, 'NOBRES')",
    "UPDATE nivor_ven.produto SET id_grupo = 10 WHERE sequencial_produto IN (1, 2)",
    "INSERT INTO nivor_pcp.grupo_materia_prima (id_grupo, sequencial_produto) VALUES (10, 9)",
    "UPDATE nivor_pcp.item_tabela_pcp SET fator_rastreabilidade_desossa = 1.25 "
    "WHERE id_item_tabela_pcp = 100101",
    "INSERT INTO nivor_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp) VALUES (2, 1001)",
    "INSERT INTO nivor_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, "
    "sequencial_produto) SELECT n, 2, CASE WHEN n <= 5 THEN 9 ELSE 10 END "
    "FROM generate_series(1, 7) n",
    "INSERT INTO nivor_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, "
    "quantidade, id_tabela_pcp, id_item_tabela_pcp, producao) VALUES "
    "(9001, 'T1', 1, 10, 4, 1001, 100101, 1), (9002, 'T2', 1, 10, 1, 1001, 100101, 0), "
    "(9003, 'T3', 2, 10, 1, 1001, 100102, 1), (9004, 'T4', 2, 10, 8, 1001, 100202, 1)",
};

// A receipt of 100 kg of hindquarter (traced item 901) of which 95 kg were produced; a
// returned box and a box of no order do not count as produced.
const QStringList kRecepcao = {
    "INSERT INTO nivor_ven.recepcao_produto (id_recepcao_produto, data_recepcao) "
    "VALUES (900, TIMESTAMP '2025-03-14 15:40:00')",
    "INSERT INTO nivor_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado, "
    "id_recepcao_produto, sequencial_produto) VALUES (901, 900, 9)",
    "INSERT INTO nivor_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, "
    "quantidade, id_tabela_pcp, id_item_recepcao_produto, id_item_lote_devolucao, "
    "id_rastreio_origem, producao) VALUES "
    "(9101, 'R1', 9, 100, 1, NULL, 1, NULL, 901, 0), (9102, 'R2', 1, 95, 10, 1001, NULL, NULL, "
    "901, 1), (9103, 'R3', 1, 7, 2, 1001, NULL, 5, 901, 1), (9104, 'R4', 1, 9, 2, NULL, NULL, "
    "NULL, 901, 1)",
};

// Of the 100 kg received 95 are used, so 5 kg remain and the box of 12.345 kg does not fit. Only
// box R2 counts as produced: with R3 (7 kg, returned) and R4 (9 kg, no order) the message would
// show 111 kg.
const QString kSaldoInsuficiente
    = "Atenção! Saldo a produzir insuficiente! Quantidade recepcionada: 100.00 Kg, Quantidade "
      "Produzida 95.00 Kg. Ordem de Recebimento 900 de 14/03/2025 ID. Rastreio: 901";

} // namespace

// Tests that run a job take one path: abre opens a session on a plant changed by SQL,
// caixaValidada gives a box that passes, the test alters it, and rodaJob runs the job to its end.
// The recorded messages and the rows in lote_entrada then show the outcome. Two tests query
// rastreabilidade_pecas directly on a database of their own instead. Qt Test calls cleanup after
// each data row, so a session does not last into the next one.
class TestBoxValidation : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleSession> m_session;

    // Has to come before rodaJob and mensagens(). The SQL in mudancas gives the plant the state
    // that the test needs.
    void abre(const QStringList &mudancas = {})
    {
        m_session = std::make_unique<ModuleSession>("labels_validation", mudancas);
    }

    // Works only between abre and cleanup, as m_session is null outside that time.
    QList<MessageRequest> mensagens() { return m_session->messages().messages; }

private slots:
    // Numbers as the station window writes them while it is open.
    void initTestCase()
    {
        // The expected messages depend on these separators, for example "10.000 Kg", which is ten
        // kilograms with three decimals and not ten thousand.
        formatSettings().decimalSeparator = u'.';
        formatSettings().thousandSeparator = u',';
    }

    // The settings are shared by the whole program, so the default ones are put back at the end.
    void cleanupTestCase() { formatSettings() = FormatSettings {}; }

    void cleanup()
    {
        // A test that failed early can leave its job running. The jobs have to end before the
        // session is destroyed, since they work on it.
        QVERIFY(TGeraEtiquetaTesteira::aguardaTodos(10000));
        m_session.reset();
    }

    void boxChecks_data()
    {
        // Each row gives the SQL that changes the plant, the change to the box, and the expected
        // message with its font size. Where no message is expected the size is 0 and is not
        // compared.
        QTest::addColumn<QStringList>("planta");
        QTest::addColumn<Ajuste>("ajuste");
        QTest::addColumn<QString>("mensagem"); // empty: the box passes and is registered
        QTest::addColumn<int>("tamanho");

        // For rows where the plant alone causes the outcome and the box stays valid.
        const auto nada = [](TEtiqueta &) {};
        const QStringList demo;
        // Shows that the unchanged box passes on the unchanged plant, so a rejection in another
        // row comes from that row's own change.
        QTest::newRow("a valid box") << demo << Ajuste(nada) << QString() << 0;

        // No raw material has entered for the order in the demo plant, so 0 pieces remain and the
        // 10 in the box are already too many.
        QTest::newRow("no raw material left for the pieces")
            << demo << Ajuste([](TEtiqueta &e) { e.validaPcPrdRastreabilidade = true; })
            << "Rastreabilidade Ativada para esta OP!\r\rQuantidade de Peças informada (10) "
               "ultrapassou a quantidade restante possível(0) em Relação a Matéria Prima que "
               "Entrou na Produção!"
            << 18;

        // On a T line without a factory code nothing but the code is checked of the box.
        QTest::newRow("T line without factory code")
            << QStringList { "UPDATE nivor_pcp.linha_producao SET codigo_fabrica = NULL "
                             "WHERE id_linha_producao = 3" }
            << Ajuste([](TEtiqueta &e) {
                   e.origemProcessoLinha = "T";
                   e.idLinhaProducao = 3;
                   e.imprimeCodigoFabricaCodBar = true;
                   // The unknown order and the zeros for lot, weight and pieces would each be
                   // refused on a deboning line. Here they have to go unnoticed, leaving the
                   // factory code as the single message.
                   e.idTabelaPcp = 9999;
                   e.numeroLote = 0;
                   e.pesoLiquido = 0;
                   e.qtdPC = 0;
               })
            << "É necessário parametrizar o Código de Fábrica no Cadastro de Linhas de Produção! "
               "Linha código => 3"
            << 20;
        QTest::newRow("T line: expiry still checked, not the order, lot or weight")
            << demo << Ajuste([](TEtiqueta &e) {
                   e.origemProcessoLinha = "T";
                   e.idLinhaProducao = 3;
                   e.imprimeCodigoFabricaCodBar = true;
                   e.idTabelaPcp = 9999;
                   e.numeroLote = 0;
                   e.pesoLiquido = 0;
                   e.dataValidade = QDate::currentDate().addDays(-1).startOfDay();
               })
            << "Data de Validade(" + dia(-1) + ") inválida!!" << 20;
        QTest::newRow("reprint: expiry still checked, not the lot")
            << demo << Ajuste([](TEtiqueta &e) {
                   e.operacaoProcessoTela = "RE";
                   // Lot 999 is refused with "Informe o Lote!" in production, as a row below
                   // shows. Here the message is about the expiry, so the lot was not looked at.
                   e.numeroLote = 999;
                   e.dataValidade = QDate::currentDate().addDays(-1).startOfDay();
               })
            << "Data de Validade(" + dia(-1) + ") inválida!!" << 20;
        // Lot 999 and 20 pieces, above the maximum of 14, would both be refused under PR; under RP
        // the box has to be registered.
        QTest::newRow("reprocessing skips the order's checks") << demo << Ajuste([](TEtiqueta &e) {
            e.operacaoProcessoTela = "RP";
            e.numeroLote = 999;
            e.qtdPC = 20;
        }) << QString() << 0;

        QTest::newRow("unknown order")
            << demo << Ajuste([](TEtiqueta &e) { e.idTabelaPcp = 9999; })
            << "Ordem de Produção não informada!\rÉ necessário Informar!" << 24;
        QTest::newRow("unknown lot")
            << demo << Ajuste([](TEtiqueta &e) { e.numeroLote = 999; }) << "Informe o Lote!" << 35;
        QTest::newRow("blank product")
            << demo << Ajuste([](TEtiqueta &e) { e.codigoProduto = "  "; }) << "Informe o Produto!"
            << 35;
        // Below the minimum as well: only the first message shows.
        QTest::newRow("0 pieces") << demo << Ajuste([](TEtiqueta &e) { e.qtdPC = 0; })
                                  << "Informe a Quantidade de Peças!" << 35;
        QTest::newRow("negative tare") << demo << Ajuste([](TEtiqueta &e) { e.tara = -0.01; })
                                       << "Tara inválida, não pode ser negativa!" << 30;
        // The same tare as in the row above, but with validaTara off: the switch alone decides
        // whether it is refused.
        QTest::newRow("negative tare, not checked") << demo << Ajuste([](TEtiqueta &e) {
            e.tara = -0.01;
            e.validaTara = false;
        }) << QString() << 0;
        QTest::newRow("zero weight") << demo << Ajuste([](TEtiqueta &e) { e.pesoLiquido = 0; })
                                     << "Peso inválido!\rPeso 0(zerado)!" << 30;
        // 7 and, in the next row, 15 are the nearest counts outside the range of 8 to 14. The
        // message names only the limit that was broken.
        QTest::newRow("fewer pieces than the minimum")
            << demo << Ajuste([](TEtiqueta &e) { e.qtdPC = 7; })
            << "Quantidade inferior à quantidade mínima exigida para cada caixa!\r( Mínimo: 8 )"
            << 20;
        QTest::newRow("more pieces than the maximum")
            << demo << Ajuste([](TEtiqueta &e) { e.qtdPC = 15; })
            << "Quantidade superior à quantidade máxima permitida para cada caixa! ( Máximo: 14 )"
            << 20;
        QTest::newRow("item paused")
            << QStringList { "UPDATE nivor_pcp.item_tabela_pcp SET situacao = 'P' "
                             "WHERE id_item_tabela_pcp = 100101" }
            << Ajuste(nada) << "Item em Pausa!" << 35;
        QTest::newRow("item concluded")
            << QStringList { "UPDATE nivor_pcp.item_tabela_pcp SET situacao = 'C' "
                             "WHERE id_item_tabela_pcp = 100101" }
            << Ajuste(nada) << "Item já concluído!" << 35;
        // A quantity in the item's quantidade_produzida counts as production entered by hand, and
        // it blocks boxes for that product and order.
        QTest::newRow("manual production entered")
            << QStringList { "UPDATE nivor_pcp.item_tabela_pcp SET quantidade_produzida = 5 "
                             "WHERE id_item_tabela_pcp = 100101" }
            << Ajuste(nada)
            << "Operação não permitida! Já existe lançamento de produção manual para este produto "
               "1011 e OP 1001 !"
            << 18;
        // Item 100101 is concluded, but the box carries product 1012. The state is looked up by
        // item and product together, so nothing is found to refuse.
        QTest::newRow("item of another product does not count")
            << QStringList { "UPDATE nivor_pcp.item_tabela_pcp SET situacao = 'C' "
                             "WHERE id_item_tabela_pcp = 100101" }
            << Ajuste([](TEtiqueta &e) { e.codigoProduto = "1012"; }) << QString() << 0;
        QTest::newRow("description in the label's language")
            << demo << Ajuste([](TEtiqueta &e) { e.idIdioma = 3; }) << QString() << 0;
        QTest::newRow("no description in the label's language")
            << demo << Ajuste([](TEtiqueta &e) { e.idIdioma = 4; })
            << "Idioma não cadastrado para o produto selecionado!" << 20;
        // An empty language is refused in the same way as language 4, for which the product has no
        // description.
        QTest::newRow("label without language")
            << demo << Ajuste([](TEtiqueta &e) { e.idIdioma = QVariant(); })
            << "Idioma não cadastrado para o produto selecionado!" << 20;
        // One gram over the maximum is enough. The message gives both limits whichever one was
        // broken, so the next row expects the same text.
        QTest::newRow("above the weight range")
            << demo << Ajuste([](TEtiqueta &e) { e.pesoLiquido = 22.001; })
            << "Peso inválido!\rDeve estar entre 10.000 Kg e 22.000 Kg" << 23;
        QTest::newRow("below the weight range")
            << demo << Ajuste([](TEtiqueta &e) { e.pesoLiquido = 9.5; })
            << "Peso inválido!\rDeve estar entre 10.000 Kg e 22.000 Kg" << 23;
        QTest::newRow("weight range not checked") << demo << Ajuste([](TEtiqueta &e) {
            e.pesoLiquido = 30;
            e.validaPesoMinimoMaximo = false;
        }) << QString() << 0;

        // The demo company's stock goes 2 days ahead.
        QTest::newRow("production date at the stock horizon")
            << demo << produzidaEm(2) << QString() << 0;
        // The box is produced three days ahead while the horizon ends after two, so dia(3) is the
        // refused date and dia(2) the latest one allowed.
        const QString horizonte = "Data de Produção(" + dia(3)
            + ") inválida!!\rA maior data possível setada nos parâmetros de Materiais (parâmetro "
              "\"Dias Futuro Estoque\") é "
            + dia(2)
            + ".\rAltere o parâmetro ou modifique a data de produção na Ordem de Produção.";
        QTest::newRow("production date past the stock horizon")
            << demo << produzidaEm(3) << horizonte << 20;
        QTest::newRow("expired yesterday")
            << demo << venceEm(-1) << "Data de Validade(" + dia(-1) + ") inválida!!" << 20;
        // An expiry of today, held as the start of the day, is refused just like one of yesterday.
        QTest::newRow("expiring today at midnight")
            << demo << venceEm(0) << "Data de Validade(" + dia(0) + ") inválida!!" << 20;

        const auto rendimento = [](TEtiqueta &e) { e.utilizaRendimento = true; };
        // Puts product 1 into group 10 of family 10 and gives that family a row in
        // familia_materia_prima. The check takes this as the yield parameter; the plain demo
        // plant, used two rows below, is refused for lack of it.
        const QStringList familia = { "INSERT INTO nivor_pcp.familia VALUES (10, 'TRASEIRO')",
            "INSERT INTO nivor_pcp.grupo VALUES (10, 10, 'NOBRES')",
            "INSERT INTO nivor_pcp.familia_materia_prima VALUES (10, 9051)",
            "UPDATE nivor_ven.produto SET id_grupo = 10 WHERE sequencial_produto = 1" };
        QTest::newRow("yield: order started, yield parameter present")
            << familia << Ajuste(rendimento) << QString() << 0;
        // An order counts as started when historico_horas_tabela_pcp has rows for it. The yield
        // parameter stays in place, so the missing start is the only reason to refuse the box.
        QTest::newRow("yield: order not started")
            << (QStringList(familia)
                   << "DELETE FROM nivor_pcp.historico_horas_tabela_pcp WHERE id_tabela_pcp = 1001")
            << Ajuste(rendimento) << "Ordem de Produção não Iniciada pelo Controle de Produção!"
            << 25;
        QTest::newRow("yield: no yield parameter")
            << demo << Ajuste(rendimento)
            << "Rendimento ativado!!!\rProduto 1011 não possui \"parâmetro de rendimento\" "
               "cadastrado.\rProcesso abortado!"
            << 25;

        // Ties the box to the traced item 901, whose receipt and boxes come from kRecepcao.
        const auto rastreio = [](TEtiqueta &e) { e.idRastreioOrigem = 901; };
        QTest::newRow("received item balance exceeded")
            << kRecepcao << Ajuste(rastreio) << kSaldoInsuficiente << 18;
        QTest::newRow("received item balance, unit in any letter case")
            << (QStringList(kRecepcao) << "UPDATE nivor_ven.produto SET codigo_unidade_medida = "
                                          "'kg' WHERE sequencial_produto = 9")
            << Ajuste(rastreio) << kSaldoInsuficiente << 18;
        // The balance is exceeded as before, but with the unit UN it is not enforced and the box
        // is registered.
        QTest::newRow("received item balance binds kilograms only")
            << (QStringList(kRecepcao) << "UPDATE nivor_ven.produto SET codigo_unidade_medida = "
                                          "'UN' WHERE sequencial_produto = 9")
            << Ajuste(rastreio) << QString() << 0;
        // With ignorar_recepcao set on the traced item the balance is left aside, although the
        // unit is still kilograms.
        QTest::newRow("received item ignored")
            << (QStringList(kRecepcao) << "UPDATE nivor_pcp.recepcao_item_rastreado "
                                          "SET ignorar_recepcao = 1")
            << Ajuste(rastreio) << QString() << 0;
    }
    void boxChecks()
    {
        QFETCH(QStringList, planta);
        QFETCH(Ajuste, ajuste);
        QFETCH(QString, mensagem);
        QFETCH(int, tamanho);
        abre(planta);
        // Taken after abre, because planta can insert boxes of its own: kRecepcao brings four.
        const int antes = caixas(m_session->host());
        TEtiqueta e = caixaValidada();
        // Applied last, so that a row can override any value or switch of the valid box.
        ajuste(e);
        QVERIFY(rodaJob(e));

        const QList<MessageRequest> ditas = mensagens();
        if (mensagem.isEmpty()) {
            QCOMPARE(m_session->messages().texts(), QStringList());
            QCOMPARE(caixas(m_session->host()), antes + 1);
            return;
        }
        // The whole list is compared, so a second message would fail the test: the first check
        // that refuses the box ends its validation.
        QCOMPARE(m_session->messages().texts(), QStringList { mensagem });
        QCOMPARE(ditas.first().fontSize, tamanho);
        QVERIFY(ditas.first().errorSound);
        // A refused box must leave no row behind.
        QCOMPARE(caixas(m_session->host()), antes);
    }

    // An item programmed for 100 kg with 10 % tolerance holding 105 kg.
    void genericItemConcludedByItsBox_data()
    {
        QTest::addColumn<double>("peso");
        QTest::addColumn<QString>("situacao");
        // The limit is 100 kg plus 10 %, and it must be passed, not just reached: 105 + 6 = 111
        // concludes the item, while 105 + 5 = 110 leaves it at A.
        QTest::newRow("a box of 6 kg takes it past 110 kg") << 6.0 << "C";
        QTest::newRow("a box of 5 kg reaches 110 kg") << 5.0 << "A";
    }
    void genericItemConcludedByItsBox()
    {
        QFETCH(double, peso);
        QFETCH(QString, situacao);
        // The 105 kg come from five boxes of 21 kg, numbered 9001 to 9005.
        abre({ "UPDATE nivor_pcp.item_tabela_pcp SET quantidade_produzir = 100, tolerancia = 10 "
               "WHERE id_item_tabela_pcp = 100103",
            "INSERT INTO nivor_pcp.lote_entrada (id_lote_entrada, numero_caixa, "
            "sequencial_produto, peso, quantidade, id_tabela_pcp, id_item_tabela_pcp, producao) "
            "SELECT 9000 + n, 'G' || n, 5, 21, 1, 1001, 100103, 1 FROM generate_series(1, 5) n" });
        TEtiqueta e = caixaValidada();
        e.OrdemProducaoGenerica = true;
        e.idItemTabelaPcp = 100103;
        e.sequencialProduto = 5;
        e.codigoProduto = "1031";
        e.unidadeMedidaProduto = "P";
        e.qtdPC = 1;
        // One piece of 5 or 6 kg would fall below the minimum of 8 pieces and 10 kg, so these
        // checks are turned off to let the box reach registration.
        e.validaQtdMinima = e.validaQtdMaxima = e.validaPesoMinimoMaximo = false;
        e.pesoLiquido = peso;
        QVERIFY(rodaJob(e));

        QCOMPARE(m_session->messages().texts(), QStringList());
        const QString itemCaixas = "SELECT count(*) FROM nivor_pcp.lote_entrada "
                                   "WHERE id_item_tabela_pcp = 100103";
        // The five inserted boxes and the new one: the box that concludes the item is itself still
        // registered.
        QCOMPARE(Db::scalar(m_session->host(), itemCaixas).toInt(), 6);
        const QString situacaoItem = "SELECT situacao FROM nivor_pcp.item_tabela_pcp "
                                     "WHERE id_item_tabela_pcp = 100103";
        QCOMPARE(Db::scalar(m_session->host(), situacaoItem).toString(), situacao);

        // The next box of the item finds it concluded, or still open.
        QVERIFY(rodaJob(e));
        const int registradas = Db::scalar(m_session->host(), itemCaixas).toInt();
        // The first job gave no message, so the one found here belongs to the second. A concluded
        // item stays at six boxes; an open one takes the seventh.
        if (situacao == "C") {
            QCOMPARE(m_session->messages().texts(), QStringList { "Item já concluído!" });
            QCOMPARE(registradas, 6);
        } else {
            QCOMPARE(registradas, 7);
        }
    }

    // The panel counts production boxes and the group's raw material; the box validation every
    // box and every deboning weighing of the order.
    void remainingPieces()
    {
        TestDatabase db("labels_pieces");
        for (const QString &sql : kRastreabilidadeDesossa)
            Db::run(db.admin(), sql);
        // Returns the first five columns of the function's single result row. The flag chooses
        // between the count for the panel (false) and the one for the box validation (true).
        const auto linha = [&](bool todaOrdem) {
            QSqlQuery q = Db::run(db.admin(),
                "SELECT * FROM nivor_pcp.rastreabilidade_pecas(100101, '1011', :toda)",
                { { "toda", todaOrdem } });
            // A query stands before its first row after it has run, so next() is needed before
            // value() can read anything.
            q.next();
            QList<double> valores;
            for (int i = 0; i < 5; ++i)
                valores << q.value(i).toDouble();
            return valores;
        };
        // out (product), out (group), heads, pieces in, remaining
        QCOMPARE(linha(false), QList<double>({ 4, 1.25, 5, 6.25, 1 }));
        // The whole order takes all 7 weighings, 7 x 1.25 = 8.75 pieces in, and both picanha
        // boxes, 4 + 1 = 5 out, leaving 8.75 - 5 - 1.25 = 2.5. The panel above has 5 x 1.25 = 6.25
        // in and 4 out, leaving 1.
        QCOMPARE(linha(true), QList<double>({ 5, 1.25, 7, 8.75, 2.5 }));
        // Without its third argument the function counts as for the panel, so the result is 1 and
        // not 2.5.
        QCOMPARE(Db::scalar(db.admin(),
                     "SELECT quantidade_pc_restante FROM "
                     "nivor_pcp.rastreabilidade_pecas(100101, '1011')")
                     .toDouble(),
            1.0);
    }

    void piecesAgainstTheRawMaterial_data()
    {
        QTest::addColumn<int>("pecas");
        QTest::addColumn<QString>("mensagem");
        // Two pieces pass only because the validation counts the whole order; the panel's figure
        // for the same plant is 1.
        QTest::newRow("within the 2.5 left") << 2 << QString();
        QTest::newRow("past the 2.5 left")
            << 3
            << "Rastreabilidade Ativada para esta OP!\r\rQuantidade de Peças informada (3) "
               "ultrapassou a quantidade restante possível(2.5) em Relação a Matéria Prima que "
               "Entrou na Produção!";
    }
    void piecesAgainstTheRawMaterial()
    {
        QFETCH(int, pecas);
        QFETCH(QString, mensagem);
        abre(kRastreabilidadeDesossa);
        TEtiqueta e = caixaValidada();
        e.validaPcPrdRastreabilidade = true;
        // 2 and 3 pieces are below the minimum of 8, which would be refused with another message.
        e.validaQtdMinima = false;
        e.qtdPC = pecas;
        QVERIFY(rodaJob(e));
        QCOMPARE(m_session->messages().texts(),
            mensagem.isEmpty() ? QStringList() : QStringList { mensagem });
        if (!mensagem.isEmpty())
            QCOMPARE(mensagens().first().fontSize, 18);
    }

    // Offal order 2001, programmed today: the company's carcasses slaughtered today, one of each
    // classification; a carcass of another company and a slaughter record without a carcass
    // weighing never count.
    void carcassesEnteringAnOffalOrder_data()
    {
        QTest::addColumn<QStringList>("destino");
        QTest::addColumn<double>("cabecas");
        // Carcasses 11, 12 and 13 count. Number 14 belongs to company 2, and 15 has no row in
        // carcaca_pesagem.
        QTest::newRow("no sales order: every carcass, one domestic destination")
            << QStringList() << 3.0;
        // The added destination is a second domestic one, and each of the three carcasses counts
        // once for each of them: 3 x 2 = 6.
        QTest::newRow("no sales order: once for each domestic destination")
            << QStringList { "INSERT INTO nivor_pec.destino_abate (id_destino_abate, "
                             "tipo_destino, mercado_interno, modelo_rastreabilidade) VALUES "
                             "(3, 'D', 1, 'S')" }
            << 6.0;
        // With a sales order the destination's model picks the classifications: model N takes
        // carcass 11 (EX) and 12 (NR) but leaves out 13 (RE).
        QTest::newRow("sales order, model N: EX and NR")
            << QStringList { "UPDATE nivor_pcp.tabela_pcp SET id_ordem_venda = 70001 "
                             "WHERE id_tabela_pcp = 2001" }
            << 2.0;
        // The sales order is set on the item here and not on the order, and it has to be found
        // there too. Model S leaves only carcass 11.
        QTest::newRow("sales order of the item, model S: EX only")
            << QStringList { "INSERT INTO nivor_ven.ordem_venda VALUES (70002, 2)",
                   "UPDATE nivor_pcp.item_tabela_pcp SET id_ordem_venda = 70002 "
                   "WHERE id_item_tabela_pcp = 200101" }
            << 1.0;
    }
    void carcassesEnteringAnOffalOrder()
    {
        QFETCH(QStringList, destino);
        QFETCH(double, cabecas);
        TestDatabase db("labels_carcasses");
        const QStringList abate = {
            "INSERT INTO nivor_pec.ordem_compra_gado VALUES (3, 1, CURRENT_DATE), "
            "(4, 2, CURRENT_DATE)",
            "INSERT INTO nivor_pec.lote_abate (id_lote_abate, id_ordem_compra_gado) VALUES "
            "(4, 3), (5, 4)",
            "INSERT INTO nivor_pec.carcaca_pesagem VALUES (11, 4), (12, 4), (13, 4), (14, 5)",
            "INSERT INTO nivor_pec.registro_abate VALUES (11, 4, 'EX'), (12, 4, 'NR'), "
            "(13, 4, 'RE'), (14, 5, 'EX'), (15, 4, 'EX')",
        };
        for (const QString &sql : abate + destino)
            Db::run(db.admin(), sql);
        // The flag widens the count of deboning weighings, but the carcasses of an offal order
        // must come out the same with either value.
        for (const bool todaOrdem : { false, true })
            QCOMPARE(Db::scalar(db.admin(),
                         "SELECT quantidade_cabeca_entrada FROM "
                         "nivor_pcp.rastreabilidade_pecas(200101, '2011', :toda)",
                         { { "toda", todaOrdem } })
                         .toDouble(),
                cabecas);
    }

    // Two copies each: a check that cannot read the database.
    void databaseErrors_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<Ajuste>("ajuste");
        QTest::addColumn<QString>("inicio"); // how every message begins; empty: none shown
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<int>("quantas");
        // No message is expected, so the start and the size are not compared. The count of boxes
        // at the end still has to be 0.
        QTest::newRow("pieces count: the copies are rejected silently")
            << "nivor_pec.pesagem_desossa"
            << Ajuste([](TEtiqueta &e) { e.validaPcPrdRastreabilidade = true; }) << QString() << 0
            << 0;
        // The check reports the database's own text and the job goes on to the next copy, which
        // fails in the same way: two messages.
        QTest::newRow("item state: its error is the message of each copy")
            << "nivor_pcp.item_tabela_pcp" << Ajuste([](TEtiqueta &) {})
            << "ERROR:  permission denied for table item_tabela_pcp" << 12 << 2;
        // This error is not handled for the single copy but stops the job, so two copies give one
        // message, which begins with the job's general text.
        QTest::newRow("received item balance: the job ends")
            << "nivor_pcp.recepcao_item_rastreado"
            << Ajuste([](TEtiqueta &e) { e.idRastreioOrigem = 901; })
            << "Problemas ao gerar Etiqueta Testeira!" << 12 << 1;
    }
    void databaseErrors()
    {
        QFETCH(QString, tabela);
        QFETCH(Ajuste, ajuste);
        QFETCH(QString, inicio);
        QFETCH(int, tamanho);
        QFETCH(int, quantas);
        // Without the right to read this one table the check's query fails, while other tables
        // stay readable. The name is put into the text because a REVOKE cannot take bound values.
        abre({ QString("REVOKE SELECT ON %1 FROM \"NIVOR_USER\"").arg(tabela) });
        TEtiqueta e = caixaValidada();
        // With a single copy, an error reported for each copy could not be told from one that ends
        // the job.
        e.qtdEtiquetas = 2;
        ajuste(e);
        QVERIFY(rodaJob(e));
        const QList<MessageRequest> ditas = mensagens();
        QCOMPARE(ditas.size(), quantas);
        for (const MessageRequest &m : ditas) {
            QVERIFY2(m.text.startsWith(inicio), qPrintable(m.text));
            QCOMPARE(m.fontSize, tamanho);
            QVERIFY(m.errorSound);
        }
        // The demo plant starts without boxes, so 0 means that neither copy was registered.
        QCOMPARE(caixas(m_session->host()), 0);
    }
};

QTEST_MAIN(TestBoxValidation)
#include "tst_box_validation.moc"
