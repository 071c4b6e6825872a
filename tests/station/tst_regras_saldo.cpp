// The production balance rules: the balance window's figures, a tile's progress and its text,
// when an item is concluded, the multiple-labels maximum and the grid's sort sections.

#include "station/RegrasSaldo.h"

#include <QRegularExpression>
#include <QTest>

// Checks the arithmetic and the text of the production balance, two threshold rules and the
// rewriting of a stored query's sort order. The first tests compare formatted text as well as
// numbers, so decimals and digit grouping are part of what they fix. The sort test is different:
// it passes one query through the rewrite several times and expects the text to stay stable. The
// slots share no state.
class TestRegrasSaldo : public QObject
{
    Q_OBJECT

private slots:
    // Units and weight are added into one produced figure, and what is missing is the plan less
    // that sum: 300 - (10 + 25.5) = 264.5.
    void saldo_data()
    {
        QTest::addColumn<double>("produzir");
        QTest::addColumn<double>("unidades");
        QTest::addColumn<double>("peso");
        QTest::addColumn<QString>("produzida");
        QTest::addColumn<QString>("falta");
        QTest::newRow("boxes of a unit item") << 120.0 << 7.0 << 0.0 << "7.000"
                                              << "113.000";
        QTest::newRow("kilograms of a weight item") << 2000.0 << 0.0 << 1234.567 << "1,234.567"
                                                    << "765.433";
        QTest::newRow("both kinds add up") << 300.0 << 10.0 << 25.5 << "35.500"
                                           << "264.500";
        // Producing more than planned leaves a negative remainder, 5 - 6 = -1, which is shown and
        // not held at 0.
        QTest::newRow("past the plan") << 5.0 << 6.0 << 0.0 << "6.000"
                                       << "-1.000";
        QTest::newRow("nothing yet") << 0.0 << 0.0 << 0.0 << "0.000"
                                     << "0.000";
    }
    void saldo()
    {
        QFETCH(double, produzir);
        QFETCH(double, unidades);
        QFETCH(double, peso);
        QFETCH(QString, produzida);
        QFETCH(QString, falta);
        const SaldoProducao s = saldoProducao(produzir, unidades, peso);
        QCOMPARE(formataSaldo(s.quantidadeProduzida), produzida);
        QCOMPARE(formataSaldo(s.faltaProduzir), falta);
        // The planned quantity must come through unchanged, since the window shows it beside the
        // two derived figures.
        QCOMPARE(s.quantidadeProduzir, produzir);
    }

    void percentual_data()
    {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<double>("produzido");
        QTest::addColumn<double>("produzir");
        QTest::addColumn<double>("percentual");
        QTest::addColumn<QString>("texto");
        QTest::newRow("half way") << "A" << 250.0 << 500.0 << 50.0 << "250.0 / 500.0 KG";
        QTest::newRow("two decimals, halves up") << "A" << 1.0 << 3.0 << 33.33 << "1.0 / 3.0 KG";
        // 1 / 800 is 0.125 percent, a half at the second decimal. Rounding away from zero gives
        // 0.13, where half to even would give 0.12.
        QTest::newRow("a half rounds away from zero")
            << "A" << 1.0 << 800.0 << 0.13 << "1.0 / 800.0 KG";
        // By quantity this would be 10 / 500, or 2 percent; situation C overrides the calculation.
        // The text still shows the real figures.
        QTest::newRow("concluded is 100 whatever it produced")
            << "C" << 10.0 << 500.0 << 100.0 << "10.0 / 500.0 KG";
        // A plan of 0 is replaced by 1 to avoid dividing by zero: 2.5 / 1 gives 250 percent. The
        // replacement stays inside the calculation, and the text still says 0.0.
        QTest::newRow("nothing to produce counts as 1 kg")
            << "A" << 2.5 << 0.0 << 250.0 << "2.5 / 0.0 KG";
        QTest::newRow("grouped thousands")
            << "A" << 12345.67 << 20000.0 << 61.73 << "12,345.7 / 20,000.0 KG";
        // The percentage is not capped at 100, so whoever draws it has to cope with larger values.
        QTest::newRow("past the plan") << "A" << 600.0 << 500.0 << 120.0 << "600.0 / 500.0 KG";
    }
    void percentual()
    {
        QFETCH(QString, situacao);
        QFETCH(double, produzido);
        QFETCH(double, produzir);
        QFETCH(double, percentual);
        QFETCH(QString, texto);
        QCOMPARE(percentualProduzido(situacao, produzido, produzir), percentual);
        QCOMPARE(descricaoPercentual(produzido, produzir), texto);
    }

