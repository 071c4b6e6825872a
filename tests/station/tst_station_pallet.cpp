// The pallets of the demo's contrafilé (order item 100102: pallets of 3 boxes, put away at
// address 1001): boxes fill the open pallet, the full pallet is concluded, allocated and
// labelled, the next one opened; an empty pallet gives way to the previous one; stations racing
// on the same pallet conclude or reopen it once; a pallet label the printer did not take is
// printed again.

#include "EstacaoDemo.h"
#include "PrinterEmulator.h"
#include "devices/PortMap.h"
#include "frame/Database.h"
#include "support/ConexoesSimultaneas.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QToolButton>

#include <vector>

namespace {

struct Pallets
{
    // With `renderiza`, the printer draws each label it receives for the outside reader.
    explicit Pallets(const QString &proposito, bool renderiza = false)
        : demo(proposito, kDiaDoCalendario)
        , impressora(pasta.filePath("jobs"))
    {
        if (renderiza)
            impressora.setRenderer(LABELS_SOURCE_DIR "/tools/printer-emu/render.mjs");
        if (!impressora.listen(0))
            qFatal("printer emulator: %s", qPrintable(impressora.errorString()));
        demo.escolheLinha(1);
        e = demo.abreEstacao();
        // The module reads its port map when it loads; the test's printer goes in after.
        impressoraNoAr(true);
        e->Habilita_Desabilita_Botoes(true);
    }
    ~Pallets() { setPortMap(PortMap()); }

    void impressoraNoAr(bool noAr)
    {
        quint16 porta = impressora.port();
        if (!noAr) {
            QTcpServer fechado;
            fechado.listen(QHostAddress::LocalHost);
            porta = fechado.serverPort();
        }
        setPortMap(PortMap::fromText(QString("TSPRN=tcp://127.0.0.1:%1").arg(porta)));
    }

    // A box of contrafilé weighed and confirmed; its label job ended.
    void caixa()
    {
        auto *campo = controle<QLineEdit>(e, "Edit2");
        campo->setText("1012");
        emit campo->editingFinished();
        controle<QLabel>(e, "lblPesoLiq")->setText("20.000");
        controle<QPushButton>(e, "BitBtn3")->setEnabled(true);
        controle<QPushButton>(e, "BitBtn3")->click();
        QTRY_VERIFY_WITH_TIMEOUT(e->jobEmissao().isNull(), 20000);
    }

    QSqlRecord pallet(double id) const
    {
        return Db::firstRow(demo.admin(),
            "SELECT situacao, id_endereco_almoxarifado, id_camara, etiqueta_pendente_terminal, "
            "(SELECT count(*) FROM nivor_pcp.lote_entrada l WHERE l.id_pallet = p.id_pallet) "
            "AS caixas FROM nivor_pcp.pallet p WHERE id_pallet = :id",
            { { "id", id } });
    }

    QString rotulo(const char *nome) const { return controle<QLabel>(e, nome)->text(); }

    QStringList textos() const { return demo.textos(); }
    void confereEtiquetas() const { demo.confereEtiquetas({ impressora.folder() }); }

    QTemporaryDir pasta;
    EstacaoDemo demo;
    PrinterEmulator impressora;
    TF_ImpressaoEtiquetas *e = nullptr;
};

// Runs `sql` from `n` connections of their own at the same moment; the first column of each.
QList<QVariant> aoMesmoTempo(const QSqlDatabase &base, const QString &sql, int n)
{
    return emConexoesSimultaneas(
        base, n, [&sql](const QSqlDatabase &db) { return Db::scalar(db, sql); });
}

} // namespace

