// What becomes of a box whose label did not come out as it should: a box goes only while none of
// its labels' bytes left for the printer; once any has, the box stays, pending at its station
// with what is known, and the printer's late word settles it.

#include "ImpressoraDoTeste.h"
#include "LabelJobFixture.h"
#include "frame/Database.h"
#include "frame/Errors.h"
#include "labels/EtiquetasPendentes.h"
#include "support/ModuleSession.h"
#include "support/VerificaEtiquetas.h"

#include <QScopeGuard>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

// Layouts of the test's own: a template whose data has no row for the box, one whose data fails,
// one with two rows per box.
const QStringList kLayouts = {
    R"(INSERT INTO nivor_ven.layout_exp (id_layout_exp, descricao, tipo, id_idioma, sql, ativo,
         novo_layout, layout_etiqueta) VALUES
       (90, 'sem linha', 'ZPL', 1,
        'SELECT CAST(:NUMERO_CAIXA AS varchar) AS "NUMERO_CAIXA" WHERE false', 1, 1,
        '^XA^FD<<NUMERO_CAIXA>>^FS^XZ'),
       (91, 'erro nos dados', 'ZPL', 1,
        'SELECT CAST(:NUMERO_CAIXA AS varchar) || (1 / 0) AS "NUMERO_CAIXA"', 1, 1,
        '^XA^FD<<NUMERO_CAIXA>>^FS^XZ'),
       (92, 'duas linhas', 'ZPL', 1,
        'SELECT CAST(:NUMERO_CAIXA AS varchar) AS "NUMERO_CAIXA" FROM generate_series(1, 2)', 1,
        1, '^XA^FD<<NUMERO_CAIXA>>^FS^XZ'))",
};

} // namespace

class TestLabelDelivery : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleSession> m_session;
    QTemporaryDir m_pasta;
    std::unique_ptr<PrinterEmulator> m_impressora;

    QSqlDatabase admin() const { return m_session->admin(); }
    int conta(const QString &sql) const { return Db::scalar(admin(), sql).toInt(); }
    QSqlRecord pendente() const
    {
        return Db::firstRow(admin(),
            "SELECT p.enviada, p.situacao, l.numero_caixa FROM nivor_pcp.etiqueta_pendente p "
            "JOIN nivor_pcp.lote_entrada l ON l.id_lote_entrada = p.id_lote_entrada");
    }

