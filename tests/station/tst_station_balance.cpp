// The production balance of the demo station: the products grid of order 1001 on the deboning
// line (sorted, filtered by station, a tile entering its product), the balance window of the
// product in entry, the item concluded once its planned quantity is produced, and the
// label-quantity window printing several labels of one weighing as one job.

#include "EstacaoDemo.h"
#include "PrinterEmulator.h"
#include "devices/PortMap.h"
#include "frame/Database.h"
#include "frame/NumEdit.h"
#include "station/U_ImpressaoEtiquetaQuantidade.h"
#include "station/U_ImpressaoEtiquetaSaldoProducao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {

// A box of an order item as another station left it; `estorno` marks it reversed.
QString caixa(int id, int item, double peso, int estorno = 0)
{
    // Selecting from the item row supplies the product and order ids, so an item id absent from
    // the demo data inserts nothing and raises no error. `%1` is used twice: id 900001 also gives
    // box number 'T900001'. The weight is written with a decimal point and three places, 499.9
    // becoming 499.900.
    return QString("INSERT INTO nivor_pcp.lote_entrada (id_lote_entrada, numero_caixa, "
                   "sequencial_produto, id_item_tabela_pcp, id_tabela_pcp, peso, producao, "
                   "estorno) SELECT %1, 'T%1', i.sequencial_produto, i.id_item_tabela_pcp, "
                   "i.id_tabela_pcp, %3, 1, %4 FROM nivor_pcp.item_tabela_pcp i "
                   "WHERE i.id_item_tabela_pcp = %2")
        .arg(id)
        .arg(item)
        .arg(peso, 0, 'f', 3)
        .arg(estorno);
}

// Order 1001 on the deboning line: picanha (1011) one box, contrafilé (1012) three boxes and a
// reversed one, industrial meat (1031) none.
const QStringList kCaixasDaOrdem = { caixa(900001, 100101, 10.0), caixa(900002, 100102, 20.0),
    caixa(900003, 100102, 20.0), caixa(900004, 100102, 20.0), caixa(900005, 100102, 20.0, 1) };

struct Saldo
{
    explicit Saldo(const QString &proposito, const QStringList &ajustes = {})
        : demo(proposito, kDiaDoCalendario + ajustes)
        , impressora(pasta.filePath("jobs"))
    {
        // Port 0 lets the system pick a free port, so the number is known only after this call and
        // the port map below can be written only then.
        if (!impressora.listen(0))
            qFatal("printer emulator: %s", qPrintable(impressora.errorString()));
        demo.escolheLinha(1);
        e = demo.abreEstacao();
        // Set after the station is opened, because loading the module reads its own port map and
        // would replace this one.
        setPortMap(PortMap::fromText(QString("TSPRN=tcp://127.0.0.1:%1").arg(impressora.port())));
    }
    // The port map outlives the fixture; emptied here, it no longer points at the port of an
    // emulator about to be destroyed.
    ~Saldo() { setPortMap(PortMap()); }

    // The grid's tiles: product codes in the order shown.
    QStringList tiles() const
    {
        QStringList codigos;
        const QStandardItemModel &m = e->gradeProdutos().modelo();
        for (int row = 0; row < m.rowCount(); ++row)
            codigos << m.item(row)->data(GradeProdutosEstacao::CodigoProduto).toString();
        return codigos;
    }
    // Finds the first tile with this code. A code not shown gives an invalid index, whose data
    // reads as 0 or an empty text, so check `tiles()` before trusting a zero. Look the tile up
    // again after a refresh rather than keeping the index.
    QModelIndex tile(const QString &codigo) const
    {
        const QStandardItemModel &m = e->gradeProdutos().modelo();
        for (int row = 0; row < m.rowCount(); ++row) {
            if (m.item(row)->data(GradeProdutosEstacao::CodigoProduto).toString() == codigo)
                return m.index(row, 0);
        }
        return {};
    }
    // Changing the index from code does not emit `activated`, which Qt reserves for a user's
    // choice; it is emitted by hand so that the station reacts as to an operator.
    void escolhe(const char *combo, int indice)
    {
        auto *c = controle<QComboBox>(e, combo);
        c->setCurrentIndex(indice);
        emit c->activated(indice);
    }
    QVariant valor(const QString &sql) const { return Db::scalar(demo.admin(), sql); }
    void confereEtiquetas() const { demo.confereEtiquetas({ impressora.folder() }); }

