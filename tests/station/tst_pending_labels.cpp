// Boxes left without a confirmed label by a station or server that went down: the station lists
// them when it opens, prints a label again under the box's own number, or cancels the box with
// the operator's reason; nothing else is touched.

#include "EstacaoDemo.h"
#include "PrinterEmulator.h"
#include "devices/PortMap.h"
#include "frame/Database.h"
#include "frame/ModuleGuard.h"
#include "frame/U_Datamodule_Library.h"
#include "station/ToggleSwitch.h"
#include "station/U_EtiquetasPendentes.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace {

// A box registered and printed at ESTACAO01 whose label then went astray: its pending mark
// belongs to a session that no longer exists, as a station killed in the middle of the job
// leaves it, and the printer file is gone.
struct CaixaPendente
{
    explicit CaixaPendente(const QString &proposito, bool perdeEtiqueta = true)
        : demo(proposito, kDiaDoCalendario)
    {
        // Printing to a file of the test's own folder, over and over.
        qputenv("NIVOR_LABEL_FOLDER", pasta.path().toLocal8Bit());
        demo.escolheLinha(1);
        demo.login->ComboBox1->setEditText(impressora());
        e = demo.abreEstacao();
        e->Habilita_Desabilita_Botoes(true);
        auto *campo = controle<QLineEdit>(e, "Edit2");
        campo->setText("1011");
        emit campo->editingFinished();
        controle<QLabel>(e, "lblPesoLiq")->setText("11.295");
        controle<QPushButton>(e, "BitBtn3")->setEnabled(true);
        controle<QPushButton>(e, "BitBtn3")->click();
        QTRY_VERIFY_WITH_TIMEOUT(e->jobEmissao().isNull(), 20000);
        numero = Db::scalar(admin(), "SELECT numero_caixa FROM nivor_pcp.lote_entrada").toString();
        Db::run(admin(),
            "INSERT INTO nivor_pcp.etiqueta_pendente (id_lote_entrada, numero_caixa, "
            "nome_terminal, id_sessao) SELECT id_lote_entrada, numero_caixa, nome_terminal, "
            "'0:19700101000000000000' FROM nivor_pcp.lote_entrada");
        if (perdeEtiqueta)
            QFile::remove(impressora());
        demo.mensagens.clear();
    }

    QString impressora() const { return pasta.filePath("etiquetas.prn"); }
    QString etiquetas() const
    {
        QFile f(impressora());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QSqlDatabase admin() const { return demo.admin(); }
    int conta(const char *sql) const { return Db::scalar(admin(), sql).toInt(); }
    // The label the fixture printed was taken away as lost: the boxes are checked against what
    // the printer file holds since.
    void confereEtiquetas() const { demo.confereEtiquetas({}, { impressora() }); }

    // The pending window, when it shows, runs act where the operator acts; questions are
    // answered Yes.
    void aoMostrar(const std::function<void(TF_EtiquetasPendentes &)> &act)
    {
        demo.responde = [this, act](const MessageRequest &r) {
            if (auto *janela = qobject_cast<TF_EtiquetasPendentes *>(r.window)) {
                ++mostradas;
                act(*janela);
            }
            return r.icon == QMessageBox::Question ? QMessageBox::Yes : QMessageBox::Ok;
        };
    }

    // The station opened again, the way a restarted station opens: its pending window is shown
    // once the window is up.
    void reabre(const std::function<void(TF_EtiquetasPendentes &)> &act)
    {
        aoMostrar(act);
        e = demo.abreEstacao();
        QTRY_COMPARE(mostradas, 1);
    }

    QTemporaryDir pasta;
    EstacaoDemo demo;
    TF_ImpressaoEtiquetas *e = nullptr;
    QString numero;
    int mostradas = 0;
};

} // namespace

class TestPendingLabels : public QObject
{
    Q_OBJECT

private slots:
    // The list shows the box; a reprint sends its label under the same number, marked and
    // recorded as a copy (the first label may be out), and clears the mark, which empties the
    // list.
    void reprintDeliversTheLabelAndClearsTheMark()
    {
        CaixaPendente c("pending_reprint");
        c.reabre([&](TF_EtiquetasPendentes &janela) {
            QCOMPARE(janela.pendentes().size(), 1);
            QCOMPARE(janela.pendentes().first().numeroCaixa, c.numero);
            QCOMPARE(janela.pendentes().first().codigoProduto, QString("1011"));
            controle<QPushButton>(&janela, "btnReimprimir")->click();
            QVERIFY(janela.pendentes().isEmpty());
        });
        QVERIFY(c.etiquetas().contains(c.numero));
        QVERIFY(c.etiquetas().contains("2ª VIA"));
        QCOMPARE(c.conta("SELECT count(*) FROM nivor_pcp.etiqueta_pendente"), 0);
        QCOMPARE(c.conta("SELECT count(*) FROM nivor_pcp.lote_entrada"), 1);
        QCOMPARE(c.conta("SELECT count(*) FROM nivor_pcp.segunda_via "
                         "WHERE id_motivo_segunda_via IS NULL AND estacao = 'ESTACAO01'"),
            1);
        c.confereEtiquetas();
    }

