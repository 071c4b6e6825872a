// The station login against the demo plant: the lines of the user's rights, the process
// picker, the printer port kept once the password is accepted, and the refusals.

#include "frame/Database.h"
#include "login/U_ImpressaoEtiquetasLogin.h"
#include "support/ModuleSession.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// Every case begins with connectAs(), because the helpers and the login window work on the session
// it creates, and the user differs from case to case. Changes to the plant's rows go through the
// admin connection before the login window is built, so that the window opens on the changed data.
// What the login did is then read back from three places: the recorded messages, the station's row
// and the log of port changes.
class TestStationLogin : public QObject
{
    Q_OBJECT

private slots:
    // The queries in this class look for the station by this same name, so the two have to change
    // together.
    void init() { qputenv("ClientName", "ESTACAO01"); }
    // The login windows are locals of the cases and are gone by now, so the session is destroyed
    // after them.
    void cleanup() { m_session.reset(); }

    void linesProcessesAndPrinterPort()
    {
        connectAs("OPERADOR");
        TF_ImpressaoEtiquetasLogin login;
        login.show();
        QCOMPARE(login.Edit1->text(), QString("OPERADOR"));
        QCOMPARE(login.Q_Linha->rowCount(), 3);
        QCOMPARE(login.ComboBox1->currentText(), QString("TSPRN"));

        // A line with production stages shows its processes; the others hide the picker.
        for (int row = 0; row < login.Q_Linha->rowCount(); ++row) {
            login.DBLookupComboBox2->setCurrentIndex(row);
            const bool etapas = login.linhaAtual().value("possui_etapas_producao").toInt() == 1;
            // isVisibleTo() asks whether the picker would show once the login does, so the answer
            // does not depend on the state of the window on the screen.
            QCOMPARE(login.cmbProcessos->isVisibleTo(&login), etapas);
            QCOMPARE(login.v_origem, login.linhaAtual().value("tipo_processo").toString());
            if (etapas)
                QVERIFY(login.Q_Processo->rowCount() > 0);
        }
    }

    // The port is kept only once the password is accepted, as the station opens: a wrong
    // password keeps nothing.
    void wrongPasswordKeepsNoPrinterPort()
    {
        connectAs("OPERADOR");
        TF_ImpressaoEtiquetasLogin login;
        login.show();
        login.ComboBox1->setEditText("LPT2");
        QTest::keyClicks(login.Edit2, "ERRADA");
        // The field turns what is typed into small letters, so "ERRADA" reaches the check as
        // "errada".
        QCOMPARE(login.Edit2->text(), QString("errada"));
        pressOk(login);
        QCOMPARE(messages(), QStringList { QString::fromUtf8("Senha e usuário não combinam !") });
        QVERIFY(login.isVisible());
        QCOMPARE(portaGravada(), QString("TSPRN"));
        // An unchanged port alone could also mean that it was written and put back; zero logged
        // changes rules that out.
        QCOMPARE(alteracoesDePorta(), 0);
    }

    // A port of the list, in any letter case, is kept for the station and the station opens;
    // an address or a path is refused in the server's words and the login stays open, unless
    // it is the port the staff already gave the station.
    void printerPortKeptAsTheStationOpens_data()
    {
        QTest::addColumn<QString>("guardada"); // the station's port before the login
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QString>("recusa"); // a word of the refusal, empty when kept
        const QString endereco = "tcp://127.0.0.1:9100";
        const QString foraDaLista = "não é uma das portas";
        QTest::newRow("listed port") << "TSPRN"
                                     << "LPT2" << QString();
        QTest::newRow("listed port, lower case") << "TSPRN"
                                                 << "com1" << QString();
        QTest::newRow("network address") << "TSPRN" << endereco << foraDaLista;
        QTest::newRow("file path") << "TSPRN"
                                   << "/tmp/etiqueta.zpl" << foraDaLista;
        // Same value before and after: an address is accepted here because it equals the stored
        // one.
        QTest::newRow("address the staff set, kept") << endereco << endereco << QString();
        // The two addresses differ in the last digit, 9100 against 9101, so the exception covers
        // the exact stored value and not other ports of the same host.
        QTest::newRow("address the staff set, another address")
            << endereco << "tcp://127.0.0.1:9101" << foraDaLista;
    }
    void printerPortKeptAsTheStationOpens()
    {
        QFETCH(QString, guardada);
        QFETCH(QString, porta);
        QFETCH(QString, recusa);
        connectAs("OPERADOR");
        // The window reads the port when it opens, so the row is set first. The update runs on the
        // admin connection, whereas alteracoesDePorta() counts the changes of OPERADOR.
        Db::run(m_session->admin(),
            "UPDATE nivor_pcp.parametro_balanca SET porta_impressora_1 = :porta "
            "WHERE upper(estacao) = 'ESTACAO01'",
            { { "porta", guardada } });
        int estacoesAbertas = 0;
        // An empty dialog stands in for the station, so the case can count how often the login
        // opens one without needing the real window.
        defineCriaEstacao([&estacoesAbertas](TF_ImpressaoEtiquetasLogin *login) {
            ++estacoesAbertas;
            auto *estacao = new QDialog(login);
            estacao->setObjectName("F_ImpressaoEtiquetas");
            // A zero timer fires once control is back in an event loop, which is after the dialog
            // has been handed to the login. It closes the dialog without an operator, so a modal
            // run of it ends by itself.
            QTimer::singleShot(0, estacao, &QDialog::reject);
            return estacao;
        });
        TF_ImpressaoEtiquetasLogin login;
        login.show();
        QCOMPARE(login.ComboBox1->currentText(), guardada);
        login.ComboBox1->setEditText(porta);
        QTest::keyClicks(login.Edit2, TestDatabase::demoPassword("OPERADOR"));
        pressOk(login);
        if (recusa.isEmpty()) {
            QCOMPARE(messages(), QStringList());
            QCOMPARE(estacoesAbertas, 1);
            QVERIFY(!login.isVisible());
            // The port is stored as typed: "com1" stays in small letters although it matched the
            // list in another case.
            QCOMPARE(portaGravada(), porta);
            // Confirming the port already stored logs nothing, while going from "TSPRN" to "LPT2"
            // logs one change.
            QCOMPARE(alteracoesDePorta(), porta == guardada ? 0 : 1);
        } else {
            QCOMPARE(messages().size(), 1);
            // The refusal has to quote the port that was typed as well as the reason, so that the
            // operator sees which value was turned down.
            QVERIFY2(messages()[0].contains(recusa) && messages()[0].contains(porta),
                qPrintable(messages()[0]));
            QCOMPARE(estacoesAbertas, 0);
            QVERIFY(login.isVisible());
            QCOMPARE(portaGravada(), guardada);
            QCOMPARE(alteracoesDePorta(), 0);
        }
    }

