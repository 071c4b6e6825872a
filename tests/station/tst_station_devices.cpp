// The station window's scales and barcode reader against the demo plant: serial scales on a
// pseudo-terminal pair, network scales on loopback TCP, the scale file, request mode and the
// two kinds of reader.

#include "EstacaoDemo.h"
#include "PtyPair.h"
#include "devices/DeviceConnection.h"
#include "devices/StationReader.h"
#include "devices/StationScales.h"
#include "station/ToggleSwitch.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQueryModel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Plays the scale or the reader and checks what the station window shows for it. The tests build
// an EstacaoDemo with SQL adjustments, open the station, then write bytes to the far end of a
// pseudo-terminal or socket, or lines to a scale file, and read the window's controls through
// Controles. Device data arrives through the event loop, so its effects are awaited with QTRY
// macros; only the scale file is read by a direct call. Tests with a serial device set
// NIVOR_PORT_MAP before the station opens, and cleanup() removes it after each test.
const QByteArray kToledo12345 = QByteArray("\x02") + "0E 012345" + "\x03";

// Item 2 becomes the station's default scale: a TOLEDO read by its own reader on COM7.
QStringList balancaSerialToledo(const QStringList &extra = {})
{
    // The order matters: scale 5 exists before item 2 refers to it, and item 1 gives up the
    // default before item 2 takes it. The extra statements run last, so a test can still alter
    // item 2, as the request mode test does.
    return QStringList {
        "INSERT INTO nivor_pcp.balanca (id_balanca, nome_modelo_balanca, rotina, "
        "forma_envio_peso, posicao_inicio_seq_pesagem, tamanho_seq_pesagem) "
        "VALUES (5, 'TOLEDO', 'M', 0, 0, 0)",
        "UPDATE nivor_pcp.parametro_balanca_item SET padrao = 0 WHERE id_parametro_balanca_item = "
        "1",
        "UPDATE nivor_pcp.parametro_balanca_item SET id_balanca = 5, porta = 'COM7', padrao = 1 "
        "WHERE id_parametro_balanca_item = 2",
    }
    + extra;
}

// The controls the device side drives, found by name.
struct Controles
{
    explicit Controles(QWidget *janela)
        : e(janela)
    { }
    // Must stay the first member: members are initialised in declaration order, and the
    // initialisers below search this window.
    QWidget *e;
    QComboBox *cmbBalanca = controle<QComboBox>(e, "cmbBalanca");
    QPushButton *B_Producao = controle<QPushButton>(e, "B_Producao");
    ToggleSwitch *StatusBalanca = controle<ToggleSwitch>(e, "StatusBalanca");
    QLabel *lblPesoBruto = controle<QLabel>(e, "lblPesoBruto");
    QLabel *lblPesoLiq = controle<QLabel>(e, "lblPesoLiq");
    QLabel *lblTara = controle<QLabel>(e, "lblTara");
    QLabel *Label5 = controle<QLabel>(e, "Label5");
    ToggleSwitch *LedConfirma = controle<ToggleSwitch>(e, "LedConfirma");
    ToggleSwitch *b_Liga = controle<ToggleSwitch>(e, "b_Liga");
    QPushButton *BitBtn3 = controle<QPushButton>(e, "BitBtn3");
    QCheckBox *CheckBox5 = controle<QCheckBox>(e, "CheckBox5");
    QLineEdit *Edit2 = controle<QLineEdit>(e, "Edit2");
    QTimer *Timer2 = controle<QTimer>(e, "Timer2");
    QTimer *TimerLeitorUSB = controle<QTimer>(e, "TimerLeitorUSB");
};