    // The order of declaration matters: the emulator's job folder lies inside `pasta`, which must
    // be built before it and removed after it.
    QTemporaryDir pasta;
    EstacaoDemo demo;
    PrinterEmulator impressora;
    TF_ImpressaoEtiquetas *e = nullptr;
};

// The numeric part of a box number without the factory's three digits.
qlonglong sequenciaDaCaixa(const QString &numero)
{
    // "000000123001" gives 123. Consecutive boxes differ by 1 here, while the whole numbers differ
    // by 1000.
    return numero.left(numero.size() - 3).toLongLong();
}

// Waits, letting the job's calls run, until the station's label job has ended.
bool jobTerminou(TF_ImpressaoEtiquetas *e)
{
    // The job is asked for again at each check because it may disappear once done; no job counts
    // as ended. False means that 20 seconds passed with the job still running.
    return QTest::qWaitFor(
        [e] { return !e->jobEmissao() || e->jobEmissao()->processoTerminado(); }, 20000);
}

} // namespace

class TestStationBalance : public QObject
{
    Q_OBJECT

private slots:
    // The order's products in each sort order, the current tile kept through every refresh,
    // boxes counted without the reversed one, and a click on a tile entering its product.
    void productsGridSortsFiltersAndEntersProducts()
    {
        Saldo s("station_balance_grid", kCaixasDaOrdem);
        // ESTACAO01 weighs the line's products: its own products are shown.
        QCOMPARE(controle<QComboBox>(s.e, "cmbItens")->currentIndex(), 1);
        // Before a product is entered the grid has no order to show; entering 1011 brings in the
        // three products of order 1001.
        QCOMPARE(s.tiles(), QStringList());
        entraProduto(s.e, "1011");
        QCOMPARE(s.tiles(), QStringList({ "1031", "1012", "1011" }));
        // Four boxes were inserted for this item and 900005 is reversed, which leaves 3.
        QCOMPARE(s.tile("1012").data(GradeProdutosEstacao::Caixas).toInt(), 3);
        QCOMPARE(s.tile("1031").data(GradeProdutosEstacao::Caixas).toInt(), 0);
        QCOMPARE(s.tile("1031").data(GradeProdutosEstacao::DescricaoPercentual).toString(),
            QString("0.0 / 2,000.0 KG"));

        auto *grade = controle<QListView>(s.e, "ctrlProdutos");
        grade->setCurrentIndex(s.tile("1012"));
        const struct
        {
            int indice;
            QStringList codigos;
        } ordens[] = { { 1, { "1011", "1012", "1031" } }, { 2, { "1012", "1011", "1031" } },
            { 0, { "1031", "1012", "1011" } } };
        // Starting from order 0 and ending on it makes each step a real reordering. The current
        // tile 1012 moves from row 1 to row 0 in order 2, so a grid that kept the row instead of
        // the product would land on 1011 there.
        for (const auto &o : ordens) {
            s.escolhe("cmbClassificar", o.indice);
            QCOMPARE(s.tiles(), o.codigos);
            QCOMPARE(grade->currentIndex().data(GradeProdutosEstacao::CodigoProduto).toString(),
                QString("1012"));
        }

        // A concluded item shows 100 % whatever it produced.
        Db::run(s.demo.admin(),
            "UPDATE nivor_pcp.item_tabela_pcp SET situacao = 'C' WHERE id_item_tabela_pcp = "
            "100103");
        // The update went straight to the database, so the grid is refreshed explicitly. This item
        // has no boxes: its quantity alone would give 0 %, and the 100 can come only from the 'C'.
        s.e->atualizaGradeProdutos();
        QCOMPARE(s.tile("1031").data(GradeProdutosEstacao::Percentual).toDouble(), 100.0);

        // The tile is looked up anew since the refresh may have rebuilt the rows.
        emit grade->clicked(s.tile("1012"));
        QCOMPARE(controle<QLineEdit>(s.e, "Edit2")->text(), QString("1012"));
        QCOMPARE(s.e->detalhesProduto().value("codigo_produto").toString(), QString("1012"));
        QCOMPARE(s.demo.textos(), QStringList());
    }

