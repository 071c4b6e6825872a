// The weigh-and-label cycle of the demo station: a weighed box confirmed, registered under a new
// number and its label sent to the printer; the station's refusals, which leave no box.

#include "EstacaoDemo.h"
#include "PrinterEmulator.h"
#include "devices/PortMap.h"
#include "devices/StationScales.h"
#include "frame/Database.h"
#include "station/ToggleSwitch.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace {

// Counts the times a widget is shown.
struct ContaExibicoes : QObject
{
    bool eventFilter(QObject *, QEvent *event) override
    {
        vezes += event->type() == QEvent::Show ? 1 : 0;
        return false;
    }
    int vezes = 0;
};

struct Ciclo
{
    explicit Ciclo(const QString &proposito, const QStringList &ajustes = {})
        : demo(proposito, kDiaDoCalendario + ajustes)
    {
        // Each box's label replaces the one before in the printer's stand-in file.
        qputenv("NIVOR_LABEL_FOLDER", QFile::encodeName(pasta.path()));
        demo.escolheLinha(1);
        demo.login->ComboBox1->setEditText(pasta.filePath("etiquetas.prn"));
        e = demo.abreEstacao();
    }

    // The product entered and a box weighed as the scale leaves it: gross, tare, net.
    void pesa(const QString &produto, const QString &liquido)
    {
        auto *campo = controle<QLineEdit>(e, "Edit2");
        if (!campo->isEnabled())
            e->Habilita_Desabilita_Botoes(true);
        campo->setText(produto);
        emit campo->editingFinished();
        controle<QLabel>(e, "lblPesoLiq")->setText(liquido);
        controle<QPushButton>(e, "BitBtn3")->setEnabled(true);
    }

    void confirma()
    {
        controle<QPushButton>(e, "BitBtn3")->click();
        QTRY_VERIFY_WITH_TIMEOUT(e->jobEmissao().isNull(), 20000);
    }