// Product 1011 entered on the deboning line, where its order item arms a new weighing below
// 30 % of the product's gross weight; its box (one carton, no plastic) is its tare.
void produtoEmEntrada(
    EstacaoDemo &demo, TF_ImpressaoEtiquetas *e, double limitePeso = 0, double tara = 1.050)
{
    // The gross weight is worked back from the limit wanted: for a limit of 20 the product gets 20
    // / 0.3 = 66.67, and 30 % of that is 20 again. A limit of 0 gives a gross weight of 0.
    Db::run(demo.admin(),
        "UPDATE nivor_ven.produto SET peso_bruto = :peso WHERE codigo_produto = 1011",
        { { "peso", limitePeso / 0.3 } });
    // With no minimum weight of its own, the item falls back on the percentage: a variation of 70
    // leaves the 30 % that the division above relies on.
    Db::run(demo.admin(),
        "UPDATE nivor_pcp.item_tabela_pcp SET limite_minimo_peso = NULL, "
        "percentual_variacao_embalagem = 70 WHERE id_item_tabela_pcp = 100101");
    Db::run(demo.admin(), "UPDATE nivor_ven.embalagem SET peso = :tara WHERE id_embalagem = 1",
        { { "tara", tara } });
    // After a click on B_Producao the product box is already open, as the network test checks; the
    // scale file test never starts production and needs it opened here.
    if (!Controles(e).Edit2->isEnabled())
        e->Habilita_Desabilita_Botoes(true);
    // setText() does not emit editingFinished, so the exit handler is called by hand. It comes
    // after the updates so that the product is looked up with the new weights.
    Controles(e).Edit2->setText("1011");
    e->Edit2Exit();
}

} // namespace

class TestStationDevices : public QObject
{
    Q_OBJECT

private slots:
    // Opening ports keeps their settings in a folder under the temporary folder: ours.
    void initTestCase() { qputenv("TMPDIR", m_tmp.path().toLocal8Bit()); }
    // Runs after every test and data row, also after a failed one. A failing QVERIFY returns from
    // the test at once, so an unset at the end of the test body would be skipped and the mapping
    // would leak into the next test.
    void cleanup() { qunsetenv("NIVOR_PORT_MAP"); }

    // Each row gives the SQL that trims the station's two scale items, the expected enabled state
    // of the combo and of the production button, and the exact messages shown while the station
    // opens.
    void scaleItemsOfTheStation_data()
    {
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<bool>("combo");
        QTest::addColumn<bool>("producao");
        QTest::addColumn<QStringList>("avisos");
        QTest::newRow("one item: the combo is fixed")
            << QStringList { "DELETE FROM nivor_pcp.parametro_balanca_item "
                             "WHERE id_parametro_balanca_item = 2" }
            << false << true << QStringList {};
        // The combo stays enabled here although it has nothing to offer; it is the production
        // button that blocks the work.
        QTest::newRow("no item: production cannot start")
            << QStringList { "DELETE FROM nivor_pcp.parametro_balanca_item" } << true << false
            << QStringList { QString::fromUtf8(
                   "ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique.") };
    }
    void scaleItemsOfTheStation()
    {
        QFETCH(QStringList, ajustes);
        QFETCH(bool, combo);
        QFETCH(bool, producao);
        QFETCH(QStringList, avisos);
        EstacaoDemo demo("station_scale_items", ajustes);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        Controles c(e);
        QCOMPARE(c.cmbBalanca->isEnabled(), combo);
        QCOMPARE(c.B_Producao->isEnabled(), producao);
        QStringList textos;
        // as_const keeps the range loop from detaching, and so copying, the shared list.
        for (const MensagemRecebida &m : std::as_const(demo.mensagens))
            textos << m.texto;
        QCOMPARE(textos, avisos);
    }