class TestStationPallet : public QObject
{
    Q_OBJECT

private slots:
    // Three boxes fill the pallet: after the third box's job it is concluded, put away at the
    // item's address, its label printed (read back from the rendered label by an outside
    // reader) and no longer due; the next pallet is open and the fourth box goes onto it.
    void fullPalletIsConcludedLabelledAndReplaced()
    {
        QVERIFY2(!QStandardPaths::findExecutable("zbarimg").isEmpty(),
            "zbarimg is needed (scripts/install-deps.sh)");
        Pallets p("station_pallet_full", true);
        QSignalSpy renderizadas(&p.impressora, &PrinterEmulator::jobRendered);
        p.caixa();
        QVERIFY2(p.textos().isEmpty(), qPrintable(p.textos().join(" | ")));
        QVERIFY(controle<QWidget>(p.e, "PnlPallet")->isVisible());
        QVERIFY(controle<QToolButton>(p.e, "btnEtqPallet")->isVisible());
        const double primeiro = p.e->pallets().nId_Pallet();
        QVERIFY(primeiro > 0);
        QCOMPARE(p.rotulo("lb_Pallet"), QString::number(primeiro));
        QCOMPARE(p.rotulo("lb_Programado"), QString("3"));
        QCOMPARE(p.rotulo("lb_UndSaldo"), QString("Cx"));
        QTRY_COMPARE(p.rotulo("lb_Produzido"), QString("1"));
        QCOMPARE(p.rotulo("lb_Saldo"), QString("2"));

        p.caixa();
        p.caixa();
        QTRY_COMPARE_WITH_TIMEOUT(p.impressora.jobCount(), 4, 20000);
        QCOMPARE(p.textos(), QStringList());
        const QSqlRecord cheio = p.pallet(primeiro);
        QCOMPARE(cheio.value("situacao").toString(), QString("C"));
        QCOMPARE(cheio.value("caixas").toInt(), 3);
        QCOMPARE(cheio.value("id_endereco_almoxarifado").toInt(), 1001);
        QCOMPARE(cheio.value("id_camara").toInt(), 1);
        QTRY_VERIFY(p.pallet(primeiro).value("etiqueta_pendente_terminal").isNull());

        const double segundo = p.e->pallets().nId_Pallet();
        QVERIFY(segundo > primeiro);
        QCOMPARE(p.pallet(segundo).value("situacao").toString(), QString("I"));
        QCOMPARE(p.rotulo("lb_Produzido"), QString("0"));
        QCOMPARE(p.rotulo("lb_Saldo"), QString("3"));
        p.caixa();
        QTRY_COMPARE(p.pallet(segundo).value("caixas").toInt(), 1);
        QCOMPARE(p.pallet(primeiro).value("caixas").toInt(), 3);

        // One of the labels at the printer is the pallet's: its bar code is the pallet number.
        QTRY_COMPARE_WITH_TIMEOUT(renderizadas.size(), 5, 120000);
        QStringList codigos;
        for (const QList<QVariant> &renderizada : std::as_const(renderizadas)) {
            QVERIFY2(renderizada.at(1).toBool(), "the renderer refused a label");
            QProcess leitor;
            leitor.start("zbarimg", { "-q", "--raw", renderizada.at(0).toString() });
            QVERIFY(leitor.waitForFinished(60000));
            codigos << QString::fromUtf8(leitor.readAllStandardOutput())
                           .split('\n', Qt::SkipEmptyParts);
        }
        QVERIFY2(codigos.contains(QString::number(primeiro).rightJustified(12, '0')),
            qPrintable(codigos.join(", ")));
        p.confereEtiquetas();
    }

