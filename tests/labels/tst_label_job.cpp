// The label job against the plant database and a network printer on loopback: copies and box
// numbers, box records and their companions, cancellations, the print lock, the station's
// displays.

#include "ImpressoraDoTeste.h"
#include "LabelJobFixture.h"
#include "PrinterEmulator.h"
#include "devices/PortMap.h"
#include "frame/Database.h"
#include "frame/ModuleResources.h"
#include "frame/U_Datamodule_Library.h"
#include "support/ModuleSession.h"
#include "support/VerificaEtiquetas.h"

#include <QFile>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Gives the last value drawn from a sequence, so that the difference of two readings is the number
// of draws. A sequence not yet drawn from already shows its start value with is_called false,
// hence the -1: starting at 1 it reads 0, after three draws 3, and the difference is 3; without
// the correction it would be 2. The name goes into the text because a table name can't be a bound
// value.
double ultimoValor(const QSqlDatabase &db, const QString &sequencia)
{
    return Db::scalar(db,
        QString("SELECT last_value + CASE WHEN is_called THEN 0 ELSE -1 END FROM %1")
            .arg(sequencia))
        .toDouble();
}

// Reads the first value of a query as a whole number; the cases use it for counts, and also for a
// sum and a single column.
int contagem(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds = {})
{
    return Db::scalar(db, sql, binds).toInt();
}

// Returns the labels in the order the printer took them: entry 0 is job 1. Callers wait for
// jobCount to reach the expected number first, since the list covers only the jobs counted at the
// moment of the call.
QStringList conteudos(const PrinterEmulator &impressora)
{
    QStringList lista;
    for (int i = 1; i <= impressora.jobCount(); ++i) {
        // Job numbers in the file names have six digits with leading zeros, so job 1 is read from
        // job-000001.zpl.
        QFile f(QString("%1/job-%2.zpl").arg(impressora.folder()).arg(i, 6, 10, QLatin1Char('0')));
        if (f.open(QIODevice::ReadOnly))
            lista << QString::fromUtf8(f.readAll());
    }
    return lista;
}

} // namespace

// Each case fills a label request from caixaDemo, changes the fields it is about, runs the job to
// its end and then compares what was left behind. The evidence comes from four places: the
// messages told to the operator, the plant's tables, the labels in the printer's folder and the
// calls recorded by the station. In the tables, a box that stands is in lote_entrada, one that
// went is in impressao_cancelada, and a label not yet settled is in etiqueta_pendente. The cases
// close with confereEtiquetas, which sets boxes against labels.
class TestLabelJob : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleSession> m_session;
    QTemporaryDir m_pasta;
    // Held by pointer because a case may put another emulator in its place; the folder and port
    // have to be asked of the current one.
    std::unique_ptr<PrinterEmulator> m_impressora;

    QSqlDatabase admin() const { return m_session->admin(); }
    // The test's boxes against the labels its printer received.
    void confereEtiquetas()
    {
        // The cases call this themselves as their last step, not cleanup, so a case that stopped
        // at an earlier failed check doesn't reach it.
        verificaEtiquetas(admin(), m_session->inicio(), { m_impressora->folder() });
    }

