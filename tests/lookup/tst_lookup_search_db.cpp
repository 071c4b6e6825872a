// The lookup's search conditions as PostgreSQL evaluates them: letter case on accented text,
// numbers searched as text by the patterns and compared as numbers by the operators, quotes
// and wildcards in the value, and awkward column names.

#include "frame/Database.h"
#include "frame/Errors.h"
#include "lookup/LookupStatement.h"
#include "lookup/SearchCondition.h"
#include "support/TestDatabase.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QTest>

#include <memory>

// Searches run against a small inline result set, and the ids that come back show which rows the
// server matched. The connection and the column descriptions are made once and shared by the
// cases, which change nothing on the server. The two enums pass through the test table as QVariant
// values, which needs these declarations at global scope, ahead of their use in addColumn and
// QFETCH.
Q_DECLARE_METATYPE(SearchOperator)
Q_DECLARE_METATYPE(LetterCase)

namespace {

// The rows are written into the statement, so no table has to exist. It ends in a line comment
// without a line break: a closing bracket added on that same line would be swallowed by the
// comment. Row 6 is null in every column but the id.
const QString kFixture
    = QStringLiteral("SELECT id, descricao AS \"Descrição\", peso, quando, obs AS \"Obs: a?b\"\n"
                     "FROM (VALUES (1, 'Picanha bovina', 9.5, DATE '2026-02-01', 'x'),\n"
                     "             (2, 'PICANHA SUÍNA', 10.25, DATE '2026-02-10', 'y'),\n"
                     "             (3, 'Contrafilé', 100, DATE '2026-03-01', 'x'),\n"
                     "             (4, 'Copo d''água', 2, NULL, NULL),\n"
                     "             (5, '50% off_x', 50, DATE '2026-01-15', NULL),\n"
                     "             (6, NULL, NULL, NULL, NULL)) v(id, descricao, peso, quando, "
                     "obs) -- no terminator");

// Keeps the server's order, so it can check sorting too. It reads the query to its end; a second
// call on the same query would find nothing.
QList<int> ids(QSqlQuery &query)
{
    QList<int> found;
    while (query.next())
        found << query.value(0).toInt();
    return found;
}

} // namespace