    // An item is concluded once the produced quantity reaches the plan, equality included. With a
    // plan of 0 this already holds before anything is produced.
    void conclusao_data()
    {
        QTest::addColumn<double>("produzir");
        QTest::addColumn<double>("produzida");
        QTest::addColumn<bool>("concluido");
        QTest::newRow("planned 0: the first box concludes it") << 0.0 << 1.0 << true;
        QTest::newRow("planned 0, nothing produced") << 0.0 << 0.0 << true;
        QTest::newRow("500 kg, 499.9 produced") << 500.0 << 499.9 << false;
        QTest::newRow("500 kg, 500 produced") << 500.0 << 500.0 << true;
        QTest::newRow("120 boxes, 121 produced") << 120.0 << 121.0 << true;
    }
    void conclusao()
    {
        QFETCH(double, produzir);
        QFETCH(double, produzida);
        QFETCH(bool, concluido);
        QCOMPARE(itemAtingiuQuantidade(produzir, produzida), concluido);
    }

    void maximoEtiquetas_data()
    {
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("maximo");
        QTest::addColumn<bool>("excede");
        // A maximum of 0 means that no limit is set, not that no labels are allowed.
        QTest::newRow("no maximum") << 500.0 << 0.0 << false;
        QTest::newRow("at the maximum") << 10.0 << 10.0 << false;
        QTest::newRow("above it") << 11.0 << 10.0 << true;
    }
    void maximoEtiquetas()
    {
        QFETCH(double, quantidade);
        QFETCH(double, maximo);
        QFETCH(bool, excede);
        QCOMPARE(excedeMaximoEtiquetas(quantidade, maximo), excede);
    }

    // Whatever the sections were left as, only the chosen one is on; the others are switched
    // off with their text kept.
    void secoesDeOrdem_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("ativa");
        QTest::newRow("Descrição") << 0 << "ORDER BY TMP.DESCRICAO";
        QTest::newRow("Código Produto") << 1 << "ORDER BY TMP.CODIGO_PRODUTO";
        QTest::newRow("Mais Produzido") << 2 << "ORDER BY TMP.peso_produzido DESC";
        // An unknown index falls back to the description order, so the query never ends up without
        // a sort.
        QTest::newRow("an index out of range") << 7 << "ORDER BY TMP.DESCRICAO";
    }
    void secoesDeOrdem()
    {
        QFETCH(int, indice);
        QFETCH(QString, ativa);
        // A pair of comments ending in (I) and (F) encloses each sort clause. The rewrite finds
        // its sections by these marks, so they must survive it. All three clauses start switched
        // on, a state that must also be repaired.
        const QString guardado = "SELECT 1 FROM TMP WHERE a = :a\n"
                                 "/*DESCRICAO(I)*/ ORDER BY TMP.DESCRICAO /*DESCRICAO(F)*/\n"
                                 "/*CODIGO_PRODUTO(I)*/ ORDER BY TMP.CODIGO_PRODUTO "
                                 "/*CODIGO_PRODUTO(F)*/\n"
                                 "/*MAIS_PRODUZIDO(I)*/ ORDER BY TMP.peso_produzido DESC "
                                 "/*MAIS_PRODUZIDO(F)*/";
        const TOrdemProdutosProcesso ordem = ordemProdutosDoIndice(indice);
        const QString sql = comOrdemProdutos(guardado, ordem);
        // Comments removed, exactly one ORDER BY is left: the chosen one.
        QString ativo = sql;
        // The lazy match ends at the nearest closing mark. A greedy one would run from the first
        // comment to the last and remove the active clause too. The dot has to match line breaks
        // because a switched-off section may span lines.
        ativo.remove(
            QRegularExpression(R"(/\*.*?\*/)", QRegularExpression::DotMatchesEverythingOption));
        QCOMPARE(ativo.count("ORDER BY"), 1);
        QVERIFY2(ativo.contains(ativa), qPrintable(ativo));
        // The bound parameter lies outside the sections and must remain, or binding a value to it
        // would fail.
        QVERIFY(ativo.contains(":a"));
        // Switching again from there gives the same text.
        QCOMPARE(comOrdemProdutos(sql, ordem), sql);
        // Picks an order that differs from the one under test. Switching to it and back must
        // restore the same text, which shows that switching a section off loses nothing and that
        // comment marks do not pile up.
        const TOrdemProdutosProcesso outra = ordem == TOrdemProdutosProcesso::DESCRICAO
            ? TOrdemProdutosProcesso::MAIS_PRODUZIDO
            : TOrdemProdutosProcesso::DESCRICAO;
        QCOMPARE(comOrdemProdutos(comOrdemProdutos(sql, outra), ordem), sql);
    }
};

QTEST_APPLESS_MAIN(TestRegrasSaldo)
#include "tst_regras_saldo.moc"
