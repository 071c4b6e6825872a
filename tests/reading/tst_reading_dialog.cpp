// The label reading dialog over the demo plant: codes delivered by a reader (the plant's full
// box code, a code that ends early, a length the plant does not read, a layout without the box
// number), the pre-label search (with and without its box), the product search, the reasons
// checked at OK, and a cancel that searches nothing.

#include "frame/Database.h"
#include "reading/U_ImpressaoEtiquetasDetalhe.h"
#include "station/EstacaoDemo.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Box 000000123001 of picanha (order 1001), language 3, labelled at another station; a
// pre-label whose box went and one that made no box.
const QStringList kCaixas = {
    "INSERT INTO nivor_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, "
    "id_item_tabela_pcp, id_tabela_pcp, peso, tara_total, quantidade, producao, "
    "tipo_movimento, nome_terminal, data_producao) SELECT 900001, '000000123001', "
    "i.sequencial_produto, i.id_item_tabela_pcp, i.id_tabela_pcp, 18.25, 0.75, 9, 1, 101, "
    "'ESTACAO09', DATE '2026-12-17' FROM nivor_pcp.item_tabela_pcp i "
    "WHERE i.id_item_tabela_pcp = 100101",
    "UPDATE nivor_pcp.item_tabela_pcp SET id_idioma = 3 WHERE id_item_tabela_pcp = 100101",
    "INSERT INTO nivor_pcp.producao_automatica (id_producao_automatica, id_lote_entrada, "
    "id_pre_etiqueta, mensagem_erro) VALUES (1, 900001, 4411, NULL), "
    "(2, NULL, 4412, 'PESO FORA DA FAIXA')",
    "INSERT INTO nivor_pcp.parametro_codigo_barras (id_parametro_codigo_barras, descricao, "
    "campo_chave) VALUES (9, 'SEM NÚMERO DA CAIXA', 20)",
    "INSERT INTO nivor_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras, "
    "id_parametro_codigo_barras, coluna_relacionada, posicao, qtd_digitos) "
    "VALUES (9, 9, 'CODIGO_FABRICA', 1, 3)",
};

struct Leitura
{
    Leitura()
        : demo("reading_dialog", kDiaDoCalendario + kCaixas)
    {
        demo.escolheLinha(1);
        demo.abreEstacao();
        d = std::make_unique<TF_ImpressaoEtiquetasDetalhe>(demo.estacao.get());
        d->defineIdioma = [this](const QVariant &idioma) { this->idioma = idioma; };
        d->oferecePreEtiqueta = true;
        d->show();
    }

    void digita(QLineEdit *campo, const QString &texto)
    {
        campo->setText(texto);
        emit campo->editingFinished();
    }

    QStringList textos() const { return demo.textos(); }

    EstacaoDemo demo;
    std::unique_ptr<TF_ImpressaoEtiquetasDetalhe> d;
    QVariant idioma;
};

} // namespace