    // A cancellation needs a reason; with one, the box goes and its reason and user are
    // recorded; nothing is printed. The job of this box died without a word, so its label may
    // be out: the operator has confirmed that none exists, and the reason says who did.
    void cancelNeedsAReasonAndRecordsIt()
    {
        CaixaPendente c("pending_cancel");
        c.reabre([&](TF_EtiquetasPendentes &janela) {
            controle<QPushButton>(&janela, "btnCancelar")->click();
            QCOMPARE(janela.pendentes().size(), 1);
            QCOMPARE(c.conta("SELECT count(*) FROM nivor_pcp.lote_entrada"), 1);
            controle<QLineEdit>(&janela, "edtMotivo")->setText("  etiqueta  não saiu ");
            controle<QPushButton>(&janela, "btnCancelar")->click();
            QVERIFY(janela.pendentes().isEmpty());
        });
        QVERIFY(std::any_of(c.demo.mensagens.cbegin(), c.demo.mensagens.cend(),
            [](const MensagemRecebida &m) { return m.texto.contains("Informe o motivo"); }));
        QCOMPARE(c.conta("SELECT count(*) FROM nivor_pcp.lote_entrada"), 0);
        QCOMPARE(c.conta("SELECT count(*) FROM nivor_mat.movimentacao_estoque"), 0);
        const QSqlRecord cancelada = Db::firstRow(
            c.admin(), "SELECT numero_caixa, motivo, usuario FROM nivor_pcp.impressao_cancelada");
        QCOMPARE(cancelada.value("numero_caixa").toString(), c.numero);
        QCOMPARE(cancelada.value("motivo").toString(),
            QString("07-Etiqueta não entregue, cancelada na estação: etiqueta não saiu (nenhuma "
                    "etiqueta da caixa existe, confirmado por OPERADOR)"));
        QCOMPARE(cancelada.value("usuario").toString(), QString("OPERADOR"));
        QVERIFY(c.etiquetas().isEmpty());
        c.confereEtiquetas();
    }

    // What the operator is asked before a box goes depends on what its job knew: a label none
    // of whose bytes left needs a plain yes; one that may be out needs the operator's word that
    // no label of it exists, and a No keeps the box.
    void cancelAsksForTheOperatorsWordWhenTheLabelMayBeOut_data()
    {
        QTest::addColumn<QString>("enviada");
        QTest::addColumn<bool>("pedeConfirmacao");
        QTest::newRow("not sent") << "0" << false;
        QTest::newRow("sent not confirmed") << "1" << true;
        QTest::newRow("job died") << "NULL" << true;
    }
    void cancelAsksForTheOperatorsWordWhenTheLabelMayBeOut()
    {
        QFETCH(QString, enviada);
        QFETCH(bool, pedeConfirmacao);
        CaixaPendente c(QString("pending_ask_%1").arg(QTest::currentDataTag()).replace(' ', '_'));

        Db::run(c.admin(),
            QString("UPDATE nivor_pcp.etiqueta_pendente SET enviada = %1, situacao = 'x'")
                .arg(enviada));
        QStringList perguntas;
        c.demo.responde = [&](const MessageRequest &r) {
            if (auto *janela = qobject_cast<TF_EtiquetasPendentes *>(r.window)) {
                ++c.mostradas;
                QTest::keyClicks(controle<QLineEdit>(janela, "edtMotivo"), "etiqueta perdida");
                QTest::mouseClick(controle<QPushButton>(janela, "btnCancelar"), Qt::LeftButton);
                return QMessageBox::Ok;
            }
            if (r.icon == QMessageBox::Question) {
                perguntas << r.text;
                return QMessageBox::No;
            }
            return QMessageBox::Ok;
        };
        c.e = c.demo.abreEstacao();
        QTRY_COMPARE(c.mostradas, 1);
        QCOMPARE(perguntas.size(), 1);
        QCOMPARE(perguntas[0].contains("NENHUMA etiqueta desta caixa existe"), pedeConfirmacao);
        QCOMPARE(c.conta("SELECT count(*) FROM nivor_pcp.lote_entrada"), 1);
        c.confereEtiquetas();
    }

    // While the window is open, a box whose delivery is confirmed meanwhile (a late answer of
    // the printer) leaves the list by itself, and the window closes with nothing left.
    void confirmedDeliveryLeavesTheListByItself()
    {
        // The label reached the printer; only its confirmation was late.
        CaixaPendente c("pending_confirmed", false);
        bool fechou = false;
        c.reabre([&](TF_EtiquetasPendentes &janela) {
            Db::run(c.admin(), "DELETE FROM nivor_pcp.etiqueta_pendente");
            fechou = QTest::qWaitFor(
                [&] { return !janela.isVisible(); }, TF_EtiquetasPendentes::kReleituraMs * 3);
        });
        QVERIFY(fechou);
        QCOMPARE(c.conta("SELECT count(*) FROM nivor_pcp.lote_entrada"), 1);
        c.confereEtiquetas();
    }

