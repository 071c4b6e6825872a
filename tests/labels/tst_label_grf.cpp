// The printer graphics: the packages an order's layouts need, the graphics window that sends
// them and logs each file, and the port window with PORT.INI.

#include "LabelJobFixture.h"
#include "devices/PortMap.h"
#include "frame/Database.h"
#include "frame/U_NIVOR.h"
#include "labels/ArquivoPortaGrf.h"
#include "labels/CarregaGrf.h"
#include "labels/U_ImpressaoEtiquetaInternaGRF.h"
#include "labels/U_PortaImpressao.h"
#include "support/ModuleSession.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolButton>

// Drives the graphics windows by their buttons and compares what they show, store and send. Before
// a case, init gives it a new session, a temporary current folder and no saved port; the packages
// and links it inserts are what the expected check marks rest on. Grid rows 0, 1 and 2 stand for
// packages 1, 2 and 3, so a list of three check states reads as those packages in order. The
// windows receive their layouts through rows of clausula_in, which have to exist before a window
// is built.
class TestLabelGrf : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleSession> m_session;
    // One folder serves all the cases, which is why init removes the port file: a port saved by
    // one case would still be there for the next.
    QTemporaryDir m_pasta;
    QString m_anterior;

    // Takes column 0 of the grid from top to bottom, so one comparison covers both the number of
    // rows and the mark on each.
    QList<Qt::CheckState> marcas(const TF_ImpressaoEtiquetaInternaGRF &janela)
    {
        QList<Qt::CheckState> lista;
        for (int i = 0; i < janela.Q_Grf->rowCount(); ++i)
            lista << janela.Q_Grf->item(i, 0)->checkState();
        return lista;
    }