    // A station linked to no product starts on "Todos"; "Minha Estação" then shows nothing.
    void myStationOnAStationLinkedToNoProduct()
    {
        Saldo s(
            "station_balance_unlinked", { "DELETE FROM nivor_pcp.linha_proc_terminal_produto" });
        QCOMPARE(controle<QComboBox>(s.e, "cmbItens")->currentIndex(), 0);
        entraProduto(s.e, "1011");
        QCOMPARE(s.tiles().size(), 3);
        s.escolhe("cmbItens", 1);
        QCOMPARE(s.tiles(), QStringList());
    }

    // The balance of a weight item of order 1001: its contract and client, kilograms produced
    // without the reversed box, and a box of another station seen at the next refresh.
    void balanceWindowShowsAndRefreshes()
    {
        Saldo s("station_balance_window",
            { caixa(900011, 100103, 19.5), caixa(900012, 100103, 20.5),
                caixa(900013, 100103, 20.0, 1) });
        TF_ImpressaoEtiquetaSaldoProducao *janela = s.e->F_ImpressaoEtiquetaSaldoProducao();
        // With no product entered there is no item to balance, and the window must stay hidden.
        s.e->B_SaldoProducaoClick();
        QVERIFY(!janela->isVisible());
        entraProduto(s.e, "1031");
        s.e->B_SaldoProducaoClick();
        QVERIFY(janela->isVisible());
        QVERIFY(janela->TimerSaldo->isActive());
        QCOMPARE(janela->ID_TABELA_PCP->text(), QString("1001"));
        QCOMPARE(
            janela->CONTRATO->text(), QString("1 - Fornecimento semanal de cortes resfriados"));
        QCOMPARE(janela->CLIENTE->text(), QString("5001 - DISTRIBUIDORA DE CARNES PLANALTO LTDA."));
        QCOMPARE(janela->QUANTIDADE_PRODUZIR->text(), QString("2,000.000"));
        // 19.5 + 20.5 = 40 kg, the reversed 20 kg left out; 2,000 - 40 leaves 1,960.
        QCOMPARE(janela->QUANTIDADE_PRODUZIDA->text(), QString("40.000"));
        QCOMPARE(janela->FALTA_PRODUZIR->text(), QString("1,960.000"));
        Db::run(s.demo.admin(), caixa(900014, 100103, 20.25));
        // Nothing here asks for a refresh, so only the window's own timer can bring in the new
        // box: 40 + 20.25 = 60.25. The remainder is then compared without waiting, as both figures
        // must change in the same refresh.
        QTRY_COMPARE_WITH_TIMEOUT(janela->QUANTIDADE_PRODUZIDA->text(), QString("60.250"), 5000);
        QCOMPARE(janela->FALTA_PRODUZIR->text(), QString("1,939.750"));
        janela->close();
        QVERIFY(!janela->TimerSaldo->isActive());
        QCOMPARE(s.demo.textos(), QStringList());
    }

