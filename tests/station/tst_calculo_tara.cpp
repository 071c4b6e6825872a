// The tare arithmetic of a box: packaging of the item or the product, plastic packaging, the
// trolley and hook rack of bone-in parts, the container with its rods.

#include "station/CalculoTara.h"

#include <QTest>

// Runs a table of inputs through calculaTara and compares the total tare and the four figures
// returned beside it. The runner calls tara once for each row that tara_data adds, and the values
// of a row must follow the order and types of the columns. Bone-in inputs are copies of osso with
// a few fields changed, so an edit to osso carries into the expected figures of the rows built on
// it.
Q_DECLARE_METATYPE(EntradaTara)

class TestCalculoTara : public QObject
{
    Q_OBJECT

private slots:
    void tara_data()
    {
        QTest::addColumn<EntradaTara>("entrada");
        QTest::addColumn<double>("tara");
        QTest::addColumn<double>("carretilha");
        QTest::addColumn<double>("gancheira");
        QTest::addColumn<double>("agregado");
        QTest::addColumn<double>("taraAgregada");

        EntradaTara item;
        item.taraEmbalagemPrg = 0.350; // item 0.250 + order 0.100
        // If this total were taken, or added, the row would give 9.999 or 10.349 instead of 0.350.
        item.taraTotal = 9.999;
        QTest::newRow("the item's tare wins over the product's")
            << item << 0.350 << 0.0 << 0.0 << 0.0 << 0.0;

        EntradaTara produto;
        produto.taraTotal = 1.050;
        QTest::newRow("without an item tare, the product's for the pieces")
            << produto << 1.050 << 0.0 << 0.0 << 0.0 << 0.0;

        // Worked through: 0.500 less the carton of 0.500 plus the plastic of 0.020 leaves 0.020,
        // and the 0.500 taken off is reported in taraAgregada.
        EntradaTara plastico = produto;
        plastico.taraTotal = 0.500;
        plastico.embalagemPlastica = true;
        plastico.pesoEmbalagem = 0.500;
        plastico.pesoEmbalagemPlastica = 0.020;
        QTest::newRow("plastic packaging: less the carton, which goes back onto the gross")
            << plastico << 0.020 << 0.0 << 0.0 << 0.020 << 0.500;

        // The three parts add up: 0.120 + 1.250 + 0.350 = 1.720.
        EntradaTara osso = produto;
        osso.taraTotal = 0.120;
        osso.classificacaoCCO = true;
        osso.utilizaGancheira = true;
        osso.carretilhaParametro = 1.250;
        osso.gancheiraParametro = 0.350;
        QTest::newRow("bone-in without tares of its own: the station's")
            << osso << 1.720 << 1.250 << 0.350 << 0.0 << 0.0;

        // The station's 1.250 and 0.350 stay set, so 0.120 + 1.400 + 0.400 = 1.920 shows that the
        // product's own tares replace them and are not added to them.
        EntradaTara ossoProprio = osso;
        ossoProprio.carretilhaProduto = 1.400;
        ossoProprio.gancheiraProduto = 0.400;
        QTest::newRow("bone-in with its own trolley and hook rack")
            << ossoProprio << 1.920 << 1.400 << 0.400 << 0.0 << 0.0;

        EntradaTara semGancheira = ossoProprio;
        semGancheira.utilizaGancheira = false;
        QTest::newRow("bone-in without a hook rack")
            << semGancheira << 1.520 << 1.400 << 0.0 << 0.0 << 0.0;

        // Both the station's and the product's tares are still filled in here; the flag alone
        // brings them to zero and leaves 0.120.
        EntradaTara naoOsso = ossoProprio;
        naoOsso.classificacaoCCO = false;
        QTest::newRow("trolley tares only for bone-in parts")
            << naoOsso << 0.120 << 0.0 << 0.0 << 0.0 << 0.0;

        // 0.060 of packaging + 0.450 of rods + 12.000 of container = 12.510.
        EntradaTara recipiente = produto;
        recipiente.taraTotal = 0.060;
        recipiente.taraRecipiente = 3 * 0.150 + 12.000;
        QTest::newRow("three rods of 0.150 on a container of 12.000")
            << recipiente << 12.510 << 0.0 << 0.0 << 0.0 << 0.0;

        // 0.120 - 5.000 + 0.350 = -4.530: the total is neither raised to zero nor replaced.
        EntradaTara negativa = osso;
        negativa.carretilhaParametro = -5.0;
        QTest::newRow("a negative total is left to the caller to refuse")
            << negativa << -4.530 << -5.0 << 0.350 << 0.0 << 0.0;
    }
    void tara()
    {
        QFETCH(EntradaTara, entrada);
        const ResultadoTara r = calculaTara(entrada);
        QFETCH(double, tara);
        QFETCH(double, carretilha);
        QFETCH(double, gancheira);
        QFETCH(double, agregado);
        QFETCH(double, taraAgregada);
        // Grams: the sums are of kilograms with three decimals.
        QCOMPARE(qRound(r.tara * 1000), qRound(tara * 1000));
        // QCOMPARE on doubles allows a small relative difference, so an expected 0.0 is met only
        // by an exact zero.
        QCOMPARE(r.carretilha, carretilha);
        QCOMPARE(r.gancheira, gancheira);
        QCOMPARE(r.pesoEmbalagemAgregado, agregado);
        QCOMPARE(r.taraAgregada, taraAgregada);
    }
};

QTEST_APPLESS_MAIN(TestCalculoTara)
#include "tst_calculo_tara.moc"