private slots:
    void init()
    {
        m_session = std::make_unique<ModuleSession>("labels_job");
        m_impressora = impressoraDoTeste(m_pasta);
        QVERIFY(m_impressora);
    }

    void cleanup()
    {
        // Jobs run in a thread of their own and use both the database and the printer, so they
        // must have ended before either is taken down.
        QVERIFY(TGeraEtiquetaTesteira::aguardaTodos(10000));
        m_session.reset();
        m_impressora.reset();
    }

    // The last column counts draws from the box number sequence. Without a given number all three
    // copies draw; with one, the first copy uses it and only the other two draw; ISENTO draws
    // none. A request for zero copies still makes one box, with one draw.
    void copiesDrawBoxNumbers_data()
    {
        QTest::addColumn<QString>("numeroDado");
        QTest::addColumn<int>("copias");
        QTest::addColumn<int>("caixas");
        QTest::addColumn<int>("numerosSorteados");
        QTest::newRow("three copies, no number") << "" << 3 << 3 << 3;
        QTest::newRow("three copies, given number") << "777000001001" << 3 << 3 << 2;
        // Written in lower case on purpose: the word is recognised whatever its case, and the
        // boxes keep it as it was typed.
        QTest::newRow("ISENTO is never replaced") << "isento" << 3 << 3 << 0;
        QTest::newRow("zero copies make one") << "" << 0 << 1 << 1;
    }
    void copiesDrawBoxNumbers()
    {
        QFETCH(QString, numeroDado);
        QFETCH(int, copias);
        QFETCH(int, caixas);
        QFETCH(int, numerosSorteados);
        MessageRecorder operador;
        EstacaoTeste estacao;
        TEtiqueta e = caixaDemo("ETQ");
        e.numeroCaixa = numeroDado;
        e.qtdEtiquetas = copias;
        e.estacao = &estacao;
        // All four displays are switched on, since the station's recorded calls are checked at the
        // end.
        e.BarraStatus = e.BarraProgressao = e.Q_Resumo = e.pnlConfirmaPesagem = true;
        // Only the difference counts, so the case doesn't depend on where the sequence stood
        // before the job.
        const double antes = ultimoValor(m_session->host(), "nivor_pcp.sq_numero_caixa");
        QVERIFY(rodaJob(e));
        QCOMPARE(operador.texts(), QStringList());
        QCOMPARE(ultimoValor(m_session->host(), "nivor_pcp.sq_numero_caixa") - antes,
            double(numerosSorteados));

        QSqlQuery q = Db::run(m_session->host(),
            "SELECT numero_caixa FROM nivor_pcp.lote_entrada ORDER BY id_lote_entrada");
        QStringList numeros;
        while (q.next())
            numeros << q.value(0).toString();
        QCOMPARE(numeros.size(), caixas);
        if (!numeroDado.isEmpty())
            QCOMPARE(numeros.first(), numeroDado);
        // With ISENTO all boxes share the same text; otherwise the set must be as large as the
        // list, which means no number was given twice.
        if (numeroDado.toUpper() == "ISENTO")
            QCOMPARE(numeros, QStringList(caixas, numeroDado));
        else
            QCOMPARE(QSet<QString>(numeros.begin(), numeros.end()).size(), caixas);
        // Copies after the first: 8-digit default picture? The demo company has its own picture
        // (9 digits) and prints the factory code "01".
        if (numerosSorteados > 0)
            QVERIFY(numeros.last().endsWith("001") && numeros.last().size() == 12);

        // The printer can count a label slightly after the job has ended, so the count is awaited.
        // Only then are the files read.
        QTRY_COMPARE(m_impressora->jobCount(), caixas);
        // Every delivered label cleared its box's pending mark.
        QCOMPARE(contagem(admin(), "SELECT count(*) FROM nivor_pcp.etiqueta_pendente"), 0);
        const QStringList labels = conteudos(*m_impressora);
        // Boxes sorted by id and labels sorted by arrival must pair up one to one: the label at
        // position i carries the number of the box at position i.
        for (int i = 0; i < caixas; ++i)
            QVERIFY2(labels.at(i).contains(numeros.at(i)), qPrintable(numeros.at(i)));

        // The opening text repeats the number asked for, while the progress bar uses the number
        // made: for zero copies these are "1 de 0" and a maximum of 1.
        QCOMPARE(
            estacao.chamadas.first(), QString("status-inicia:Etiquetas : 1 de %1").arg(copias));
        QCOMPARE(estacao.chamadas.at(1), QString("progresso-max:%1").arg(caixas));
        QCOMPARE(estacao.chamadas.count("confirma:on"), caixas);
        QCOMPARE(estacao.chamadas.count("resumo"), caixas);
        QVERIFY(
            estacao.chamadas.contains(QString("status:Etiquetas Impressas: %1 de %1").arg(caixas)));
        confereEtiquetas();
    }

    // The demo company's picture holds 9 digits: the copy whose value has 10 is not made and the
    // job ends there, with the number of the copy before it intact.
    void copyPastThePictureEndsTheJob()
    {
        // setval marks the value as used, so the first copy draws 999999999, the last with 9
        // digits, and the second draws 1000000000, which has 10. Of the three copies asked for,
        // one is made.
        Db::run(admin(), "SELECT setval('nivor_pcp.sq_numero_caixa', 999999998)");
        MessageRecorder operador;
        TEtiqueta e = caixaDemo("ETQ");
        e.qtdEtiquetas = 3;
        QVERIFY(rodaJob(e));
        QCOMPARE(operador.texts(),
            QStringList({ "O número da caixa (1000000000) excede os 9 dígitos do formato de "
                          "numeração da empresa! Avise o supervisor." }));
        QCOMPARE(Db::scalar(admin(),
                     "SELECT string_agg(numero_caixa, ',') FROM "
                     "nivor_pcp.lote_entrada")
                     .toString(),
            QString("999999999001"));
        // The refused copy never became a box, so there is nothing to cancel; the operator's
        // message is its only trace.
        QCOMPARE(contagem(admin(), "SELECT count(*) FROM nivor_pcp.impressao_cancelada"), 0);
        QTRY_COMPARE(m_impressora->jobCount(), 1);
        confereEtiquetas();
    }

    void failedCopyIsSkippedAndTheNextMade()
    {
        MessageRecorder operador;
        EstacaoTeste estacao;
        // The printer is off for the first copy and switched on while the station refreshes.
        const quint16 porta = m_impressora->port();
        // This emulator isn't listening yet, so its port is 0 and the first copy finds no one to
        // connect to. Its own folder starts the job count afresh.
        m_impressora = std::make_unique<PrinterEmulator>(m_pasta.filePath("skip"));
        estacao.aoReabrirResumo = [&] {
            // The hook also runs after the second copy; the test for port 0 keeps it from trying
            // to listen twice.
            if (m_impressora->port() == 0)
                QVERIFY(m_impressora->listen(porta));
        };
        TEtiqueta e = caixaDemo("ETQ");
        e.qtdEtiquetas = 2;
        e.estacao = &estacao;
        e.Q_Resumo = e.pnlConfirmaPesagem = true;
        QVERIFY(rodaJob(e));

        QCOMPARE(operador.texts(),
            QStringList({ "Problemas ao abrir conexão com a porta ETQ da impressora !" }));
        // Two copies were asked for, but only the one that printed is confirmed at the station.
        // The failed one leaves a cancellation in place of its box.
        QCOMPARE(estacao.chamadas.count("confirma:on"), 1);
        QCOMPARE(contagem(m_session->host(), "SELECT count(*) FROM nivor_pcp.lote_entrada"), 1);
        QTRY_COMPARE(m_impressora->jobCount(), 1);
        QCOMPARE(Db::scalar(admin(), "SELECT motivo FROM nivor_pcp.impressao_cancelada").toString(),
            QString("04-Falha na impressão"));
        confereEtiquetas();
    }

    // The layout's "last used" date is written after the label was sent: when that fails (here
    // a trigger refuses it, as a held row lock past its timeout would), the box keeps its label.
    void failedLayoutBookkeepingKeepsThePrintedBox()
    {
        // Raising an exception in a BEFORE UPDATE trigger makes the server refuse the update, so
        // the date can't be written while the rest of the job works as usual.
        Db::run(admin(),
            "CREATE FUNCTION nivor_ven.recusa_uso_layout() RETURNS trigger "
            "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'lock timeout'; END $$");
        Db::run(admin(),
            "CREATE TRIGGER recusa_uso_layout BEFORE UPDATE ON nivor_ven.layout_exp "
            "FOR EACH ROW EXECUTE FUNCTION nivor_ven.recusa_uso_layout()");
        MessageRecorder operador;
        QVERIFY(rodaJob(caixaDemo("ETQ")));
        // The operator isn't told either: a box with a good label needs nothing from them.
        QCOMPARE(operador.texts(), QStringList());
        QCOMPARE(contagem(admin(), "SELECT count(*) FROM nivor_pcp.lote_entrada"), 1);
        QCOMPARE(contagem(admin(), "SELECT count(*) FROM nivor_pcp.impressao_cancelada"), 0);
        QTRY_COMPARE(m_impressora->jobCount(), 1);
        confereEtiquetas();
    }

    void deadPrinterLeavesACancelledBoxAndNothingElse()
    {
        MessageRecorder operador;
        // Port 1 on loopback stands for a printer that can't be reached: the connection itself
        // fails, so no byte of the label can have left, and the box may go.
        setPortMap(PortMap::fromText("ETQ=tcp://127.0.0.1:1"));
        TEtiqueta e = caixaDemo("ETQ");
        // Automatic production with its pre-label is asked for so that the case can tell what
        // outlives the box and what doesn't.
        e.geraProducaoAutomatica = true;
        e.PreEtiquetaID = 1;
        e.PreEtiquetasLeitura = "A1";
        e.PreEtiquetaQtdePecas = 3;
        QVERIFY(rodaJob(e));
        QCOMPARE(operador.texts().size(), 1);
        QCOMPARE(contagem(m_session->host(), "SELECT count(*) FROM nivor_pcp.lote_entrada"), 0);
        // The box must not have left stock behind: neither its record nor a movement remains, and
        // a single cancellation tells why.
        QCOMPARE(contagem(admin(), "SELECT count(*) FROM nivor_mat.movimentacao_estoque"), 0);
        QSqlQuery q = Db::run(admin(),
            "SELECT motivo, numero_caixa, nome_terminal FROM nivor_pcp.impressao_cancelada");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("04-Falha na impressão"));
        QCOMPARE(q.value(2).toString(), QString("ESTACAO01"));
        QVERIFY(!q.next());
        // The automatic-production log stays, without its box.
        QCOMPARE(
            contagem(admin(),
                "SELECT count(*) FROM nivor_pcp.producao_automatica WHERE id_lote_entrada IS NULL"),
            1);
        confereEtiquetas();
    }

    // The printer takes the connection and never answers, before the label: nothing of the
    // label left, and the box waits for the printer instead of going.
    void hungPrinterLeavesTheBoxPending()
    {
        MessageRecorder operador;
        // Unlike an unreachable printer, this one accepts the connection, so the job learns of the
        // trouble only when the time for an answer runs out.
        m_impressora->stall();
        qputenv("NIVOR_PRINTER_TIMEOUT_MS", "500");
        // The result is kept and checked after the variable is cleared: a failing QVERIFY returns
        // from the function at once and would leave the short limit set for the cases that follow.
        const bool terminou = rodaJob(caixaDemo("ETQ"));
        qunsetenv("NIVOR_PRINTER_TIMEOUT_MS");
        QVERIFY(terminou);
        QCOMPARE(operador.texts().size(), 1);
        QVERIFY2(operador.texts()[0].contains("não pode imprimir: não respondeu"),
            qPrintable(operador.texts()[0]));
        // The outcome is the reverse of the unreachable printer's: the box stands, no cancellation
        // is written, and the pending record says that nothing was sent.
        QCOMPARE(contagem(m_session->host(), "SELECT count(*) FROM nivor_pcp.lote_entrada"), 1);
        QCOMPARE(contagem(admin(), "SELECT count(*) FROM nivor_pcp.impressao_cancelada"), 0);
        QCOMPARE(Db::scalar(admin(), "SELECT situacao FROM nivor_pcp.etiqueta_pendente").toString(),
            QString("Não enviada: impressora não respondeu"));
        confereEtiquetas();
    }

    // The two locks stop the job at different points. The first holds up the box record itself, so
    // no box is registered and no cancellation is expected. The second lets the box be registered
    // and stops it at the shelf, so it has to be undone and leaves a reason starting with 01-.
    void rowLockEndsTheJobWithinItsLimit_data()
    {
        QTest::addColumn<QString>("trava");
        QTest::addColumn<bool>("prateleira");
        // The cancellation's reason, or empty when the box was never registered.
        QTest::addColumn<QString>("motivo");
        QTest::newRow("the box record waits for its product")
            << "SELECT 1 FROM nivor_ven.produto WHERE sequencial_produto = 7 FOR UPDATE" << false
            << "";
        // All shelf rows are locked, so the allocation can't get round the lock by choosing
        // another position.
        QTest::newRow("the shelf allocation waits for the shelves")
            << "SELECT 1 FROM nivor_pcp.item_prateleira FOR UPDATE" << true << "01-";
    }
    void rowLockEndsTheJobWithinItsLimit()
    {
        QFETCH(QString, trava);
        QFETCH(bool, prateleira);
        QFETCH(QString, motivo);
        MessageRecorder operador;
        TEtiqueta e = caixaDemo("ETQ");
        e.sequencialProduto = 7;
        e.atualizaPrateleira = prateleira;
        e.tipoPrateleira = "P";
        // Another station holds the row until the test ends: only the job's limit ends the wait.
        QSqlDatabase outra = admin();
        // A row lock lasts as long as its transaction; without an explicit one it would be gone as
        // soon as the SELECT ended, and the job wouldn't wait at all.
        QVERIFY(outra.transaction());
        Db::run(outra, trava);
        // Sets the limit under test to one second, in place of the job's usual one.
        qputenv("NIVOR_DB_TIMEOUT_MS", "1000");
        // As with the printer's limit, the result is checked only after the variable is cleared
        // and the locks are released, so that a failure here can't hold up cleanup or later cases.
        const bool terminou = rodaJob(e);
        qunsetenv("NIVOR_DB_TIMEOUT_MS");
        // outra is a second handle to the same connection as admin(), so the transaction has to
        // end before admin() is used for the checks below.
        outra.rollback();
        QVERIFY(terminou);
        // The print lock must be free again after a job that failed; were it still held, the next
        // job would wait for it. tryLock answers at once instead of blocking the test, and the
        // lock it takes has to be given back.
        QVERIFY(moduleLabelLock().tryLock());
        moduleLabelLock().unlock();

        QCOMPARE(contagem(admin(), "SELECT count(*) FROM nivor_pcp.lote_entrada"), 0);
        QCOMPARE(m_impressora->jobCount(), 0);
        const QString prefixo = "Problemas ao gerar Etiqueta Testeira! \r";
        QSqlQuery canceladas = Db::run(admin(), "SELECT motivo FROM nivor_pcp.impressao_cancelada");
        // No cancellation exists in this row, so the message is the only place for the cause.
        // Asking for more than five characters after the prefix makes sure an actual error text
        // follows it.
        if (motivo.isEmpty()) {
            QCOMPARE(operador.texts().size(), 1);
            QVERIFY2(operador.texts()[0].startsWith(prefixo)
                    && operador.texts()[0].size() > prefixo.size() + 5,
                qPrintable(operador.texts()[0]));
            QVERIFY(!canceladas.next());
        } else {
            // The shelf's failure is told through the cancelled box only.
            QCOMPARE(operador.texts(), QStringList());
            QVERIFY(canceladas.next());
            // The same test of length applies to the stored reason: the code 01- alone, with no
            // text behind it, wouldn't tell anyone what happened.
            QVERIFY2(canceladas.value(0).toString().startsWith(motivo)
                    && canceladas.value(0).toString().size() > motivo.size() + 5,
                qPrintable(canceladas.value(0).toString()));
        }
        confereEtiquetas();
    }

    void jobAfterTheModulesConnectionWasLost()
    {
        MessageRecorder operador;
        // The module's connection reports its own server process, and the admin connection ends
        // it. The client side isn't told, so the loss only shows when the connection is next used.
        TestDatabase::terminateBackend(
            admin(), Db::scalar(Data_Base(), "SELECT pg_backend_pid()").toInt());
        QVERIFY(rodaJob(caixaDemo("ETQ")));
        // The loss must be made good without the operator noticing: no message, one box and one
        // label.
        QCOMPARE(operador.texts(), QStringList());
        QCOMPARE(contagem(admin(), "SELECT count(*) FROM nivor_pcp.lote_entrada"), 1);
        QCOMPARE(m_impressora->jobCount(), 1);
        confereEtiquetas();
    }

    void workerKeepsItsConnectionAndOpensItAgainWhenLost()
    {
        MessageRecorder operador;
        const int modulo = Db::scalar(Data_Base(), "SELECT pg_backend_pid()").toInt();
        // Finds the worker's session from outside, as the other session of the same user in this
        // database. The module's own process is excluded because it runs under that user too. With
        // no such session the result is 0, which is why the checks also compare with 0.
        const auto conexaoDoJob = [&] {
            return Db::scalar(admin(),
                "SELECT pid FROM pg_stat_activity WHERE datname = current_database() "
                "AND usename = 'OPERADOR' AND pid <> :modulo",
                { { "modulo", modulo } })
                .toInt();
        };
        // Holds one number of round trips per job, in the order the jobs ran.
        QList<int> idasAoBanco;
        // Runs one job and waits until its object is deleted, which the QPointer shows by turning
        // null. qWaitFor keeps the event loop going meanwhile, so calls that the job sends to the
        // main thread are still served.
        const auto roda = [&] {
            const QPointer<TGeraEtiquetaTesteira> job
                = TGeraEtiquetaTesteira::CriarEtq(caixaDemo("ETQ"), false);
            // Direct: counted in the job's thread before it asks to be deleted, so a deleted job
            // has always been counted (a queued call could still wait after the deletion).
            connect(
                job, &TGeraEtiquetaTesteira::jobEncerrado, this,
                [&](int statements) { idasAoBanco << statements; }, Qt::DirectConnection);
            return QTest::qWaitFor([&] { return job.isNull(); }, 30000);
        };

        QVERIFY(roda());
        const int primeira = conexaoDoJob();
        QVERIFY(primeira != 0);
        QVERIFY(roda());
        // The same server process number after two jobs means that the connection was kept, not
        // closed and opened again.
        QCOMPARE(conexaoDoJob(), primeira);
        // The second job found its statements prepared and the set-up it reads already read (two
        // of its round trips begin and end the read-only transaction of the layout's SQL).
        QVERIFY2(idasAoBanco[1] < idasAoBanco[0] && idasAoBanco[1] <= 8,
            qPrintable(QString("%1 then %2").arg(idasAoBanco[0]).arg(idasAoBanco[1])));

        // The server ends the idle session: the next job opens another and prints.
        TestDatabase::terminateBackend(admin(), primeira);
        QVERIFY(roda());
        QCOMPARE(operador.texts(), QStringList());
        // Both comparisons are needed: 0, meaning no session at all, would also differ from the
        // first number.
        QVERIFY(conexaoDoJob() != primeira && conexaoDoJob() != 0);
        // Three runs must give three boxes and three labels: the lost session neither dropped a
        // box nor made one twice.
        QCOMPARE(contagem(admin(), "SELECT count(*) FROM nivor_pcp.lote_entrada"), 3);
        QCOMPARE(contagem(admin(), "SELECT count(*) FROM nivor_pcp.etiqueta_pendente"), 0);
        QTRY_COMPARE(m_impressora->jobCount(), 3);
        confereEtiquetas();
    }

    void jobWhoseConnectionDiesAfterTheBoxTellsOnceAndKeepsItPending()
    {
        MessageRecorder operador;
        EstacaoTeste estacao;
        // Between the box and its follow-ups the job's server session ends: binding the box's
        // internal label ends it.
        Db::run(admin(),
            "CREATE FUNCTION nivor_pcp.encerra_sessao() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$");
        // The trigger fires on the update that ties the internal label to the box, a step that
        // comes after the box record is made.
        Db::run(admin(),
            "CREATE TRIGGER encerra_sessao BEFORE UPDATE ON nivor_pcp.etiqueta_interna "
            "FOR EACH ROW EXECUTE FUNCTION nivor_pcp.encerra_sessao()");
        // A row trigger fires only for rows that exist, so label 51 has to be there or the session
        // would never be ended.
        Db::run(admin(),
            "INSERT INTO nivor_pcp.etiqueta_interna (id_etiqueta_interna, codigo_barra) VALUES "
            "(51, 'x')");
        TEtiqueta e = caixaDemo("ETQ");
        e.estacao = &estacao;
        e.Q_EtiquetaInterna = { 51 };
        QVERIFY(rodaJob(e));
        QCOMPARE(operador.texts().size(), 1);
        QVERIFY2(operador.texts()[0].startsWith("Problemas ao gerar Etiqueta Testeira! \r"),
            qPrintable(operador.texts()[0]));
        QCOMPARE(m_impressora->jobCount(), 0);
        // The join finds the box and its pending mark together. Ending a session undoes whatever
        // it hadn't committed, so both must have been committed before the follow-ups began.
        QCOMPARE(contagem(admin(),
                     "SELECT count(*) FROM nivor_pcp.lote_entrada le JOIN "
                     "nivor_pcp.etiqueta_pendente p ON p.id_lote_entrada = le.id_lote_entrada"),
            1);
        confereEtiquetas();
    }

    void boxRecordAndCompanions()
    {
        MessageRecorder operador;
        EstacaoTeste estacao;
        Db::run(admin(),
            "INSERT INTO nivor_pcp.etiqueta_interna (id_etiqueta_interna, codigo_barra) VALUES "
            "(51, 'x'), (52, 'y')");
        TEtiqueta e = caixaDemo("ETQ");
        // A given number makes the first box easy to find among the two; the second copy draws its
        // own.
        e.numeroCaixa = "900000001001";
        e.estacao = &estacao;
        e.Q_EtiquetaInterna = { 51, 52 };
        e.geraProducaoAutomatica = true;
        e.PreEtiquetaID = 1;
        e.PreEtiquetasLeitura = "A1";
        e.PreEtiquetaQtdePecas = 3;
        e.pesoLiquido = 0.5;
        e.atualizaLoteAbate = 1;
        // Pairs of slaughter lot and pieces: 4 from lot 1 and 6 from lot 2, which makes the 10
        // summed further down.
        e.listaLoteAbate = { { 1, 4 }, { 2, 6 } };
        // The second copy is there to show what isn't repeated: lots, internal labels and the
        // pre-label go with the first box only.
        e.qtdEtiquetas = 2;
        const double antes = ultimoValor(m_session->host(), "nivor_pcp.sq_lote_entrada_lote_abate");
        QVERIFY(rodaJob(e));
        QCOMPARE(operador.texts(), QStringList());

        const double caixa = Db::scalar(m_session->host(),
            "SELECT id_lote_entrada FROM nivor_pcp.lote_entrada WHERE numero_caixa = "
            "'900000001001'")
                                 .toDouble();
        QSqlQuery le = Db::run(m_session->host(),
            "SELECT peso, quantidade, data_producao, data_validade, producao, nome_terminal, "
            "id_tabela_pcp, codigo_empresa, usuario_criacao FROM nivor_pcp.lote_entrada WHERE "
            "id_lote_entrada = :id",
            { { "id", caixa } });
        QVERIFY(le.next());
        QCOMPARE(le.value(0).toDouble(), 0.5);
        QCOMPARE(le.value(1).toInt(), 10);
        // The production date is stored without its time of day, so it equals the start of today
        // whatever the hour of the run.
        QCOMPARE(
            le.value(2).toDateTime(), QDate::currentDate().startOfDay()); // truncated to the day
        QCOMPARE(le.value(4).toInt(), 1);
        QCOMPARE(le.value(5).toString(), QString("ESTACAO01"));
        QCOMPARE(le.value(6).toInt(), 1001);
        QCOMPARE(le.value(7).toInt(), 1);
        QCOMPARE(le.value(8).toString(), QString("OPERADOR"));

        // Two slaughter lots: two rows and two ids, on the first copy only.
        QCOMPARE(contagem(m_session->host(),
                     "SELECT count(*) FROM nivor_pcp.lote_entrada_lote_abate WHERE id_lote_entrada "
                     "= :id",
                     { { "id", caixa } }),
            2);
        // The same count without the box's id is still 2, so the second box has no lot rows.
        QCOMPARE(
            contagem(m_session->host(), "SELECT count(*) FROM nivor_pcp.lote_entrada_lote_abate"),
            2);
        // Two draws for two rows: no id was taken for the second copy and then thrown away.
        QCOMPARE(
            ultimoValor(m_session->host(), "nivor_pcp.sq_lote_entrada_lote_abate") - antes, 2.0);
        QCOMPARE(contagem(m_session->host(),
                     "SELECT sum(quantidade_peca) FROM nivor_pcp.lote_entrada_lote_abate"),
            10);

        // Internal labels and the pre-label belong to the first box; the second copy had them
        // no more.
        QCOMPARE(contagem(m_session->host(),
                     "SELECT count(*) FROM nivor_pcp.etiqueta_interna WHERE id_lote_entrada = :id",
                     { { "id", caixa } }),
            2);
        QCOMPARE(
            contagem(m_session->host(),
                "SELECT count(*) FROM nivor_pcp.producao_automatica WHERE id_pre_etiqueta = 1"),
            1);

        // The text is put together from the request: the reading A1, the 3 pieces as 03, and the
        // weight of 0.5 in grams as 500g, joined by percent signs.
        QCOMPARE(
            Db::scalar(m_session->host(),
                "SELECT string_plc FROM nivor_pcp.producao_automatica WHERE id_lote_entrada = :id",
                { { "id", caixa } })
                .toString(),
            QString("A1%03%500g"));
        confereEtiquetas();
    }

    void twoJobsPrintOneAfterTheOther()
    {
        MessageRecorder operador;
        TEtiqueta a = caixaDemo("ETQ");
        a.qtdEtiquetas = 3;
        // The pieces serve as a mark: 11 for the first job's boxes and 22 for the second's, which
        // lets the table show whose copy came when.
        a.qtdPC = 11;
        TEtiqueta b = a;
        b.qtdPC = 22;
        // Both jobs are started without waiting in between, so the second has to queue behind the
        // first.
        const QPointer<TGeraEtiquetaTesteira> primeiro = TGeraEtiquetaTesteira::CriarEtq(a, false);
        const QPointer<TGeraEtiquetaTesteira> segundo = TGeraEtiquetaTesteira::CriarEtq(b, false);
        QTRY_VERIFY_WITH_TIMEOUT(primeiro.isNull() && segundo.isNull(), 30000);
        QSqlQuery q = Db::run(m_session->host(),
            "SELECT quantidade, numero_caixa FROM nivor_pcp.lote_entrada ORDER BY id_lote_entrada");
        QList<int> pecas;
        QStringList numeros;
        while (q.next()) {
            pecas << q.value(0).toInt();
            numeros << q.value(1).toString();
        }
        // Jobs run in the order they were started, and one job's copies never interleave with
        // the other's.
        QCOMPARE(pecas, QList<int>({ 11, 11, 11, 22, 22, 22 }));
        QTRY_COMPARE(m_impressora->jobCount(), 6);
        const QStringList labels = conteudos(*m_impressora);
        // Also pairs the labels with the boxes by position, so the order on paper is the order of
        // the records, across both jobs.
        for (int i = 0; i < 6; ++i)
            QVERIFY(labels.at(i).contains(numeros.at(i)));
        confereEtiquetas();
    }

    // The secondary layout counts from 1 upwards: 0.9 is still none and gives one label, while 2
    // gives a second label for the same box.
    void secondaryLayout_data()
    {
        QTest::addColumn<double>("secundario");
        QTest::addColumn<int>("etiquetas");
        QTest::newRow("0 is none") << 0.0 << 1;
        QTest::newRow("0.9 is none") << 0.9 << 1;
        QTest::newRow("layout 2 again") << 2.0 << 2;
    }
    void secondaryLayout()
    {
        QFETCH(double, secundario);
        QFETCH(int, etiquetas);
        MessageRecorder operador;
        EstacaoTeste estacao;
        // The station takes the secondary layout from the order item.
        if (secundario >= 1)
            Db::run(admin(),
                "UPDATE nivor_pcp.item_tabela_pcp SET id_layout_exp_secundario = 2 "
                "WHERE id_item_tabela_pcp = 100101");
        TEtiqueta e = caixaDemo("ETQ");
        e.idLayoutImpressaoSecundaria = secundario;
        e.estacao = &estacao;
        e.pnlConfirmaPesagem = true;
        QVERIFY(rodaJob(e));
        QTRY_COMPARE(m_impressora->jobCount(), etiquetas);
        // Two labels still make one box, and the weighing is confirmed per box, not per label.
        QCOMPARE(estacao.chamadas.count("confirma:on"), 1);
        QCOMPARE(contagem(m_session->host(), "SELECT count(*) FROM nivor_pcp.lote_entrada"), 1);
        confereEtiquetas();
    }

    void missingLayoutEndsTheJobAndCancelsTheBox()
    {
        MessageRecorder operador;
        TEtiqueta e = caixaDemo("ETQ");
        e.idLayoutImpressao = 999;
        // Two copies are asked for, yet one message and one cancellation are expected: a layout
        // that doesn't exist would fail again for the next copy, so the job stops at the first.
        e.qtdEtiquetas = 2;
        QVERIFY(rodaJob(e));
        QCOMPARE(
            operador.texts(), QStringList({ "Verifique a existência do Layout Informado(999)!" }));
        QCOMPARE(contagem(m_session->host(), "SELECT count(*) FROM nivor_pcp.lote_entrada"), 0);
        QCOMPARE(contagem(admin(),
                     "SELECT count(*) FROM nivor_pcp.impressao_cancelada WHERE motivo LIKE '03-%'"),
            1);
        confereEtiquetas();
    }

    // A layout's SQL that writes (a data-modifying WITH, a sequence drawn) runs read-only: the
    // write fails, nothing is sent and the box goes with the composition's reason.
    void layoutSqlThatWritesCancelsTheBox_data()
    {
        // The text in the second column goes in front of the layout's own SQL. The insert is a
        // WITH clause and needs nothing after the query; the sequence row opens a subquery that
        // has to be closed. Both a template layout and a register layout are tried, as both run
        // SQL of their own.
        QTest::addColumn<double>("layout");
        QTest::addColumn<QString>("escrita");
        const QString insere = "WITH gravou AS (INSERT INTO nivor_pcp.arquivos_grf_impressao "
                               "(id_arquivos_grf_impressao) VALUES (990) RETURNING 1) ";
        QTest::newRow("template layout, insert") << 2.0 << insere;
        QTest::newRow("register layout, insert") << 1.0 << insere;
        QTest::newRow("template layout, sequence")
            << 2.0 << "SELECT nextval('nivor_pcp.sq_producao_automatica') AS \"X\", d.* FROM (";
    }
    void layoutSqlThatWritesCancelsTheBox()
    {
        QFETCH(double, layout);
        QFETCH(QString, escrita);
        const bool sequencia = escrita.startsWith("SELECT");
        // Wraps the stored SQL instead of replacing it, so the query stays valid and the write is
        // the one thing that can make it fail.
        Db::run(admin(),
            QString("UPDATE nivor_ven.layout_exp SET sql = :antes || sql || :depois "
                    "WHERE id_layout_exp = :layout"),
            { { "antes", escrita }, { "depois", sequencia ? ") d" : "" }, { "layout", layout } });
        // A drawn sequence value isn't given back by a rollback. Finding the same value afterwards
        // therefore shows that the draw was refused, not merely undone.
        const double antes = ultimoValor(admin(), "nivor_pcp.sq_producao_automatica");
        MessageRecorder operador;
        TEtiqueta e = caixaDemo("ETQ");
        e.idLayoutImpressao = layout;
        QVERIFY(rodaJob(e));

        const QString escreveu
            = QString("O SQL do Layout de Etiqueta (%1) tentou alterar dados: ").arg(layout);
        QCOMPARE(operador.texts().size(), 1);
        QVERIFY2(operador.texts().first().contains(escreveu), qPrintable(operador.texts().first()));
        QCOMPARE(contagem(admin(), "SELECT count(*) FROM nivor_pcp.lote_entrada"), 0);
        // Both conditions have to hold for one row: the code of the composition step and the text
        // about changing data, so the stored reason is as clear as the message.
        QCOMPARE(contagem(admin(),
                     "SELECT count(*) FROM nivor_pcp.impressao_cancelada WHERE motivo LIKE "
                     "'03-%' AND motivo LIKE '%tentou alterar dados%'"),
            1);
        QCOMPARE(contagem(admin(), "SELECT count(*) FROM nivor_pcp.arquivos_grf_impressao"), 0);
        QCOMPARE(ultimoValor(admin(), "nivor_pcp.sq_producao_automatica"), antes);
        QCOMPARE(m_impressora->jobCount(), 0);
        confereEtiquetas();
    }

    void shelfLayerOneOnEmptyShelves()
    {
        MessageRecorder operador;
        TEtiqueta e = caixaDemo("ETQ");
        e.sequencialProduto = 7;
        e.codigoProduto = "2012";
        e.idTabelaPcp = 2001;
        e.idItemTabelaPcp = 200102;
        e.atualizaPrateleira = true;
        e.tipoPrateleira = "P";
        // Two boxes are needed to see the allocation move on: the second has to find the first
        // one's position taken.
        e.qtdEtiquetas = 2;
        QVERIFY(rodaJob(e));
        QCOMPARE(operador.texts(), QStringList());
        // Sorted by box, not by position, so the list shows which box got which place.
        QSqlQuery q = Db::run(m_session->host(),
            "SELECT i.id_item_prateleira FROM nivor_pcp.item_prateleira i "
            "JOIN nivor_pcp.lote_entrada le ON le.id_lote_entrada = i.id_lote_entrada "
            "ORDER BY le.id_lote_entrada");
        QList<int> posicoes;
        while (q.next())
            posicoes << q.value(0).toInt();
        // Layer 1 of the first shelf by corridor and number; the next box one layer above.
        QCOMPARE(posicoes, QList<int>({ 101, 103 }));
        confereEtiquetas();
    }

    void failedPrintFreesTheShelf()
    {
        MessageRecorder operador;
        // The shelf position is given before the label is printed, so a printer that can't be
        // reached leaves a box that already holds one.
        setPortMap(PortMap::fromText("ETQ=tcp://127.0.0.1:1"));
        TEtiqueta e = caixaDemo("ETQ");
        e.sequencialProduto = 7;
        e.atualizaPrateleira = true;
        e.tipoPrateleira = "P";
        QVERIFY(rodaJob(e));
        // No position may still point to a box once the box is gone; otherwise it would stay taken
        // by something that doesn't exist.
        QCOMPARE(
            contagem(m_session->host(),
                "SELECT count(*) FROM nivor_pcp.item_prateleira WHERE id_lote_entrada IS NOT NULL"),
            0);
        QCOMPARE(contagem(m_session->host(), "SELECT count(*) FROM nivor_pcp.lote_entrada"), 0);
        confereEtiquetas();
    }

    void failedSecondCopyKeepsItsRow()
    {
        MessageRecorder operador;
        TEtiqueta original = caixaDemo("ETQ");
        original.numeroCaixa = "900000002001";
        // The first label prints normally; the port is redirected only afterwards, so the failure
        // strikes the second copy alone.
        QVERIFY(rodaJob(original));
        const double caixa
            = Db::scalar(m_session->host(), "SELECT id_lote_entrada FROM nivor_pcp.lote_entrada")
                  .toDouble();

        setPortMap(PortMap::fromText("ETQ=tcp://127.0.0.1:1"));
        TEtiqueta segunda = caixaDemo("ETQ");
        // Turns the request from making a box into printing again for the one given by
        // idLoteEntrada, which must exist already.
        segunda.geraLoteEntrada = false;
        segunda.seta2ViaImpressa = true;
        segunda.idLoteEntrada = caixa;
        segunda.idMotivoSegundaVia = 1;
        segunda.numeroCaixa = "900000002001";
        // Released as the station does, by a user allowed to make second copies (the operator).
        Db::run(m_session->host(), "SELECT nivor_pcp.pkg_segunda_via_libera(:id, session_user, 0)",
            { { "id", caixa } });
        QVERIFY(rodaJob(segunda));
        QCOMPARE(contagem(m_session->host(),
                     "SELECT count(*) FROM nivor_pcp.segunda_via WHERE id_lote_entrada = :id",
                     { { "id", caixa } }),
            1);
        // The request for a second copy stays on record, but the box isn't marked as having one,
        // because no second label came out.
        QCOMPARE(contagem(m_session->host(),
                     "SELECT segunda_via FROM nivor_pcp.lote_entrada WHERE id_lote_entrada = :id",
                     { { "id", caixa } }),
            0);
        QCOMPARE(operador.texts().size(), 1);
        confereEtiquetas();
    }

    void palletDisplayFailureIsReported()
    {
        MessageRecorder operador;
        EstacaoTeste estacao;
        TEtiqueta e = caixaDemo("ETQ");
        e.estacao = &estacao;
        // Turns on the pallet display, whose failure at the station must reach the operator as a
        // single message while the job still runs to its end.
        e.Q_BuscaPallet = true;
        QVERIFY(rodaJob(e));
        QCOMPARE(
            operador.texts(), QStringList({ "Problemas com a impressão da Etiqueta Pallet!" }));
        confereEtiquetas();
    }

    void stopRequestEndsBeforeTheNextCopy()
    {
        MessageRecorder operador;
        EstacaoTeste estacao;
        QPointer<TGeraEtiquetaTesteira> job;
        // The hook is set before the job exists and catches the pointer by reference. It can find
        // it null, before CriarEtq has returned or once the job is deleted, hence the test before
        // use.
        estacao.aoReabrirResumo = [&] {
            if (job)
                job->solicitaParada();
        };
        TEtiqueta e = caixaDemo("ETQ");
        e.qtdEtiquetas = 5;
        e.estacao = &estacao;
        e.Q_Resumo = true;
        job = TGeraEtiquetaTesteira::CriarEtq(e, false);
        QTRY_VERIFY_WITH_TIMEOUT(job.isNull(), 30000);
        // The request arrives while the station refreshes after the first copy. That box stays
        // complete and the other four copies are never begun.
        QCOMPARE(contagem(m_session->host(), "SELECT count(*) FROM nivor_pcp.lote_entrada"), 1);
        confereEtiquetas();
    }
};

QTEST_MAIN(TestLabelJob)
#include "tst_label_job.moc"
