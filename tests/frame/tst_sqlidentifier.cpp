/*
 * Checks the functions that put names and text into SQL: a table of names goes through
 * isSqlIdentifier, and the two quoting functions are compared with exact results. None of it needs
 * a database or a window, so the program runs without a GUI application.
 */
#include "frame/SqlIdentifier.h"

#include <QTest>

class TestSqlIdentifier : public QObject
{
    Q_OBJECT

private slots:
    void identifier_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("column") << "arquivo_balanca" << true;
        QTest::newRow("schema.sequence") << "NIVOR_PCP.SQ_LOTE_ENTRADA" << true;
        QTest::newRow("dollar inside") << "V$SESSION" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("empty part") << "NIVOR_PCP..X" << false;
        QTest::newRow("leading digit") << "1COLUNA" << false;
        QTest::newRow("blank") << "NIVOR_PCP. SQ" << false;
        QTest::newRow("statement") << "x FROM dual; DROP TABLE y" << false;
        QTest::newRow("comment") << "x--" << false;
        QTest::newRow("quote") << "a\"b" << false;
        QTest::newRow("accented letter") << QString::fromUtf8("situação") << false;
        // The two rows around the limit: 63 characters pass and 64 do not, matching PostgreSQL's
        // default identifier length.
        QTest::newRow("64 characters") << QString(64, u'a') << false;
        QTest::newRow("63 characters") << QString(63, u'a') << true;
    }
    void identifier()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QCOMPARE(isSqlIdentifier(name), accepted);
    }

    void quoting()
    {
        QCOMPARE(quoteSqlIdentifier("PESO"), QString("\"PESO\""));
        // A quote inside the text is doubled, so it cannot end the quoted name early.
        QCOMPARE(quoteSqlIdentifier("a\"b"), QString("\"a\"\"b\""));
        QCOMPARE(quoteSqlLiteral("FM999G990D000"), QString("'FM999G990D000'"));
        QCOMPARE(quoteSqlLiteral("d'agua"), QString("'d''agua'"));
    }
};

QTEST_GUILESS_MAIN(TestSqlIdentifier)
#include "tst_sqlidentifier.moc"
