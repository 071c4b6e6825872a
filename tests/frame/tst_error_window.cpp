// What escapes the module's event handlers: the guard, the error window in the server's words,
// and the accounting inconsistency flow, against the plant database.

#include "frame/ConsultasErro.h"
#include "frame/Database.h"
#include "frame/ErrorText.h"
#include "frame/Errors.h"
#include "frame/MessageSeam.h"
#include "frame/ModuleGuard.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_Erro.h"
#include "lookup/U_ProcessarContabilizacaoInconsistencia.h"
#include "support/ModuleSession.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// A button of the module whose click handler does `work`, clicked from the event loop the way
// the host's loop would deliver it.
void clickThroughTheEventLoop(const std::function<void()> &work)
{
    QPushButton button;
    QObject::connect(
        &button, &QPushButton::clicked, &button, ModuleGuard::slot(&button, [&work] { work(); }));
    QEventLoop loop;
    QMetaObject::invokeMethod(&button, &QPushButton::click, Qt::QueuedConnection);
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    loop.exec();
}

int inconsistencias(const QSqlDatabase &db)
{
    return Db::scalar(db, "SELECT count(*) FROM nivor_fis.inconsistencia_contabilizacao").toInt();
}

// A product whose material has no stock account, with on-line accounting switched on: its box
// cannot be registered.
void produtoSemConta(const QSqlDatabase &admin)
{
    Db::run(admin,
        "INSERT INTO nivor_mat.material (codigo_material, descricao) VALUES (901, 'Sem conta')");
    Db::run(admin,
        "INSERT INTO nivor_ven.produto (sequencial_produto, codigo_produto, descricao, "
        "codigo_empresa, "
        "codigo_material) VALUES (901, 901, 'Produto sem conta', 1, 901)");
    Db::run(admin, "UPDATE nivor.config_nivor SET contabilizacao_online = 1");
}

void registraCaixaSemConta()
{
    Db::run(Data_Base(),
        "INSERT INTO nivor_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, "
        "peso) VALUES (nextval('nivor_pcp.sq_lote_entrada'), '1', 901, 1)");
}

int sessaoDoModulo()
{
    return Db::scalar(Data_Base(), "SELECT pg_backend_pid()").toInt();
}

// The plant's users may connect to the test's database, or not (a server still starting).
void permiteConexoes(const QSqlDatabase &admin, bool permite)
{
    Db::run(admin,
        QString(permite ? "GRANT CONNECT ON DATABASE %1 TO \"NIVOR_USER\""
                        : "REVOKE CONNECT ON DATABASE %1 FROM \"NIVOR_USER\"")
            .arg(admin.databaseName()));
}

} // namespace

class TestErrorWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleSession> m_session;

    QList<MessageRequest> &requests() { return m_session->messages().messages; }
    MessageAnswerer &answer() { return m_session->messages().answer; }

