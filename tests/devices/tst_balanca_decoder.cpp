// The generic decoder and the text routines the scale readers share.

#include "ScaleBench.h"
#include "devices/ScaleText.h"
#include "devices/TextoBalanca.h"
#include "devices/U_RotinaBalanca.h"

#include <QLocale>
#include <QTest>

namespace {

// Weight field from position 1, 8 characters, stability character at 9.
TBalanca positional(int decimals, int mode, int count)
{
    // In mode 1 the character at position 9 decides stability, in mode 0 a run of equal readings
    // does. With 3 decimals "00012345E" gives 12345 / 1000 = 12.345, stable because of the "E".
    TBalanca b;
    b.PosicaoInicioPeso = 1;
    b.TamanhoPeso = 8;
    b.PosicaoCaracterEstabilizacao = 9;
    b.CaracterPesoEstavel = QStringLiteral("E");
    b.CasasDecimaisPeso = static_cast<qint16>(decimals);
    b.UtilizaEstabilizacaoBalanca = static_cast<qint16>(mode);
    b.QuantidadeVerificacoesPeso = static_cast<qint16>(count);
    return b;
}

// Kept apart from the text that follows it: a hex escape takes in all hex digits after it, so
// "\x02E012" in one literal would not be STX followed by "E012".
const QString kStx = QStringLiteral("\x02");

} // namespace

// Each slot whose name ends in _data fills a table, and Qt Test runs the slot of the same name
// without that ending once per row.
class TestBalancaDecoder : public QObject
{
    Q_OBJECT

private slots:
    // Each row feeds its strings in order; the outcome of the last one is checked.
    void processarString_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("strings");
        QTest::addColumn<double>("peso");
        QTest::addColumn<bool>("estavel");
        QTest::addColumn<bool>("processada");

