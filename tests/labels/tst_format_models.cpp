// The format models of the layouts' fields (FORMATO) give the texts the layouts were written
// for: numbers with the layouts' decimal and group characters, dates with fill mode toggling,
// names in the session's date language, ordinal and spelled suffixes, and the refusals.

#include "frame/Database.h"
#include "frame/Errors.h"
#include "support/TestDatabase.h"

#include <QSqlRecord>
#include <QTest>

class TestFormatModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_banco = std::make_unique<TestDatabase>("format_models");
        m_operador = m_banco->connectAsDemoUser("OPERADOR");
    }
    void cleanupTestCase()
    {
        m_operador = QSqlDatabase();
        m_banco.reset();
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("texto");
        QTest::newRow("D and G are the layouts' comma and period") << "1234.5"
                                                                   << "FM999G990D000"
                                                                   << "1.234,500";
        QTest::newRow("group positions left blank") << "1234.5"
                                                    << "9G999G999D99"
                                                    << "     1.234,50";
        QTest::newRow("period and comma stay as written") << "1234.5"
                                                          << "9,999.99"
                                                          << " 1,234.50";
        QTest::newRow("sign's place kept without fill mode") << "-0.5"
                                                             << "990D0"
                                                             << "  -0,5";
        QTest::newRow("fill mode drops blanks") << "5"
                                                << "FM999"
                                                << "5";
        QTest::newRow("fill mode drops trailing nines") << "1.5"
                                                        << "FM999D99"
                                                        << "1,5";
        QTest::newRow("fill mode keeps the decimal character") << "1"
                                                               << "FM999D99"
                                                               << "1,";
        QTest::newRow("fill mode keeps zeros") << "12.5"
                                               << "FM0009D90"
                                               << "0012,50";
        QTest::newRow("no zero before the decimal under 9") << "0.5"
                                                            << "FM999D99"
                                                            << ",5";
        QTest::newRow("overflow fills the sign's place too") << "12345"
                                                             << "999"
                                                             << "####";
        QTest::newRow("overflow in fill mode") << "12345"
                                               << "FM0000"
                                               << "#####";
        QTest::newRow("overflow with decimals") << "666.66"
                                                << "99.99"
                                                << "######";
        QTest::newRow("rounding into overflow") << "9.999"
                                                << "9.99"
                                                << "#####";
        QTest::newRow("overflow with currency") << "343543.98"
                                                << "$999.99"
                                                << "########";
        QTest::newRow("negative overflow") << "-12345"
                                           << "999"
                                           << "####";
        QTest::newRow("trailing MI negative") << "-5"
                                              << "999MI"
                                              << "  5-";
        QTest::newRow("trailing MI positive") << "5"
                                              << "999MI"
                                              << "  5 ";
        QTest::newRow("MI in fill mode") << "5"
                                         << "FM999MI"
                                         << "5";
        QTest::newRow("leading S negative") << "-5"
                                            << "S999"
                                            << "  -5";
        QTest::newRow("trailing S positive") << "5"
                                             << "999S"
                                             << "  5+";
        QTest::newRow("S in fill mode") << "-5"
                                        << "FMS999"
                                        << "-5";
        QTest::newRow("PR negative") << "-5"
                                     << "999PR"
                                     << "  <5>";
        QTest::newRow("PR positive") << "5"
                                     << "999PR"
                                     << "   5 ";
        QTest::newRow("V shifts") << "123"
                                  << "999V99"
                                  << " 12300";
        QTest::newRow("EEEE with a capital E") << "1234"
                                               << "9.9EEEE"
                                               << " 1.2E+03";
        QTest::newRow("roman numerals") << "12"
                                        << "FMRN"
                                        << "XII";
        QTest::newRow("lower-case roman numerals") << "12"
                                                   << "rn"
                                                   << "            xii";
        QTest::newRow("text minimum") << "1234.50"
                                      << "TM"
                                      << "1234,5";
        QTest::newRow("text minimum below one") << "-0.5"
                                                << "TM9"
                                                << "-,5";
        QTest::newRow("text minimum whole") << "100"
                                            << "tm9"
                                            << "100";
    }
    void numbers()
    {
        QFETCH(QString, valor);
        QFETCH(QString, formato);
        QFETCH(QString, texto);
        QCOMPARE(Db::scalar(m_operador,
                     "SELECT nivor.to_char_nls(CAST(:v AS numeric), :f, "
                     "'NLS_NUMERIC_CHARACTERS='',.''')",
                     { { "v", valor }, { "f", formato } })
                     .toString(),
            texto);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("idioma");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("texto");
        const QString pt = "BRAZILIAN PORTUGUESE";
        QTest::newRow("plain") << pt << "DD/MM/YYYY"
                               << "05/03/2025";
        QTest::newRow("fill mode holds to the end") << pt << "fmDD/MM/YYYY"
                                                    << "5/3/2025";
        QTest::newRow("second FM turns it off") << pt << "fmDD/fmMM/YYYY"
                                                << "5/03/2025";
        QTest::newRow("fill mode on the time") << pt << "fmHH24:MI:SS"
                                               << "14:7:9";
        QTest::newRow("FX changes nothing") << pt << "FXDD-MM-YY"
                                            << "05-03-25";
        QTest::newRow("RR and RRRR") << pt << "RR RRRR"
                                     << "25 2025";
        QTest::newRow("month padded to the longest name") << pt << "DD \"de\" Month \"de\" YYYY"
                                                          << "05 de Março     de 2025";
        QTest::newRow("month in fill mode") << pt << "fmDD \"de\" Month \"de\" YYYY"
                                            << "5 de Março de 2025";
        QTest::newRow("day in upper case padded") << pt << "DAY\"|\""
                                                  << "QUARTA-FEIRA |";
        QTest::newRow("day capitalised") << pt << "fmDay"
                                         << "Quarta-Feira";
        QTest::newRow("abbreviations") << pt << "dy Mon MON"
                                       << "qua Mar MAR";
        QTest::newRow("ordinal suffix") << pt << "DDTH ddth fmDDth"
                                        << "05TH 05th 5TH";
        QTest::newRow("ordinal suffixes of other elements") << pt << "fmMMTH DTH"
                                                            << "3RD 4TH";
        QTest::newRow("spelled") << pt << "DDSP"
                                 << "FIVE";
        QTest::newRow("spelled ordinal capitalised") << pt << "fmDdspth"
                                                     << "Fifth";
        QTest::newRow("THSP is SPTH") << pt << "ddthsp"
                                      << "fifth";
        QTest::newRow("spelled year") << pt << "YYYYSP"
                                      << "TWO THOUSAND TWENTY-FIVE";
        QTest::newRow("spelled Julian day")
            << pt << "Jsp"
            << "Two Million Four Hundred Sixty Thousand Seven Hundred Forty";
        QTest::newRow("meridian") << pt << "HH:MI AM hh12 a.m."
                                  << "02:07 PM 02 p.m.";
        QTest::newRow("other numeric elements") << pt << "Q W WW IW D DDD SSSSS Y,YYY"
                                                << "1 1 10 10 4 064 50829 2,025";
        QTest::newRow("English names") << "AMERICAN"
                                       << "Month DD, YYYY DY"
                                       << "March     05, 2025 WED";
        QTest::newRow("Spanish names") << "SPANISH"
                                       << "fmDay DD Month"
                                       << "Miércoles 5 Marzo";
    }
    void dates()
    {
        QFETCH(QString, idioma);
        QFETCH(QString, formato);
        QFETCH(QString, texto);
        Db::run(m_operador, "SELECT set_config('nivor.nls_date_language', :i, false)",
            { { "i", idioma } });
        QCOMPARE(
            Db::scalar(m_operador, "SELECT nivor.to_char_data(TIMESTAMP '2025-03-05 14:07:09', :f)",
                { { "f", formato } })
                .toString(),
            texto);
    }

    void spelledNumbers_data()
    {
        QTest::addColumn<qlonglong>("numero");
        QTest::addColumn<QString>("cardinal");
        QTest::addColumn<QString>("ordinal");
        QTest::newRow("0") << 0LL << "ZERO"
                           << "ZEROTH";
        QTest::newRow("12") << 12LL << "TWELVE"
                            << "TWELFTH";
        QTest::newRow("20") << 20LL << "TWENTY"
                            << "TWENTIETH";
        QTest::newRow("31") << 31LL << "THIRTY-ONE"
                            << "THIRTY-FIRST";
        QTest::newRow("100") << 100LL << "ONE HUNDRED"
                             << "ONE HUNDREDTH";
        QTest::newRow("1002") << 1002LL << "ONE THOUSAND TWO"
                              << "ONE THOUSAND SECOND";
        QTest::newRow("366") << 366LL << "THREE HUNDRED SIXTY-SIX"
                             << "THREE HUNDRED SIXTY-SIXTH";
    }
    void spelledNumbers()
    {
        QFETCH(qlonglong, numero);
        QFETCH(QString, cardinal);
        QFETCH(QString, ordinal);
        const QSqlRecord r = Db::firstRow(m_operador,
            "SELECT nivor.numero_por_extenso(:n), nivor.ordinal_por_extenso(:n)",
            { { "n", numero } });
        QCOMPARE(r.value(0).toString(), cardinal);
        QCOMPARE(r.value(1).toString(), ordinal);
    }

    void nullsAndRefusals()
    {
        const auto texto = [&](const QString &sql) { return Db::scalar(m_operador, sql); };
        // A null or empty format, as a null argument, gives no text.
        QVERIFY(texto("SELECT nivor.to_char_nls(5, NULL)").isNull());
        QVERIFY(texto("SELECT nivor.to_char_nls(5, '')").isNull());
        QVERIFY(texto("SELECT nivor.to_char_data(localtimestamp, NULL)").isNull());
        QVERIFY(texto("SELECT nivor.to_char_data(NULL, 'DD')").isNull());
        // Formats the layouts' server refuses are refused, not guessed.
        for (const char *sql : {
                 "SELECT nivor.to_char_nls(3, 'FM0\"x\"D0')", // quoted text in a number
                 "SELECT nivor.to_char_nls(3, '9D9.9')", // D and a period
                 "SELECT nivor.to_char_nls(255, 'XXXX')", // an element not handled here
                 "SELECT nivor.to_char_data(localtimestamp, 'DD de MM')", // unquoted text
                 "SELECT nivor.to_char_data(localtimestamp, 'DD \"de')", // unclosed quote
             })
            QVERIFY_THROWS_EXCEPTION(ModuleError, texto(sql));
        Db::run(m_operador, "SELECT set_config('nivor.nls_date_language', 'KLINGON', false)");
        QVERIFY_THROWS_EXCEPTION(
            ModuleError, texto("SELECT nivor.to_char_data(localtimestamp, 'Month')"));
        Db::run(m_operador, "SELECT set_config('nivor.nls_date_language', '', false)");
        QCOMPARE(texto("SELECT nivor.to_char_data(TIMESTAMP '2025-12-01', 'fmMonth')").toString(),
            QString("Dezembro"));
    }

private:
    std::unique_ptr<TestDatabase> m_banco;
    QSqlDatabase m_operador;
};

QTEST_GUILESS_MAIN(TestFormatModels)
#include "tst_format_models.moc"