class TestReadingDialog : public QObject
{
    Q_OBJECT

private slots:
    void readerCodes_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QStringList>("textos");
        QTest::newRow("the full box code") << "001011000000123001018250171226"
                                           << "000000123001" << QStringList();
        QTest::newRow("the box number alone, with the reader's noise")
            << QString(" 000000123001\r\n").insert(0, QChar(0)) << "000000123001" << QStringList();
        QTest::newRow("a box that does not exist")
            << "000000999001" << QString() << QStringList { "Número de Etiqueta inexistente !" };
        QTest::newRow("a product's GTIN: no code of that length")
            << "7891234567895" << QString() << QStringList();
        QTest::newRow("a layout without the box number")
            << "00100000000000000000" << QString() << QStringList { "Código de barra inválido !" };
    }
    void readerCodes()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, caixa);
        QFETCH(QStringList, textos);
        Leitura l;
        l.d->DataPacketLeitorPacket(codigo);
        QCOMPARE(l.textos(), textos);
        QCOMPARE(l.d->Edit1->text(), caixa);
        QCOMPARE(l.d->SpeedButton2->isEnabled(), !caixa.isEmpty());
        if (caixa.isEmpty())
            return;
        QCOMPARE(l.d->Label10->text(), caixa);
        QCOMPARE(l.d->Label4->text(), "01011 - " + l.d->Q_Etiqueta().value("descricao").toString());
        QCOMPARE(l.d->Label14->text(), QString("19.000"));
        QCOMPARE(l.d->Label16->text(), QString("18.250"));
        QCOMPARE(l.d->Label6->text(), QString("17/12/2026"));
        QCOMPARE(l.idioma.toInt(), 3);
    }

    // Typed pre-labels: the box found through it (the box number is the box's, not the text
    // typed), one that made no box, one that does not exist.
    void preLabels()
    {
        Leitura l;
        l.d->AdrockRadioButton2->click();
        l.d->CheckBox3->click();
        QVERIFY(!l.d->Edit4->isReadOnly());
        QVERIFY(l.d->Edit1->isReadOnly());
        l.digita(l.d->Edit4, "4411");
        QVERIFY(l.d->SpeedButton2->isEnabled());
        QCOMPARE(l.d->numeroCaixa(), QString("000000123001"));
        QCOMPARE(l.d->Label33->text(), QString("4411"));
        QCOMPARE(
            l.d->Label20->text(), Db::scalar(l.demo.admin(), "SELECT session_user").toString());

        l.digita(l.d->Edit4, "4412");
        QVERIFY(!l.d->SpeedButton2->isEnabled());
        l.digita(l.d->Edit4, "X-1");
        QCOMPARE(l.textos(),
            (QStringList { "Pré-etiqueta não possui produção relacionada! Última ocorrência: PESO "
                           "FORA DA FAIXA",
                "Pré-etiqueta não possui produção relacionada.!" }));
    }

    // Outside a correction the product's latest box may be searched.
    void productSearch()
    {
        Leitura l;
        l.d->correcaoEmCurso = false;
        l.d->AdrockRadioButton2->click();
        QVERIFY(l.d->CheckBox2->isEnabled());
        l.d->CheckBox2->click();
        l.digita(l.d->Edit2, "1011");
        QVERIFY(l.d->SpeedButton2->isEnabled());
        QCOMPARE(l.d->Label10->text(), QString("000000123001"));
        QVERIFY(!l.d->Label1->text().isEmpty());
        l.digita(l.d->Edit2, "1012");
        QVERIFY(!l.d->SpeedButton2->isEnabled());
        QCOMPARE(l.textos(),
            QStringList { "Produto inválido ou com caixas já expedidas! Caso as caixas forem "
                          "expedidas, utilize a reimpressão." });
    }

    // A second copy's reason at OK: none, unknown, known; a cancel searches nothing more.
    void secondCopyReasonAndCancel()
    {
        Leitura l;
        QVERIFY(l.d->pnlMotivoSegundaVia->isVisible());
        // A keyboard reader has no port to set up.
        QTRY_VERIFY(!l.d->B_ConfigScanner->isVisible());
        QVERIFY(!l.d->pnlMotivoEstorno->isVisible());
        l.digita(l.d->Edit1, "000000123001");
        l.d->SpeedButton2->click();
        l.digita(l.d->Edit3, "77");
        l.d->SpeedButton2->click();
        QVERIFY(l.d->isVisible());
        l.digita(l.d->Edit3, "1");
        QCOMPARE(l.d->Label21->text(), QString("ETIQUETA DANIFICADA OU ILEGÍVEL"));
        l.d->SpeedButton2->click();
        QVERIFY(!l.d->isVisible());
        QCOMPARE(l.d->result(), int(QDialog::Accepted));
        QCOMPARE(l.textos(),
            (QStringList { "É necessário informar o motivo!",
                "O Motivo de Estorno informado(77) não foi encontrado!" }));

        Leitura c;
        c.d->Edit1->setText("000000999001");
        c.d->Edit1->setFocus();
        c.d->SpeedButton1->click();
        QVERIFY(c.d->cancelou);
        QCOMPARE(c.textos(), QStringList());
    }
};

QTEST_MAIN(TestReadingDialog)
#include "tst_reading_dialog.moc"