    void itemConcludedWhenItsQuantityIsReached_data()
    {
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<bool>("ordemEncerrada");
        const QString planejado = "UPDATE nivor_pcp.item_tabela_pcp SET quantidade_produzir = %1 "
                                  "WHERE id_item_tabela_pcp = %2";
        // Concludes the order's other items, so that whether the order closes depends on the
        // tested item alone.
        const QString outrosConcluidos = "UPDATE nivor_pcp.item_tabela_pcp SET situacao = 'C' "
                                         "WHERE id_tabela_pcp = 1001 AND id_item_tabela_pcp <> %1";
        QTest::newRow("500 kg planned, 499.9 produced")
            << "1031"
            << QStringList { planejado.arg(500).arg(100103), caixa(900021, 100103, 499.9) } << "A"
            << false;
        // 499.9 + 0.1 reaches the plan exactly, and reaching it is enough. The order stays open
        // because its other items are still open.
        QTest::newRow("500 kg planned, 500 produced: concluded")
            << "1031"
            << QStringList { planejado.arg(500).arg(100103), caixa(900021, 100103, 499.9),
                   caixa(900022, 100103, 0.1) }
            << "C" << false;
        QTest::newRow("planned 0: concluded, the last open item closes the order")
            << "1011" << QStringList { planejado.arg(0).arg(100101), outrosConcluidos.arg(100101) }
            << "C" << true;
        // This item is counted in boxes: the single box weighs 10 kg, which would exceed a plan of
        // 2 if kilograms were compared.
        QTest::newRow("2 boxes planned, 1 produced, the order stays open")
            << "1011"
            << QStringList { planejado.arg(2).arg(100101), outrosConcluidos.arg(100101),
                   caixa(900021, 100101, 10.0) }
            << "A" << false;
    }
    void itemConcludedWhenItsQuantityIsReached()
    {
        QFETCH(QString, produto);
        QFETCH(QStringList, ajustes);
        QFETCH(QString, situacao);
        QFETCH(bool, ordemEncerrada);
        Saldo s("station_balance_conclusion", ajustes);
        entraProduto(s.e, produto);
        const QVariant item = s.e->detalhesProduto().value("id_item_tabela_pcp");
        // Called directly, without issuing a box, so the outcome rests on the boxes inserted by
        // the row.
        s.e->VerificaQuantidadeProduzida();
        QCOMPARE(s.valor(QString("SELECT situacao FROM nivor_pcp.item_tabela_pcp "
                                 "WHERE id_item_tabela_pcp = %1")
                             .arg(item.toInt()))
                     .toString(),
            situacao);
        QCOMPARE(!s.valor("SELECT data_encerramento FROM nivor_pcp.tabela_pcp "
                          "WHERE id_tabela_pcp = 1001")
                      .isNull(),
            ordemEncerrada);
        QCOMPARE(s.demo.textos(), QStringList());
    }

    // Multiple labels of one weighing of picanha: the company's maximum (10) proposed and
    // enforced, then 5 labels printed as one job with its progress: 5 boxes under consecutive
    // numbers, each delivered with its label.
    void quantityWindowPrintsSeveralLabelsAsOneJob()
    {
        Saldo s("station_balance_quantity");
        QSignalSpy etiquetas(&s.impressora, &PrinterEmulator::jobReceived);
        s.e->Habilita_Desabilita_Botoes(true);
        entraProduto(s.e, "1011");
        // The net weight is written into the label in place of a scale reading, which is also why
        // BitBtn3 is enabled by hand further down.
        controle<QLabel>(s.e, "lblPesoLiq")->setText("11.295");
        controle<QCheckBox>(s.e, "CheckBox1")->setChecked(true);

        QString proposta;
        bool terminou = false;
        int gauge = -1;
        QString status;
        QStringList avisos;
        // The quantity window and the warnings it raises both arrive here. A warning comes while
        // the outer call is still inside the loop below, so it is recorded and answered before the
        // next quantity is tried.
        s.demo.responde = [&](const MessageRequest &r) {
            auto *janela = qobject_cast<TF_ImpressaoEtiquetaQuantidade *>(r.window);
            if (!janela) {
                avisos << r.text.simplified();
                return QMessageBox::Ok;
            }
            proposta = janela->nedQtdEtq->text();
            // 11 exceeds the maximum and 0 is no quantity: both are refused with the window still
            // open, and 5 starts the job.
            for (double quantidade : { 11.0, 0.0, 5.0 }) {
                janela->nedQtdEtq->setValue(quantidade);
                janela->SpeedButton2->click();
            }
            // Waiting inside the handler keeps the window open until the job ends, so its final
            // progress can be read.
            terminou = jobTerminou(s.e);
            // Packs both figures into one number: value 5 and maximum 5 give 505.
            gauge = janela->Gauge1->value() * 100 + janela->Gauge1->maximum();
            status = janela->BarEtiquetas->currentMessage();
            return QMessageBox::Ok;
        };
        controle<QPushButton>(s.e, "BitBtn3")->setEnabled(true);
        controle<QPushButton>(s.e, "BitBtn3")->click();

        // Also fails if the quantity window was never presented, since only the handler sets it.
        QVERIFY(terminou);
        QCOMPARE(proposta, QString("10"));
        QCOMPARE(avisos,
            QStringList({ "A quantidade máxima de etiquetas múltiplas não pode exceder o valor de "
                          "10! Este parâmetro está definido na guia Etiquetas.",
                "Informe a quantidade de Etiquetas!" }));
        QCOMPARE(gauge, 505);
        QCOMPARE(status, QString("Etiquetas Impressas: 5 de 5"));
        QVERIFY(!controle<QCheckBox>(s.e, "CheckBox1")->isChecked());
        QVERIFY(!s.e->pesagem.multiplas_etiquetas);

        QSqlQuery caixas = Db::run(s.demo.admin(),
            "SELECT numero_caixa, peso FROM nivor_pcp.lote_entrada ORDER BY id_lote_entrada");
        QStringList numeros;
        while (caixas.next()) {
            numeros << caixas.value(0).toString();
            // Each copy is a box with the full weighed net, not a share of it.
            QCOMPARE(caixas.value(1).toDouble(), 11.295);
        }
        QCOMPARE(numeros.size(), 5);
        for (int i = 1; i < numeros.size(); ++i)
            QCOMPARE(sequenciaDaCaixa(numeros[i]), sequenciaDaCaixa(numeros[0]) + i);
        // The labels travel over a socket and may arrive after the job has ended.
        QTRY_COMPARE(etiquetas.size(), 5);
        for (int i = 0; i < 5; ++i) {
            QFile rotulo(etiquetas.at(i).at(0).toString());
            QVERIFY(rotulo.open(QIODevice::ReadOnly));
            // The i-th delivery must hold the i-th number, which checks the printing order as well
            // as the content.
            QVERIFY2(rotulo.readAll().contains(numeros[i].toLatin1()), qPrintable(numeros[i]));
        }
        QCOMPARE(s.valor("SELECT count(*) FROM nivor_pcp.etiqueta_pendente").toInt(), 0);
        s.confereEtiquetas();
    }