    void serialScaleDrivesTheWeights()
    {
        PtyPair balanca;
        QVERIFY(balanca.isValid());
        // The station knows only the name COM7 from the database; the map turns it into the slave
        // end of the pair, while the test writes to the master end.
        qputenv("NIVOR_PORT_MAP", ("COM7=" + balanca.slavePath()).toLocal8Bit());
        EstacaoDemo demo("station_serial_scale", balancaSerialToledo());
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        Controles c(e);

        // Two items: the combo is the operator's, the default item comes first.
        QVERIFY(c.cmbBalanca->isEnabled());
        QCOMPARE(e->balancas().itens()->rowCount(), 2);
        // Item 2 leads the list because the adjustments made it the default, not because of its
        // id.
        QCOMPARE(e->balancas().itens()->record(0).value("id_parametro_balanca_item").toInt(), 2);
        QVERIFY(!c.StatusBalanca->ligado());

        // Starting production is what opens the port: the lamp was still off just above, with the
        // station already open.
        c.B_Producao->click();
        QTRY_VERIFY(c.StatusBalanca->ligado());
        produtoEmEntrada(demo, e);

        // Two equal stable readings light the confirm lamp.
        QVERIFY(balanca.write(kToledo12345 + kToledo12345));
        QTRY_COMPARE(c.lblPesoBruto->text(), QString("12.345"));
        QCOMPARE(c.lblTara->text(), QString("1.050"));
        QCOMPARE(c.lblPesoLiq->text(), QString("11.295"));
        QTRY_VERIFY(c.LedConfirma->ligado());
        QVERIFY(c.BitBtn3->isEnabled());

        // Standard weight, or a scale file, leaves the display to others.
        QSignalSpy pacotes(e->balancas().conexaoSerial(), &DeviceConnection::frame);
        c.CheckBox5->setChecked(true);
        QVERIFY(balanca.write(QByteArray("\x02") + "0E 020000" + "\x03"));
        QTRY_COMPARE(pacotes.count(), 1);
        // Cleared before the file name is set, so that the next frame is held back by the scale
        // file alone.
        c.CheckBox5->setChecked(false);
        demo.login->arquivo_balanca = m_tmp.filePath("balanca.txt");
        QVERIFY(balanca.write(QByteArray("\x02") + "0E 030000" + "\x03"));
        QTRY_COMPARE(pacotes.count(), 2);
        // Neither 20.000 nor 30.000 came through; the last weight accepted is still shown.
        QCOMPARE(c.lblPesoBruto->text(), QString("12.345"));
        demo.login->arquivo_balanca.clear();

        // Frames cut anywhere and garbage between them.
        QVERIFY(balanca.write(QByteArray("lixo\x03\x02") + "0E 01"));
        // The length is given because the garbage starts with a zero byte, which would otherwise
        // end the string at once.
        QVERIFY(balanca.write(QByteArray("5000\x03") + QByteArray("\x00\xff", 2)));
        QTRY_COMPARE(c.lblPesoBruto->text(), QString("15.000"));

        // Unplugged: the lamp goes off, nothing breaks.
        balanca.closeMaster();
        QTRY_VERIFY_WITH_TIMEOUT(!c.StatusBalanca->ligado(), 2000);
        QVERIFY(demo.mensagens.isEmpty());
    }

