// The generic lookup window driven by keys and clicks against the demo plant's products.

#include "frame/Errors.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/LookupWindows.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The station's product search, with a row identifier that must stay out of sight.
const QString kProdutos = QStringLiteral("SELECT sequencial_produto, descricao, codigo_produto, "
                                         "ctid::text AS rowid FROM nivor_ven.produto");

// Runs the steps once the lookup's modal loop is running. Whatever they leave open is
// cancelled, so a failed check never leaves the test waiting on the window.
void whileOpen(TF_PesquisaGlobal5 &lookup, std::function<void()> steps)
{
    // The zero timer is queued before Open is called and can fire only once an event loop runs,
    // which here is the lookup's own modal loop. Using the lookup as context drops a pending call
    // when the window is destroyed.
    QTimer::singleShot(0, &lookup, [&lookup, steps = std::move(steps)] {
        // Focus checks and key presses need the active window, so the steps wait for it.
        if (QTest::qWaitForWindowActive(&lookup))
            steps();
        else
            QTest::qFail("the lookup never became the active window", __FILE__, __LINE__);
        // A failed QCOMPARE or QVERIFY returns only from the steps lambda, so control still
        // reaches this point. Rejecting ends the modal loop and lets the blocked Open return;
        // steps that already closed the window skip it.
        if (lookup.isVisible())
            lookup.reject();
    });
}

QList<double> column(const QSqlQueryModel *model, int index)
{
    QList<double> values;
    for (int row = 0; row < model->rowCount(); ++row)
        values << model->record(row).value(index).toDouble();
    return values;
}

void clickTitle(QTableView *grid, int section)
{
    // Header clicks are handled by its viewport, so the position is in viewport coordinates. The
    // middle of the section keeps clear of the resize handles at its edges: one that starts at 120
    // and is 100 wide is clicked at x = 170.
    QHeaderView *header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
            header->height() / 2));
}

int whereLines(const LookupStatement &statement)
{
    // Only a line that begins with "WHERE " counts, so 0 means no search condition stands and 1
    // means repeated searches did not pile up.
    int count = 0;
    for (const QString &line : statement.lines())
        count += line.startsWith(QLatin1String("WHERE ")) ? 1 : 0;
    return count;
}

} // namespace

