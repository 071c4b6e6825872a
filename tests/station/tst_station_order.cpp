// The order and product of the demo station: the order found for a product, the product's
// details with its order item, the codes read into the product field, the order label, the
// print date and the standard weight; and the messages that leave the station as it was.

#include "EstacaoDemo.h"
#include "frame/NumEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

class TestStationOrder : public QObject
{
    Q_OBJECT

private slots:
    // The deboning line's order of today for the hindquarter cut; yesterday's order for the
    // forequarter cut; its item's limits, pieces and lot.
    void productFindsItsOrder_data()
    {
        QTest::addColumn<QString>("produto");
        QTest::addColumn<int>("ordem");
        QTest::addColumn<int>("item");
        QTest::addColumn<double>("minimo");
        QTest::addColumn<double>("maximo");
        QTest::newRow("today's order") << "1011" << 1001 << 100101 << 10.0 << 22.0;
        QTest::newRow("yesterday's order still active") << "1022" << 1002 << 100202 << 18.0 << 30.0;
    }
    void productFindsItsOrder()
    {
        QFETCH(QString, produto);
        QFETCH(int, ordem);
        QFETCH(int, item);
        QFETCH(double, minimo);
        QFETCH(double, maximo);
        EstacaoDemo demo("station_order_found", kDiaDoCalendario);
        demo.escolheLinha(1);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        entraProduto(e, produto);
        QCOMPARE(demo.textos(), QStringList());
        QCOMPARE(e->ordens().idTabelaPcp().toInt(), ordem);
        QCOMPARE(e->ordens().idItemTabelaPcp().toInt(), item);
        QCOMPARE(e->detalhesProduto().value("id_item_tabela_pcp").toInt(), item);
        QVERIFY(controle<QComboBox>(e, "cmbPrioridadeOP")
                    ->currentText()
                    .startsWith(QString::number(ordem) + " - "));
        QCOMPARE(e->pesagem.peso_minimo, minimo);
        QCOMPARE(e->pesagem.peso_maximo, maximo);
        QVERIFY(!controle<QLabel>(e, "Label5")->text().isEmpty());
        QCOMPARE(controle<QLabel>(e, "Label22")->text(), QString("101"));
        QCOMPARE(controle<QDateEdit>(e, "AdrockDateTimeEdit1")->date(), QDate::currentDate());
    }

    // Entering the same product again keeps the candidates and the order picked.
    void sameProductKeepsThePickedOrder()
    {
        EstacaoDemo demo("station_order_kept",
            kDiaDoCalendario
                + QStringList {
                    "INSERT INTO nivor_pcp.item_tabela_pcp SELECT situacao, 100204, 1002, "
                    "sequencial_produto, codigo_produto, codigo_empresa, codigo_almoxarifado, "
                    "NULL, "
                    "id_parametro_lote, id_processo, id_idioma, id_layout_exp, NULL, NULL, NULL, "
                    "NULL, quantidade_produzir, 0, NULL, NULL, tolerancia, qtd_minima_pecas, "
                    "qtd_maxima_pecas, limite_minimo_peso, limite_maximo_peso, 30, NULL, NULL, "
                    "'U', NULL, NULL, NULL, 60, 0, 1, 0, 0, 0, 0, 0, NULL, NULL, 9, NULL "
                    "FROM nivor_pcp.item_tabela_pcp WHERE id_item_tabela_pcp = 100101" });
        demo.escolheLinha(1);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        entraProduto(e, "1011");
        auto *ordens = controle<QComboBox>(e, "cmbPrioridadeOP");
        QCOMPARE(ordens->count(), 2);
        QVERIFY(ordens->isEnabled());
        ordens->setCurrentIndex(1);
        emit ordens->activated(1);
        QCOMPARE(e->ordens().idTabelaPcp().toInt(), 1002);
        QCOMPARE(e->detalhesProduto().value("id_item_tabela_pcp").toInt(), 100204);

        entraProduto(e, "1011");
        QCOMPARE(ordens->count(), 2);
        QCOMPARE(e->ordens().idTabelaPcp().toInt(), 1002);
        QCOMPARE(demo.textos(), QStringList());
    }