    // F4 on a pallet without boxes is refused; on a pallet with one box it asks, concludes and
    // labels it. The new empty pallet offers the previous one; F6 puts it back and discards the
    // empty one, which is never offered again.
    void concludeByHandAndReopen()
    {
        Pallets p("station_pallet_reopen");
        p.caixa();
        const double primeiro = p.e->pallets().nId_Pallet();
        p.demo.mensagens.clear();

        p.demo.responde = [](const MessageRequest &) { return QMessageBox::Yes; };
        controle<QPushButton>(p.e, "b_pallet")->click();
        QTRY_COMPARE_WITH_TIMEOUT(p.impressora.jobCount(), 2, 20000);
        QCOMPARE(p.textos(),
            QStringList({ QString("Deseja encerrar o Pallet: %1 e emitir a etiqueta do mesmo?")
                              .arg(primeiro) }));
        QCOMPARE(p.pallet(primeiro).value("situacao").toString(), QString("C"));
        const double vazio = p.e->pallets().nId_Pallet();
        QVERIFY(vazio > primeiro);

        p.demo.mensagens.clear();
        controle<QPushButton>(p.e, "b_pallet")->click();
        QCOMPARE(p.textos(),
            QStringList({ "Atenção! Não é possível encerrar um pallet que ainda não começou a "
                          "ser produzido!" }));
        QCOMPARE(p.pallet(vazio).value("situacao").toString(), QString("I"));

        auto *reabrir = controle<QPushButton>(p.e, "b_reabrirpallet");
        QVERIFY(reabrir->isVisible());
        QCOMPARE(reabrir->text(), QString("<F6> Reabrir %1").arg(primeiro));
        p.demo.mensagens.clear();
        reabrir->click();
        QCOMPARE(
            p.textos(), QStringList({ QString("Deseja reabrir o Pallet: %1 ?").arg(primeiro) }));
        QCOMPARE(p.pallet(vazio).value("situacao").toString(), QString("E"));
        QCOMPARE(p.pallet(primeiro).value("situacao").toString(), QString("I"));
        QCOMPARE(p.e->pallets().nId_Pallet(), primeiro);
        QCOMPARE(p.rotulo("lb_Pallet"), QString::number(primeiro));
        QCOMPARE(p.rotulo("lb_Produzido"), QString("1"));
        QVERIFY(!reabrir->isVisible());

        // Concluded again, the next pallet offers the reopened one, never the discarded one.
        controle<QPushButton>(p.e, "b_pallet")->click();
        QTRY_COMPARE_WITH_TIMEOUT(p.impressora.jobCount(), 3, 20000);
        QVERIFY(p.e->pallets().nId_Pallet() > vazio);
        QCOMPARE(p.e->pallets().nId_PalletAnterior(), primeiro);
        p.confereEtiquetas();
    }

    // Another station concluded the pallet first: this one says so, prints no pallet label and
    // moves on to the item's next pallet.
    void palletConcludedElsewhere()
    {
        Pallets p("station_pallet_elsewhere");
        p.caixa();
        const double primeiro = p.e->pallets().nId_Pallet();
        QVERIFY(Db::scalar(p.demo.operador(),
            "SELECT nivor_pcp.pkg_pallet_conclui_pallet(:id, 0, NULL, 'ESTACAO02')",
            { { "id", primeiro } })
                    .toBool());
        p.demo.mensagens.clear();
        p.demo.responde = [](const MessageRequest &) { return QMessageBox::Yes; };
        controle<QPushButton>(p.e, "b_pallet")->click();
        QCOMPARE(p.textos().last(),
            QString("O Pallet %1 já foi encerrado em outra estação!").arg(primeiro));
        QTest::qWait(300);
        QCOMPARE(p.impressora.jobCount(), 1);
        QCOMPARE(p.pallet(primeiro).value("etiqueta_pendente_terminal").toString(),
            QString("ESTACAO02"));
        QVERIFY(p.e->pallets().nId_Pallet() > primeiro);
        p.confereEtiquetas();
    }

