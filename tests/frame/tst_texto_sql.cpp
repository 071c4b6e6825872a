/*
 * Checks text and value helpers that need neither database nor window: rewriting SQL text, cutting
 * values out of lines, choosing names, and reading parameters and translations. Where a slot has a
 * partner ending in _data, Qt Test runs that partner first to fill a table, then calls the slot
 * once for each row, and QFETCH reads the columns by name. The other slots hold their input
 * themselves. No state passes from one test to another.
 */
#include "frame/Errors.h"
#include "frame/IniLocalizer.h"
#include "frame/SessionParameters.h"
#include "frame/TextoSQL.h"

#include <QTemporaryFile>
#include <QTest>

class TestTextoSql : public QObject
{
    Q_OBJECT

private slots:
    void substituiTexto_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");
        // The first two letters of aaa become b, and the scan goes on behind them; the single a
        // that is left cannot match, hence ba.
        QTest::newRow("scan continues after a match") << "aaa"
                                                      << "aa"
                                                      << "b"
                                                      << "ba";
        // The a of ab becomes aa once. If the inserted text were scanned again, each new a would
        // match and the replacement would have no end.
        QTest::newRow("replacement not rescanned") << "ab"
                                                   << "a"
                                                   << "aa"
                                                   << "aab";
        QTest::newRow("case-sensitive") << "Abc abc"
                                        << "abc"
                                        << "x"
                                        << "Abc x";
        // An empty search text has no place to match, so the text must come back as it was.
        QTest::newRow("empty find") << "abc"
                                    << ""
                                    << "x"
                                    << "abc";
        QTest::newRow("no match") << "abc"
                                  << "z"
                                  << "x"
                                  << "abc";
    }
    void substituiTexto()
    {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(QString, result);
        QCOMPARE(SubstituiTexto(text, find, replacement), result);
        // Two lines go in and the two single results come out, joined by the same line break:
        // nothing may be added or lost at the line ends.
        QCOMPARE(SubstituiNoSQL(text + "\n" + text, find, replacement), result + "\n" + result);
    }

    void alternaTrechos_data()
    {
        QTest::addColumn<QString>("active");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("inactive");
        // Switching off joins the marks and the section into one SQL comment, so the database
        // skips it, and doubles the colon, so :x becomes ::x. Qt does not take a name after two
        // colons for a placeholder, so no value has to be bound for it.
        QTest::newRow("one section")
            << "SELECT 1 /*A(I)*/AND x = :x/*A(F)*/ FROM dual" << QStringList { "A" }
            << "SELECT 1 /*A(R)AND x = ::xA(R)*/ FROM dual";
        QTest::newRow("two sections of one tag")
            << "/*A(I)*/a = :a/*A(F)*/ and /*A(I)*/b = :b/*A(F)*/" << QStringList { "A" }
            << "/*A(R)a = ::aA(R)*/ and /*A(R)b = ::bA(R)*/";
        QTest::newRow("other tags untouched")
            << "/*A(I)*/:a/*A(F)*/ /*B(I)*/:b/*B(F)*/" << QStringList { "B" }
            << "/*A(I)*/:a/*A(F)*/ /*B(R)::bB(R)*/";
        QTest::newRow("two tags") << "/*A(I)*/:a/*A(F)*//*B(I)*/:b/*B(F)*/"
                                  << QStringList { "A", "B" } << "/*A(R)::aA(R)*//*B(R)::bB(R)*/";
    }
    void alternaTrechos()
    {
        QFETCH(QString, active);
        QFETCH(QStringList, tags);
        QFETCH(QString, inactive);
        // The row is used in both directions, so switching on has to restore the active text
        // exactly, including the single colons.
        QCOMPARE(AlternaTrechosSQL(active, tags, false), inactive);
        QCOMPARE(AlternaTrechosSQL(inactive, tags, true), active);
        // Switching a section to the state it is in changes nothing.
        QCOMPARE(AlternaTrechosSQL(active, tags, true), active);
    }

    void alternaTrechosEndBeforeStartIsLeftAlone()
    {
        // Here the end mark stands before the start mark, and the second text has a start without
        // an end. Neither forms a section, so both must come back unchanged.
        const QString sql = "x /*A(F)*/ y /*A(I)*/ z";
        QCOMPARE(AlternaTrechosSQL(sql, { "A" }, false), sql);
        const QString unfinished = "/*A(I)*/ open";
        QCOMPARE(AlternaTrechosSQL(unfinished, { "A" }, false), unfinished);
    }

    void valorAposIgual_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        // Without an equals sign the value starts at the first character. At most 22 characters
        // are taken, so the 30 digits are cut to 22.
        QTest::newRow("no equals, 30 characters")
            << QString("123456789012345678901234567890") << QString("1234567890123456789012");
        // Only the first equals sign separates name and value. Of the 25 digits behind it 22 are
        // kept, so the second sign is not reached.
        QTest::newRow("after the first equals")
            << QString("CODIGO=1234567890123456789012345=9") << QString("1234567890123456789012");
        QTest::newRow("short") << QString("X=12") << QString("12");
        QTest::newRow("equals at the end") << QString("X=") << QString("");
    }
    void valorAposIgual()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        QCOMPARE(ValorAposIgual(text), value);
    }

    void hexParaTexto_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("text");
        // Four hex digits make one UTF-16 character with the low byte first: 4100 is 0x0041, the
        // letter A.
        QTest::newRow("ascii") << "41004200"
                               << "AB";
        QTest::newRow("accented") << "e700e300" << QString::fromUtf8("çã");
        QTest::newRow("odd digit ignored") << "410042000"
                                           << "AB";
        // The bytes 41 00 give A; the single byte 42 lacks its second half and is dropped.
        QTest::newRow("odd byte ignored") << "410042"
                                          << "A";
        QTest::newRow("empty") << ""
                               << "";
    }
    void hexParaTexto()
    {
        QFETCH(QString, hex);
        QFETCH(QString, text);
        QCOMPARE(HexParaTexto(hex), text);
    }
    void hexParaTextoRefusesGarbage()
    {
        // Surplus digits are dropped in the rows above, but a character that is not a hex digit
        // raises ModuleError.
        QVERIFY_THROWS_EXCEPTION(ModuleError, HexParaTexto("41zz"));
    }

    void nomeTerminal_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("computer");
        QTest::addColumn<QString>("name");
        QTest::newRow("client name") << "estacao01"
                                     << "servidor"
                                     << "ESTACAO01";
        QTest::newRow("blanks kept") << "  caixa  "
                                     << "servidor"
                                     << "  CAIXA  ";
        // A client name of three letters is not used; the computer name, in capitals, takes its
        // place.
        QTest::newRow("three letters") << "abc"
                                       << "pc-linha"
                                       << "PC-LINHA";
        QTest::newRow("empty") << ""
                               << "pc"
                               << "PC";
        QTest::newRow("console") << "Console"
                                 << "pc"
                                 << "PC";
        QTest::newRow("font name") << "MS Sans Serif"
                                   << "pc"
                                   << "PC";
        QTest::newRow("question mark") << "est?cao"
                                       << "pc"
                                       << "PC";
        QTest::newRow("y with diaeresis") << QString::fromUtf8("estÿcao") << "pc"
                                          << "PC";
        // The name is cut to 15 characters: COMPUTADOR-MUIT.
        QTest::newRow("long computer name") << ""
                                            << "computador-muito-longo"
                                            << "COMPUTADOR-MUIT";
        QTest::newRow("only ascii in capitals")
            << QString::fromUtf8("balança") << "pc" << QString::fromUtf8("BALANçA");
    }
    void nomeTerminal()
    {
        QFETCH(QString, client);
        QFETCH(QString, computer);
        QFETCH(QString, name);
        QCOMPARE(EscolheNomeTerminal(client, computer), name);
    }

    void relogios_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("diverge");
        QTest::newRow("equal") << 0 << false;
        // The limit itself, 10800 seconds, still counts as agreeing in both directions; one second
        // more, -10801, diverges.
        QTest::newRow("exactly three hours ahead") << 3 * 3600 << false;
        QTest::newRow("exactly three hours behind") << -3 * 3600 << false;
        QTest::newRow("four hours") << 4 * 3600 << true;
        QTest::newRow("a second past three hours behind") << -3 * 3600 - 1 << true;
    }
    void relogios()
    {
        QFETCH(int, seconds);
        QFETCH(bool, diverge);
        const QDateTime server(QDate(2026, 12, 15), QTime(10, 0));
        QCOMPARE(RelogiosDivergem(server, server.addSecs(seconds)), diverge);
    }

    void sessionParameters()
    {
        // The *BDE* mark is taken out wherever it stands, so the fourth name becomes USER NAME.
        // OTHER has no mark and is left out, while order and the repeated LANGUAGE are kept.
        const QList<SessionRow> rows
            = { { "*BDE*LANGUAGE", "3" }, { "*BDE*LANGUAGE", "2" }, { "OTHER", "x" },
                  { "*BDE*USER*BDE* NAME", "OPERADOR" }, { "*BDE*DEFAULT COMPANY", "12" } };
        const QStringList lines = sessionParameterLines(rows);
        QCOMPARE(lines,
            QStringList(
                { "LANGUAGE=3", "LANGUAGE=2", "USER NAME=OPERADOR", "DEFAULT COMPANY=12" }));
        // Of the two LANGUAGE lines the first one counts.
        QCOMPARE(languageParameter(lines), 3);
        QCOMPARE(defaultCompanyParameter(lines), 12.0);
    }

    void parameterFallbacks_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("language");
        QTest::addColumn<double>("company");
        // A missing line, an empty value and text that is not a number all lead to 1, for the
        // language and the company alike.
        QTest::newRow("missing") << QStringList() << 1 << 1.0;
        QTest::newRow("empty") << QStringList { "LANGUAGE=", "DEFAULT COMPANY=" } << 1 << 1.0;
        QTest::newRow("not numbers")
            << QStringList { "LANGUAGE=en", "DEFAULT COMPANY=abc" } << 1 << 1.0;
        QTest::newRow("values") << QStringList { "LANGUAGE=2", "DEFAULT COMPANY=7" } << 2 << 7.0;
    }
    void parameterFallbacks()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, language);
        QFETCH(double, company);
        QCOMPARE(languageParameter(lines), language);
        QCOMPARE(defaultCompanyParameter(lines), company);
    }

    void localizerFile()
    {
        // The text covers a comment line, a blank line and blanks around the equals sign, which
        // must not end up in the translation of Cancel.
        const auto languages
            = IniLocalizer::parse("; Qt's texts\n[English]\n&Yes=&Yes\n\n[Português]\n&Yes=&Sim\n"
                                  "Cancel = Cancelar\n");
        QCOMPARE(languages.size(), 2);
        IniLocalizer second(languages, 1);
        QCOMPARE(second.languageName(), QString::fromUtf8("Português"));
        QCOMPARE(second.translate("QPlatformTheme", "Cancel", nullptr, -1), QString("Cancelar"));
        // A text without an entry gives an empty string, which a caller can tell from a
        // translation.
        QCOMPARE(second.translate("QPlatformTheme", "&No", nullptr, -1), QString());
        // A file with a single language: index 1 falls back to it.
        IniLocalizer only(IniLocalizer::parse("[Português]\n&Yes=&Sim\n"), 1);
        QCOMPARE(only.translate("", "&Yes", nullptr, -1), QString("&Sim"));
        QVERIFY_THROWS_EXCEPTION(
            ModuleError, IniLocalizer::readFile("/nonexistent/traducaodevexpress.ini"));
        // An empty file: no language, no translations, and the module goes on.
        QTemporaryFile vazio;
        // QTemporaryFile creates the file and settles its name only when opened, so fileName() has
        // to come after this.
        QVERIFY(vazio.open());
        const auto nenhum = IniLocalizer::readFile(vazio.fileName());
        QVERIFY(nenhum.isEmpty());
        QCOMPARE(IniLocalizer(nenhum, 1).translate("", "&Yes", nullptr, -1), QString());
    }
};

QTEST_GUILESS_MAIN(TestTextoSql)
#include "tst_texto_sql.moc"