    // "&Cancela" while the second label is shown: the job ends after it, two boxes and two
    // labels, nothing left pending.
    void cancelStopsAfterTheCopyInHand()
    {
        Saldo s("station_balance_cancel");
        QSignalSpy etiquetas(&s.impressora, &PrinterEmulator::jobReceived);
        s.e->Habilita_Desabilita_Botoes(true);
        entraProduto(s.e, "1011");
        controle<QLabel>(s.e, "lblPesoLiq")->setText("11.295");
        controle<QCheckBox>(s.e, "CheckBox1")->setChecked(true);
        QString situacao;
        bool terminou = false;
        s.demo.responde = [&](const MessageRequest &r) {
            auto *janela = qobject_cast<TF_ImpressaoEtiquetaQuantidade *>(r.window);
            if (!janela)
                return QMessageBox::Ok;
            // Connected before the job starts so that the second step is not missed. The click
            // happens during the job, with 10 labels asked for and 2 expected.
            QObject::connect(janela->Gauge1, &QProgressBar::valueChanged, janela, [janela](int v) {
                if (v == 2)
                    janela->SpeedButton1->click();
            });
            janela->nedQtdEtq->setValue(10);
            janela->SpeedButton2->click();
            terminou = jobTerminou(s.e);
            situacao = janela->Label2->text();
            return QMessageBox::Ok;
        };
        controle<QPushButton>(s.e, "BitBtn3")->setEnabled(true);
        controle<QPushButton>(s.e, "BitBtn3")->click();

        QVERIFY(terminou);
        QCOMPARE(situacao, QString("Processo Cancelado"));
        QCOMPARE(s.valor("SELECT count(*) FROM nivor_pcp.lote_entrada").toInt(), 2);
        QTRY_COMPARE(etiquetas.size(), 2);
        // The check above passes as soon as two labels are in; this pause gives an unwanted third
        // one time to show up.
        QTest::qWait(200);
        QCOMPARE(etiquetas.size(), 2);
        QCOMPARE(s.valor("SELECT count(*) FROM nivor_pcp.etiqueta_pendente").toInt(), 0);
        QCOMPARE(s.demo.textos(), QStringList());
        s.confereEtiquetas();
    }
};

// Supplies `main` with a QApplication, needed for the widgets. The include after it is required
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestStationBalance)
#include "tst_station_balance.moc"