        // The field is "0012.34 ", eight characters with the blank. Without the full stop it reads
        // 1234, and two decimals make it 12.34.
        QTest::newRow("first full stop removed")
            << 2 << 1 << 0 << QStringList { "0012.34 E" } << 12.34 << true << true;
        // Dropping the first full stop leaves "1234.5", and one decimal place then divides that by
        // 10 to 123.45.
        QTest::newRow("second full stop is the decimal point")
            << 1 << 1 << 0 << QStringList { "1.234.5 I" } << 123.45 << false << true;
        // Both separators go, leaving 12345, which one decimal place makes 1234.5.
        QTest::newRow("comma then full stop removed")
            << 1 << 1 << 0 << QStringList { "1,234.5 E" } << 1234.5 << true << true;
        // The unreadable second string counts as a repeat of 5, and with a count of 1 that single
        // repeat is enough for a stable verdict.
        QTest::newRow("letter repeats previous weight")
            << 0 << 0 << 1 << QStringList { "00000005", "000012A4" } << 5.0 << true << true;
        // The weight stays at 7, yet the "E" at position 9 is still read, so the verdict is
        // stable. A blank at the end of the field, as in the first row, does no harm.
        QTest::newRow("blank inside the field is unreadable")
            << 0 << 1 << 0 << QStringList { "00000007E", "0012 34 E" } << 7.0 << true << true;
        QTest::newRow("minus sign is not a digit")
            << 0 << 1 << 0 << QStringList { "00000007E", "-0000012E" } << 7.0 << true << true;
        // The weight is kept but the verdict is not: with no character at position 9 the reading
        // is unstable, though it still counts as processed.
        QTest::newRow("empty field keeps previous")
            << 0 << 1 << 0 << QStringList { "00000009E", "" } << 9.0 << false << true;
        // The first reading only sets the value, so three equal strings make two repeats, one
        // short of the count.
        QTest::newRow("count 3: three equal readings")
            << 0 << 0 << 3 << QStringList { "00000012", "00000012", "00000012" } << 12.0 << false
            << true;
        QTest::newRow("count 3: the fourth equal reading is stable")
            << 0 << 0 << 3 << QStringList { "00000012", "00000012", "00000012", "00000012" } << 12.0
            << true << true;
        // The fourth 12 had made the weight stable; the 13 takes that verdict away at once.
        QTest::newRow("count 3: a different reading starts over")
            << 0 << 0 << 3
            << QStringList { "00000012", "00000012", "00000012", "00000012", "00000013" } << 13.0
            << false << true;
        QTest::newRow("count 0 never stable")
            << 0 << 0 << 0 << QStringList { "00000012", "00000012", "00000012" } << 12.0 << false
            << true;
        QTest::newRow("other stability mode never stable")
            << 0 << 2 << 0 << QStringList { "00000012E" } << 12.0 << false << true;
        QTest::newRow("decimals") << 3 << 1 << 0 << QStringList { "00012345E" } << 12.345 << true
                                  << true;
        // The line feed is left out for the weight, which still reads 00012345. It does count for
        // the stability position, so position 9 holds the "5" and not the "E".
        QTest::newRow("line feed shifts the stability character only")
            << 3 << 1 << 0 << QStringList { "\n00012345E" } << 12.345 << false << true;
        // Same effect from inside the field: the weight reads 00012345, while position 9 of the
        // whole string is the "5".
        QTest::newRow("carriage returns do not count for the weight")
            << 3 << 1 << 0 << QStringList { "0001\r2345E" } << 12.345 << false << true;
        QTest::newRow("short string")
            << 0 << 1 << 0 << QStringList { "12" } << 12.0 << false << true;
    }
    void processarString()
    {
        QFETCH(int, decimals);
        QFETCH(int, mode);
        QFETCH(int, count);
        QFETCH(QStringList, strings);
        // One decoder takes all strings of the row, since the kept weight and the run of repeats
        // carry over from one string to the next.
        TBalanca b = positional(decimals, mode, count);
        for (const QString &s : std::as_const(strings))
            b.processarString(s);
        QTEST(b.Peso(), "peso");
        QTEST(b.PesoEstavel(), "estavel");
        QTEST(b.StringProcessada(), "processada");
    }

    void wrongLengthKeepsWeightAndVerdict()
    {
        TBalanca b = positional(3, 1, 0);
        // The length check counts carriage returns, line feeds and blanks: 9 + 2 + 1 = 12 passes
        // and 9 + 4 = 13 is refused. The refused string carries another weight and an "I", and
        // neither may show.
        b.TamanhoBuffer = 12;
        b.processarString("00012345E\r\n "); // 12 characters
        QCOMPARE(b.Peso(), 12.345);
        QVERIFY(b.PesoEstavel());
        b.processarString("00099999I\r\n\r\n"); // 13 characters
        QCOMPARE(b.Peso(), 12.345);
        QVERIFY(b.PesoEstavel());
        QVERIFY(!b.StringProcessada());
    }

    void requestModeMakesEveryReadingStable()
    {
        // Mode 1 with an "I" at position 9 would be unstable, so the stable verdicts, the one for
        // a zero weight included, come from UtilizaProtocoloPrt1.
        TBalanca b = positional(3, 1, 0);
        b.UtilizaProtocoloPrt1 = true;
        b.processarString("00000000I");
        QCOMPARE(b.Peso(), 0.0);
        QVERIFY(b.PesoEstavel());
        b.processarString("00012345I");
        QCOMPARE(b.Peso(), 12.345);
        QVERIFY(b.PesoEstavel());
    }

    // A socket frame is the 9 characters after STX, whatever the read boundaries.
    void geraStringLeituraJoinsSplitFrames()
    {
        const QString stream = "xy" + kStx + "E012.345\x03" + "zz";
        // The stream has 14 characters, so the cuts run from 0 to 14 and include an empty first or
        // second chunk. At cut 5 the first chunk ends after "E0", gives nothing, and the second
        // completes the frame.
        for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
            TBalanca b;
            b.TamanhoBuffer = 9;
            b.CaracterInicioString = 2;
            QStringList frames;
            for (const QString &chunk : { stream.left(cut), stream.mid(cut) }) {
                const QString f = b.geraStringLeitura(chunk);
                if (!f.isEmpty())
                    frames << f;
            }
            // Exactly one frame per cut: none is lost at the boundary and none is handed out
            // twice.
            QCOMPARE(frames, QStringList { QStringLiteral("E012.345\x03") });
        }
    }

    void geraStringLeituraOneFramePerRead()
    {
        TBalanca b;
        b.TamanhoBuffer = 9;
        b.CaracterInicioString = 2;
        const QString two = kStx + "E012.345\x03" + kStx + "E012.346\x03";
        QCOMPARE(b.geraStringLeitura(two), QStringLiteral("E012.345\x03"));
        // An empty chunk adds nothing but lets the next buffered frame out, so a caller can drain
        // several frames that came in one read.
        QCOMPARE(b.geraStringLeitura(QString()), QStringLiteral("E012.346\x03"));
        QCOMPARE(b.geraStringLeitura(QString()), QString());
    }

    void geraStringLeituraIncompleteFrameDropsTextBeforeStart()
    {
        TBalanca b;
        b.TamanhoBuffer = 9;
        b.CaracterInicioString = 2;
        QCOMPARE(b.geraStringLeitura("abcdefgh" + kStx + "E01"), QString());
        // The eight letters before STX are dropped; STX, "E", "0" and "1" remain. The six
        // characters of the next chunk bring that to STX plus 9, which is one whole frame.
        QCOMPARE(b.reassemblyPending(), 4);
        QCOMPARE(b.geraStringLeitura("2.345\x03"), QStringLiteral("E012.345\x03"));
        QCOMPARE(b.reassemblyPending(), 0);
    }

    void geraStringLeituraTrimsTextWithoutStartTo200()
    {
        TBalanca b; // frame length 25 by default
        b.CaracterInicioString = 2;
        QString sent;
        for (int i = 0; i < 30; ++i) {
            // Ten chunks of 7 characters and twenty of 11 make 290, enough to pass the limit of
            // 200. None contains STX, so no frame can start.
            const QString chunk = QString::number(i).repeated(7).left(11);
            sent += chunk;
            QCOMPARE(b.geraStringLeitura(chunk), QString());
            QVERIFY(b.reassemblyPending() <= 200);
        }
        QCOMPARE(b.reassemblyPending(), 200);
        const QString frame = QStringLiteral("E").repeated(25);
        // The 200 characters of leftover text must not delay or spoil a good frame, and they go
        // together with it.
        QCOMPARE(b.geraStringLeitura(kStx + frame), frame);
        QCOMPARE(b.reassemblyPending(), 0);
    }

    void retornaValor_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("s");
        QTest::addColumn<QString>("result");
        // The first ETX has no STX before it and the last STX has no ETX after it, so only "12.5I"
        // is a complete frame. The literals are split because a hex escape would take in the
        // digits after it.
        QTest::newRow("leading end skipped, trailing frame ignored") << "\x02"
                                                                     << "\x03"
                                                                     << "\x03\x02"
                                                                        "12.5I\x03\x02"
                                                                        "12.6"
                                                                     << "12.5I";
        QTest::newRow("last complete frame") << "\x02"
                                             << "\x03"
                                             << "\x02"
                                                "1\x03\x02"
                                                "2\x03"
                                             << "2";
        QTest::newRow("no end") << "\x02"
                                << "\x03"
                                << "\x02"
                                   "12.5I"
                                << "";
        QTest::newRow("empty start text finds nothing") << ""
                                                        << "\x03"
                                                        << "12.5I\x03"
                                                        << "";
        QTest::newRow("empty end text finds nothing") << "\x02"
                                                      << ""
                                                      << "\x02"
                                                         "12.5I"
                                                      << "";
        // The frame runs from the first STX to the ETX; the STX in between stays in the result as
        // an ordinary character.
        QTest::newRow("second start inside a frame is content") << "\x02"
                                                                << "\x03"
                                                                << "\x02"
                                                                   "1\x02"
                                                                   "2\x03"
                                                                << "1\x02"
                                                                   "2";
        QTest::newRow("texts of several characters") << "<<"
                                                     << ">>"
                                                     << "<<12>><<34>>"
                                                     << "34";
        // An empty frame gives the same empty text as no frame at all, so a caller can't tell the
        // two apart.
        QTest::newRow("empty frame") << "["
                                     << "]"
                                     << "[]"
                                     << "";
    }
    void retornaValor()
    {
        QFETCH(QString, ini);
        QFETCH(QString, fim);
        QFETCH(QString, s);
        QTEST(RetornaValor(ini, fim, s), "result");
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("value");
        QTest::newRow("blanks around") << " 12.5 " << true << 12.5;
        // STX and ETX around the number are ignored just like blanks, so a text with its frame
        // characters still on it can be read.
        QTest::newRow("frame characters around") << "\x03"
                                                    "7\x02"
                                                 << true << 7.0;
        QTest::newRow("comma is not a decimal separator") << "12,5" << false << 0.0;
        QTest::newRow("no group separators") << "1,234" << false << 0.0;
        QTest::newRow("sign and exponent") << "-1e3" << true << -1000.0;
        QTest::newRow("infinity is not a weight") << "inf" << false << 0.0;
        QTest::newRow("nan is not a weight") << "nan" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blank inside") << "12 5" << false << 0.0;
        // The plain forms a scale sends, read without the locale, and their near misses.
        QTest::newRow("leading zeros") << "00012.340" << true << 12.34;
        QTest::newRow("plus sign") << "+7" << true << 7.0;
        QTest::newRow("minus, no fraction") << "-5" << true << -5.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        QTest::newRow("sign alone") << "-" << false << 0.0;
        QTest::newRow("fraction only") << ".5" << true << 0.5;
        QTest::newRow("point last") << "5." << true << 5.0;
        // Forty nines don't fit a 64-bit integer, so a reader that gathers digits in one would
        // overflow here. The nearest double is 1e40.
        QTest::newRow("long digits") << QString(40, u'9') << true << 1e40;
    }
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(double, value);
        QCOMPARE(TestaReal(text), readable);
        // readDecimal() returns an optional, which may be dereferenced only when it holds a
        // number. In the unreadable rows the value column is just a filler.
        if (readable)
            QCOMPARE(*readDecimal(text), value);
    }

    void formatting_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("text");
        // The digits column is the least number of digits before the point: 12.5 gives "12.500"
        // with 1 and "012.500" with 3. A minus sign is not counted, hence "-001.500".
        QTest::newRow("###0.000") << 12.5 << 1 << "12.500";
        QTest::newRow("#000.000") << 12.5 << 3 << "012.500";
        QTest::newRow("negative #000.000") << -1.5 << 3 << "-001.500";
        // -0.0004 rounds to zero at three decimals, and the sign has to go with it.
        QTest::newRow("no minus on zero") << -0.0004 << 1 << "0.000";
        QTest::newRow("rounding") << 12.3456 << 1 << "12.346";
        QTest::newRow("no group separator") << 1234567.0 << 1 << "1234567.000";
    }
    void formatting()
    {
        QFETCH(double, value);
        QFETCH(int, digits);
        QTEST(formatWeight(value, digits), "text");
    }

    // Weights are read and shown with "." whatever the process's locale says.
    void localeDoesNotMatter()
    {
        const QLocale before;
        // The default locale belongs to the whole process and this one writes decimals with a
        // comma. It is set before the bench is built, so configuring, decoding and display all run
        // under it, and the old one is put back for the tests that follow.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QCOMPARE(*readDecimal("12.5"), 12.5);
        QVERIFY(!readDecimal("12,5"));
        QCOMPARE(formatWeight(1234.5), QStringLiteral("1234.500"));
        ScaleBench bench("GENERIC");
        bench.read({ "\x02"
                     "E012.345\x03" });
        // Position 2 is the status "E" and positions 3 to 9 are "012.345". Without the full stop
        // that is 12345, and three decimals give 12.345.
        QCOMPARE(bench.display.grossText, QStringLiteral("12.345"));
        QLocale::setDefault(before);
    }

    void somenteDigitos()
    {
        // The full stop and the minus sign are dropped as well and the leading zero is kept, so
        // the result is a string of digits and not a number.
        QCOMPARE(SomenteDigitos(" 0a1.2-3\x02"), QStringLiteral("0123"));
        // These are full-width digits, which QChar::isDigit() would accept; only "0" to "9" may
        // pass.
        QCOMPARE(SomenteDigitos(QString::fromUtf8("１２")),
            QString()); // other scripts' digits are not weights
    }
};

QTEST_GUILESS_MAIN(TestBalancaDecoder)
#include "tst_balanca_decoder.moc"