    // A product no order asks for, an unknown code, a code of another line's origin: the
    // station waits for an order and says why.
    void productWithoutAnOrder_data()
    {
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QStringList>("ajustes");
        QTest::newRow("registered, its order items cancelled")
            << "1012"
            << QStringList { "UPDATE nivor_pcp.item_tabela_pcp SET situacao = 'C' "
                             "WHERE codigo_produto = 1012" };
        QTest::newRow("unknown") << "9999" << QStringList {};
        QTest::newRow("of another line") << "2011" << QStringList {};
    }
    void productWithoutAnOrder()
    {
        QFETCH(QString, produto);
        QFETCH(QStringList, ajustes);
        EstacaoDemo demo("station_order_missing", kDiaDoCalendario + ajustes);
        demo.escolheLinha(1);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        entraProduto(e, produto);
        QCOMPARE(demo.textos(),
            QStringList { QString::fromUtf8("Não existe Ordem de Produção ativa para o Produto %1!")
                              .arg(produto) });
        QVERIFY(!controle<QLineEdit>(e, "Edit2")->isEnabled());
        QVERIFY(controle<QPushButton>(e, "B_Producao")->isEnabled());
        QVERIFY(e->detalhesProduto().isEmpty());
    }

    // An order made inactive while the station works on it stops the station.
    void inactiveOrderStopsTheStation()
    {
        EstacaoDemo demo("station_order_inactive", kDiaDoCalendario);
        demo.escolheLinha(1);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        entraProduto(e, "1011");
        Db::run(demo.admin(),
            "UPDATE nivor_pcp.tabela_pcp SET situacao = 'I' WHERE id_tabela_pcp = 1001");
        emit controle<QLineEdit>(e, "Edit2")->editingFinished();
        QCOMPARE(demo.textos().size(), 1);
        QVERIFY(demo.textos().first().contains(QString::fromUtf8("está Inativa!")));
        QVERIFY(!controle<QPushButton>(e, "B_SegundaVia")->isEnabled());
        QVERIFY(!controle<QLineEdit>(e, "Edit2")->isEnabled());
    }

    // Portioned-product bar codes: the product, pieces and date from the code; a short code is
    // refused and nothing is loaded.
    void portionedBarCode()
    {
        EstacaoDemo demo("station_order_portioned", kDiaDoCalendario);
        demo.escolheLinha(1);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        const QDate ontem = QDate::currentDate().addDays(-1);
        entraProduto(e, porcionado(1011, 12345, 11000, 10, ontem));
        QCOMPARE(demo.textos(), QStringList());
        QCOMPARE(e->detalhesProduto().value("codigo_produto").toInt(), 1011);
        auto *pecas = controle<QSpinBox>(e, "AdrockSpinEdit1");
        QCOMPARE(pecas->value(), 10);
        QVERIFY(pecas->isReadOnly());
        auto *data = controle<QDateEdit>(e, "AdrockDateTimeEdit1");
        QCOMPARE(data->date(), ontem);
        QVERIFY(!data->isEnabled());

        entraProduto(e, porcionado(1011, 12345, 11000, 10, ontem).chopped(1));
        QCOMPARE(demo.textos(),
            QStringList { QString::fromUtf8("Código de Barras de Porcionados inválido!") });
    }

    // An internal label read as a QR code names the product by its characters 11 to 18.
    void internalLabelNamesTheProduct()
    {
        EstacaoDemo demo("station_order_internal", kDiaDoCalendario);
        demo.escolheLinha(1);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        e->Habilita_Desabilita_Botoes(true);
        auto *produto = controle<QLineEdit>(e, "Edit2");
        QApplication::setActiveWindow(e);
        produto->setFocus();
        QTest::keyClicks(produto, "=0000000001000010110001&");
        QTest::keyClick(produto, Qt::Key_Return);
        QCOMPARE(produto->text(), QString("1011"));
        QCOMPARE(e->detalhesProduto().value("codigo_produto").toInt(), 1011);
    }