class TestLookupSearchDb : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    QSqlDatabase m_operador;
    // Names and types as the driver reports them for the fixture; search() takes both from here.
    QSqlRecord m_columns;

    // The reported type decides whether the column counts as text, and with it whether the
    // operators compare text or the column's own type. Sorting by id gives the expected lists a
    // fixed order.
    QSqlQuery search(
        const QString &column, SearchOperator op, LetterCase letterCase, const QString &value)
    {
        const QSqlField field = m_columns.field(column);
        LookupStatement statement(kFixture, "id");
        statement.setCondition(buildSearchCondition(
            field.name(), field.metaType().id() == QMetaType::QString, op, letterCase, value));
        return Db::run(m_operador, statement.sql(), statement.binds());
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>("lookup_search");
        m_operador = m_db->connectAsDemoUser("OPERADOR");
        QSqlQuery all = Db::run(m_operador, LookupStatement(kFixture).sql());
        m_columns = all.record();
        // Makes sure the whole fixture arrived, since a missing row would make the cases below
        // fail for a misleading reason.
        QCOMPARE(ids(all).size(), 6);
    }
    void cleanupTestCase()
    {
        // The connection handle is let go before the database object that made the connection is
        // destroyed.
        m_operador = QSqlDatabase();
        m_db.reset();
    }

    void finds_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<SearchOperator>("op");
        QTest::addColumn<LetterCase>("letterCase");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QList<int>>("expected");

        using O = SearchOperator;
        using L = LetterCase;
        const QString descricao = QString::fromUtf8("Descrição");
        QTest::newRow("contains, capitals")
            << descricao << O::Contendo << L::Maiusculas << "picanha" << QList<int> { 1, 2 };
        QTest::newRow("accents change case on the server")
            << descricao << O::Contendo << L::Maiusculas << QString::fromUtf8("suína")
            << QList<int> { 2 };
        QTest::newRow("small letters") << descricao << O::Contendo << L::Minusculas
                                       << QString::fromUtf8("CONTRAFILÉ") << QList<int> { 3 };
        // Row 2 holds the word in capitals and is therefore left out.
        QTest::newRow("as typed is case-sensitive")
            << descricao << O::Contendo << L::Identico << "Picanha" << QList<int> { 1 };
        QTest::newRow("starts") << descricao << O::Iniciado << L::Maiusculas << "pic"
                                << QList<int> { 1, 2 };
        QTest::newRow("ends") << descricao << O::Finalizado << L::Maiusculas
                              << QString::fromUtf8("ína") << QList<int> { 2 };
        QTest::newRow("quotation mark") << descricao << O::Contendo << L::Maiusculas
                                        << QString::fromUtf8("d'água") << QList<int> { 4 };
        // As a wildcard, "%" would match the five rows that have a description; taken literally it
        // is found in "50% off_x" alone.
        QTest::newRow("percent is literal")
            << descricao << O::Contendo << L::Identico << "%" << QList<int> { 5 };
        QTest::newRow("underscore is literal")
            << descricao << O::Contendo << L::Identico << "_" << QList<int> { 5 };
        // Row 3 is equal and drops out. Row 6 drops out as well, because comparing null gives null
        // and WHERE keeps only true.
        QTest::newRow("text <> leaves nulls out")
            << descricao << O::Diferente << L::Maiusculas << QString::fromUtf8("contrafilé")
            << QList<int> { 1, 2, 4, 5 };
        // The text forms 10.25 and 100 contain "10"; 9.5, 2 and 50 do not.
        QTest::newRow("number contains, as text")
            << "peso" << O::Contendo << L::Maiusculas << "10" << QList<int> { 2, 3 };
        // 9.5 and 2 are below 10 as numbers. Compared as text both would be lost, since "9" and
        // "2" sort after "1".
        QTest::newRow("number < compares numbers")
            << "peso" << O::Menor << L::Maiusculas << "10" << QList<int> { 1, 4 };
        QTest::newRow("number >=")
            << "peso" << O::MaiorIgual << L::Minusculas << "50" << QList<int> { 3, 5 };
        // The blanks around the value are removed before it is compared.
        QTest::newRow("number =") << "peso" << O::Igual << L::Identico << " 2 " << QList<int> { 4 };
        QTest::newRow("integer <>")
            << "id" << O::Diferente << L::Maiusculas << "1" << QList<int> { 2, 3, 4, 5, 6 };
        // Row 1 has exactly this date and is left out, as are the rows with an earlier date or
        // none.
        QTest::newRow("date >") << "quando" << O::Maior << L::Maiusculas << "2026-02-01"
                                << QList<int> { 2, 3 };
        // Cast to text, the dates read like 2026-02-01, so the middle part finds a month.
        QTest::newRow("date contains, as text")
            << "quando" << O::Contendo << L::Maiusculas << "-02-" << QList<int> { 1, 2 };
        // Qt marks bound values with a colon or a question mark, so both must be left alone inside
        // the quoted name. "X" finds the rows holding "x" because capitals are applied to both
        // sides.
        QTest::newRow("column name with colon and question mark")
            << "Obs: a?b" << O::Igual << L::Maiusculas << "X" << QList<int> { 1, 3 };
    }
    void finds()
    {
        QFETCH(QString, column);
        QFETCH(SearchOperator, op);
        QFETCH(LetterCase, letterCase);
        QFETCH(QString, value);
        QFETCH(QList<int>, expected);

        // QSqlRecord gives an empty field for an unknown name, so a misspelt column is stopped
        // here before it turns into a confusing statement.
        QVERIFY2(m_columns.contains(column), qPrintable(column));
        QSqlQuery query = search(column, op, letterCase, value);
        QCOMPARE(ids(query), expected);
    }

    void sortedByAnyColumnName()
    {
        // Weights below 60 leave rows 1, 2, 4 and 5. In code point order "50%" comes first, then
        // "Copo", then "PICANHA" before "Picanha", because "I" precedes "i".
        LookupStatement statement(kFixture, QString::fromUtf8("Descrição"));
        statement.setCondition(buildSearchCondition(
            "peso", false, SearchOperator::Menor, LetterCase::Maiusculas, "60"));
        QSqlQuery query = Db::run(m_operador, statement.sql(), statement.binds());
        // The cluster's C.UTF-8 collation orders by code point: capitals before small letters.
        QCOMPARE(ids(query), QList<int>({ 5, 4, 2, 1 }));
    }

    void valueThatIsNoNumberIsRefusedByTheServer()
    {
        // The comparison is with a numeric column, so the server's refusal has to reach the caller
        // as an exception and not as an empty result.
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, search("peso", SearchOperator::Igual, LetterCase::Maiusculas, "abc"));
    }
};

QTEST_GUILESS_MAIN(TestLookupSearchDb)
#include "tst_lookup_search_db.moc"