    void networkScaleJoinsFramesAndKeepsItsConnection()
    {
        QTcpServer balanca;
        // Without a port number the system picks a free one, so the station's scale record is
        // written with the port found here. The server must therefore listen before the demo is
        // built.
        QVERIFY(balanca.listen(QHostAddress::LocalHost));
        EstacaoDemo demo(
            "station_network_scale", { balancaDaEstacaoNaPorta(balanca.serverPort()) });
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        Controles c(e);
        QCOMPARE(c.cmbBalanca->currentText(), QString("PLATAFORMA TOLEDO 300 KG (REDE)"));

        c.B_Producao->click();
        QTRY_VERIFY(balanca.hasPendingConnections());
        // The server is the parent of the socket. Declared after it, the pointer is destroyed
        // first and the socket leaves its parent in time, so it is not deleted twice.
        std::unique_ptr<QTcpSocket> conexao(balanca.nextPendingConnection());
        QTRY_VERIFY(c.StatusBalanca->ligado());
        // Production opens the product box: the operator names the product of the box.
        QVERIFY(c.Edit2->isEnabled());
        QVERIFY(!c.B_Producao->isEnabled());
        QTest::keyClicks(c.Edit2, "1011");
        QTest::keyClick(c.Edit2, Qt::Key_Return);
        QCOMPARE(c.Label5->text(), QString::fromUtf8("PICANHA BOVINA RESFRIADA A VÁCUO"));

        // A frame split across two reads is read as one.
        QSignalSpy leituras(e->balancas().conexaoRede().device(), &QIODevice::readyRead);
        // This frame carries its own decimal point, "E012.345", unlike the serial one. The literal
        // is split because E is a hex digit and would be taken into the escape.
        conexao->write("\x02"
                       "E01");
        QTRY_COMPARE(leituras.count(), 1);
        conexao->write("2.345\x03");
        QTRY_COMPARE(c.lblPesoBruto->text(), QString("12.345"));
        QCOMPARE(c.lblTara->text(), QString("1.050"));
        QCOMPARE(c.lblPesoLiq->text(), QString("11.295"));
        for (int i = 0; i < 3; ++i)
            conexao->write("\x02"
                           "E012.345\x03");
        QTRY_VERIFY(c.LedConfirma->ligado());

        // Choosing the network scale again while connected changes nothing.
        emit c.cmbBalanca->activated(0);
        // Gives a wrongly opened second connection the chance to reach the server before its
        // absence is checked.
        QCoreApplication::processEvents();
        QVERIFY(!balanca.hasPendingConnections());
        QVERIFY(e->balancas().conexaoRede().isOpen());

        // Dropped by the scale: the lamp goes off; choosing the scale connects again.
        conexao->close();
        QTRY_VERIFY_WITH_TIMEOUT(!c.StatusBalanca->ligado(), 1500);
        emit c.cmbBalanca->activated(0);
        // The first connection was already taken from the queue, so a pending one can only be new.
        QTRY_VERIFY(balanca.hasPendingConnections());
        QTRY_VERIFY(c.StatusBalanca->ligado());
        QVERIFY(demo.mensagens.isEmpty());
    }

    // Each row lists file lines with the gross weight, net weight and lamp expected after each of
    // them. The digits of this model are hundredths: 001234 is 12.340.
    void scaleFileWindowOfThree_data()
    {
        QTest::addColumn<double>("limite");
        QTest::addColumn<double>("tara"); // the product's packaging
        QTest::addColumn<QStringList>("leituras"); // file lines of the TOLEDO model
        QTest::addColumn<QStringList>("brutos");
        QTest::addColumn<QStringList>("liquidos");
        QTest::addColumn<QList<bool>>("estaveis");
        // Every reading lies below the limit of 20, so the weights show from the start. The third
        // reading, 12.340, matches the first, and that is enough although 12.360 stands between
        // them.
        QTest::newRow("stable on the third although the second differs")
            << 20.0 << 0.0 << QStringList { "   001234", "   001236", "   001234" }
            << QStringList { "12.340", "12.360", "12.340" }
            << QStringList { "12.340", "12.360", "12.340" } << QList<bool> { false, false, true };
        // 12.340 is above the limit of 5, so it shows as 0.000, and as -0.500 net of the 0.5 tare.
        // Only 4.000, below the limit, lets the next 12.340 count. The two zeros do not light the
        // lamp, and the last three values 0, 4.000 and 12.340 all differ.
        QTest::newRow("a box already on the scale counts as 0 until the limit is seen")
            << 5.0 << 0.5 << QStringList { "   001234", "   001234", "   000400", "   001234" }
            << QStringList { "0.000", "0.000", "4.000", "12.340" }
            << QStringList { "-0.500", "-0.500", "3.500", "11.840" }
            << QList<bool> { false, false, false, false };
    }
    void scaleFileWindowOfThree()
    {
        QFETCH(double, limite);
        QFETCH(double, tara);
        QFETCH(QStringList, leituras);
        QFETCH(QStringList, brutos);
        QFETCH(QStringList, liquidos);
        QFETCH(QList<bool>, estaveis);

        // The lot in force validates no weights: every reading counts in the window, whatever
        // the product's limit.
        EstacaoDemo demo("station_scale_file",
            { "UPDATE nivor_pcp.parametro_lote SET valida_peso = 0 WHERE id_parametro_lote = 1" });
        const QString arquivo = m_tmp.filePath("balanca.txt");
        // Set before the station opens; the switch b_Liga is expected to be visible with a scale
        // file configured.
        demo.login->arquivo_balanca = arquivo;
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        Controles c(e);
        QVERIFY(c.b_Liga->isVisible());
        produtoEmEntrada(demo, e, limite, tara);

        // Each call replaces the file's content, and the file is closed when f goes out of scope,
        // before the station reads it. QVERIFY here returns from the lambda only, not from the
        // test.
        const auto grava = [&](const QString &linha) {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(linha.toLatin1() + "\r\n");
        };
        // A reading left from before the switch-on is thrown away.
        grava("   009999");
        c.b_Liga->liga(true);
        QVERIFY(!QFile::exists(arquivo));
        QVERIFY(c.Timer2->isActive());

        for (qsizetype i = 0; i < leituras.size(); ++i) {
            grava(leituras[i]);
            // Called directly, so that each reading is handled at a known moment instead of at the
            // timer's next tick.
            e->Timer2Timer();
            QCOMPARE(c.lblPesoBruto->text(), brutos[i]);
            QCOMPARE(c.lblPesoLiq->text(), liquidos[i]);
            QCOMPARE(c.LedConfirma->ligado(), estaveis[i]);
            QCOMPARE(c.BitBtn3->isEnabled(), estaveis[i]);
            // A file left behind would be read again as a new weight and could make a single
            // reading look stable.
            QVERIFY(!QFile::exists(arquivo));
        }

        // An unreadable line is thrown away with its file.
        grava("   12x.4");
        e->Timer2Timer();
        QVERIFY(!QFile::exists(arquivo));
        // The bad line changes nothing on the display: the last good weight stays.
        QCOMPARE(c.lblPesoBruto->text(), brutos.last());

        c.b_Liga->liga(false);
        QVERIFY(!c.Timer2->isActive());
    }