private slots:
    void init() { m_session = std::make_unique<ModuleSession>("error_window"); }
    void cleanup() { m_session.reset(); }

    void rawErrorInTheServersWords()
    {
        QVERIFY(ModuleGuard::hasHandler());
        // Enter closes the window ("Fechar").
        answer() = [](const MessageRequest &request) {
            QTest::keyClick(request.window, Qt::Key_Return);
            return QMessageBox::NoButton;
        };
        clickThroughTheEventLoop([] { Db::run(Data_Base(), "SELECT 1 / 0"); });
        QCOMPARE(F_Erro->result(), int(QDialog::Accepted));

        QCOMPARE(requests().size(), 1);
        QCOMPARE(requests()[0].window, static_cast<QDialog *>(F_Erro));
        QCOMPARE(requests()[0].text, QString::fromUtf8("Divisão por zero."));
        QCOMPARE(F_Erro->Memo1->toPlainText(), QString::fromUtf8("Divisão por zero."));
        QVERIFY2(F_Erro->sMensagemTecnica.contains("division by zero"),
            qPrintable(F_Erro->sMensagemTecnica));

        F_Erro->Copiarinformaestcnicas1->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(),
            QString::fromUtf8("****** Mensagem Exibida ******\nDivisão por zero.\n\n"
                              "****** Mensagem Técnica ******\n")
                + F_Erro->sMensagemTecnica + "\n");
    }

    void whatElseEscapes_data()
    {
        QTest::addColumn<std::function<void()>>("work");
        QTest::addColumn<QString>("shown");
        QTest::newRow("operator's text passes as written")
            << std::function<void()>([] { throw ModuleError("Lote de abate encerrado."); })
            << "Lote de abate encerrado.";
        QTest::newRow("lower-case marker is an ordinary error")
            << std::function<void()>([] { throw DatabaseError("falha ctb_online no lote", "x"); })
            << "falha ctb_online no lote";
        QTest::newRow("anything thrown")
            << std::function<void()>([] { throw 42; }) << "Erro inesperado.";
        QTest::newRow("silent abort") << std::function<void()>([] { throw SilentAbort(); }) << "";
    }
    void whatElseEscapes()
    {
        QFETCH(std::function<void()>, work);
        QFETCH(QString, shown);
        produtoSemConta(m_session->admin());
        clickThroughTheEventLoop(work);
        if (shown.isEmpty()) {
            QVERIFY(requests().isEmpty());
            return;
        }
        QCOMPARE(requests().size(), 1);
        QCOMPARE(requests()[0].window, static_cast<QDialog *>(F_Erro));
        QCOMPARE(F_Erro->Memo1->toPlainText(), shown);
        // Only the marker in capitals starts the accounting flow.
        QCOMPARE(inconsistencias(m_session->host()), 0);
    }

    void accountingErrorShowsTheInconsistencies()
    {
        const QSqlDatabase admin = m_session->admin();
        produtoSemConta(admin);
        const QString longa = QString("Lançamento sem contrapartida; ").repeated(10) + "fim";
        Db::run(admin,
            "INSERT INTO nivor_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, "
            "especie, "
            "documento, descricao_erro) VALUES (1, localtimestamp(0) - interval '1 day', 'K1', "
            "'AJUSTE', "
            "'D-77', :d)",
            { { "d", longa } });
        QStringList titles;
        QList<InconsistenciaContabil> rows;
        QString company;
        answer() = [&](const MessageRequest &request) {
            auto *window = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(request.window);
            if (!window)
                return QMessageBox::Ok;
            for (int c = 0; c < window->Q_Inconsistencia->columnCount(); ++c)
                titles << window->Q_Inconsistencia->headerData(c, Qt::Horizontal).toString();
            rows = window->inconsistencias();
            company = window->sEmpresaContabil;
            if (window->Q_Inconsistencia->rowCount() > 0)
                [&] {
                    QCOMPARE(
                        window->Q_Inconsistencia->index(0, 5).data().toString(), longa.left(250));
                }();
            QTest::mouseClick(window->B_Sair, Qt::LeftButton);
            return QMessageBox::Ok;
        };
        F_Erro->Memo1->setPlainText("anterior");

        clickThroughTheEventLoop(registraCaixaSemConta);

        QCOMPARE(requests().size(), 1);
        QCOMPARE(titles,
            QStringList({ "Empresa", "Data", "Chave", QString::fromUtf8("Espécie"), "Documento",
                QString::fromUtf8("Descrição") }));
        QVERIFY(rows.size() >= 2);
        // By date: yesterday's row first, whole in the list the print takes.
        QCOMPARE(rows[0].chave, QString("K1"));
        QCOMPARE(rows[0].descricaoErro, longa);
        QCOMPARE(rows[0].descricao, longa.left(250));
        QVERIFY(std::any_of(
            rows.cbegin(), rows.cend(), [](const auto &r) { return r.chave == "901"; }));
        // The host left no company: the list is of every company.
        QCOMPARE(company, QString("<Todas>"));
        // The error window stays out of it, and the server's list is cleared.
        QCOMPARE(F_Erro->Memo1->toPlainText(), QString("anterior"));
        QCOMPARE(inconsistencias(m_session->host()), 0);
    }

    void clearedAlsoWhenTheListFails()
    {
        produtoSemConta(m_session->admin());
        answer() = [](const MessageRequest &request) {
            if (qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(request.window))
                throw ModuleError("A lista não pôde ser mostrada.");
            return QMessageBox::Ok;
        };
        clickThroughTheEventLoop(registraCaixaSemConta);
        // The failure leaves the handler and reaches the operator in a plain error box.
        QCOMPARE(requests().size(), 2);
        QCOMPARE(requests()[1].window, nullptr);
        QCOMPARE(requests()[1].icon, QMessageBox::Critical);
        QCOMPARE(requests()[1].text, QString::fromUtf8("A lista não pôde ser mostrada."));
        QCOMPARE(inconsistencias(m_session->host()), 0);
    }

    void translationFailureIsNotShownInTheWindow()
    {
        // The connection the server would translate through is gone.
        m_session->host().close();
        clickThroughTheEventLoop([] { throw DatabaseError("deadlock detected", "UPDATE x"); });
        QCOMPARE(requests().size(), 1);
        QCOMPARE(requests()[0].window, nullptr);
        QCOMPARE(requests()[0].icon, QMessageBox::Critical);
        QVERIFY(F_Erro->Memo1->toPlainText().isEmpty());
    }

    void lostConnectionIsOpenedAgainAndToldOnce()
    {
        const int antes = sessaoDoModulo();
        QSignalSpy restabelecida(DataModule_Library, &TDataModule_Library::conexaoRestabelecida);
        TestDatabase::terminateBackend(m_session->admin(), antes);

        clickThroughTheEventLoop([] { Db::run(Data_Base(), "SELECT 1"); });
        QCOMPARE(requests().size(), 1);
        QCOMPARE(requests()[0].window, static_cast<QDialog *>(F_Erro));
        QCOMPARE(requests()[0].text,
            QString::fromUtf8(
                "A conexão com o banco de dados foi restabelecida. Repita a operação."));
        QVERIFY(!F_Erro->sMensagemTecnica.trimmed().isEmpty());
        QCOMPARE(restabelecida.size(), 1);

        // The next operation works, on a new session set up as the module sets up its own.
        QVERIFY(sessaoDoModulo() != antes);
        QCOMPARE(Db::scalar(Data_Base(), "SELECT nivor.pkg_nivor_get_empresa()").toInt(), 1);
        QCOMPARE(m_session->host().isOpen(), true);
        QCOMPARE(requests().size(), 1);
    }

    void connectionNotYetBackIsTriedAgainOnTheNextUse()
    {
        const QSqlDatabase admin = m_session->admin();
        QSignalSpy restabelecida(DataModule_Library, &TDataModule_Library::conexaoRestabelecida);
        permiteConexoes(admin, false);
        TestDatabase::terminateBackend(admin, sessaoDoModulo());

        clickThroughTheEventLoop([] { Db::run(Data_Base(), "SELECT 1"); });
        clickThroughTheEventLoop([] { Db::run(Data_Base(), "SELECT 1"); });
        QCOMPARE(requests().size(), 2);
        QCOMPARE(requests()[0].text, connectionLostText(false));
        QCOMPARE(requests()[1].text, connectionLostText(false));
        QCOMPARE(restabelecida.size(), 0);

        permiteConexoes(admin, true);
        clickThroughTheEventLoop([] { Db::run(Data_Base(), "SELECT 1"); });
        QCOMPARE(requests().size(), 2);
        QCOMPARE(restabelecida.size(), 1);
    }

    void operatorTextIsNeverEmpty_data()
    {
        QTest::addColumn<bool>("perdida");
        QTest::addColumn<QString>("bruta");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("connection gone")
            << true << "deadlock detected" << connectionLostText(false);
        QTest::newRow("connection closed: the raw text") << false << "deadlock detected"
                                                         << "deadlock detected";
        QTest::newRow("connection closed, no raw text")
            << false << " " << QString::fromUtf8("Erro não identificado no banco de dados.");
    }
    void operatorTextIsNeverEmpty()
    {
        QFETCH(bool, perdida);
        QFETCH(QString, bruta);
        QFETCH(QString, esperada);
        // A connection of the test's own: the module does not open it again.
        QSqlDatabase outra = QSqlDatabase::cloneDatabase(m_session->host(), "error_window_other");
        if (perdida) {
            QVERIFY(outra.open());
            TestDatabase::terminateBackend(
                m_session->admin(), Db::scalar(outra, "SELECT pg_backend_pid()").toInt());
        }
        QCOMPARE(mensagemErroOperador(outra, bruta), esperada);
        outra = QSqlDatabase();
        QSqlDatabase::removeDatabase("error_window_other");
    }

    void printedListAsPdf()
    {
        const QSqlDatabase admin = m_session->admin();
        Db::run(admin,
            "INSERT INTO nivor_fis.inconsistencia_contabilizacao"
            " (codigo_empresa, data, chave, especie, documento, descricao_erro)"
            " SELECT 1, localtimestamp(0) - g * interval '1 hour', 'K' || g, 'PRODUCAO', 'DOC-' || "
            "g,"
            " rtrim(repeat('Material sem conta contábil de estoque. ', 1 + g % 12))"
            " FROM generate_series(1, 60) g");
        QTemporaryDir dir;
        const QString folder = qEnvironmentVariable("NIVOR_TEST_REPORT_DIR", dir.path());
        qputenv("NIVOR_REPORT_PRINTER", "pdf");
        qputenv("NIVOR_REPORT_PDF_FOLDER", folder.toUtf8());
        TF_ProcessarContabilizacaoInconsistencia window;
        QCOMPARE(window.reabreInconsistencias(), 60);
        // The print takes the whole descriptions, beyond the grid's 250 characters.
        QString longest;
        for (const InconsistenciaContabil &row : window.inconsistencias())
            longest = row.descricaoErro.size() > longest.size() ? row.descricaoErro : longest;
        QVERIFY(longest.size() > 250);
        const QString printed = montaRelatorio(
            { window.sEmpresaContabil, window.sPeriodoContabil, window.inconsistencias(), "produto",
                QDateTime::currentDateTime() })
                                    ->toPlainText();
        QVERIFY(printed.contains(QString::fromUtf8("Relação Inconsistências Contabilização")));
        QVERIFY(printed.contains(QString::fromUtf8("Período: ") + window.sPeriodoContabil));
        QVERIFY(printed.contains(longest));

        QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
        qunsetenv("NIVOR_REPORT_PRINTER");
        qunsetenv("NIVOR_REPORT_PDF_FOLDER");

        QCOMPARE(requests().size(), 1);
        const QString file = requests()[0].text.section(' ', -1);
        QVERIFY2(file.startsWith(folder) && file.endsWith(".pdf"), qPrintable(requests()[0].text));
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        QVERIFY(pdf.size() > 5000);
    }
};

QTEST_MAIN(TestErrorWindow)
#include "tst_error_window.moc"
