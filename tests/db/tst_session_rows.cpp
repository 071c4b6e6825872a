// IN-lists and the host's session parameters are private to the session that wrote them.

#include "frame/Database.h"
#include "frame/Errors.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QSqlQuery>
#include <QTest>

namespace {

// Reads list chave as the given connection sees it. Sorting by caracter makes the result
// independent of insertion order, so a test can compare it with a fixed list. A list without rows
// comes back as an empty QStringList.
QStringList caracteres(const QSqlDatabase &db, int chave)
{
    QSqlQuery q = Db::run(db,
        "SELECT caracter FROM nivor.clausula_in WHERE chave = :chave ORDER BY caracter",
        { { "chave", chave } });
    QStringList values;
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// A placeholder can bind a value but not a column name, so coluna is spliced into the text and has
// to be a plain column name written in the test. The row names no session here; which session it
// belongs to is settled on the database side.
void insere(const QSqlDatabase &db, int chave, const QString &coluna, const QVariant &valor)
{
    Db::run(db,
        QString("INSERT INTO NIVOR.CLAUSULA_IN ( CHAVE , %1 ) VALUES ( :CHAVE , :DADOS )")
            .arg(coluna),
        { { "CHAVE", chave }, { "DADOS", valor } });
}

} // namespace

class TestSessionRows : public QObject
{
    Q_OBJECT

private slots:
    void inListsAreSeenOnlyByTheirSession()
    {
        TestDatabase db("session_rows");
        // Both connections log in as the same user, so rows kept apart by user name alone would
        // fail this test.
        const QSqlDatabase a = db.connectAsDemoUser("OPERADOR");
        const QSqlDatabase b = db.connectAsDemoUser("OPERADOR");

        insere(a, 0, "CARACTER", "D");
        insere(a, 0, "CARACTER", "M");
        insere(b, 0, "CARACTER", "T");
        QCOMPARE(caracteres(a, 0), QStringList({ "D", "M" }));
        QCOMPARE(caracteres(b, 0), QStringList({ "T" }));

        // Emptying a list in one session leaves the other's list alone.
        Db::run(a, "DELETE FROM NIVOR.CLAUSULA_IN WHERE CHAVE = :Chave", { { "Chave", 0 } });
        QCOMPARE(caracteres(a, 0), QStringList());
        QCOMPARE(caracteres(b, 0), QStringList({ "T" }));

        // Nor can a session write a row in another's name.
        const QString sessaoDeB = Db::scalar(b, "SELECT nivor.sessao_atual()").toString();
        // The insert names b's session while running on a, and has to raise DatabaseError. The
        // comparison after it shows that no "X" reached b's list.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
            Db::run(a,
                "INSERT INTO nivor.clausula_in (id_sessao, chave, caracter) "
                "VALUES (:s, 0, 'X')",
                { { "s", sessaoDeB } }));
        QCOMPARE(caracteres(b, 0), QStringList({ "T" }));
    }

    void valuesBoundAsTextReachTheirColumns()
    {
        TestDatabase db("session_rows_types");
        const QSqlDatabase a = db.connectAsDemoUser("OPERADOR");
        // Runs on the same connection and before the inserts, which send a number and a date as
        // text.
        Db::run(a, "SELECT nivor.set_nls_parameters()");
        insere(a, 5, "NUMERO", "1234.5");
        // 03/02/2026 can be read two ways, as 3 February or as 2 March, so the expected
        // QDate(2026, 2, 3) tells day first from month first.
        insere(a, 5, "DATA", "03/02/2026 10:20:30");
        // The two inserts make two rows in list 5, each with one value column filled. IS NOT NULL
        // picks the row that holds the number.
        QCOMPARE(Db::scalar(a,
                     "SELECT numero FROM nivor.clausula_in WHERE chave = 5 AND numero IS NOT NULL")
                     .toDouble(),
            1234.5);
        // Dates typed day first, as the station writes them.
        QCOMPARE(
            Db::scalar(a, "SELECT data FROM nivor.clausula_in WHERE chave = 5 AND data IS NOT NULL")
                .toDateTime(),
            QDateTime(QDate(2026, 2, 3), QTime(10, 20, 30)));
    }

    void sessionParametersArePrivateAndEndedSessionsAreCleared()
    {
        TestDatabase db("session_params");
        const QSqlDatabase a = db.connectAsDemoUser("OPERADOR");
        QSqlDatabase b = db.connectAsDemoUser("SUPERVISOR");
        const char *insert
            = "INSERT INTO nivor.nivor_session (name, c_value, n_value) VALUES (:n, :c, :v)";
        // Both sessions store the same name with different values, so a count of 1 and the value
        // "1" seen through a can only be a's own row.
        Db::run(a, insert, { { "n", "*BDE*LANGUAGE" }, { "c", "1" }, { "v", 1 } });
        Db::run(b, insert, { { "n", "*BDE*LANGUAGE" }, { "c", "3" }, { "v", 3 } });
        QCOMPARE(Db::scalar(a, "SELECT count(*) FROM nivor.nivor_session").toInt(), 1);
        QCOMPARE(Db::scalar(a, "SELECT c_value FROM nivor.nivor_session").toString(), QString("1"));

        // b goes away without cleaning up; its row is cleared, a's is kept.
        b.close();
        // The server may take a moment to end a session after the client closes. Polling until
        // SUPERVISOR has no connection to this database keeps the clear-up below from running
        // while b still counts as alive.
        QTRY_COMPARE(Db::scalar(db.admin(),
                         "SELECT count(*) FROM pg_stat_activity "
                         "WHERE usename = 'SUPERVISOR' AND datname = current_database()")
                         .toInt(),
            0);
        QVERIFY(Db::scalar(a, "SELECT nivor.limpa_sessoes_encerradas()").toInt() >= 1);
        // Counted through the admin connection on purpose: a sees one row whether or not b's row
        // was cleared.
        QCOMPARE(Db::scalar(db.admin(), "SELECT count(*) FROM nivor.nivor_session").toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSessionRows)
#include "tst_session_rows.moc"
