// The entry points the host calls and the connection the module adopts from it.

#include "frame/Database.h"
#include "frame/Errors.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_NIVOR.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "module/ModuleExports.h"
#include "module/ModuleLifetime.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Inserts one hand-over row through the given connection. `order` goes into n_value, which decides
// the place of the parameter in the list, and the row is later counted per connection by
// linhasDaSessao.
void deixaParametro(const QSqlDatabase &host, const QString &name, const QString &value, int order)
{
    Db::run(host, "INSERT INTO nivor.nivor_session (name, c_value, n_value) VALUES (:n, :c, :o)",
        { { "n", name }, { "c", value }, { "o", order } });
}

// The query has no session filter, yet dbSyncConsumesTheSessionParameters expects two connections
// of the same user to count separately. The rows therefore have to be private to the connection
// that wrote them.
int linhasDaSessao(const QSqlDatabase &host)
{
    return Db::scalar(host, "SELECT count(*) FROM nivor.nivor_session").toInt();
}

} // namespace

// These tests hand DBSync the name of a Qt connection and then look at the global state it fills:
// DataModule_Library, F_PesquisaGlobal5 and what Data_Base() returns. That state outlives a single
// test function, which is why cleanup unloads the module between them.
class TestModuleEntry : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this after every test function and data row, failed ones included. Some of them
    // never load the module or have already unloaded it, so LibExit has to accept a call with
    // nothing loaded.
    void cleanup() { LibExit(); }

    void dbSyncConsumesTheSessionParameters()
    {
        TestDatabase db("entry_dbsync");
        const QSqlDatabase host = db.connectAsDemoUser("OPERADOR");
        const QSqlDatabase outraEstacao = db.connectAsDemoUser("OPERADOR");
        // The row with order 2 goes in before the row with order 1. The expected list starts with
        // LANGUAGE=3, so n_value sorts it and not the insertion order, and the first LANGUAGE
        // entry is the one that sets the language.
        deixaParametro(host, "*BDE*LANGUAGE", "2", 2);
        deixaParametro(host, "*BDE*LANGUAGE", "3", 1);
        // The marker occurs twice in this name and both occurrences have to go: the list shows
        // "DEFAULT COMPANY=12".
        deixaParametro(host, "*BDE*DEFAULT *BDE*COMPANY", "12", 3);
        // Without the marker the row is not a parameter. It has the lowest order, so it would head
        // the list if it were taken by mistake, and it is the one row still counted afterwards.
        deixaParametro(host, "OUTRO", "x", 0);
        deixaParametro(outraEstacao, "*BDE*LANGUAGE", "1", 1);

        // The UTF-8 buffer is a temporary that lives until the end of this statement, so the
        // pointer is valid just for the duration of the call.
        DBSync(nullptr, host.connectionName().toUtf8().constData(), nullptr);

        QCOMPARE(DataModule_Library->Database1.params(),
            QStringList({ "LANGUAGE=3", "LANGUAGE=2", "DEFAULT COMPANY=12" }));
        QCOMPARE(DataModule_Library->siLangDispatcher_Main.activeLanguage(), 3);
        QCOMPARE(UsuarioAtual(), QString("OPERADOR"));
        // Only the marked rows of this session are consumed.
        QCOMPARE(linhasDaSessao(host), 1);
        QCOMPARE(linhasDaSessao(outraEstacao), 1);

        // A second hand-over without new rows empties the list; the language falls back to 1.
        DBSync(nullptr, host.connectionName().toUtf8().constData(), nullptr);
        QCOMPARE(DataModule_Library->Database1.params(), QStringList());
        QCOMPARE(DataModule_Library->siLangDispatcher_Main.activeLanguage(), 1);
    }

    // Language 1 is the fallback both for text that is no integer and for a number outside the
    // range. The accepted rows use 3 and 2, so a fallback cannot pass for a success.
    void languageRules_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("language");
        QTest::newRow("english") << "3" << 3;
        QTest::newRow("spanish") << "2" << 2;
        QTest::newRow("not an integer") << "en" << 1;
        QTest::newRow("out of range") << "9" << 1;
    }
    void languageRules()
    {
        QFETCH(QString, value);
        QFETCH(int, language);
        TestDatabase db("entry_language");
        const QSqlDatabase host = db.connectAsDemoUser("OPERADOR");
        deixaParametro(host, "*BDE*LANGUAGE", value, 1);
        DBSync(nullptr, host.connectionName().toUtf8().constData(), nullptr);
        QCOMPARE(DataModule_Library->siLangDispatcher_Main.activeLanguage(), language);
    }

    void theHostsConnectionStaysTheHosts()
    {
        TestDatabase db("entry_adopt");
        const QSqlDatabase host = db.connectAsDemoUser("OPERADOR");
        DBSync(nullptr, host.connectionName().toUtf8().constData(), nullptr);
        QVERIFY(Data_Base().isOpen());
        QVERIFY(F_PesquisaGlobal5 != nullptr);
        // Dropping ends the module's use of the connection but must not close it. From here
        // Data_Base() throws until the next DBSync adopts a connection again.
        DataModule_Library->Database1.drop();
        QVERIFY(host.isOpen());
        QVERIFY_THROWS_EXCEPTION(ModuleError, Data_Base());

        DBSync(nullptr, host.connectionName().toUtf8().constData(), nullptr);
        // Unloading goes further than drop(): the search form's pointer is null again as well,
        // while the host's connection still stays open.
        LibExit();
        QVERIFY(host.isOpen());
        QVERIFY(!ModuleLifetime::loaded());
        QVERIFY(F_PesquisaGlobal5 == nullptr);
        QVERIFY_THROWS_EXCEPTION(ModuleError, Data_Base());
        // isOpen() only reports the state Qt keeps, so a real query shows that the server session
        // still works.
        QCOMPARE(Db::scalar(host, "SELECT 1").toInt(), 1);

        QVERIFY_THROWS_EXCEPTION(ModuleError, DBSync(nullptr, "no such connection", nullptr));
    }

    void ownConnectionIsSetUp()
    {
        TestDatabase db("entry_own");
        // A company the user works for: the session takes no other.
        Db::run(db.admin(),
            "INSERT INTO nivor_fis.empresa (codigo_empresa, razao_social) VALUES (12, 'Doze')");
        Db::run(db.admin(), "INSERT INTO nivor.permissao_empresa VALUES ('OPERADOR', 12)");
        const QSqlDatabase host = db.connectAsDemoUser("OPERADOR");
        deixaParametro(host, "*BDE*DEFAULT COMPANY", "12", 1);
        DBSync(nullptr, host.connectionName().toUtf8().constData(), nullptr);
        {
            // The inner block ends the life of this handle before removeDatabase runs. Qt warns
            // that the connection is still in use when a copy is alive at that point.
            const QSqlDatabase own = DataModule_Library->Database1.openOwn("entry_own_job");
            QCOMPARE(EmpresaAtual(own), 12);
            QCOMPARE(UsuarioAtual(own), QString("OPERADOR"));
            QCOMPARE(Db::scalar(own, "SHOW datestyle").toString(), QString("ISO, DMY"));
        }
        // The second argument false fetches the connection without opening it if it is closed.
        QSqlDatabase::database("entry_own_job", false).close();
        QSqlDatabase::removeDatabase("entry_own_job");
    }

    void translationFileBesideTheHost()
    {
        QTemporaryDir dir;
        // With no translation file in the folder the module still loads, just without a localizer.
        QVERIFY(TDataModule_Library(dir.path()).localizerActive() == false);

        QFile file(dir.filePath("traducaodevexpress.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[English]\nCancel=Cancel\n[Portugues]\nCancel=Cancelar\n");
        file.close();
        {
            // The translation lasts as long as this object. Inside the block "Cancel" comes from
            // the [Portugues] section, and after its destructor the lookup returns the source text
            // again.
            TDataModule_Library module(dir.path());
            QVERIFY(module.localizerActive());
            QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancelar"));
        }
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));

        // A file that is there but cannot be read fails the load.
        QVERIFY(file.remove());
        // A directory under the file's name exists but cannot be opened for reading, whatever
        // rights the test user has.
        QVERIFY(QDir(dir.path()).mkdir("traducaodevexpress.ini"));
        QVERIFY_THROWS_EXCEPTION(ModuleError, TDataModule_Library(dir.path()));
    }
};

QTEST_MAIN(TestModuleEntry)
#include "tst_module_entry.moc"