    void requestModeAsksForOneWeightPerConfirm()
    {
        PtyPair balanca;
        QVERIFY(balanca.isValid());
        qputenv("NIVOR_PORT_MAP", ("COM7=" + balanca.slavePath()).toLocal8Bit());
        // Scale item 2 is switched to request mode with command 5, the byte \x05 that the confirm
        // button has to send below.
        EstacaoDemo demo("station_request_mode",
            balancaSerialToledo({ "UPDATE nivor_pcp.parametro_balanca_item SET "
                                  "protocolo_captura_peso = 1, comando_leitura_balanca = 5 "
                                  "WHERE id_parametro_balanca_item = 2" }));
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        Controles c(e);
        c.B_Producao->click();
        QTRY_VERIFY(c.StatusBalanca->ligado());
        produtoEmEntrada(demo, e);

        // click() does nothing on a disabled button, so the request also shows that the button is
        // enabled before any weight has come.
        c.BitBtn3->click();
        QCOMPARE(balanca.read(1000), QByteArray("\x05"));
        // The second read finds nothing: one click sends one request.
        QCOMPARE(balanca.read(100), QByteArray());

        // The answer is read and completes the weighing without asking again.
        QSignalSpy pacotes(e->balancas().conexaoSerial(), &DeviceConnection::frame);
        QVERIFY(balanca.write(kToledo12345));
        QTRY_COMPARE(pacotes.count(), 1);
        QCOMPARE(c.lblPesoBruto->text(), QString("12.345"));
        // Checked again after the answer, because handling the weight must not send another
        // request.
        QCOMPARE(balanca.read(100), QByteArray());
        QVERIFY(e->estadoBalanca.pesagemAtiva);
    }