    // Eight stations conclude the same pallet at once: one does; eight swap the same pair back:
    // one does, and the item keeps one open pallet.
    void racingStationsConcludeAndReopenOnce()
    {
        ModuleSession sessao("station_pallet_race");
        const QSqlDatabase admin = sessao.admin();
        Db::run(admin,
            "INSERT INTO nivor_pcp.pallet (id_pallet, id_item_tabela_pcp, situacao, origem) "
            "VALUES (901, 100102, 'C', 'P'), (902, 100102, 'I', 'P')");
        // A box on the first pallet: an empty pallet is never concluded.
        Db::run(admin,
            "INSERT INTO nivor_pcp.lote_entrada (id_lote_entrada, numero_caixa, "
            "sequencial_produto, id_item_tabela_pcp, id_tabela_pcp, peso, producao, "
            "tipo_movimento, nome_terminal, id_pallet) "
            "VALUES (990001, '000000990001', 2, 100102, 1001, 15.5, 1, 101, 'ESTACAO01', 901)");
        // How many calls returned true; -1 when a call failed instead of answering.
        const auto verdadeiros = [](const QList<QVariant> &r) {
            int n = 0;
            for (const QVariant &v : r) {
                if (v.typeId() != QMetaType::Bool) {
                    qWarning() << "a call failed:" << v;
                    return -1;
                }
                n += v.toBool() ? 1 : 0;
            }
            return n;
        };
        QCOMPARE(verdadeiros(aoMesmoTempo(
                     sessao.host(), "SELECT nivor_pcp.pkg_pallet_reabre_pallet(902, 901)", 8)),
            1);
        QCOMPARE(Db::scalar(admin,
                     "SELECT string_agg(situacao, '' ORDER BY id_pallet) FROM nivor_pcp.pallet")
                     .toString(),
            QString("IE"));
        QCOMPARE(verdadeiros(aoMesmoTempo(sessao.host(),
                     "SELECT nivor_pcp.pkg_pallet_conclui_pallet(901, 1, 1001, 'ESTACAO01')", 8)),
            1);
        QCOMPARE(Db::scalar(admin, "SELECT situacao FROM nivor_pcp.pallet WHERE id_pallet = 901")
                     .toString(),
            QString("C"));
        QCOMPARE(
            Db::scalar(admin,
                "SELECT count(*) FROM nivor_pcp.pallet WHERE id_pallet = 901 AND data_alocacao "
                "IS NOT NULL AND etiqueta_pendente_terminal = 'ESTACAO01'")
                .toInt(),
            1);
        // Eight stations opening the item's pallet at once share one.
        const QList<QVariant> abertos = aoMesmoTempo(sessao.host(),
            "SELECT nivor_pcp.pkg_pallet_abre_pallet(100102, 1012, 10, 0, 'ESTACAO01', 0)", 8);
        for (const QVariant &id : abertos)
            QCOMPARE(id.toDouble(), abertos.first().toDouble());
        QCOMPARE(Db::scalar(admin,
                     "SELECT count(*) FROM nivor_pcp.pallet WHERE situacao = 'I' AND "
                     "id_item_tabela_pcp = 100102")
                     .toInt(),
            1);
    }

    // The printer is gone when the pallet is concluded: the pallet stays concluded with its
    // label due from this terminal; once the printer is back, the next time the panel is set
    // up the label is printed and no longer due.
    void palletLabelThePrinterMissedIsPrintedAgain()
    {
        Pallets p("station_pallet_missed");
        p.caixa();
        const double primeiro = p.e->pallets().nId_Pallet();
        p.impressoraNoAr(false);
        p.demo.responde = [](const MessageRequest &) { return QMessageBox::Yes; };
        controle<QPushButton>(p.e, "b_pallet")->click();
        QTRY_VERIFY_WITH_TIMEOUT(p.textos().size() >= 2, 20000);
        QCOMPARE(p.pallet(primeiro).value("situacao").toString(), QString("C"));
        QCOMPARE(p.pallet(primeiro).value("etiqueta_pendente_terminal").toString(),
            QString("ESTACAO01"));
        QCOMPARE(p.impressora.jobCount(), 1);

        p.impressoraNoAr(true);
        // Set up again until the failed job is gone and the label goes out once more.
        QTRY_VERIFY_WITH_TIMEOUT((p.e->habilitarPallet(1), p.impressora.jobCount() == 2), 20000);
        QTRY_VERIFY(p.pallet(primeiro).value("etiqueta_pendente_terminal").isNull());
        // Delivered: not printed again.
        p.e->habilitarPallet(1);
        QTest::qWait(300);
        QCOMPARE(p.impressora.jobCount(), 2);
        p.confereEtiquetas();
    }
};

QTEST_MAIN(TestStationPallet)
#include "tst_station_pallet.moc"