private slots:
    void init()
    {
        m_session = std::make_unique<ModuleSession>("labels_grf");
        m_anterior = QDir::currentPath();
        QDir::setCurrent(m_pasta.path());
        QFile::remove(caminhoArquivoPortaGrf());
        // Packages 1 (the demo logo), 2 and 3; layouts 2 and 3 both need package 1, layout 1
        // needs package 3.
        Db::run(m_session->admin(),
            "INSERT INTO nivor_pcp.pacote_grf VALUES (2, 'Selos'), (3, 'Tendal')");
        // The blanks around the name and the Ç in the data are deliberate: the sending case
        // expects the name logged without blanks and the Ç sent as a single byte.
        Db::run(m_session->admin(),
            "INSERT INTO nivor_pcp.arquivos_grf VALUES (3, 3, ' TENDAL.GRF ', "
            "'~DGR:TENDAL.GRF,2,1,FFÇ')");
        // Only two links are added; the one from layout 2 to package 1 is already in the session's
        // data.
        Db::run(m_session->admin(), "INSERT INTO nivor_ven.layout_exp_grf VALUES (3, 1), (1, 3)");
    }
    void cleanup()
    {
        // Environment and current directory belong to the process, so both are put back here,
        // where they are reached even when a case stopped at a failed check.
        qunsetenv("NIVOR_LABEL_FOLDER");
        QDir::setCurrent(m_anterior);
        m_session.reset();
    }

    void orderLayoutsAndTheirPackages()
    {
        const QList<LinhaGrf> linhas = abreQ_GRF(1001, m_session->host());
        QCOMPARE(linhas.size(), 3);
        QCOMPARE(linhas.first().idLayoutExp.toInt(), 2);
        // The result keeps repeats: order 1001 gives layout 2 three times, not once.
        QCOMPARE(abreQ_CarregaGRF(1001, m_session->host()), QList<double>({ 2, 2, 2 }));
        QCOMPARE(abreQ_CarregaGRF(3001, m_session->host()), QList<double>({ 1, 1 }));
    }

    // Inversion is checked from a mixed state, so that it can't be confused with marking or
    // clearing all rows. Leaving by B_Sair must also delete the three rows inserted under key 99.
    void preselectionWalksOnce()
    {
        for (int layout : { 1, 2, 3 })
            InsereClausulaIn(99, layout, m_session->host());
        TF_ImpressaoEtiquetaInternaGRF janela;
        // Package 1 is linked twice: the walk stops on the second link and leaves package 3.
        QCOMPARE(
            marcas(janela), QList<Qt::CheckState>({ Qt::Checked, Qt::Unchecked, Qt::Unchecked }));
        QCOMPARE(janela.Q_Layout->rowCount(), 3);
        QVERIFY(janela.btnConfirmar->isEnabled());
        janela.btnInverterSelecao->click();
        QCOMPARE(
            marcas(janela), QList<Qt::CheckState>({ Qt::Unchecked, Qt::Checked, Qt::Checked }));
        janela.btnSelecionarTodos->click();
        QCOMPARE(marcas(janela), QList<Qt::CheckState>(3, Qt::Checked));
        janela.btnDesmarcarTodos->click();
        QCOMPARE(marcas(janela), QList<Qt::CheckState>(3, Qt::Unchecked));
        janela.B_Sair->click();
        QCOMPARE(
            Db::scalar(m_session->host(), "SELECT count(*) FROM nivor.clausula_in WHERE chave = 99")
                .toInt(),
            0);
    }

    void portWindowKeepsThePort()
    {
        MessageRecorder operador;
        TF_PortaImpressao porta;
        porta.b_OK->click();
        QCOMPARE(operador.texts(), QStringList({ "A porta de impressão não foi selecionada!" }));
        porta.ComboBox1->setCurrentText("LPT2");
        porta.b_OK->click();
        QFile ini(caminhoArquivoPortaGrf());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // The saved text is compared whole: one blank after the tag and no line end.
        QCOMPARE(ini.readAll(), QByteArray("[PORTA] LPT2"));
        ini.close();
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Reading is more lenient than writing: extra blanks and a line end around the name must
        // still give COM3.
        ini.write("[PORTA]    COM3  \r\n");
        ini.close();
        TF_PortaImpressao outra;
        QCOMPARE(outra.ComboBox1->currentText(), QString("COM3"));
    }

    void sendsCheckedPackagesAndLogsThem()
    {
        MessageRecorder operador;
        InsereClausulaIn(99, 1, m_session->host());
        TF_ImpressaoEtiquetaInternaGRF janela;
        QCOMPARE(
            marcas(janela), QList<Qt::CheckState>({ Qt::Unchecked, Qt::Unchecked, Qt::Checked }));
        // Agrees to questions that offer Yes and acknowledges the others, so no message stops the
        // sending.
        operador.answer = [](const MessageRequest &r) {
            return r.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
        };
        janela.btnConfirmar->click();
        QCOMPARE(operador.messages.takeLast().text,
            QString("A porta de impressão não foi selecionada!"));

        // Every graphics file replaces the one before in the printer's stand-in.
        const QString saida = m_pasta.filePath("impressora.bin");
        qputenv("NIVOR_LABEL_FOLDER", QFile::encodeName(m_pasta.path()));
        setPortMap(PortMap::fromText("LPT1=" + saida));
        // Saved after the window was built: the next refusal is about files, not the port, so the
        // window looks the port up when the button is clicked.
        gravaPortaGrf("LPT1");
        janela.btnDesmarcarTodos->click();
        janela.btnConfirmar->click();
        QCOMPARE(operador.messages.takeLast().text,
            QString("É Necessário selecionar ao menos um arquivo!"));

        // Inverting an empty selection marks all three rows; clearing the first two leaves just
        // package 3 to send.
        janela.btnInverterSelecao->click();
        janela.Q_Grf->item(0, 0)->setCheckState(Qt::Unchecked);
        janela.Q_Grf->item(1, 0)->setCheckState(Qt::Unchecked);
        janela.btnConfirmar->click();
        QCOMPARE(operador.messages.takeLast().text, QString("Registros Enviados com Sucesso!"));
        QFile f(saida);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Ç goes out as the one byte C7, where UTF-8 would take two, and a line end follows the
        // data.
        QCOMPARE(f.readAll(), QByteArray("~DGR:TENDAL.GRF,2,1,FF\xC7\r\n"));
        // One file sent must leave exactly one log row, hence the second next() that has to fail.
        QSqlQuery log = Db::run(m_session->host(),
            "SELECT id_arquivos_grf, descricao_pacote, nome_arquivo, porta_impressao, "
            "usuario_impressao, data_impressao IS NOT NULL FROM nivor_pcp.arquivos_grf_impressao");
        QVERIFY(log.next());
        QCOMPARE(log.value(0).toInt(), 3);
        QCOMPARE(log.value(1).toString(), QString("Tendal"));
        QCOMPARE(log.value(2).toString(), QString("TENDAL.GRF"));
        QCOMPARE(log.value(3).toString(), QString("LPT1"));
        QCOMPARE(log.value(4).toString(), QString("OPERADOR"));
        QVERIFY(log.value(5).toBool());
        QVERIFY(!log.next());
        QVERIFY(!janela.isVisible());
    }
};

QTEST_MAIN(TestLabelGrf)
#include "tst_label_grf.moc"