    // At the station, with the printer paused: the box the operator confirms is told as not
    // sent and listed at once with its situation; once the printer prints again, the reprint
    // from the list brings its label, marked as a copy, and the list is empty.
    void pausedPrinterAtTheStationListsTheBoxForAReprint()
    {
        QTcpServer balanca;
        QVERIFY(balanca.listen(QHostAddress::LocalHost));
        QTemporaryDir pasta;
        PrinterEmulator impressora(pasta.filePath("jobs"));
        QVERIFY(impressora.listen(0));
        impressora.setState(*PrinterState::parse("paused"));
        EstacaoDemo demo("pending_paused",
            kDiaDoCalendario + QStringList { balancaDaEstacaoNaPorta(balanca.serverPort()) });
        demo.escolheLinha(1);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        setPortMap(PortMap::fromText(QString("TSPRN=tcp://127.0.0.1:%1").arg(impressora.port())));
        const auto semMapa = qScopeGuard([] { setPortMap(PortMap()); });
        QString situacao;
        int mostradas = 0;
        demo.responde = [&](const MessageRequest &r) {
            if (auto *janela = qobject_cast<TF_EtiquetasPendentes *>(r.window)) {
                ++mostradas;
                situacao = janela->pendentes().value(0).situacao;
                impressora.setState(PrinterState {});
                QTest::mouseClick(controle<QPushButton>(janela, "btnReimprimir"), Qt::LeftButton);
                return QMessageBox::Ok;
            }
            return QMessageBox::Ok;
        };
        QTest::mouseClick(controle<QPushButton>(e, "B_Producao"), Qt::LeftButton);
        QTRY_VERIFY(balanca.hasPendingConnections());
        std::unique_ptr<QTcpSocket> conexao(balanca.nextPendingConnection());
        auto *produto = controle<QLineEdit>(e, "Edit2");
        produto->setFocus();
        QTest::keyClicks(produto, "1011");
        QTest::keyClick(produto, Qt::Key_Return);
        for (int i = 0; i < 3; ++i)
            conexao->write("\x02"
                           "E012.345\x03");
        QTRY_VERIFY(controle<ToggleSwitch>(e, "LedConfirma")->ligado());
        QTest::mouseClick(controle<QPushButton>(e, "BitBtn3"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(mostradas, 1, 20000);

        QVERIFY(std::any_of(
            demo.mensagens.cbegin(), demo.mensagens.cend(), [](const MensagemRecebida &m) {
                return m.texto.startsWith("A impressora da porta TSPRN não pode imprimir: em "
                                          "pausa!");
            }));
        QCOMPARE(situacao, QString("Não enviada: impressora em pausa"));
        QTRY_COMPARE(impressora.jobCount(), 1);
        QCOMPARE(
            Db::scalar(demo.admin(), "SELECT count(*) FROM nivor_pcp.etiqueta_pendente").toInt(),
            0);
        QCOMPARE(Db::scalar(demo.admin(), "SELECT count(*) FROM nivor_pcp.segunda_via").toInt(), 1);
        demo.confereEtiquetas({ impressora.folder() });
    }

    // The server drops the station's session (as a restart does): the next operation opens the
    // connection again, the operator is told so, and the pending window follows.
    void reconnectShowsThePendingLabels()
    {
        CaixaPendente c("pending_reconnect");
        QString numeroMostrado;
        c.aoMostrar([&](TF_EtiquetasPendentes &janela) {
            numeroMostrado = janela.pendentes().value(0).numeroCaixa;
        });
        TestDatabase::terminateBackend(
            c.admin(), Db::scalar(Data_Base(), "SELECT pg_backend_pid()").toInt());
        ModuleGuard::run(c.e, [] { Db::run(Data_Base(), "SELECT 1"); });
        QTRY_COMPARE(c.mostradas, 1);
        QCOMPARE(numeroMostrado, c.numero);
        QVERIFY(std::any_of(c.demo.mensagens.cbegin(), c.demo.mensagens.cend(),
            [](const MensagemRecebida &m) { return m.texto.contains("restabelecida"); }));
        c.confereEtiquetas();
    }

    // A mark whose job is still alive (its session open) is a label on its way, not pending;
    // another terminal's boxes are not this station's.
    void liveJobsAndOtherTerminalsAreNotListed()
    {
        CaixaPendente c("pending_not_listed");
        Db::run(c.admin(), "UPDATE nivor_pcp.etiqueta_pendente SET nome_terminal = 'ESTACAO02'");
        TF_EtiquetasPendentes outra("ESTACAO01", c.impressora());
        QVERIFY(!outra.carrega());
        Db::run(c.admin(),
            "UPDATE nivor_pcp.etiqueta_pendente SET nome_terminal = 'estacao01', "
            "id_sessao = nivor.sessao_atual()");
        TF_EtiquetasPendentes viva("ESTACAO01", c.impressora());
        QVERIFY(!viva.carrega());
        c.confereEtiquetas();
    }
};

QTEST_MAIN(TestPendingLabels)
#include "tst_pending_labels.moc"
