// The numeric field driven by keys, focus and mouse as the operator drives it.

#include "frame/Beep.h"
#include "frame/Errors.h"
#include "frame/FormatSettings.h"
#include "frame/ModuleGuard.h"
#include "frame/NumEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Two fields and a plain line edit in one active window; beeps are counted.
struct Fixture
{
    // Owns the three fields below through Qt's parent relation. It is declared first because they
    // take its address when they are constructed, and they are deleted along with it.
    QWidget window;
    TNumEdit *edit = new TNumEdit(&window);
    TNumEdit *other = new TNumEdit(&window);
    QLineEdit *plain = new QLineEdit(&window);
    // Counted by a lambda that holds this fixture's address, so a Fixture must stay where it was
    // built and not be copied.
    int beeps = 0;
    BeepSink previousSink;

    // The window is shown and made active because a widget only receives keyboard focus in an
    // active window, and the tests depend on real focus changes.
    Fixture()
    {
        edit->setObjectName("NumEdit2");
        other->setObjectName("edtVaras");
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        layout->addWidget(plain);
        previousSink = setBeepSink([this] { ++beeps; });
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // Puts the former sink back before the members go. Otherwise a later beep would write to a
    // counter that no longer exists.
    ~Fixture() { setBeepSink(previousSink); }

    // Focus in the field, then the text and caret of "12,|34" or selection "[12],34".
    void place(const QString &marked)
    {
        // Focus comes first because entering the field rewrites its text and selects it all. Text
        // and caret set earlier would be lost.
        edit->setFocus(Qt::TabFocusReason);
        QString text = marked;
        const qsizetype open = text.indexOf(u'[');
        if (open >= 0) {
            const qsizetype close = text.indexOf(u']');
            // The closing bracket is removed first so that `open` stays correct. For "[12],34",
            // open is 0 and close is 3, which gives a selection at 0 of length 3 - 0 - 1 = 2.
            text.remove(close, 1).remove(open, 1);
            edit->setText(text);
            edit->setSelection(int(open), int(close - open - 1));
        } else {
            const qsizetype caret = text.indexOf(u'|');
            text.remove(caret, 1);
            edit->setText(text);
            edit->setCursorPosition(int(caret));
        }
    }

    // The inverse of place(), so a test can compare text, caret and selection in one string.
    QString marked() const
    {
        QString text = edit->text();
        // The closing bracket is inserted first, because inserting at the start would shift the
        // end: "12,34" becomes "12],34" and then "[12],34".
        if (edit->hasSelectedText())
            return text.insert(edit->selectionStart() + int(edit->selectedText().size()), u']')
                .insert(edit->selectionStart(), u'[');
        return text.insert(edit->cursorPosition(), u'|');
    }
};

// Sends real key events one at a time, so the field's key handling decides about each of them. A
// '\b' in the string stands for the Backspace key, and other characters must fit in Latin-1.
void typeKeys(QWidget *widget, const QString &keys)
{
    for (const QChar c : keys) {
        if (c == u'\b')
            QTest::keyClick(widget, Qt::Key_Backspace);
        else
            QTest::keyClick(widget, c.toLatin1());
    }
}

// Changes the process-wide separators for one scope. The destructor also runs when a failing
// QCOMPARE returns early, so the next test starts with the former settings.
class SeparatorsScope
{
public:
    SeparatorsScope(QChar decimal, QChar thousands)
        : m_saved(formatSettings())
    {
        formatSettings().decimalSeparator = decimal;
        formatSettings().thousandSeparator = thousands;
    }
    ~SeparatorsScope() { formatSettings() = m_saved; }

private:
    // A full copy, taken in the initializer list before the constructor body changes the shared
    // settings.
    FormatSettings m_saved;
};

} // namespace

