// The small rules of a box's label: the total tare's rounding, the print-date window and the
// band of a variable standard weight.

#include "station/RegrasEmissao.h"

#include <QTest>

// Checks the rules of a label at the values where their results change. The tare rows pass one at
// a time from the data slot to the test slot of the same name, while the date window and the
// weight band are probed directly at and just past both ends. The slots share no state, so their
// order does not matter.
class TestRegrasEmissao : public QObject
{
    Q_OBJECT

private slots:
    void taraTotal_data()
    {
        QTest::addColumn<double>("tara");
        QTest::addColumn<double>("carretilha");
        QTest::addColumn<double>("gancheira");
        QTest::addColumn<double>("agregado");
        QTest::addColumn<double>("taraAgregada");
        QTest::addColumn<double>("esperada");
        // 0.0625 is exact in binary, so this is a true half at the third decimal; rounding half to
        // even would give 0.062.
        QTest::newRow("a half rounds away from zero")
            << 0.0625 << 0.0 << 0.0 << 0.0 << 0.0 << 0.063;
        QTest::newRow("negative half too") << -0.0625 << 0.0 << 0.0 << 0.0 << 0.0 << -0.063;
        QTest::newRow("trolley and hook rack come off")
            << 1.720 << 1.250 << 0.350 << 0.0 << 0.0 << 0.120;
        // 0.020 less the agregado of 0.020 leaves 0, and the taraAgregada of 0.500 is then added.
        QTest::newRow("plastic: the bag off, the carton back")
            << 0.020 << 0.0 << 0.0 << 0.020 << 0.500 << 0.500;
    }
    void taraTotal()
    {
        QFETCH(double, tara);
        QFETCH(double, carretilha);
        QFETCH(double, gancheira);
        QFETCH(double, agregado);
        QFETCH(double, taraAgregada);
        QFETCH(double, esperada);
        QCOMPARE(taraTotalDaCaixa(tara, carretilha, gancheira, agregado, taraAgregada), esperada);
    }

    void janelaDeDatas()
    {
        const QDate hoje(2026, 12, 15);
        const JanelaDatas janela = janelaDeImpressao(hoje, 3);
        // Both ends belong to the window: 3 days around the 15th run from the 12th to the 18th.
        QVERIFY(janela.contem(QDate(2026, 12, 12)));
        QVERIFY(janela.contem(QDate(2026, 12, 18)));
        QVERIFY(!janela.contem(QDate(2026, 12, 11)));
        QVERIFY(!janela.contem(QDate(2026, 12, 19)));
    }

    void faixaDoPesoPadraoVariavel()
    {
        const FaixaPesoPadrao faixa = faixaPesoPadrao(25.0, 0.5, 0.5);
        QVERIFY(faixa.contem(24.5));
        QVERIFY(faixa.contem(25.5));
        QVERIFY(!faixa.contem(24.499));
        QVERIFY(!faixa.contem(25.501));
    }
};

QTEST_MAIN(TestRegrasEmissao)
#include "tst_regras_emissao.moc"
