// Password confirmations in the middle of the work: any user's password, checked by a second
// connection to the database.

#include "frame/MessageSeam.h"
#include "login/U_LoginLiberacaoPesagemDesossa.h"
#include "login/U_VerificaSenha.h"
#include "module/ModuleExports.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

class TestPasswordWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>("password_windows");
        m_host = m_db->connectAsDemoUser("OPERADOR");
        DBSync(nullptr, m_host.connectionName().toUtf8().constData(), nullptr);
        setMessageAnswerer([this](const MessageRequest &request) {
            m_messages << request.text;
            return QMessageBox::Ok;
        });
    }
    void cleanupTestCase()
    {
        setMessageAnswerer({});
        LibExit();
        m_host = QSqlDatabase();
        m_db.reset();
    }
    void init() { m_messages.clear(); }

    void anotherUsersPasswordIsConfirmed()
    {
        TF_VerificaSenha window;
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(window.Usuario->text(), QString("OPERADOR"));
        QVERIFY(!window.Conectou);

        window.Usuario->clear();
        QTest::keyClicks(window.Usuario, "supervisor");
        QCOMPARE(window.Usuario->text(), QString("SUPERVISOR"));
        QTest::keyClick(window.Usuario, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), window.Senha);
        QTest::keyClicks(window.Senha, TestDatabase::demoPassword("SUPERVISOR").toUpper());
        QCOMPARE(window.Senha->text(), TestDatabase::demoPassword("SUPERVISOR"));
        QTest::keyClick(window.Senha, Qt::Key_Return);

        QVERIFY(window.Conectou);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(m_messages.isEmpty());
    }

    void escapeChecksAndAWrongPasswordKeepsTheWindow()
    {
        TF_VerificaSenha window;
        window.show();
        QTest::keyClicks(window.Senha, "errada");
        QTest::keyClick(window.Senha, Qt::Key_Escape);
        QCOMPARE(m_messages, QStringList { QString::fromUtf8("Senha e usuário não combinam !") });
        QVERIFY(!window.Conectou);
        QVERIFY(window.isVisible());
    }

    void releaseAcceptsAnotherUserSilently()
    {
        TF_LoginLiberacaoPesagemDesossa window;
        window.show();
        QApplication::setActiveWindow(&window);
        QTRY_COMPARE(window.Edit1->text(), QString("OPERADOR"));
        window.Edit1->setText("SUPERVISOR");
        QTest::keyClicks(window.Edit2, TestDatabase::demoPassword("SUPERVISOR"));
        QTest::keyClick(window.Edit2, Qt::Key_Return);
        QVERIFY(window.Conected);
        QVERIFY(!window.isVisible());

        TF_LoginLiberacaoPesagemDesossa refused;
        refused.show();
        QTest::keyClicks(refused.Edit2, "errada");
        QTest::keyClick(refused.Edit2, Qt::Key_Return);
        QVERIFY(!refused.Conected);
        QVERIFY(!refused.isVisible());
        QVERIFY(m_messages.isEmpty());
    }

private:
    std::unique_ptr<TestDatabase> m_db;
    QSqlDatabase m_host;
    QStringList m_messages;
};

QTEST_MAIN(TestPasswordWindows)
#include "tst_password_windows.moc"
