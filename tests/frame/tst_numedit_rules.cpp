// The numeric field's text rules: reading, writing, typed keys and the range.

#include "frame/NumEditRules.h"

#include <QTest>

namespace {

// "12,|34" is a caret after the comma; "[12],34" a selection of "12".
NumEditState state(const QString &marked)
{
    NumEditState s;
    s.text = marked;
    // The string carries either a bracket pair or one caret bar. An opening bracket decides for
    // the selection, otherwise the bar is taken to be present.
    if (const qsizetype open = marked.indexOf(u'['); open >= 0) {
        const qsizetype close = marked.indexOf(u']');
        // Removing from the back keeps the front index valid. "12,[3]45" has brackets at 3 and 5,
        // so the selection starts at 3 with length 1.
        s.text.remove(close, 1).remove(open, 1);
        s.selStart = int(open);
        s.selLength = int(close - open - 1);
    } else {
        const qsizetype caret = marked.indexOf(u'|');
        s.text.remove(caret, 1);
        s.selStart = int(caret);
    }
    return s;
}

// Writes a state back in the notation state() reads, which lets key() compare the whole outcome as
// one string.
QString marked(const NumEditState &s)
{
    QString text = s.text;
    if (s.selLength > 0)
        return text.insert(s.selStart + s.selLength, u']').insert(s.selStart, u'[');
    return text.insert(s.selStart, u'|');
}

// Types what the rules let through the way the line edit does.
NumEditState typed(NumEditState s, QChar c)
{
    // A null character means that nothing is left to type: the key was refused, or the returned
    // state already holds its effect. Copy changes nothing either.
    if (c.isNull() || c == NumEditRules::kCopy)
        return s;
    // A selection is removed before anything is inserted, as in a line edit. For Backspace and cut
    // the removal is the whole effect.
    if (s.selLength > 0) {
        s.text.remove(s.selStart, s.selLength);
        s.selLength = 0;
        if (c == NumEditRules::kBackspace || c == NumEditRules::kCut)
            return s;
    } else if (c == NumEditRules::kBackspace) {
        // At the start of the text there is nothing to the left to remove, and the caret must not
        // become negative.
        if (s.selStart > 0)
            s.text.remove(--s.selStart, 1);
        return s;
    }
    if (c == NumEditRules::kPaste)
        return s; // the clipboard's text is the line edit's business
    // Inserts at the caret and then moves it past the new character.
    s.text.insert(s.selStart++, c);
    return s;
}

} // namespace

