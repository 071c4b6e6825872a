// The lookup's statement text: the search condition per operator and letter case, the marker
// lines that searches and sorts replace, and the columns offered for searching.

#include "lookup/LookupStatement.h"
#include "lookup/SearchColumns.h"
#include "lookup/SearchCondition.h"

#include <QTest>

// The expected statements are compared character by character without a database, so a change in
// spacing, quoting or marker lines shows up here. The condition, the statement built around it and
// the list of offered columns are tested apart from one another. The two enums travel through the
// test table as QVariant values, which is why they are declared as metatypes at global scope
// before the class uses them.
Q_DECLARE_METATYPE(SearchOperator)
Q_DECLARE_METATYPE(LetterCase)

class TestLookupStatement : public QObject
{
    Q_OBJECT

private slots:
    // A row gives the column, whether it is text, the operator, the letter case and the typed
    // value, followed by the expected clause and the value expected under the name "valor".
    void condition_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("text");
        QTest::addColumn<SearchOperator>("op");
        QTest::addColumn<LetterCase>("letterCase");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("clause");
        QTest::addColumn<QString>("bound");

        using O = SearchOperator;
        using L = LetterCase;
        // The server changes the case on both sides of the comparison, so the bound value keeps
        // the letters as typed and gains just the "%" signs.
        QTest::newRow("contains, capitals")
            << "descricao" << true << O::Contendo << L::Maiusculas << "pic"
            << R"(WHERE upper("descricao"::text) LIKE upper(:valor))"
            << "%pic%";
        // "Starts with" puts the "%" after the value, and the capital P survives because lower()
        // is left to the server.
        QTest::newRow("starts, small letters")
            << "descricao" << true << O::Iniciado << L::Minusculas << "Pic"
            << R"(WHERE lower("descricao"::text) LIKE lower(:valor))"
            << "Pic%";
        // As typed needs no case function, but the cast to text stays, since LIKE works on text.
        QTest::newRow("ends, as typed")
            << "descricao" << true << O::Finalizado << L::Identico << "Pic"
            << R"(WHERE "descricao"::text LIKE :valor)"
            << "%Pic";
        // The text flag is false here and the column is still cast: a pattern turns a number into
        // text.
        QTest::newRow("number read as text by a pattern")
            << "codigo" << false << O::Contendo << L::Maiusculas << "101"
            << R"(WHERE upper("codigo"::text) LIKE upper(:valor))"
            << "%101%";
        QTest::newRow("text equal, capitals")
            << "descricao" << true << O::Igual << L::Maiusculas << "acém"
            << R"(WHERE upper("descricao"::text) = upper(:valor))"
            << "acém";
        // With neither a pattern nor a case function there is nothing to cast for, so the bare
        // column is compared.
        QTest::newRow("text equal, as typed")
            << "descricao" << true << O::Igual << L::Identico << "Acém"
            << R"(WHERE "descricao" = :valor)"
            << "Acém";
        // Letter case means nothing to numbers and dates: they are compared in their own type.
        QTest::newRow("number <, capitals ignored")
            << "peso" << false << O::Menor << L::Maiusculas << "10"
            << R"(WHERE "peso" < :valor)"
            << "10";
        QTest::newRow("number <=") << "peso" << false << O::MenorIgual << L::Minusculas << "10"
                                   << R"(WHERE "peso" <= :valor)"
                                   << "10";
        QTest::newRow("number >") << "peso" << false << O::Maior << L::Identico << "10"
                                  << R"(WHERE "peso" > :valor)"
                                  << "10";
        // The date is bound exactly as typed; reading it as a date is left to the server.
        QTest::newRow("date >=") << "data" << false << O::MaiorIgual << L::Maiusculas
                                 << "01/02/2026"
                                 << R"(WHERE "data" >= :valor)"
                                 << "01/02/2026";
        QTest::newRow("text <>") << "descricao" << true << O::Diferente << L::Minusculas << "X"
                                 << R"(WHERE lower("descricao"::text) <> lower(:valor))"
                                 << "X";
        // Trimming comes before the "%" signs are added; otherwise the blanks would become part of
        // the pattern.
        QTest::newRow("value trimmed")
            << "descricao" << true << O::Contendo << L::Identico << "  pic  "
            << R"(WHERE "descricao"::text LIKE :valor)"
            << "%pic%";
        // The value travels as a bound parameter, so its quotation mark needs no doubling.
        QTest::newRow("quote stays in the value")
            << "descricao" << true << O::Contendo << L::Identico << "d'água"
            << R"(WHERE "descricao"::text LIKE :valor)"
            << "%d'água%";
        QTest::newRow("wildcards taken literally")
            << "descricao" << true << O::Iniciado << L::Identico << R"(50%_x\)"
            << R"(WHERE "descricao"::text LIKE :valor)"
            << R"(50\%\_x\\%)";
        // A quotation mark inside a quoted name is doubled, so that it does not end the name
        // early.
        QTest::newRow("column name quoted")
            << R"(Peso "líquido")" << false << O::Igual << L::Identico << "1"
            << R"(WHERE "Peso ""líquido""" = :valor)"
            << "1";
        // Three blanks trim down to nothing, which means no search at all and not a search for an
        // empty text.
        QTest::newRow("blank value: no condition")
            << "descricao" << true << O::Igual << L::Maiusculas << "   "
            << ""
            << "";
    }
    void condition()
    {
        QFETCH(QString, column);
        QFETCH(bool, text);
        QFETCH(SearchOperator, op);
        QFETCH(LetterCase, letterCase);
        QFETCH(QString, value);
        QFETCH(QString, clause);
        QFETCH(QString, bound);

        const SearchCondition condition = buildSearchCondition(column, text, op, letterCase, value);
        QCOMPARE(condition.clause, clause);
        // An empty expected value stands for no binding whatever; a "valor" bound to an empty text
        // would fail here.
        if (bound.isEmpty())
            QVERIFY(condition.binds.isEmpty());
        else
            QCOMPARE(condition.binds, QVariantMap({ { "valor", bound } }));
    }

    void operatorList()
    {
        // The order is part of the contract, because searchOperatorAt() takes a position in this
        // list.
        QCOMPARE(searchOperatorNames(),
            QStringList({ "Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>" }));
        QCOMPARE(searchOperatorAt(8), SearchOperator::Diferente);
        // A caller's default outside the list falls back to "Contendo".
        QCOMPARE(searchOperatorAt(-1), SearchOperator::Contendo);
        // Nine names occupy positions 0 to 8, so 9 is the first one past the end.
        QCOMPARE(searchOperatorAt(9), SearchOperator::Contendo);
    }

    void statementLines()
    {
        // The semicolon and the blanks after it are dropped, as they would break the enclosing
        // SELECT. The closing bracket goes on a new line, out of reach of the trailing comment.
        const LookupStatement plain("SELECT a, b FROM t -- trailing comment\n;  ");
        QCOMPARE(plain.lines(),
            QStringList({ "SELECT * FROM (", "SELECT a, b FROM t -- trailing comment", ") PESQUISA",
                "/* Clausula WHERE */", "/* Clausula ORDER BY */" }));
        QVERIFY(plain.binds().isEmpty());

        const LookupStatement sorted("SELECT 1", "Descrição");
        // The first three lines are the opening bracket, the one-line statement and the closing
        // bracket, so mid(3) starts at the WHERE marker. The marker lines stay even when nothing
        // follows them.
        QCOMPARE(sorted.lines().mid(3),
            QStringList(
                { "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"Descrição\"" }));
    }

    void searchAndSortReplaceOnlyTheirPart()
    {
        LookupStatement statement("SELECT 1", "b");
        statement.setCondition({ "WHERE first", { { "valor", "1" } } });
        // Setting a second condition must replace the first one together with its value, not add
        // to it.
        statement.setCondition({ "WHERE second", { { "valor", "2" } } });
        QCOMPARE(statement.lines().mid(3),
            QStringList({ "/* Clausula WHERE */", "WHERE second", "/* Clausula ORDER BY */",
                "ORDER BY \"b\"" }));
        QCOMPARE(statement.binds(), QVariantMap({ { "valor", "2" } }));

        // A sort keeps the condition and its value; a new sort replaces the old one.
        statement.setSortColumn("c\"d");
        // The column set just before contains a quotation mark, so the old ORDER BY line has to go
        // as a whole, whatever its name holds.
        statement.setSortColumn("a");
        QCOMPARE(statement.lines().mid(3),
            QStringList({ "/* Clausula WHERE */", "WHERE second", "/* Clausula ORDER BY */",
                "ORDER BY \"a\"" }));
        QCOMPARE(statement.binds(), QVariantMap({ { "valor", "2" } }));

        // Searching for nothing drops the condition and its value.
        statement.setCondition({});
        // The WHERE marker remains in place for the next search, and the sort is untouched.
        QCOMPARE(statement.lines().mid(3),
            QStringList({ "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"a\"" }));
        QVERIFY(statement.binds().isEmpty());
    }

    // The caller's values stay bound to its statement through every search.
    void callerValuesStayWithTheSearch()
    {
        // The empty second argument means no sort column; the third holds the values that the
        // caller's own statement needs.
        LookupStatement statement("SELECT a FROM t WHERE b = :b", {}, { { "b", "P" } });
        QCOMPARE(statement.binds(), QVariantMap({ { "b", "P" } }));
        statement.setCondition({ "WHERE x", { { "valor", "1" } } });
        // Both sets of values end up in one map, so the caller's names and the search's "valor"
        // have to be different.
        QCOMPARE(statement.binds(), QVariantMap({ { "b", "P" }, { "valor", "1" } }));
        statement.setCondition({});
        // Dropping the search removes "valor" alone. Without "b" the caller's statement could no
        // longer run.
        QCOMPARE(statement.binds(), QVariantMap({ { "b", "P" } }));
    }

    // The default column is counted from 1 over the full result, while the selected entry is
    // counted from 0 within the offered list, with -1 for none.
    void offeredColumns_data()
    {
        QTest::addColumn<QStringList>("result");
        QTest::addColumn<int>("defaultColumn");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QList<int>>("indexes");
        QTest::addColumn<int>("selected");

        QTest::newRow("second column")
            << QStringList { "id", "descricao", "peso" } << 2
            << QStringList { "id", "descricao", "peso" } << QList<int> { 0, 1, 2 } << 1;
        // The default counts ROWID among the columns, then ROWID leaves the list.
        QTest::newRow("rowid first")
            << QStringList { "ROWID", "id", "descricao" } << 3 << QStringList { "id", "descricao" }
            << QList<int> { 1, 2 } << 1;
        // With the row id in the middle the offered names come from result columns 0 and 2. The
        // default, 3, means "descricao", which is entry 1 of the shortened list.
        QTest::newRow("rowid in small letters")
            << QStringList { "id", "rowid", "descricao" } << 3 << QStringList { "id", "descricao" }
            << QList<int> { 0, 2 } << 1;
        // The default points at the column that is taken out, so the selection falls back to the
        // first one left.
        QTest::newRow("default on rowid")
            << QStringList { "rowid", "id", "descricao" } << 1 << QStringList { "id", "descricao" }
            << QList<int> { 1, 2 } << 0;
        // Column 2 of a single-column result does not exist, and the first entry is selected
        // instead.
        QTest::newRow("default out of range")
            << QStringList { "id" } << 2 << QStringList { "id" } << QList<int> { 0 } << 0;
        // Nothing is left to offer, so there is no entry to fall back to and the selection is -1.
        QTest::newRow("only rowid")
            << QStringList { "RowId" } << 1 << QStringList {} << QList<int> {} << -1;
    }
    void offeredColumns()
    {
        QFETCH(QStringList, result);
        QFETCH(int, defaultColumn);
        QFETCH(QStringList, offered);
        QFETCH(QList<int>, indexes);
        QFETCH(int, selected);

        const SearchColumns columns = searchColumns(result, defaultColumn);
        QCOMPARE(columns.names, offered);
        // Runs parallel to the names: the entry at a given position tells which result column that
        // name came from.
        QCOMPARE(columns.resultIndexes, indexes);
        QCOMPARE(columns.selected, selected);
    }
};

QTEST_GUILESS_MAIN(TestLookupStatement)
#include "tst_lookup_statement.moc"