private slots:
    void init()
    {
        m_session = std::make_unique<ModuleSession>("labels_delivery", kLayouts);
        m_impressora = impressoraDoTeste(m_pasta);
        QVERIFY(m_impressora);
    }

    void cleanup()
    {
        QVERIFY(TGeraEtiquetaTesteira::aguardaTodos(10000));
        // Every case issues labels: each ends with the box and label check.
        verificaEtiquetas(admin(), m_session->inicio(), { m_impressora->folder() });
        m_session.reset();
        m_impressora.reset();
    }

    // No row, no label: the box goes with the no-row reason, as a register layout's does.
    void templateWithoutRowCancelsTheBox()
    {
        MessageRecorder operador;
        TEtiqueta e = caixaDemo("ETQ");
        e.idLayoutImpressao = 90;
        QVERIFY(rodaJob(e));
        QCOMPARE(operador.texts().size(), 1);
        QVERIFY2(operador.texts()[0].startsWith(
                     "Etiqueta não impressa, faça a pesagem novamente.Layout (90) ! Parametros: "
                     "NUMERO_CAIXA = "),
            qPrintable(operador.texts()[0]));
        QCOMPARE(conta("SELECT count(*) FROM nivor_pcp.lote_entrada"), 0);
        QVERIFY(Db::scalar(admin(), "SELECT motivo FROM nivor_pcp.impressao_cancelada")
                    .toString()
                    .startsWith("02-Etiqueta não impressa"));
        QCOMPARE(m_impressora->jobCount(), 0);
    }

    // The primary label is at the printer when the secondary one fails: the box stays, listed
    // as pending with what happened, and only an operator's word that no label exists would let
    // it go.
    void failureAfterTheFirstLabelLeavesTheBoxPending_data()
    {
        QTest::addColumn<double>("secundario");
        QTest::newRow("secondary without row") << 90.0;
        QTest::newRow("secondary data error") << 91.0;
    }
    void failureAfterTheFirstLabelLeavesTheBoxPending()
    {
        QFETCH(double, secundario);
        MessageRecorder operador;
        TEtiqueta e = caixaDemo("ETQ");
        e.idLayoutImpressaoSecundaria = secundario;
        QVERIFY(rodaJob(e));
        QCOMPARE(operador.texts().size(), 1);
        QTRY_COMPARE(m_impressora->jobCount(), 1);
        QCOMPARE(conta("SELECT count(*) FROM nivor_pcp.impressao_cancelada"), 0);
        const QSqlRecord p = pendente();
        QCOMPARE(p.value("enviada").toInt(), 1);
        QVERIFY2(p.value("situacao").toString().startsWith("Enviada em parte: "),
            qPrintable(p.value("situacao").toString()));

        const QList<EtiquetaPendente> lista = etiquetasPendentes(m_session->host(), "ESTACAO01");
        QCOMPARE(lista.size(), 1);
        QVERIFY(lista[0].podeTerSaido());
        // Any client is held to it: without the operator's word the server keeps the box.
        QVERIFY_THROWS_EXCEPTION(ModuleError,
            Db::run(m_session->host(),
                "SELECT nivor_pcp.pkg_lote_entrada_cancela_impressao(:id, 'x')",
                { { "id", lista[0].idLoteEntrada } }));
        QCOMPARE(conta("SELECT count(*) FROM nivor_pcp.lote_entrada"), 1);
    }

    // A printer that cannot print, asked before the job's first label: the operator is told
    // why, nothing of the label is sent, the box waits for the printer instead of going, and the
    // job makes no further copy.
    void printerThatCannotPrintKeepsTheBoxWaiting_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("falha");
        QTest::newRow("paused") << "paused"
                                << "em pausa";
        QTest::newRow("paper out") << "paper-out"
                                   << "sem papel";
        QTest::newRow("head open") << "head-open"
                                   << "com a cabeça aberta";
        QTest::newRow("ribbon out") << "ribbon-out"
                                    << "sem ribbon";
    }
    void printerThatCannotPrintKeepsTheBoxWaiting()
    {
        QFETCH(QString, estado);
        QFETCH(QString, falha);
        m_impressora->setState(*PrinterState::parse(estado));
        MessageRecorder operador;
        // The copies after the first would only wait for the same printer: none is made.
        TEtiqueta e = caixaDemo("ETQ");
        e.qtdEtiquetas = 3;
        QVERIFY(rodaJob(e));
        QCOMPARE(conta("SELECT count(*) FROM nivor_pcp.lote_entrada"), 1);
        QCOMPARE(operador.texts().size(), 1);
        QVERIFY2(operador.texts()[0].startsWith(
                     QString("A impressora da porta ETQ não pode imprimir: %1!").arg(falha)),
            qPrintable(operador.texts()[0]));
        QCOMPARE(m_impressora->jobCount(), 0);
        QCOMPARE(conta("SELECT count(*) FROM nivor_pcp.impressao_cancelada"), 0);
        const QSqlRecord p = pendente();
        QCOMPARE(p.value("enviada").toInt(), 0);
        QCOMPARE(p.value("situacao").toString(), "Não enviada: impressora " + falha);
        // Nothing of it left: the box may go on the operator's plain word.
        QVERIFY(!etiquetasPendentes(m_session->host(), "ESTACAO01").value(0).podeTerSaido());
    }

    // The printer changes after the job's first copy was delivered: the second copy's label
    // is sent, and its box stays pending with what the printer said. A stalled printer that
    // resumes answers late on the label's own connection, and that answer settles the box.
    void printerFailingAfterTheLabelLeavesItsBoxPending_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<bool>("confirmaDepois");
        QTest::newRow("stall, then resume")
            << "stall"
            << "Enviada, não confirmada: a impressora não respondeu em 500 ms" << true;
        QTest::newRow("paper out") << "paper-out"
                                   << "A impressora informou falha: sem papel" << false;
    }
    void printerFailingAfterTheLabelLeavesItsBoxPending()
    {
        QFETCH(QString, estado);
        QFETCH(QString, situacao);
        QFETCH(bool, confirmaDepois);
        qputenv("NIVOR_PRINTER_TIMEOUT_MS", "500");
        const auto restaura = qScopeGuard([] { qunsetenv("NIVOR_PRINTER_TIMEOUT_MS"); });
        MessageRecorder operador;
        EstacaoTeste estacao;
        int copias = 0;
        // After the first copy, in the main thread while the job waits for it.
        estacao.aoReabrirResumo = [&] {
            if (++copias == 1)
                m_impressora->setState(*PrinterState::parse(estado));
        };
        TEtiqueta e = caixaDemo("ETQ");
        e.qtdEtiquetas = 2;
        e.estacao = &estacao;
        e.Q_Resumo = true;
        QVERIFY(rodaJob(e));
        QCOMPARE(operador.texts().size(), 1);
        QVERIFY2(operador.texts()[0].contains("fica pendente nesta estação"),
            qPrintable(operador.texts()[0]));
        QCOMPARE(conta("SELECT count(*) FROM nivor_pcp.lote_entrada"), 2);
        QCOMPARE(conta("SELECT count(*) FROM nivor_pcp.impressao_cancelada"), 0);
        const QSqlRecord p = pendente();
        QCOMPARE(p.value("enviada").toInt(), 1);
        QCOMPARE(p.value("situacao").toString(), situacao);
        if (confirmaDepois) {
            m_impressora->setState(PrinterState {});
            QTRY_COMPARE(conta("SELECT count(*) FROM nivor_pcp.etiqueta_pendente"), 0);
            QTRY_COMPARE(m_impressora->jobCount(), 2);
        }
    }

    // The printer hangs up on the second row of a two-row template: the first label is out,
    // so the box stays, pending.
    void hangUpOnTheSecondRowLeavesTheBoxPending()
    {
        m_impressora->setState(*PrinterState::parse("hangup-after 1"));
        MessageRecorder operador;
        TEtiqueta e = caixaDemo("ETQ");
        e.idLayoutImpressao = 92;
        QVERIFY(rodaJob(e));
        QCOMPARE(operador.texts().size(), 1);
        QCOMPARE(m_impressora->jobCount(), 1);
        QCOMPARE(conta("SELECT count(*) FROM nivor_pcp.impressao_cancelada"), 0);
        QCOMPARE(pendente().value("enviada").toInt(), 1);
    }

    // The label was delivered but its mark could not be cleared then: the worker clears it as
    // soon as the server takes it.
    void deliveredMarkIsClearedOnceTheServerTakesIt()
    {
        MessageRecorder operador;
        Db::run(admin(),
            "CREATE FUNCTION nivor_pcp.recusa_limpeza() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN RAISE EXCEPTION 'server away'; END $$");
        Db::run(admin(),
            "CREATE TRIGGER recusa_limpeza BEFORE DELETE ON nivor_pcp.etiqueta_pendente "
            "FOR EACH ROW EXECUTE FUNCTION nivor_pcp.recusa_limpeza()");
        QVERIFY(rodaJob(caixaDemo("ETQ")));
        QCOMPARE(operador.texts(), QStringList());
        QCOMPARE(conta("SELECT count(*) FROM nivor_pcp.etiqueta_pendente"), 1);
        Db::run(admin(), "DROP TRIGGER recusa_limpeza ON nivor_pcp.etiqueta_pendente");
        QTRY_COMPARE(conta("SELECT count(*) FROM nivor_pcp.etiqueta_pendente"), 0);
        QCOMPARE(conta("SELECT count(*) FROM nivor_pcp.lote_entrada"), 1);
    }
};

QTEST_MAIN(TestLabelDelivery)
#include "tst_label_delivery.moc"
