// The two base windows: Enter moving between controls (and across a grid's columns), the
// toolbar buttons and Esc.

#include "lookup/C_Filter5.h"
#include "lookup/C_Form5.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The same few controls on either base: two fields, a multi-line text, a grid whose middle
// column is hidden, and a last field.
struct Controls
{
    // The window owns these widgets as their Qt parent, so a copy of the struct is good for as
    // long as that window lives.
    QLineEdit *first = nullptr;
    QLineEdit *second = nullptr;
    QPlainTextEdit *memo = nullptr;
    QTableView *grid = nullptr;
    QLineEdit *last = nullptr;
};

// Puts the same controls on whichever base is given, so one test body can run against both. It
// declares no signals or slots and so needs no Q_OBJECT, which a class template could not carry.
template<typename Base> class Window : public Base
{
public:
    Window()
    {
        // Two rows, so that Enter moving down a row instead of wrapping would show in the current
        // index.
        auto *model = new QStandardItemModel(2, 3, this);
        c.first = add<QLineEdit>("first");
        c.second = add<QLineEdit>("second");
        c.memo = add<QPlainTextEdit>("memo");
        c.grid = add<QTableView>("grid");
        c.grid->setModel(model);
        c.grid->setColumnHidden(1, true);
        // A new grid has no current cell; without this the walk across the columns would have no
        // defined start.
        c.grid->setCurrentIndex(model->index(0, 0));
        c.last = add<QLineEdit>("last");
    }
    Controls c;

private:
    // Qt's default focus chain follows the order in which widgets are created, so the order of the
    // add() calls is the order in which Enter is expected to move.
    template<typename T> T *add(const char *name)
    {
        auto *widget = new T(this);
        widget->setObjectName(name);
        this->contentLayout()->addWidget(widget);
        return widget;
    }
};

// The pointers are copied out while the concrete type is still known, since the returned QDialog
// gives no access to them. Any kind other than "filter" gives the full window.
std::unique_ptr<QDialog> makeWindow(const QString &kind, Controls &controls)
{
    if (kind == "filter") {
        auto window = std::make_unique<Window<TFilter5>>();
        controls = window->c;
        return window;
    }
    auto window = std::make_unique<Window<TF_Single_Form5>>();
    controls = window->c;
    return window;
}

// Focus changes and shortcuts depend on the window being active, so callers verify the result
// before they send keys.
bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

} // namespace

class TestBaseWindows : public QObject
{
    Q_OBJECT

private slots:
    void enterMovesOn_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("memoTakesEnter");
        QTest::newRow("small dialog") << "filter" << false;
        QTest::newRow("full window") << "single" << true;
    }
    void enterMovesOn()
    {
        QFETCH(QString, kind);
        QFETCH(bool, memoTakesEnter);
        Controls c;
        const std::unique_ptr<QDialog> window = makeWindow(kind, c);
        QVERIFY(showActive(window.get()));
        // Return would normally make the field emit returnPressed. A count of zero shows that the
        // base window took the key before the field acted on it.
        QSignalSpy returnPressed(c.first, &QLineEdit::returnPressed);

        c.first->setFocus();
        QTest::keyClick(c.first, Qt::Key_Return);
        QCOMPARE(window->focusWidget(), c.second);
        QCOMPARE(returnPressed.count(), 0);
        // The keypad's Enter has a key code of its own and must move the focus like Return.
        QTest::keyClick(c.second, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(window->focusWidget(), c.memo);

        QTest::keyClick(c.memo, Qt::Key_Return);
        // The full window leaves Enter to the multi-line text, which gains a line break. The focus
        // is then set by hand so that both kinds continue from the grid.
        if (memoTakesEnter) {
            QCOMPARE(window->focusWidget(), c.memo);
            QCOMPARE(c.memo->toPlainText(), QString("\n"));
            c.grid->setFocus();
        } else {
            QCOMPARE(window->focusWidget(), c.grid);
            QCOMPARE(c.memo->toPlainText(), QString());
        }

        // In the grid Enter walks the visible columns of the row and wraps to the first.
        QTest::keyClick(c.grid, Qt::Key_Return);
        // From column 0 straight to 2, because column 1 is hidden; the next Enter wraps back to 0
        // in the same row.
        QCOMPARE(c.grid->currentIndex().column(), 2);
        QTest::keyClick(c.grid, Qt::Key_Return);
        QCOMPARE(c.grid->currentIndex().column(), 0);
        QCOMPARE(c.grid->currentIndex().row(), 0);
        QCOMPARE(window->focusWidget(), c.grid);

        // Other keys are left to the controls; the window stays open.
        c.last->setFocus();
        QTest::keyClicks(c.last, "ab");
        QCOMPARE(c.last->text(), QString("ab"));
        QVERIFY(window->isVisible());
    }

    void otherWindowsKeepTheirEnter()
    {
        // Built but not shown: if its mere existence caught Enter for the whole application, the
        // separate field would not see its returnPressed.
        TFilter5 dialog;
        QLineEdit elsewhere;
        QVERIFY(showActive(&elsewhere));
        QSignalSpy returnPressed(&elsewhere, &QLineEdit::returnPressed);
        QTest::keyClick(&elsewhere, Qt::Key_Return);
        QCOMPARE(returnPressed.count(), 1);
    }

    void filterButtonsLeaveTheFieldAndClose_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << "SpeedButton2" << int(QDialog::Accepted);
        QTest::newRow("Cancela") << "SpeedButton1" << int(QDialog::Rejected);
    }
    void filterButtonsLeaveTheFieldAndClose()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        Window<TFilter5> dialog;
        QCOMPARE(dialog.SpeedButton2->text(), QString("&OK"));
        QCOMPARE(dialog.SpeedButton1->text(), QString("&Cancela"));
        QVERIFY(showActive(&dialog));
        dialog.c.second->setFocus();
        QTest::keyClicks(dialog.c.second, "12");
        // Set up after the typing, so it counts what the button press causes.
        QSignalSpy finished(dialog.c.second, &QLineEdit::editingFinished);

        auto *pressed = dialog.findChild<QToolButton *>(button);
        QVERIFY(pressed);
        // A button without focus does not take it from the field when clicked, so the click by
        // itself does not make the field emit editingFinished; the dialog has to bring that about.
        QCOMPARE(pressed->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(pressed, Qt::LeftButton);
        // The field's leaving check ran before the dialog closed.
        QCOMPARE(finished.count(), 1);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), result);
    }

    void fullWindowCloses_data()
    {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("Sair") << false;
        QTest::newRow("Esc") << true;
    }
    void fullWindowCloses()
    {
        QFETCH(bool, byEsc);
        Window<TF_Single_Form5> window;
        QCOMPARE(window.B_Sair->text(), QString("&Sair"));
        QCOMPARE(window.B_Sair->toolTip(), QString("Fechar a tela"));
        QCOMPARE(window.PopupMenu1->actions(), QList<QAction *>({ window.Sair1 }));
        // Esc works through the menu action's shortcut, so removing the action from the window
        // would also remove the key.
        QCOMPARE(window.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(showActive(&window));
        window.c.first->setFocus();
        // Both ways out start with the focus in a field, as during normal entry, and must end with
        // the window hidden.
        if (byEsc)
            QTest::keyClick(window.c.first, Qt::Key_Escape);
        else
            QTest::mouseClick(window.B_Sair, Qt::LeftButton);
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(TestBaseWindows)
#include "tst_lookup_base_windows.moc"
