// Password confirmations in the middle of the work: any user's password, checked by a second
// connection to the database.

#include "login/U_LoginLiberacaoPesagemDesossa.h"
#include "login/U_VerificaSenha.h"
#include "support/ModuleSession.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

// The three cases share one ModuleSession, while init() empties its message list before each, so
// the messages a case reads are its own. The windows are driven by key events and judged through
// their public fields afterwards.
class TestPasswordWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_session = std::make_unique<ModuleSession>("password_windows"); }
    void cleanupTestCase() { m_session.reset(); }
    void init() { m_session->messages().messages.clear(); }

    void anotherUsersPasswordIsConfirmed()
    {
        TF_VerificaSenha window;
        window.show();
        // The focus check below needs an active window, because QApplication::focusWidget() is
        // null while the application has none.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(window.Usuario->text(), QString("OPERADOR"));
        QVERIFY(!window.Conectou);

        // The field opens holding the session's user, so without clearing it the typed name would
        // join "OPERADOR".
        window.Usuario->clear();
        QTest::keyClicks(window.Usuario, "supervisor");
        QCOMPARE(window.Usuario->text(), QString("SUPERVISOR"));
        QTest::keyClick(window.Usuario, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), window.Senha);
        // Typed in capitals, yet compared with the unchanged demo password: the field itself has
        // to turn the letters small.
        QTest::keyClicks(window.Senha, TestDatabase::demoPassword("SUPERVISOR").toUpper());
        QCOMPARE(window.Senha->text(), TestDatabase::demoPassword("SUPERVISOR"));
        QTest::keyClick(window.Senha, Qt::Key_Return);

        QVERIFY(window.Conectou);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(messages().isEmpty());
    }

    void escapeChecksAndAWrongPasswordKeepsTheWindow()
    {
        TF_VerificaSenha window;
        window.show();
        QTest::keyClicks(window.Senha, "errada");
        // Return is not pressed here; Esc alone has to run the password check.
        QTest::keyClick(window.Senha, Qt::Key_Escape);
        QCOMPARE(messages(), QStringList { QString::fromUtf8("Senha e usuário não combinam !") });
        QVERIFY(!window.Conectou);
        QVERIFY(window.isVisible());
    }

    void releaseAcceptsAnotherUserSilently()
    {
        TF_LoginLiberacaoPesagemDesossa window;
        window.show();
        QApplication::setActiveWindow(&window);
        // The name may be filled in after show(), so this waits for it with the event loop
        // running.
        QTRY_COMPARE(window.Edit1->text(), QString("OPERADOR"));
        window.Edit1->setText("SUPERVISOR");
        QTest::keyClicks(window.Edit2, TestDatabase::demoPassword("SUPERVISOR"));
        QTest::keyClick(window.Edit2, Qt::Key_Return);
        QVERIFY(window.Conected);
        QVERIFY(!window.isVisible());

        // A refusal closes this window too, so a caller learns the outcome from Conected and not
        // from the window closing.
        TF_LoginLiberacaoPesagemDesossa refused;
        refused.show();
        QTest::keyClicks(refused.Edit2, "errada");
        QTest::keyClick(refused.Edit2, Qt::Key_Return);
        QVERIFY(!refused.Conected);
        QVERIFY(!refused.isVisible());
        QVERIFY(messages().isEmpty());
    }

private:
    QStringList messages() const { return m_session->messages().texts(); }

    std::unique_ptr<ModuleSession> m_session;
};

QTEST_MAIN(TestPasswordWindows)
#include "tst_password_windows.moc"