    void serialReaderPutsTheCodeInTheProductBox()
    {
        PtyPair leitor;
        QVERIFY(leitor.isValid());
        qputenv("NIVOR_PORT_MAP", ("COM8=" + leitor.slavePath()).toLocal8Bit());
        EstacaoDemo demo("station_serial_reader",
            { "UPDATE nivor_pcp.parametro_balanca SET tipo_leitor = 'S', porta_leitor = 'COM8'" });
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        Controles c(e);
        // The reader is open as soon as the station is; unlike the scale it does not wait for
        // production to start.
        QVERIFY(e->leitor().aberto());
        // Production is not started in this test, so the box is opened by hand; a disabled box
        // takes no code.
        c.Edit2->setEnabled(true);

        // The carriage return ends the code, and the spaces around it are stripped.
        QVERIFY(leitor.write("  1011  \r"));
        QTRY_COMPARE(c.Edit2->text(), QString("1011"));
        // The length of 6 counts the leading zero byte, the four digits and the carriage return;
        // without it the array would be empty. The station drops the zero byte.
        QVERIFY(leitor.write(QByteArray("\x00"
                                        "1022\r",
            6)));
        QTRY_COMPARE(c.Edit2->text(), QString("1022"));

        // A disabled product box is cleared but takes no code.
        c.Edit2->setEnabled(false);
        // Waiting for the frame proves that the empty box below is the station's answer to the
        // code 0044, not a look taken too early.
        QSignalSpy codigos(&e->leitor().conexao(), &DeviceConnection::frame);
        QVERIFY(leitor.write("0044\r"));
        QTRY_COMPARE(codigos.count(), 1);
        QCOMPARE(c.Edit2->text(), QString());
        QVERIFY(demo.mensagens.isEmpty());
    }

    void keyboardWedgeReaderIdentifiesTheProduct()
    {
        EstacaoDemo demo("station_wedge_reader",
            { "UPDATE nivor_pcp.linha_producao SET identifica_produto_produzir = 'B', "
              "localiza_op_said_prod_codbarra = 0 WHERE id_linha_producao = 1",
                "INSERT INTO nivor_fis.empresa (codigo_empresa, razao_social, sif, nome_fantasia) "
                "VALUES (2, 'OUTRA', '9999', 'Outra')",
                "INSERT INTO nivor_ven.produto_ean (sequencial_produto, codigo_ean, "
                "codigo_empresa, "
                "padrao) VALUES (1, '7890000000017', 2, '13')" });
        demo.escolheLinha(1);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        Controles c(e);
        // The order counts: the window is made active and the box enabled first, since a disabled
        // widget cannot take the focus.
        QApplication::setActiveWindow(e);
        c.Edit2->setEnabled(true);
        c.Edit2->setFocus();

        // A reader: all digits and Enter at once; letters never reach the box.
        QTest::keyClicks(c.Edit2, "78955A55010115");
        QTest::keyClick(c.Edit2, Qt::Key_Return);
        QCOMPARE(c.Edit2->text(), QString("1011"));
        QCOMPARE(e->pesagem.codigoEAN13LidoOld, QString("7895555010115"));
        QVERIFY(e->pesagem.codigoEAN13Lido.isEmpty());

        // A person typing: thrown away once the 200 ms are up.
        c.Edit2->clear();
        // The timer of the previous read must have run out, or it could cut into the digits typed
        // next.
        QTRY_VERIFY(!c.TimerLeitorUSB->isActive());
        QTest::keyClicks(c.Edit2, "78955");
        QVERIFY(c.TimerLeitorUSB->isActive());
        QTRY_COMPARE(c.Edit2->text(), QString());
        QVERIFY(e->pesagem.codigoEAN13Lido.isEmpty());

        // Another company's GTIN is not this line's.
        QTest::keyClicks(c.Edit2, "7890000000017");
        QTest::keyClick(c.Edit2, Qt::Key_Return);
        QCOMPARE(c.Edit2->text(), QString());
        // Exactly one message in the whole test: neither the good read nor the discarded typing
        // showed any.
        QCOMPARE(demo.mensagens.size(), 1);
        QCOMPARE(demo.mensagens[0].texto,
            QString::fromUtf8("Produto não localizado. Verifique o código GTIN-13 informado."));
    }

private:
    // Holds the port settings and the scale file for all tests; the folder is deleted together
    // with the test object.
    QTemporaryDir m_tmp;
};

// The class is declared in a source file, so the moc output has to be included after it for its
// slots to be found.
QTEST_MAIN(TestStationDevices)
#include "tst_station_devices.moc"