// One database, one connection and one recorder serve the whole run, while each test gets its own
// window. Tests queue their steps with whileOpen first and call Open after, because Open blocks
// until the window closes.
class TestLookupWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // This handle keeps the connection in use, so it has to be emptied before m_db goes.
    QSqlDatabase m_operador;
    std::unique_ptr<TF_PesquisaGlobal5> m_lookup;
    MessageRecorder m_recorder;
    // Holds what the latest message saw, since the cursor has to be sampled while the report is
    // being made and not after it.
    bool m_cursorBusyWhileReporting = false;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>("lookup_window");
        m_operador = m_db->connectAsDemoUser("OPERADOR");
        // Answers each message with Ok and notes whether an override cursor was still set at that
        // moment.
        m_recorder.answer = [this](const MessageRequest &) {
            m_cursorBusyWhileReporting = QApplication::overrideCursor() != nullptr;
            return QMessageBox::Ok;
        };
    }
    void init()
    {
        // The recorder outlives the tests, so its list is emptied here to let each test count its
        // messages from zero.
        m_recorder.messages.clear();
        // A fresh window per test: the search field and case option otherwise carry over.
        m_lookup = std::make_unique<TF_PesquisaGlobal5>();
        m_lookup->setDatabase(m_operador);
    }
    void cleanup()
    {
        // Destroying the window also discards steps that never ran, as when Open throws before its
        // modal loop.
        m_lookup.reset();
        // A busy cursor left behind by a test fails that test instead of leaking into the next
        // one.
        QVERIFY(!QApplication::overrideCursor());
    }
    void cleanupTestCase()
    {
        m_operador = QSqlDatabase();
        m_db.reset();
    }

    void opensWithTheCallersRowsAndTheDefaults()
    {
        TF_PesquisaGlobal5 &w = *m_lookup;
        w.Word_Search->setText("picanha");
        // A value left from earlier shows that Open overwrites the result instead of leaving it
        // alone.
        QVariant result = "stale";
        whileOpen(w, [&w] {
            QCOMPARE(w.windowTitle(), QString("Pesquisa "));
            QVERIFY(w.Panel1->isVisible());
            QCOMPARE(w.Query->rowCount(), 11);
            // Column 2 preselected; the row identifier is neither offered nor shown.
            QStringList offered;
            for (int i = 0; i < w.ComboBox1->count(); ++i)
                offered << w.ComboBox1->itemText(i);
            QCOMPARE(offered, QStringList({ "sequencial_produto", "descricao", "codigo_produto" }));
            QCOMPARE(w.ComboBox1->currentText(), QString("descricao"));
            // Grid and model columns count from 0, so 3 is the fourth selected column, rowid.
            QVERIFY(w.DBGrid1->isColumnHidden(3));
            QCOMPARE(w.ComboBox2->currentText(), QString("Contendo"));
            QVERIFY(w.RadioMaiuscula->isChecked());
            // The previous search text is all selected, ready to be typed over.
            QCOMPARE(w.focusWidget(), w.Word_Search);
            QCOMPARE(w.Word_Search->selectedText(), QString("picanha"));
            QVERIFY(w.B_Localiza->isEnabled());
            w.Word_Search->clear();
            QVERIFY(!w.B_Localiza->isEnabled());
            QTest::keyClicks(w.Word_Search, "x");
            QVERIFY(w.B_Localiza->isEnabled());
            // The caller's sort column is the statement's last line.
            QCOMPARE(w.statement().lines().last(), QString("ORDER BY \"codigo_produto\""));
            // The first row is current without a key or click, so OK has a row to return straight
            // away.
            QCOMPARE(w.DBGrid1->currentIndex().row(), 0);
            QTest::mouseClick(w.B_OK, Qt::LeftButton);
        });
        // The result column counts from 1, unlike the model's: 1 is sequencial_produto. Sorted by
        // codigo_produto, the first row is code 1011, whose sequencial_produto is 1.
        QVERIFY(w.Open(kProdutos, 1, result, "codigo_produto"));
        QCOMPARE(result.toDouble(), 1.0);
        // The rows are let go once the window closes.
        QCOMPARE(w.Query->rowCount(), 0);
        QVERIFY(m_recorder.messages.isEmpty());
    }

    void controlsAndMenus()
    {
        TF_PesquisaGlobal5 &w = *m_lookup;
        QCOMPARE(w.RadioMaiuscula->text(), QString::fromUtf8("&Maiúsculas"));
        QCOMPARE(w.RadioMinuscula->text(), QString::fromUtf8("Mi&núsculas"));
        QCOMPARE(w.RadioIdentico->text(), QString::fromUtf8("&Idêntico"));
        QCOMPARE(w.B_Localiza->text(), QString("&Localizar"));
        QCOMPARE(w.B_Localiza->toolTip(), QString("Localiza um registro"));
        QCOMPARE(w.B_OK->text(), QString("&OK"));
        QCOMPARE(w.B_Cancela->text(), QString("&Cancela"));
        QStringList items;
        // Each action becomes "text|shortcut", such as "&Localizar|F3", so one comparison covers
        // texts, shortcuts and their order.
        for (QAction *action : w.PopupMenu1->actions())
            items << action->text() + "|" + action->shortcut().toString();
        QCOMPARE(items, QStringList({ "&Localizar|F3", "OK|Return", "Cancela|Esc" }));
        QCOMPARE(w.Localizar2->shortcut(), QKeySequence(Qt::Key_Return));
        // Each control is found by its name.
        for (const char *name :
            { "Word_Search", "ComboBox1", "ComboBox2", "RadioMaiuscula", "RadioMinuscula",
                "RadioIdentico", "DBGrid1", "B_OK", "B_Cancela", "B_Localiza", "Panel1" })
            QVERIFY2(w.findChild<QWidget *>(name), name);
    }

    void searchFindingOneRowReturnsItAtOnce()
    {
        TF_PesquisaGlobal5 &w = *m_lookup;
        QVariant result;
        whileOpen(w, [&w] {
            // The blanks around the word and its small letters must not keep the product from
            // being found.
            QTest::keyClicks(w.Word_Search, "  picanha ");
            QTest::keyClick(w.Word_Search, Qt::Key_Return);
            // The window closes inside the key press itself: with a single row found there is
            // nothing left to choose.
            QVERIFY(!w.isVisible());
        });
        QVERIFY(w.Open(kProdutos, 1, result));
        QCOMPARE(result.toDouble(), 1.0);
        QVERIFY(m_recorder.messages.isEmpty());
    }

    void searchAndSortWorkTogether()
    {
        TF_PesquisaGlobal5 &w = *m_lookup;
        QVariant result;
        whileOpen(w, [&w] {
            // Accented capitals: the server changes the case of column and value alike.
            w.Word_Search->setText(QString::fromUtf8("vácuo"));
            // F3 searches but leaves the focus in the field, whereas Return, further down, moves
            // it to the grid.
            QTest::keyClick(w.Word_Search, Qt::Key_F3);
            QCOMPARE(column(w.Query, 0), QList<double>({ 1, 2, 11 }));
            QCOMPARE(w.focusWidget(), w.Word_Search);

            // A second search replaces the first condition.
            w.Word_Search->setText("congelad");
            QTest::mouseClick(w.B_Localiza, Qt::LeftButton);
            // None of these rows was among 1, 2 and 11, so keeping both conditions would have left
            // the grid empty.
            QCOMPARE(column(w.Query, 0), QList<double>({ 3, 4, 5, 7, 8 }));
            QCOMPARE(whereLines(w.statement()), 1);

            // A title click sorts the rows found and keeps the condition.
            clickTitle(w.DBGrid1, 1);
            // The same five products as before the click, now by description: 4 moves from second
            // to last place.
            QCOMPARE(column(w.Query, 0), QList<double>({ 3, 5, 7, 8, 4 }));
            QCOMPARE(w.statement().lines().last(), QString("ORDER BY \"descricao\""));
            QCOMPARE(whereLines(w.statement()), 1);

            // Searching again keeps the sort; Enter in the field moves to the grid.
            w.Word_Search->setText("bovina");
            w.Word_Search->setFocus();
            QTest::keyClick(w.Word_Search, Qt::Key_Return);
            QCOMPARE(column(w.Query, 0), QList<double>({ 5, 11, 8, 4, 1 }));
            QCOMPARE(w.focusWidget(), w.DBGrid1);
            QCOMPARE(w.DBGrid1->currentIndex().row(), 0);

            // Enter on the grid is OK for the current row.
            QTest::keyClick(w.DBGrid1, Qt::Key_Down);
            QTest::keyClick(w.DBGrid1, Qt::Key_Return);
        });
        QVERIFY(w.Open(kProdutos, 1, result, "codigo_produto"));
        QCOMPARE(result.toDouble(), 11.0);
        QVERIFY(m_recorder.messages.isEmpty());
    }

    void numberComparedAsNumberAndFoundByText()
    {
        TF_PesquisaGlobal5 &w = *m_lookup;
        QVariant result;
        whileOpen(w, [&w] {
            w.ComboBox1->setCurrentText("codigo_produto");
            w.ComboBox2->setCurrentText("<");
            w.Word_Search->setText("1022");
            w.Localizar();
            // The bound itself is left out: 1021 is the highest code below 1022.
            QCOMPARE(column(w.Query, 2), QList<double>({ 1011, 1012, 1013, 1021 }));
            w.ComboBox2->setCurrentText("Finalizado");
            w.Word_Search->setText("12");
            w.Localizar();
            // "Finalizado" matches the end of the number's text: 1012, 2012 and 3012 end in 12,
            // while 1021 does not.
            QCOMPARE(column(w.Query, 2), QList<double>({ 1012, 2012, 3012 }));
        });
        // The steps leave the window open, so whileOpen cancels it, and Open reports false with a
        // null result.
        QVERIFY(!w.Open(kProdutos, 3, result, "codigo_produto"));
        QVERIFY(result.isNull());
    }

    void otherWaysOutReturnNull_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Cancela button") << "button";
        QTest::newRow("Esc") << "esc";
        QTest::newRow("closing the window") << "close";
        QTest::newRow("Enter on the Cancela button") << "enter on cancel";
        // "menu" has no branch of its own in the test and falls to the final else, which triggers
        // Cancela1.
        QTest::newRow("popup menu") << "menu";
    }
    void otherWaysOutReturnNull()
    {
        QFETCH(QString, way);
        TF_PesquisaGlobal5 &w = *m_lookup;
        QVariant result = "stale";
        whileOpen(w, [&w, way] {
            QTest::keyClick(w.Word_Search, Qt::Key_Tab);
            w.DBGrid1->setFocus();
            // Moving to another row first shows that a current row is not returned when the user
            // cancels.
            QTest::keyClick(w.DBGrid1, Qt::Key_Down);
            if (way == "button") {
                QTest::mouseClick(w.B_Cancela, Qt::LeftButton);
            } else if (way == "esc") {
                QTest::keyClick(w.DBGrid1, Qt::Key_Escape);
            } else if (way == "close") {
                w.close();
            } else if (way == "enter on cancel") {
                // Return on the grid means OK, so with the focus on this button it must cancel
                // instead.
                w.B_Cancela->setFocus();
                QTest::keyClick(w.B_Cancela, Qt::Key_Return);
            } else {
                w.Cancela1->trigger();
            }
            // Each way has to close the window by itself, before whileOpen would reject it.
            QVERIFY(!w.isVisible());
        });
        QVERIFY(!w.Open(kProdutos, 1, result));
        QVERIFY(result.isNull());
    }

    void refusedSearchLeavesTheWindowAsItWas()
    {
        TF_PesquisaGlobal5 &w = *m_lookup;
        QVariant result;
        whileOpen(w, [this, &w] {
            w.ComboBox1->setCurrentText("codigo_produto");
            // "=" compares codigo_produto as a number, so "abc" is an operand the comparison
            // refuses.
            w.ComboBox2->setCurrentText("=");
            QTest::keyClicks(w.Word_Search, "abc");
            QTest::mouseClick(w.B_Localiza, Qt::LeftButton);
            QCOMPARE(m_recorder.messages.size(), 1);
            QCOMPARE(m_recorder.messages.first().icon, QMessageBox::Critical);
            QVERIFY(m_recorder.messages.first().text.contains("numeric"));
            // The busy cursor must be gone before the message appears, not merely after it is
            // answered.
            QVERIFY(!m_cursorBusyWhileReporting);
            QVERIFY(!QApplication::overrideCursor());
            // Still open, with the rows and the statement of before.
            QVERIFY(w.isVisible());
            QCOMPARE(w.Query->rowCount(), 11);
            QCOMPARE(whereLines(w.statement()), 0);
            // A sort after the refusal runs the statement that stood.
            clickTitle(w.DBGrid1, 2);
            // Had the refused condition stayed in the statement, this sort would have failed too
            // and recorded a second message.
            QCOMPARE(m_recorder.messages.size(), 1);
            QCOMPARE(w.Query->rowCount(), 11);
            // Sorted by code, the current row is the first one, so Return gives 1011.
            QTest::keyClick(w.DBGrid1, Qt::Key_Return);
        });
        QVERIFY(w.Open(kProdutos, 3, result));
        QCOMPARE(result.toDouble(), 1011.0);
    }

    // A NUL typed or pasted into the search text is refused with a message of its own.
    void searchTextWithNulIsRefused()
    {
        TF_PesquisaGlobal5 &w = *m_lookup;
        QVariant result;
        whileOpen(w, [this, &w] {
            w.ComboBox1->setCurrentText("descricao");
            // The NUL is added as a QChar because a plain C string literal would end at it and
            // lose "NHA".
            w.Word_Search->setText(QString("PICA") + QChar(u'\0') + "NHA");
            QTest::mouseClick(w.B_Localiza, Qt::LeftButton);
            QCOMPARE(m_recorder.messages.size(), 1);
            QCOMPARE(m_recorder.messages.first().text,
                QString::fromUtf8("O texto pesquisado contém um caractere inválido."));
            QCOMPARE(w.Query->rowCount(), 11);
            QCOMPARE(whereLines(w.statement()), 0);
            QTest::mouseClick(w.B_Cancela, Qt::LeftButton);
        });
        QVERIFY(!w.Open(kProdutos, 3, result));
    }

    void refusedStatementIsNeverShown()
    {
        TF_PesquisaGlobal5 &w = *m_lookup;
        QVariant result = "stale";
        // These steps run only if Open reaches its modal loop; both calls below must throw before
        // that.
        whileOpen(w, [] { QFAIL("a refused statement must not show the window"); });
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, w.Open("SELECT nada FROM tabela_que_nao_existe", 1, result));
        // The result is cleared even when Open leaves by an exception.
        QVERIFY(result.isNull());
        QVERIFY(!w.isVisible());
        // kProdutos selects four columns, so result column 5 does not exist and is refused with
        // ModuleError, not DatabaseError.
        QVERIFY_THROWS_EXCEPTION(ModuleError, w.Open(kProdutos, 5, result));
        QVERIFY(!w.isVisible());
    }

    void gridOnlyStyle()
    {
        TF_PesquisaGlobal5 &w = *m_lookup;
        QVariant result;
        whileOpen(w, [&w] {
            QVERIFY(!w.Panel1->isVisible());
            QCOMPARE(w.focusWidget(), w.DBGrid1);
            // The identifier is hidden here as "ROWID" in first place, as it was as "rowid" in
            // last place. The current cell therefore starts in column 1, the first one visible.
            QVERIFY(w.DBGrid1->isColumnHidden(0));
            QCOMPARE(w.DBGrid1->currentIndex().column(), 1);
            QVERIFY(!w.Localizar1->isEnabled());
            const QStringList before = w.statement().lines();
            // With the search panel hidden, F3 must leave the statement untouched.
            QTest::keyClick(w.DBGrid1, Qt::Key_F3);
            QCOMPARE(w.statement().lines(), before);
            // A double click on a row chooses it.
            const QRect third = w.DBGrid1->visualRect(w.Query->index(2, 1));
            QTest::mouseClick(w.DBGrid1->viewport(), Qt::LeftButton, {}, third.center());
            QTest::mouseDClick(w.DBGrid1->viewport(), Qt::LeftButton, {}, third.center());
        });
        // The hidden ROWID still counts for the result column, so 2 is codigo_produto. Rows run
        // 1011, 1012, 1013, and the third is the one double-clicked.
        QVERIFY(w.Open(
            "SELECT ctid::text AS \"ROWID\", codigo_produto, descricao FROM nivor_ven.produto "
            "ORDER BY codigo_produto",
            2, result, "codigo_produto", TF_PesquisaGlobal5::pgSingle));
        QCOMPARE(result.toDouble(), 1013.0);
    }

    void moduleOwnsTheLookupWindows()
    {
        {
            LookupWindows windows;
            QCOMPARE(F_PesquisaGlobal5, &windows.pesquisaGlobal5());
            QCOMPARE(F_PesquisaGlobal5->objectName(), QString("F_PesquisaGlobal5"));
        }
        // The inner scope has destroyed the owner, and the global pointer must be null again
        // rather than dangling.
        QVERIFY(!F_PesquisaGlobal5);
    }
};

// Supplies a main with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TestLookupWindow)
#include "tst_lookup_window.moc"