    void userWithoutRightsSeesNoLine()
    {
        connectAs("VISITANTE");
        TF_ImpressaoEtiquetasLogin login;
        login.show();
        QCOMPARE(login.Q_Linha->rowCount(), 0);
        // The password is the right one, so the refusal can only concern the user's rights.
        QTest::keyClicks(login.Edit2, TestDatabase::demoPassword("VISITANTE"));
        login.B_OkClick();
        QCOMPARE(messages(),
            QStringList { QString::fromUtf8("O Usuário sem permissão para esta operação ! ") });
    }

    void lineWithoutActiveOrderIsRefused()
    {
        connectAs("OPERADOR");
        // Without a WHERE clause this ends the hours of every line, so the refusal comes whichever
        // line the login has selected.
        Db::run(m_session->admin(),
            "UPDATE nivor_pcp.historico_horas_tabela_pcp SET data_fim = localtimestamp");
        TF_ImpressaoEtiquetasLogin login;
        login.show();
        QTest::keyClicks(login.Edit2, TestDatabase::demoPassword("OPERADOR"));
        login.B_OkClick();
        const QStringList standard = standardMessages();
        // The size is checked before standard[0] is read; with an empty list the index would be
        // out of range.
        QCOMPARE(standard.size(), 1);
        // The line's name stands between the compared start and end and comes from the demo data,
        // so it is left out.
        QVERIFY2(standard[0].startsWith(
                     QString::fromUtf8("Não é possível iniciar a pesagem! \rNão existe Ordem de "
                                       "Produção ativa  para a linha ")),
            qPrintable(standard[0]));
        // The tail added by standardMessages(): font size 27, then 1 because the error sound is
        // on.
        QVERIFY(standard[0].endsWith(" !|27|1"));
        QVERIFY(login.isVisible());
    }

private:
    // The toolbar's OK, as the operator presses it.
    static void pressOk(TF_ImpressaoEtiquetasLogin &login)
    {
        // A failed QVERIFY records the failure but returns from this helper alone; the calling
        // case goes on to its next line.
        auto *ok = login.findChild<QToolButton *>("SpeedButton2");
        QVERIFY(ok);
        QTest::mouseClick(ok, Qt::LeftButton);
    }

    QString portaGravada() const
    {
        return Db::scalar(m_session->admin(),
            "SELECT porta_impressora_1 FROM nivor_pcp.parametro_balanca "
            "WHERE upper(estacao) = 'ESTACAO01'")
            .toString();
    }

    // Counts the logged changes and not the value, which tells a port that was left alone from one
    // that was written again.
    int alteracoesDePorta() const
    {
        return Db::scalar(m_session->admin(),
            "SELECT count(*) FROM nivor_pcp.alteracao_porta_estacao "
            "WHERE estacao = 'ESTACAO01' AND usuario = 'OPERADOR'")
            .toInt();
    }

    void connectAs(const QString &user)
    {
        m_session = std::make_unique<ModuleSession>("station_login", QStringList(), user);
    }

    // The message boxes' texts.
    QStringList messages() const
    {
        QStringList texts;
        for (const MessageRequest &request : std::as_const(m_session->messages().messages)) {
            if (request.fontSize <= 0)
                texts << request.text;
        }
        return texts;
    }

    // The standard messages (those with a font size) as text|font size|error sound.
    QStringList standardMessages() const
    {
        QStringList texts;
        for (const MessageRequest &request : std::as_const(m_session->messages().messages)) {
            if (request.fontSize > 0)
                texts << QString("%1|%2|%3")
                             .arg(request.text)
                             .arg(request.fontSize)
                             .arg(request.errorSound);
        }
        return texts;
    }

    std::unique_ptr<ModuleSession> m_session;
};

QTEST_MAIN(TestStationLogin)
#include "tst_station_login.moc"
