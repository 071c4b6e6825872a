// The tares of the product entered at the demo station: packaging, plastic, the trolley and
// hook rack of bone-in parts, the industrial container with its rods, and the refusal of a
// negative tare.

#include "EstacaoDemo.h"
#include "frame/NumEdit.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Enters products at a demo station and compares the tare labels the window then shows, as text
// with three decimals, with figures worked out by hand. Each test builds its own demo, picks the
// production line before the station is opened, enters a product and reads the labels through this
// helper. The numeric tare kept in the balance state is checked next to the label in two of the
// tests, because the label alone would not show that both moved together. Changes to the
// registered weights are handed to the demo when it is built, ahead of the window.
QString texto(QWidget *janela, const char *nome)
{
    return controle<QLabel>(janela, nome)->text();
}

} // namespace

// The slots share nothing but the helper: a tare left over from one product matters only inside a
// slot that enters two products in a row.
class TestStationTares : public QObject
{
    Q_OBJECT

private slots:
    // The total is not always the sum of the columns. The carton row counts 1.050 and leaves the
    // 0.040 of plastic out, the bag row counts 0.040 and leaves the 0.800 out, and the bone-in
    // rows add up: 0.120 + 1.250 + 0.350 = 1.720 and 0.120 + 1.400 + 0.400 = 1.920.
    void tareOfTheProduct_data()
    {
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QString>("embalagem");
        QTest::addColumn<QString>("plastico");
        QTest::addColumn<QString>("carretilha");
        QTest::addColumn<QString>("gancheira");
        QTest::addColumn<QString>("tara");
        QTest::newRow("vacuum cuts: the carton") << 1 << "1011"
                                                 << "1.050"
                                                 << "0.040"
                                                 << "0.000"
                                                 << "0.000"
                                                 << "1.050";
        QTest::newRow("offal in a carton with a plastic bag: the bag") << 2 << "2012"
                                                                       << "0.800"
                                                                       << "0.040"
                                                                       << "0.000"
                                                                       << "0.000"
                                                                       << "0.040";
        QTest::newRow("bone-in quarter: the station's trolley and hook rack") << 3 << "3011"
                                                                              << "0.120"
                                                                              << "0.000"
                                                                              << "1.250"
                                                                              << "0.350"
                                                                              << "1.720";
        QTest::newRow("bone-in quarter with its own trolley and hook rack") << 3 << "3012"
                                                                            << "0.120"
                                                                            << "0.000"
                                                                            << "1.400"
                                                                            << "0.400"
                                                                            << "1.920";
    }
    void tareOfTheProduct()
    {
        QFETCH(int, linha);
        QFETCH(QString, produto);
        QFETCH(QString, embalagem);
        QFETCH(QString, plastico);
        QFETCH(QString, carretilha);
        QFETCH(QString, gancheira);
        QFETCH(QString, tara);
        EstacaoDemo demo("station_tares");
        demo.escolheLinha(linha);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();

        entraProduto(e, produto);

        // Checked first, so that a product that was not found fails here and not as a puzzling
        // difference in a label.
        QVERIFY(!e->detalhesProduto().isEmpty());
        QCOMPARE(texto(e, "lblTaraEmbalagem"), embalagem);
        QCOMPARE(texto(e, "lblTaraPlastico"), plastico);
        QCOMPARE(texto(e, "lblCarretilha"), carretilha);
        QCOMPARE(texto(e, "lblGancheira"), gancheira);
        QCOMPARE(texto(e, "lblTara"), tara);
        // Both sides are rounded to thousandths, 1.720 becoming 1720, so that binary fractions
        // cannot make equal tares differ.
        QCOMPARE(qRound(e->estadoBalanca.p_tara * 1000), qRound(tara.toDouble() * 1000));
        // The tare dialog, never shown, holds the packaging weight.
        QCOMPARE(controle<TNumEdit>(e, "NumEdit2")->value(), embalagem.toDouble());
        QVERIFY(controle(e, "pnlTaraRecipienteIndustrial")->isHidden());
        QVERIFY(!controle(e, "B_Tara")->isEnabled());
        QVERIFY(demo.mensagens.isEmpty());
    }

