// The station's function keys: which button each key stands for and when, the slaughter-lot
// fields' arrows, and the keys that stay with the focused field.

#include "EstacaoDemo.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>

#include <map>

namespace {

// Sends keys to the station's fields and checks which button is clicked, where the focus goes and
// what the slaughter-lot list holds. One demo plant serves all the tests, while init() opens the
// station again and enables product entry before each test and data row. The function key table
// runs with spies on all the buttons listed here, so a key that clicks a wrong one is caught as
// well. The other tests follow the focus, which needs the station to be the active window.
const char *const kBotoes[] = { "B_Producao", "btnProduto", "b_pallet", "b_reabrirpallet",
    "BitBtn3", "b_confirmaLote", "B_Tara", "B_SegundaVia", "B_Estorno", "b_EstornaUltimaEtiqueta",
    "B_Lote", "b_parar", "B_UltimaEtiqueta", "btnLerPreEtiqueta" };

// Bit flags that a row can combine: TaraHabilitada | Pallet is 5, and the test takes each
// condition out again with &. A new value must be the next power of two.
enum Cenario { Nenhum = 0, Pallet = 1, LoteAbate = 2, TaraHabilitada = 4 };

} // namespace

class TestStationKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Built once for all tests, so whatever a test changes in the database is still there for
        // the next one.
        m_demo = std::make_unique<EstacaoDemo>("station_keys");
        m_demo->permissaoEstorno("T");
    }
    void cleanupTestCase() { m_demo.reset(); }

    void init()
    {
        m_estacao = m_demo->abreEstacao();
        // Focus changes and key presses depend on an active window; without this wait they could
        // fail by timing alone.
        QVERIFY(QTest::qWaitForWindowActive(m_estacao));
        // A product is being entered.
        m_estacao->Habilita_Desabilita_Botoes(true);
    }

    // An empty button name means that the key must click none of the listed buttons.
    void functionKeysClickTheirButtons_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("cenario");
        QTest::addColumn<QString>("botao");
        // Held as int because the columns are int and a row's values must have exactly the
        // column's type; the key codes are converted for the same reason.
        const int alt = Qt::AltModifier;
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << 0 << "B_Producao";
        QTest::newRow("Alt+F1") << int(Qt::Key_F1) << alt << 0 << "B_Producao";
        QTest::newRow("F2") << int(Qt::Key_F2) << 0 << 0 << "btnProduto";
        QTest::newRow("F4 without pallet") << int(Qt::Key_F4) << 0 << 0 << "";
        QTest::newRow("F4") << int(Qt::Key_F4) << 0 << int(Pallet) << "b_pallet";
        // With Alt the key still goes to the pallet button instead of closing the window.
        QTest::newRow("Alt+F4") << int(Qt::Key_F4) << alt << int(Pallet) << "b_pallet";
        QTest::newRow("F5") << int(Qt::Key_F5) << 0 << 0 << "BitBtn3";
        // The visible lot panel moves F5 from the weight confirm to the lot confirm.
        QTest::newRow("F5 with slaughter lots")
            << int(Qt::Key_F5) << 0 << int(LoteAbate) << "b_confirmaLote";
        QTest::newRow("F6") << int(Qt::Key_F6) << 0 << int(Pallet) << "b_reabrirpallet";
        QTest::newRow("F6 without pallet") << int(Qt::Key_F6) << 0 << 0 << "";
        // The pallet panel is shown too, so the row proves that Alt picks the tare rather than the
        // reopening of the pallet.
        QTest::newRow("Alt+F6") << int(Qt::Key_F6) << alt << int(TaraHabilitada | Pallet)
                                << "B_Tara";
        // With the tare disabled the key does nothing; it does not fall back on b_reabrirpallet,
        // although the pallet is there.
        QTest::newRow("Alt+F6 without tare") << int(Qt::Key_F6) << alt << int(Pallet) << "";
        QTest::newRow("F8") << int(Qt::Key_F8) << 0 << 0 << "";
        QTest::newRow("F9") << int(Qt::Key_F9) << 0 << 0 << "";
        QTest::newRow("Alt+F9") << int(Qt::Key_F9) << alt << 0 << "B_Lote";
        QTest::newRow("F10") << int(Qt::Key_F10) << 0 << 0 << "B_SegundaVia";
        QTest::newRow("Alt+F10") << int(Qt::Key_F10) << alt << 0 << "B_SegundaVia";
        QTest::newRow("F11") << int(Qt::Key_F11) << 0 << 0 << "B_Estorno";
        QTest::newRow("Alt+F11") << int(Qt::Key_F11) << alt << 0 << "b_EstornaUltimaEtiqueta";
        QTest::newRow("F12") << int(Qt::Key_F12) << 0 << 0 << "b_parar";
        QTest::newRow("Alt+F12") << int(Qt::Key_F12) << alt << 0 << "b_parar";
    }
    void functionKeysClickTheirButtons()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, cenario);
        QFETCH(QString, botao);
        TF_ImpressaoEtiquetas *e = m_estacao;
        // The panels and the tare button are set directly, without the data that would normally
        // bring them up. For 5, both the pallet and the tare bits are set and the lot panel is
        // hidden.
        controle<QFrame>(e, "PnlPallet")->setVisible(cenario & Pallet);
        controle<QFrame>(e, "pnlLoteAbate")->setVisible(cenario & LoteAbate);
        controle<QPushButton>(e, "B_Tara")->setEnabled(cenario & TaraHabilitada);
        // The spies are held by pointer because a QSignalSpy, being a QObject, can be neither
        // copied nor moved.
        std::map<QString, std::unique_ptr<QSignalSpy>> cliques;
        for (const char *name : kBotoes)
            cliques[name] = std::make_unique<QSignalSpy>(
                controle<QAbstractButton>(e, name), &QAbstractButton::clicked);

        // The key goes to the product field, not to the window, as it would with an operator
        // typing there; the station has to pick it up from its child.
        QTest::keyClick(
            controle<QLineEdit>(e, "Edit2"), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        // The expected button must be clicked exactly once and each of the others not at all, and
        // the failure message names the button.
        for (const auto &[name, spy] : cliques)
            QVERIFY2(spy->count() == (name == botao ? 1 : 0), qPrintable(name));
        // The key is remembered even when it clicked nothing, as in the rows without a button.
        QCOMPARE(e->tela.teclaPressionada, key);
    }

    // F3 and the arrows move between the lot fields; Down past the last row starts a new row,
    // and a row left without pieces is dropped again. Yesterday's order prints slaughter lots.
    void slaughterLotFields()
    {
        TF_ImpressaoEtiquetas *e = m_estacao;
        auto *produto = controle<QLineEdit>(e, "Edit2");
        auto *numero = controle<QLineEdit>(e, "dbeNumeroLote");
        auto *pecas = controle<QLineEdit>(e, "dbeQuantidadePecas");
        produto->setText("1022");
        emit produto->editingFinished();
        QVERIFY(controle<QFrame>(e, "pnlLoteAbate")->isVisible());
        produto->setFocus();

        QTest::keyClick(produto, Qt::Key_F3);
        QCOMPARE(e->focusWidget(), numero);
        QTest::keyClick(numero, Qt::Key_F3);
        QCOMPARE(e->focusWidget(), pecas);
        QTest::keyClick(pecas, Qt::Key_Left);
        QCOMPARE(e->focusWidget(), numero);
        QTest::keyClicks(numero, "2");
        QTest::keyClick(numero, Qt::Key_Right);
        QCOMPARE(e->focusWidget(), pecas);
        QTest::keyClicks(pecas, "5");

        // Down on the only row stores lot 2 with 5 pieces as row 0 and moves to an empty row 1,
        // with the focus back on the lot number.
        QTest::keyClick(pecas, Qt::Key_Down);
        QCOMPARE(e->Q_LoteAbate().count(), 2);
        QCOMPARE(e->Q_LoteAbate().linha(0).sequencia, QString("2"));
        QCOMPARE(e->Q_LoteAbate().linha(0).quantidadePeca, QString("5"));
        QCOMPARE(e->Q_LoteAbate().atual(), 1);
        QCOMPARE(e->focusWidget(), numero);
        QVERIFY(numero->text().isEmpty());
        // The model must keep the same number of rows as the list; it is compared after the row is
        // added and again after it is dropped.
        QCOMPARE(controle<QStandardItemModel>(e, "Q_LoteAbate")->rowCount(), 2);

        // Row 1 gets a lot but no pieces, so Up discards it and the fields show 2 and 5 of row 0
        // again.
        QTest::keyClicks(numero, "3");
        QTest::keyClick(numero, Qt::Key_Up);
        QCOMPARE(e->Q_LoteAbate().count(), 1);
        QCOMPARE(e->Q_LoteAbate().atual(), 0);
        QCOMPARE(numero->text(), QString("2"));
        QCOMPARE(pecas->text(), QString("5"));
        QCOMPARE(controle<QStandardItemModel>(e, "Q_LoteAbate")->rowCount(), 1);

        // Outside the lot fields the arrows are the field's own (entering the product field
        // searches the order again, which starts the list afresh).
        produto->setFocus();
        QCOMPARE(e->Q_LoteAbate().count(), 0);
        // In the lot fields this key would have added a row; here the list stays empty and the
        // focus stays put.
        QTest::keyClick(produto, Qt::Key_Down);
        QCOMPARE(e->Q_LoteAbate().count(), 0);
        QCOMPARE(e->focusWidget(), produto);
    }

    void f3WithoutSlaughterLotsGoesToThePieces()
    {
        TF_ImpressaoEtiquetas *e = m_estacao;
        // A disabled spin box could not take the focus, so the last check would fail for the wrong
        // reason.
        QVERIFY(controle<QSpinBox>(e, "AdrockSpinEdit1")->isEnabled());
        // With a product named: without one the pieces send the operator back to it.
        controle<QLineEdit>(e, "Edit2")->setText("1011");
        controle<QLineEdit>(e, "Edit2")->setFocus();
        QTest::keyClick(controle<QLineEdit>(e, "Edit2"), Qt::Key_F3);
        QCOMPARE(e->focusWidget(), controle<QSpinBox>(e, "AdrockSpinEdit1"));
    }

    // Enter belongs to the field here (the base window would move on), Esc still closes.
    void enterStaysAndEscapeCloses()
    {
        TF_ImpressaoEtiquetas *e = m_estacao;
        // Shows that Enter does not set off the production button either.
        QSignalSpy producao(controle<QPushButton>(e, "B_Producao"), &QAbstractButton::clicked);
        controle<QLineEdit>(e, "Edit2")->setFocus();
        QTest::keyClick(controle<QLineEdit>(e, "Edit2"), Qt::Key_Return);
        QCOMPARE(e->focusWidget(), controle<QLineEdit>(e, "Edit2"));
        QCOMPARE(producao.count(), 0);

        // Set by hand so that the last check proves that closing the window ends an active
        // weighing.
        e->estadoBalanca.pesagemAtiva = true;
        QTest::keyClick(controle<QLineEdit>(e, "Edit2"), Qt::Key_Escape);
        // The window is only hidden: its object is still read here, so closing must not delete it.
        QVERIFY(!e->isVisible());
        QVERIFY(!e->estadoBalanca.pesagemAtiva);
    }

private:
    std::unique_ptr<EstacaoDemo> m_demo;
    // Not owned here; init() replaces it before every test, so it must not be kept from one test
    // to the next.
    TF_ImpressaoEtiquetas *m_estacao = nullptr;
};

QTEST_MAIN(TestStationKeys)
#include "tst_station_keys.moc"