    QString etiquetas() const
    {
        QFile f(pasta.filePath("etiquetas.prn"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    int caixas() const
    {
        return Db::scalar(demo.admin(), "SELECT count(*) FROM nivor_pcp.lote_entrada").toInt();
    }

    QStringList textos() const { return demo.textos(); }
    void confereEtiquetas() const
    {
        demo.confereEtiquetas({}, { pasta.filePath("etiquetas.prn") });
    }

    ~Ciclo() { qunsetenv("NIVOR_LABEL_FOLDER"); }

    QTemporaryDir pasta;
    EstacaoDemo demo;
    TF_ImpressaoEtiquetas *e = nullptr;
};

} // namespace

class TestStationCycle : public QObject
{
    Q_OBJECT

private slots:
    // A box of 1011 on order 1001: registered under a new number with its weights, pieces and
    // tare, its label at the printer, first in the station's summary.
    void confirmedBoxIsRegisteredAndPrinted()
    {
        Ciclo c("station_cycle_box");
        c.pesa("1011", "11.295");
        auto *painel = controle<QFrame>(c.e, "pnlEtiquetaExpedida");
        ContaExibicoes exibicoes;
        painel->installEventFilter(&exibicoes);
        c.confirma();
        QCOMPARE(c.textos(), QStringList());
        // The "label issued" panel flashes once and the station, not the job, hides it again.
        QTRY_COMPARE(exibicoes.vezes, 1);
        QTRY_VERIFY(!painel->isVisible());
        const QSqlRecord caixa = Db::firstRow(c.demo.admin(),
            "SELECT numero_caixa, peso, quantidade, tara_total, id_tabela_pcp, id_item_tabela_pcp, "
            "nome_terminal, producao FROM nivor_pcp.lote_entrada");
        QVERIFY(!caixa.isEmpty());
        QCOMPARE(caixa.value("peso").toDouble(), 11.295);
        QCOMPARE(caixa.value("quantidade").toInt(), 10);
        QCOMPARE(caixa.value("tara_total").toDouble(), 1.050);
        QCOMPARE(caixa.value("id_tabela_pcp").toInt(), 1001);
        QCOMPARE(caixa.value("id_item_tabela_pcp").toInt(), 100101);
        QCOMPARE(caixa.value("nome_terminal").toString(), QString("ESTACAO01"));
        const QString numero = caixa.value("numero_caixa").toString();
        QCOMPARE(numero.size(), 12);
        QVERIFY(numero.endsWith("001"));
        QVERIFY(c.etiquetas().contains("^XA"));
        QVERIFY(c.etiquetas().contains(numero));
        auto *resumo
            = qobject_cast<QStandardItemModel *>(controle<QTableView>(c.e, "DBCtrlGrid1")->model());
        QVERIFY(resumo->rowCount() >= 1);
        QCOMPARE(resumo->item(0, 0)->text(), numero);
        c.confereEtiquetas();
    }

    // From the scale's stable weight to the label at the printer: the station's network scale is
    // a loopback server sending frames, its printer the emulator, which renders what it gets;
    // the rendered label's bar codes are read back by an outside reader.
    void wholeCycleFromTheScaleToTheRenderedLabel()
    {
        QVERIFY2(!QStandardPaths::findExecutable("zbarimg").isEmpty(),
            "zbarimg is needed (scripts/install-deps.sh)");
        QTcpServer balanca;
        QVERIFY(balanca.listen(QHostAddress::LocalHost));
        QTemporaryDir pasta;
        PrinterEmulator impressora(pasta.filePath("jobs"));
        impressora.setRenderer(LABELS_SOURCE_DIR "/tools/printer-emu/render.mjs");
        QVERIFY(impressora.listen(0));
        QSignalSpy renderizadas(&impressora, &PrinterEmulator::jobRendered);

        EstacaoDemo demo("station_cycle_whole",
            kDiaDoCalendario + QStringList { balancaDaEstacaoNaPorta(balanca.serverPort()) });
        demo.escolheLinha(1);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        // The module reads its port map when it loads; the test's printer goes in after.
        setPortMap(PortMap::fromText(QString("TSPRN=tcp://127.0.0.1:%1").arg(impressora.port())));
        controle<QPushButton>(e, "B_Producao")->click();
        QTRY_VERIFY(balanca.hasPendingConnections());
        std::unique_ptr<QTcpSocket> conexao(balanca.nextPendingConnection());
        auto *produto = controle<QLineEdit>(e, "Edit2");
        produto->setText("1011");
        emit produto->editingFinished();
        for (int i = 0; i < 3; ++i)
            conexao->write("\x02"
                           "E012.345\x03");
        QTRY_VERIFY(controle<ToggleSwitch>(e, "LedConfirma")->ligado());
        controle<QPushButton>(e, "BitBtn3")->click();
        QTRY_VERIFY_WITH_TIMEOUT(e->jobEmissao().isNull(), 20000);
        QStringList textos;
        for (const MensagemRecebida &m : demo.mensagens)
            textos << m.texto;
        QVERIFY2(textos.isEmpty(), qPrintable(textos.join(" | ")));

        const QString numero
            = Db::scalar(demo.admin(), "SELECT numero_caixa FROM nivor_pcp.lote_entrada")
                  .toString();
        QCOMPARE(numero.size(), 12);
        QTRY_COMPARE_WITH_TIMEOUT(renderizadas.size(), 1, 60000);
        const QString png = renderizadas.first().at(0).toString();
        QVERIFY2(renderizadas.first().at(1).toBool(), "the renderer refused the label");
        QProcess leitor;
        leitor.start("zbarimg", { "-q", "--raw", png });
        QVERIFY(leitor.waitForFinished(60000));
        const QStringList codigos
            = QString::fromUtf8(leitor.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QVERIFY2(codigos.contains(numero), qPrintable(codigos.join(", ")));
        // Product, box number, net grams, production date.
        QVERIFY2(codigos.contains(
                     "001011" + numero + "011295" + QDate::currentDate().toString("ddMMyy")),
            qPrintable(codigos.join(", ")));
        setPortMap(PortMap());
        demo.confereEtiquetas({ impressora.folder() });
    }

    // A portioned-product bar code read into the product field names product 1011 inside it:
    // the box weighed on the scale gets that product's tare, the code's pieces and its label.
    // After each box the field is emptied, and the same code names the next box again.
    void portionedBarCodeBoxIsRegisteredAndPrinted()
    {
        QTcpServer balanca;
        QVERIFY(balanca.listen(QHostAddress::LocalHost));
        Ciclo c("station_cycle_portioned", { balancaDaEstacaoNaPorta(balanca.serverPort()) });
        QTest::mouseClick(controle<QPushButton>(c.e, "B_Producao"), Qt::LeftButton);
        QTRY_VERIFY(balanca.hasPendingConnections());
        std::unique_ptr<QTcpSocket> conexao(balanca.nextPendingConnection());
        // The scale's frames, one at a time as a scale sends them: "E" stable, "I" moving.
        QSignalSpy lidas(&c.e->balancas(), &StationScales::leituraDespachada);
        const auto balancaMostra = [&](const QByteArray &quadro) {
            for (int i = 0; i < 3; ++i) {
                const qsizetype antes = lidas.size();
                conexao->write("\x02" + quadro + "\x03");
                QTRY_COMPARE(lidas.size(), antes + 1);
            }
        };
        auto *produto = controle<QLineEdit>(c.e, "Edit2");
        auto *pecas = controle<QSpinBox>(c.e, "AdrockSpinEdit1");
        auto *confirma = controle<QPushButton>(c.e, "BitBtn3");
        const QString codigo = porcionado(1011, 12345, 11000, 12, QDate::currentDate());
        QApplication::setActiveWindow(c.e);

        // Each label replaces the one before in the port file: kept here for the final check.
        QByteArray recebidas;
        for (int caixa = 1; caixa <= 2; ++caixa) {
            QVERIFY(c.e->estadoBalanca.Nova_Pesagem);
            produto->setFocus();
            QTest::keyClicks(produto, codigo);
            QTest::keyClick(produto, Qt::Key_Return);
            QCOMPARE(c.textos(), QStringList());
            QCOMPARE(controle<QLabel>(c.e, "Label5")->text(),
                c.e->detalhesProduto().value("descricao").toString());
            QCOMPARE(c.e->detalhesProduto().value("codigo_produto").toInt(), 1011);
            QCOMPARE(controle<QLabel>(c.e, "lblTara")->text(), QString("1.050"));
            QCOMPARE(pecas->value(), 12);
            QVERIFY(pecas->isReadOnly());

            balancaMostra("E012.345");
            QTRY_VERIFY(controle<ToggleSwitch>(c.e, "LedConfirma")->ligado());
            QTest::mouseClick(confirma, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(c.e->jobEmissao().isNull(), 20000);
            QCOMPARE(c.textos(), QStringList());

            const QSqlRecord registrada = Db::firstRow(c.demo.admin(),
                "SELECT l.numero_caixa, l.peso, l.tara_total, l.quantidade, p.codigo_produto, "
                "(SELECT count(*) FROM nivor_pcp.etiqueta_pendente) AS pendentes, "
                "(SELECT count(*) FROM nivor_pcp.impressao_cancelada) AS canceladas, "
                "(SELECT count(*) FROM nivor_pcp.lote_entrada) AS caixas "
                "FROM nivor_pcp.lote_entrada l "
                "JOIN nivor_ven.produto p ON p.sequencial_produto = l.sequencial_produto "
                "ORDER BY l.id_lote_entrada DESC LIMIT 1");
            QCOMPARE(registrada.value("caixas").toInt(), caixa);
            QCOMPARE(registrada.value("codigo_produto").toInt(), 1011);
            QCOMPARE(registrada.value("tara_total").toDouble(), 1.050);
            QCOMPARE(registrada.value("peso").toDouble(), 11.295);
            QCOMPARE(registrada.value("quantidade").toInt(), 12);
            QCOMPARE(registrada.value("pendentes").toInt(), 0);
            QCOMPARE(registrada.value("canceladas").toInt(), 0);
            QVERIFY(c.etiquetas().startsWith("^XA"));
            QVERIFY(c.etiquetas().contains(registrada.value("numero_caixa").toString()));
            QVERIFY(produto->text().isEmpty());
            recebidas += c.etiquetas().toLatin1();
            // The box taken off the scale arms the next weighing.
            balancaMostra("I000.000");
        }
        QFile todas(c.pasta.filePath("recebidas.prn"));
        QVERIFY(todas.open(QIODevice::WriteOnly) && todas.write(recebidas) == recebidas.size());
        todas.close();
        c.demo.confereEtiquetas({}, { todas.fileName() });
    }

    // The station's refusals and the job's: nothing registered, nothing printed.
    void refusedBoxLeavesNothing_data()
    {
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QString>("liquido");
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("negative net weight")
            << "1011"
            << "-0.500" << QStringList {}
            << QString("Peso Líquido inválido! Verifique o peso para não ser negativo");
        QTest::newRow("pre-weighing without a pre-label")
            << "1011"
            << "11.295"
            << QStringList { "UPDATE nivor_ven.produto SET utiliza_pre_pesagem = 1 "
                             "WHERE codigo_produto = 1011" }
            << QString("É Necessário ler a Pré-Etiqueta!");
        QTest::newRow("the job: a weight outside the item's limits")
            << "1022"
            << "11.145"
            << QStringList { "UPDATE nivor_pcp.tabela_pcp SET lote_abate_etiqueta = 0 "
                             "WHERE id_tabela_pcp = 1002" }
            << QString("Peso inválido! Deve estar entre 18.000 Kg e 30.000 Kg");
        // The demo company's picture holds 9 digits: the next value has 10.
        QTest::newRow("a box number past the company's picture")
            << "1011"
            << "11.295" << QStringList { "SELECT setval('nivor_pcp.sq_numero_caixa', 999999999)" }
            << QString("O número da caixa (1000000000) excede os 9 dígitos do formato de numeração "
                       "da empresa! Avise o supervisor.");
    }
    void refusedBoxLeavesNothing()
    {
        QFETCH(QString, produto);
        QFETCH(QString, liquido);
        QFETCH(QStringList, ajustes);
        QFETCH(QString, mensagem);
        Ciclo c("station_cycle_refused", ajustes);
        c.pesa(produto, liquido);
        c.confirma();
        QCOMPARE(c.textos(), QStringList { mensagem });
        QCOMPARE(c.caixas(), 0);
        QVERIFY(c.etiquetas().isEmpty());
        c.confereEtiquetas();
    }

    // A print date beyond the production-day window is warned about and the box not issued.
    void printDateOutsideTheWindowIsWarned()
    {
        Ciclo c("station_cycle_date",
            { "UPDATE nivor_rh.funcionario SET permite_alterar_data_impressa = 1" });
        c.pesa("1011", "11.295");
        controle<QDateEdit>(c.e, "AdrockDateTimeEdit1")->setDate(QDate::currentDate().addDays(-4));
        c.confirma();
        QCOMPARE(c.textos().size(), 1);
        QVERIFY(c.textos().first().startsWith("Data de Impressão não permitida!"));
        QCOMPARE(c.caixas(), 0);
        c.confereEtiquetas();
    }
};

QTEST_MAIN(TestStationCycle)
#include "tst_station_cycle.moc"