    // An order label: the order alone, or one the station cannot find.
    void orderLabel()
    {
        EstacaoDemo demo("station_order_label", kDiaDoCalendario);
        demo.escolheLinha(1);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        e->Habilita_Desabilita_Botoes(true);
        auto *etiqueta = controle<QLineEdit>(e, "edtEtiqueta");
        etiqueta->setText("1002");
        emit etiqueta->editingFinished();
        QCOMPARE(demo.textos(), QStringList());
        QCOMPARE(controle<QLineEdit>(e, "Edit2")->text(), QString("1021"));
        QCOMPARE(e->ordens().idTabelaPcp().toInt(), 1002);
        QVERIFY(etiqueta->text().isEmpty());

        etiqueta->setText("4242");
        emit etiqueta->editingFinished();
        QCOMPARE(demo.textos(),
            QStringList { QString::fromUtf8("Ordem de Produção não Localizada para a Etiqueta "
                                            "Lida!") });
        QVERIFY(!controle<QLineEdit>(e, "Edit2")->isEnabled());
    }

    // The print date may not be later than today.
    void futurePrintDateIsRefused()
    {
        EstacaoDemo demo("station_order_date", kDiaDoCalendario);
        demo.escolheLinha(1);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        entraProduto(e, "1011");
        auto *data = controle<QDateEdit>(e, "AdrockDateTimeEdit1");
        QVERIFY(controle<QCheckBox>(e, "Checkbox_Data")->isChecked());
        QVERIFY(data->isEnabled());
        // The caption toggles its box as the box's own click does.
        QTest::mouseClick(controle<QLabel>(e, "lblDataImpressao"), Qt::LeftButton);
        QVERIFY(!controle<QCheckBox>(e, "Checkbox_Data")->isChecked());
        QVERIFY(!data->isEnabled());
        QTest::mouseClick(controle<QLabel>(e, "lblDataImpressao"), Qt::LeftButton);
        QVERIFY(data->isEnabled());
        data->setDate(QDate::currentDate().addDays(1));
        emit data->editingFinished();
        QCOMPARE(demo.textos(), QStringList { "Data Não Pode Ser Maior Que A Atual !" });
        QCOMPARE(data->date(), QDate::currentDate());

        demo.mensagens.clear();
        data->setDate(QDate::currentDate());
        emit data->editingFinished();
        QCOMPARE(demo.textos(), QStringList());
    }

    // A fixed standard weight: the registered net weight plus the tare stands in for the scale.
    void fixedStandardWeight()
    {
        EstacaoDemo demo("station_order_standard", kDiaDoCalendario);
        demo.escolheLinha(1);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        entraProduto(e, "1031");
        QCOMPARE(demo.textos(), QStringList());
        auto *pesoPadrao = controle<QCheckBox>(e, "CheckBox5");
        QVERIFY(pesoPadrao->isChecked());
        pesoPadrao->click();
        pesoPadrao->click();
        QVERIFY(pesoPadrao->isChecked());
        QCOMPARE(controle<QLabel>(e, "lblPesoLiq")->text(), QString("20.000"));
        QCOMPARE(controle<QLabel>(e, "lblPesoBruto")->text(), QString("21.200"));
        QCOMPARE(controle<QLabel>(e, "lblTara")->text(), QString("1.200"));

        entraProduto(e, "1021");
        QVERIFY(!pesoPadrao->isChecked());
        QVERIFY(controle<QCheckBox>(e, "cbPesoPadraoVariavel")->isChecked());
    }
};

QTEST_MAIN(TestStationOrder)
#include "tst_station_order.moc"