class TestNumEdit : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the text before, the keys and the text after, in the notation of place(). The
    // beep count is per refused key: "a b" is three keys and three beeps.
    void typing_data()
    {
        QTest::addColumn<QString>("decimalSeparator");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("beeps");
        QTest::newRow("comma and digits") << "," << 2 << "1|"
                                          << ",5"
                                          << "1,5|" << 0;
        QTest::newRow("dot typed as comma") << "," << 2 << "1|"
                                            << ".5"
                                            << "1,5|" << 0;
        // With "." as the decimal separator the typed comma is turned into a dot, so "1" and ",25"
        // give "1.25".
        QTest::newRow("station: comma typed as dot") << "." << 3 << "1|"
                                                     << ",25"
                                                     << "1.25|" << 0;
        QTest::newRow("no decimals refuse the comma") << "," << 0 << "12|"
                                                      << ","
                                                      << "12|" << 1;
        QTest::newRow("full decimals at the end") << "," << 3 << "12,345|"
                                                  << "6"
                                                  << "12,345|" << 1;
        // With the decimals full, a digit typed among them pushes out the last one: "12,345" loses
        // its 5, then 9 goes in after the comma, giving "12,934".
        QTest::newRow("digit replaces the last decimal") << "," << 3 << "12,|345"
                                                         << "9"
                                                         << "12,9|34" << 0;
        QTest::newRow("second comma jumps") << "," << 2 << "1|2,34"
                                            << ","
                                            << "12,|34" << 0;
        QTest::newRow("backspace takes one digit") << "," << 3 << "12,3|45"
                                                   << "\b"
                                                   << "12,|45" << 0;
        QTest::newRow("minus keeps the caret") << "," << 2 << "5|,00"
                                               << "-"
                                               << "-5|,00" << 0;
        QTest::newRow("minus twice") << "," << 2 << "5|,00"
                                     << "--"
                                     << "5|,00" << 0;
        QTest::newRow("nothing before the sign") << "," << 2 << "|-5,00"
                                                 << "7"
                                                 << "|-5,00" << 1;
        QTest::newRow("letters refused") << "," << 2 << "1|"
                                         << "a b"
                                         << "1|" << 3;
        QTest::newRow("typing over all") << "," << 2 << "[5,00]"
                                         << "42"
                                         << "42|" << 0;
    }
    void typing()
    {
        QFETCH(QString, decimalSeparator);
        QFETCH(int, decimals);
        QFETCH(QString, before);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        QFETCH(int, beeps);
        // Set before the fixture is built, so the field never works under other separators. The
        // thousands separator takes whichever of the two characters the decimal one leaves free.
        const SeparatorsScope separators(
            decimalSeparator.at(0), decimalSeparator == "," ? u'.' : u',');
        Fixture f;
        // setDecimals rewrites the text, so it has to precede place(), which sets the exact text
        // and caret.
        f.edit->setDecimals(decimals);
        f.place(before);
        typeKeys(f.edit, keys);
        QCOMPARE(f.marked(), after);
        QCOMPARE(f.beeps, beeps);
    }

    // No SeparatorsScope is used here, so the expected texts rest on a comma for decimals and a
    // dot for thousands being the settings in force.
    void valueAndDisplay()
    {
        Fixture f;
        // Keeps the focus out of the numeric field, since entering it would rewrite and select the
        // text.
        f.plain->setFocus();
        f.edit->setText("1.234,56");
        QCOMPARE(f.edit->value(), 1234.56);
        // This is the object name the fixture gave the field. A text equal to it reads as 0,
        // although the digit rule alone would find the 2 in it.
        f.edit->setText("NumEdit2");
        QCOMPARE(f.edit->value(), 0.0);

        f.edit->setDecimals(3);
        f.edit->setValue(-1234567.5);
        QCOMPARE(f.edit->text(), QString("-1234567,500"));
        // Group separators exist only in what is painted. text() stays plain, so editing never has
        // to step over them.
        QCOMPARE(f.edit->paintedText(), QString("-1.234.567,500"));
        f.edit->setShowSeparator(false);
        QCOMPARE(f.edit->paintedText(), QString("-1234567,500"));
        f.edit->setDecimals(0);
        // Fewer decimals round the stored text: -1234567.5 goes to -1234568, the half moving away
        // from zero.
        QCOMPARE(f.edit->text(), QString("-1234568"));

        // Entering rewrites the text plainly and selects it all.
        f.edit->setDecimals(2);
        // On entry the dot is dropped as a thousands separator and the "x" as a letter, which
        // leaves 12,5. Two decimals make that "12,50".
        f.edit->setText("1.2,5x");
        f.edit->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.edit->text(), QString("12,50"));
        QCOMPARE(f.edit->selectedText(), QString("12,50"));
    }

    void clickSelectsAll()
    {
        Fixture f;
        f.plain->setFocus();
        f.edit->setValue(1234.5);
        // The click both gives the focus and selects everything. The caret placement that a line
        // edit does on a press must not undo the selection.
        QTest::mouseClick(f.edit, Qt::LeftButton, {}, QPoint(4, f.edit->height() / 2));
        QVERIFY(f.edit->hasFocus());
        QCOMPARE(f.edit->selectedText(), QString("1234,50"));
        // A click while focused places the caret as usual.
        QTest::mouseClick(f.edit, Qt::LeftButton, {}, QPoint(4, f.edit->height() / 2));
        QVERIFY(!f.edit->hasSelectedText());
    }

    // Both bounds belong to the range, and 0 with 0 means that there is no range, so -99999 may
    // leave.
    void rangeOnExit_data()
    {
        QTest::addColumn<double>("minValue");
        QTest::addColumn<double>("maxValue");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("above") << 1.0 << 10.0 << 11.0 << false;
        QTest::newRow("below") << 1.0 << 10.0 << 0.5 << false;
        QTest::newRow("upper bound") << 1.0 << 10.0 << 10.0 << true;
        QTest::newRow("no range") << 0.0 << 0.0 << -99999.0 << true;
    }
    void rangeOnExit()
    {
        QFETCH(double, minValue);
        QFETCH(double, maxValue);
        QFETCH(double, value);
        QFETCH(bool, leaves);
        Fixture f;
        f.edit->setMinValue(minValue);
        f.edit->setMaxValue(maxValue);
        f.edit->setFocus(Qt::TabFocusReason);
        f.edit->setValue(value);
        // Clears the selection. A selected text after the Tab can then only come from the refusal,
        // which selects everything for retyping.
        f.edit->setCursorPosition(0);

        QTest::keyClick(f.edit, Qt::Key_Tab);
        QCOMPARE(f.edit->hasFocus(), !leaves);
        QCOMPARE(f.beeps, leaves ? 0 : 1);
        if (!leaves)
            QCOMPARE(f.edit->selectedText(), f.edit->text());

        // A mouse click elsewhere is an exit as well.
        f.edit->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(f.plain, Qt::LeftButton);
        QCOMPARE(f.plain->hasFocus(), leaves);
    }

    void outOfRangeHandlerInsteadOfBeep()
    {
        Fixture f;
        f.edit->setMinValue(1);
        f.edit->setMaxValue(10);
        f.other->setMinValue(1);
        f.other->setMaxValue(10);
        f.other->setValue(50); // out of range too: must not start refusing in turn
        // The spy is itself a connection to the signal, and a connected handler takes the place of
        // the beep. That is why the beep count stays at 0.
        QSignalSpy refused(f.edit, &TNumEdit::OnOutOfRange);
        f.edit->setFocus(Qt::TabFocusReason);
        f.edit->setValue(11);
        // The refusal takes the focus back from `other`, which makes that field lose it in turn.
        // Its 50 would fail its own range check there, and the two fields could send the focus
        // back and forth.
        f.other->setFocus(Qt::TabFocusReason);
        QVERIFY(f.edit->hasFocus());
        QCOMPARE(refused.count(), 1);
        QCOMPARE(f.beeps, 0);
    }

    // A handler runs inside Qt's event delivery, which exceptions must not cross. The error
    // therefore ends in the ModuleGuard handler, with the field as its sender.
    void throwingHandlerReachesTheGuard()
    {
        Fixture f;
        QStringList handled;
        const ModuleGuard::Handler previous
            = ModuleGuard::setHandler([&](QObject *sender, const std::exception &error) {
                  QCOMPARE(sender, f.edit);
                  handled << QString::fromUtf8(error.what());
              });
        f.edit->setMinValue(1);
        f.edit->setMaxValue(10);
        connect(f.edit, &TNumEdit::OnOutOfRange, [] { throw ModuleError("Peso fora da faixa"); });
        f.edit->setFocus(Qt::TabFocusReason);
        f.edit->setValue(11);
        QTest::keyClick(f.edit, Qt::Key_Tab);
        // Restored before the comparisons, because a failing one returns at once and would leave a
        // handler that refers to dead local variables.
        ModuleGuard::setHandler(previous);
        QCOMPARE(handled, QStringList("Peso fora da faixa"));
        // The handler's exception does not cancel the refusal: the focus is still in the field.
        QVERIFY(f.edit->hasFocus());
    }
};

QTEST_MAIN(TestNumEdit)
#include "tst_numedit.moc"