    // Liver goes into an industrial container carried on rods: the container picked and the
    // rods count add to the packaging.
    void containerAndRods()
    {
        // The weight of one rod is set here, so that the rods count has a known effect on the
        // total: 0.150 for each.
        EstacaoDemo demo("station_container",
            { "UPDATE nivor_ven.produto SET tara_vara = 0.150 WHERE codigo_produto = 2011" });
        demo.escolheLinha(2);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();

        entraProduto(e, "2011");
        QVERIFY(!controle(e, "pnlTaraRecipienteIndustrial")->isHidden());
        QVERIFY(controle(e, "B_Tara")->isEnabled());
        auto *recipiente = controle<QComboBox>(e, "cmbRecipienteIndustrial");
        // The first container is already selected when the product is entered, so its 1.850 counts
        // before the operator picks anything.
        QCOMPARE(recipiente->count(), 4);
        QCOMPARE(recipiente->currentIndex(), 0);
        QCOMPARE(texto(e, "lblTaraRecipiente"), QString("1.850"));
        QCOMPARE(texto(e, "lblTara"), QString("1.910")); // bag 0.060 + container 1.850

        // The count is set before the container is picked, so the labels read below reflect both
        // changes.
        controle<TNumEdit>(e, "edtVaras")->setValue(3);
        recipiente->setCurrentIndex(3);
        // QComboBox sends activated only for a choice made by the user; setCurrentIndex alone does
        // not, so the test sends it by hand.
        emit recipiente->activated(3);
        QCOMPARE(texto(e, "lblTaraRecipiente"), QString("18.500"));
        QCOMPARE(texto(e, "lblTaraVara"), QString("0.450"));
        // Bag 0.060 + container 18.500 + rods 3 x 0.150 = 19.010.
        QCOMPARE(texto(e, "lblTara"), QString("19.010"));

        // Another product without containers puts the panel away and its tare with it.
        entraProduto(e, "2012");
        // isHidden tells whether the panel itself was put away, whatever the state of the widgets
        // around it.
        QVERIFY(controle(e, "pnlTaraRecipienteIndustrial")->isHidden());
        QCOMPARE(texto(e, "lblTara"), QString("0.040"));
    }

    void negativeTareIsRefused()
    {
        // Only products that take the station's trolley feel this value; one with a trolley weight
        // of its own does not.
        EstacaoDemo demo(
            "station_negative_tare", { "UPDATE nivor_pcp.parametros SET tara_carretilha = -5" });
        demo.escolheLinha(3);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        // Product 3012 has its own trolley, so it still gives 1.920 and leaves a good figure on
        // the window for the refusal to keep.
        entraProduto(e, "3012");
        QCOMPARE(texto(e, "lblTara"), QString("1.920"));

        // This one takes the station's trolley: 0.120 - 5 + 0.350 = -4.530, below zero.
        entraProduto(e, "3011");

        // The count comes first because a failed QCOMPARE leaves the slot, so first() is not
        // called on an empty list.
        QCOMPARE(demo.mensagens.size(), 1);
        QCOMPARE(demo.mensagens.first().icone, QMessageBox::Warning);
        QCOMPARE(demo.mensagens.first().texto,
            QString::fromUtf8("O valor da tara não pode ser menor que zero! Verifique no cadastro "
                              "do produto os pesos das embalagens e taras cadastradas!"));
        // The previous figures stay.
        QCOMPARE(texto(e, "lblTara"), QString("1.920"));
        QCOMPARE(qRound(e->estadoBalanca.p_tara * 1000), 1920);
    }
};

QTEST_MAIN(TestStationTares)
#include "tst_station_tares.moc"