// Exercises the rules without a widget. key() returns an adjusted state, the character still to be
// typed and a beep flag, so its tests finish the keystroke with typed() before they compare.
class TestNumEditRules : public QObject
{
    Q_OBJECT

private slots:
    // Reading never fails: characters that mean nothing are skipped, and a text without digits is
    // 0.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<double>("value");
        QTest::newRow("thousands and decimals") << "1.234,56" << QChar(u',') << 1234.56;
        QTest::newRow("station separators") << "1,234.5" << QChar(u'.') << 1234.5;
        QTest::newRow("negative") << "-12,5" << QChar(u',') << -12.5;
        // A minus counts as the sign only in front, so "5-" is 5.
        QTest::newRow("minus inside is no sign") << "5-" << QChar(u',') << 5.0;
        // The first separator stays and later ones are skipped while their digits remain: "1,2,3"
        // reads as 1,23.
        QTest::newRow("second separator dropped") << "1,2,3" << QChar(u',') << 1.23;
        QTest::newRow("separator first") << ",5" << QChar(u',') << 0.5;
        QTest::newRow("separator last") << "12," << QChar(u',') << 12.0;
        QTest::newRow("minus alone") << "-" << QChar(u',') << 0.0;
        QTest::newRow("letters and blanks") << " a1 b2 " << QChar(u',') << 12.0;
        QTest::newRow("empty") << "" << QChar(u',') << 0.0;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QFETCH(double, value);
        QCOMPARE(NumEditRules::parse(text, separator), value);
    }

    // Both texts come from the same rounding, so `fixed` and `grouped` may differ only in the
    // thousands separators.
    void format_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("groups") << 1234.5 << 2 << "1234,50"
                                << "1.234,50";
        QTest::newRow("negative millions") << -1234567.891 << 3 << "-1234567,891"
                                           << "-1.234.567,891";
        QTest::newRow("three digits, no group") << 999.0 << 2 << "999,00"
                                                << "999,00";
        QTest::newRow("no decimals") << 1234.0 << 0 << "1234"
                                     << "1.234";
        // Rounding half to even would give 12 here.
        QTest::newRow("half rounds away from zero") << 12.5 << 0 << "13"
                                                    << "13";
        // The double nearest to 2.675 lies slightly below it, so rounding its exact binary value
        // would give 2,67. The expected 2,68 follows the decimal digits as they are written.
        QTest::newRow("decimal half below the double") << 2.675 << 2 << "2,68"
                                                       << "2,68";
        // The carry adds a fourth integer digit, so the groups have to be formed after rounding.
        QTest::newRow("carry into a new digit") << 999.995 << 2 << "1000,00"
                                                << "1.000,00";
        // Once the digits have rounded to zero the sign has to go too, otherwise the field would
        // show "-0,00".
        QTest::newRow("negative rounding to zero") << -0.001 << 2 << "0,00"
                                                   << "0,00";
        QTest::newRow("small") << 0.05 << 3 << "0,050"
                               << "0,050";
        // 1e20 is beyond a 64-bit integer, so the digits cannot be produced by way of one.
        QTest::newRow("large") << 1e20 << 1 << "100000000000000000000,0"
                               << "100.000.000.000.000.000.000,0";
    }
    void format()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, fixed);
        QFETCH(QString, grouped);
        QCOMPARE(NumEditRules::fixed(value, decimals, u','), fixed);
        QCOMPARE(NumEditRules::grouped(value, decimals, u',', u'.'), grouped);
    }

    // Rows use the notation of state(), and `after` is the text once the character has really been
    // typed, not just what the rules return.
    void key_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QChar>("key");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("beep");
        const QChar backspace = NumEditRules::kBackspace;
        // The decimal separator.
        QTest::newRow("comma typed") << 2 << "12|" << QChar(u',') << "12,|" << false;
        QTest::newRow("dot is the separator too") << 2 << "12|" << QChar(u'.') << "12,|" << false;
        QTest::newRow("no decimals: refused") << 0 << "12|" << QChar(u',') << "12|" << true;
        // The new separator turns 2345 into decimals, and two are allowed, so 45 is cut off.
        QTest::newRow("cut to the decimals") << 2 << "1|2345" << QChar(u',') << "1,|23" << false;
        // The text already has its separator. The caret moves behind it and no second one appears.
        QTest::newRow("jump after the separator")
            << 2 << "1|2,34" << QChar(u',') << "12,|34" << false;
        QTest::newRow("all selected: replaced") << 2 << "[12,34]" << QChar(u',') << ",|" << false;
        // Full decimals.
        QTest::newRow("digit at the end: refused")
            << 3 << "12,345|" << QChar(u'6') << "12,345|" << true;
        QTest::newRow("digit takes the last one's place")
            << 3 << "12,|345" << QChar(u'9') << "12,9|34" << false;
        // The selected digit makes room by itself, so the last decimal is not pushed out: 12,345
        // becomes 12,945.
        QTest::newRow("digit over a selection")
            << 3 << "12,[3]45" << QChar(u'9') << "12,9|45" << false;
        // Full decimals limit only the part after the separator. Integer digits can still be
        // added.
        QTest::newRow("digit before the separator")
            << 3 << "1|2,345" << QChar(u'7') << "17|2,345" << false;
        QTest::newRow("backspace at the end") << 3 << "12,345|" << backspace << "12,34|" << false;
        QTest::newRow("backspace removes one digit")
            << 3 << "12,3|45" << backspace << "12,|45" << false;
        QTest::newRow("copy leaves the value")
            << 3 << "12,3|45" << NumEditRules::kCopy << "12,3|45" << false;
        // typed() inserts nothing for a paste, so the row shows just the preparation: the last
        // decimal is dropped before the clipboard text arrives.
        QTest::newRow("paste makes room")
            << 3 << "12,3|45" << NumEditRules::kPaste << "12,3|4" << false;
        // The minus key.
        QTest::newRow("minus: positive gains the sign")
            << 2 << "5|,00" << QChar(u'-') << "-5|,00" << false;
        QTest::newRow("minus: negative loses it")
            << 2 << "-5|,00" << QChar(u'-') << "5|,00" << false;
        // The caret normally moves left with the removed sign, but here it is already at 0 and has
        // to stay there.
        QTest::newRow("minus: caret before the sign")
            << 2 << "|-5,00" << QChar(u'-') << "|5,00" << false;
        // Zero takes no sign, and this is not an error: the key has no effect and there is no
        // beep.
        QTest::newRow("minus: zero left alone") << 2 << "0|,00" << QChar(u'-') << "0|,00" << false;
        // With everything selected the minus starts a new number instead of switching the sign of
        // the old one.
        QTest::newRow("minus: all selected types it")
            << 2 << "[5,00]" << QChar(u'-') << "-|" << false;
        QTest::newRow("nothing before the sign")
            << 2 << "|-5,00" << QChar(u'1') << "|-5,00" << true;
        // Other characters.
        QTest::newRow("letter") << 2 << "12|" << QChar(u'a') << "12|" << true;
        QTest::newRow("blank") << 2 << "12|" << QChar(u' ') << "12|" << true;
        QTest::newRow("digit over a partial selection")
            << 2 << "1[2]3" << QChar(u'7') << "17|3" << false;
    }
    void key()
    {
        QFETCH(int, decimals);
        QFETCH(QString, before);
        QFETCH(QChar, key);
        QFETCH(QString, after);
        QFETCH(bool, beep);
        // The decimal separator is fixed to a comma for these rows. stationSeparators covers the
        // dot.
        const NumEditKey outcome = NumEditRules::key(state(before), key, decimals, u',');
        QCOMPARE(marked(typed(outcome.state, outcome.character)), after);
        QCOMPARE(outcome.beep, beep);
    }

    void stationSeparators()
    {
        // With "." as the decimal separator a typed comma is a decimal separator as well.
        const NumEditKey outcome = NumEditRules::key(state("1|"), u',', 3, u'.');
        QCOMPARE(marked(typed(outcome.state, outcome.character)), QString("1.|"));
        QCOMPARE(NumEditRules::grouped(1234.5, 3, u'.', u','), QString("1,234.500"));
    }

    // The bounds are inclusive, and the range is switched off only when both of them are 0.
    void range_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("minValue");
        QTest::addColumn<double>("maxValue");
        QTest::addColumn<bool>("inside");
        QTest::newRow("above") << 11.0 << 1.0 << 10.0 << false;
        QTest::newRow("upper bound") << 10.0 << 1.0 << 10.0 << true;
        QTest::newRow("lower bound") << 1.0 << 1.0 << 10.0 << true;
        QTest::newRow("just below") << 0.999 << 1.0 << 10.0 << false;
        QTest::newRow("no range, negative") << -5.0 << 0.0 << 0.0 << true;
        QTest::newRow("no range, large") << 1e9 << 0.0 << 0.0 << true;
        // A single zero bound is a real limit, so this range runs from -5 to 0 and contains -1.
        QTest::newRow("negative range") << -1.0 << -5.0 << 0.0 << true;
        // Zero gets no exemption. An empty field reads as 0 and so lies outside a range of 1 to
        // 10.
        QTest::newRow("zero outside") << 0.0 << 1.0 << 10.0 << false;
    }
    void range()
    {
        QFETCH(double, value);
        QFETCH(double, minValue);
        QFETCH(double, maxValue);
        QFETCH(bool, inside);
        QCOMPARE(NumEditRules::inRange(value, minValue, maxValue), inside);
    }
};

// The rules need no window, so this runs with a plain core application.
QTEST_GUILESS_MAIN(TestNumEditRules)
#include "tst_numedit_rules.moc"
