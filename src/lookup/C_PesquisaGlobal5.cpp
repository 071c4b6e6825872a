/*
 * Runs the caller's SELECT inside a LookupStatement, shows its rows in a grid and hands back one
 * column of the row chosen. Open goes through prepare, which runs the statement and fills the
 * search controls, then exec, and closeQuery at the end. A search or a sort changes a copy of
 * m_statement and passes it to reopen, which keeps the copy only once the server has run it.
 * Closing the window ends in done, which reads the choice while the rows are still loaded.
 * m_columns, taken in prepare, links combo entries, column titles and the result column to field
 * names.
 */
#include "lookup/C_PesquisaGlobal5.h"

#include "frame/Database.h"
#include "frame/Errors.h"
#include "frame/ModuleGuard.h"
#include "frame/U_Datamodule_Library.h"
#include "lookup/BusyCursor.h"
#include "lookup/SearchColumns.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QSqlField>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

// Set and cleared by LookupWindows; null outside its lifetime.
TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

namespace {

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Enter is the window's key (OK); no button is the dialog's default.
    b->setAutoDefault(false);
    return b;
}

QRadioButton *radio(QWidget *parent, const QString &name, const QString &caption)
{
    auto *r = new QRadioButton(caption, parent);
    r->setObjectName(name);
    return r;
}

QAction *menuItem(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &key)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    // Shown in the menu only: the keys themselves are the window's shortcuts, which pick
    // between searching and OK by where the focus is.
    action->setShortcut(key);
    return action;
}

// Tells buildSearchCondition whether the column is text, judged by the type the driver reports for
// the field.
bool holdsText(const QSqlField &field)
{
    return field.metaType().id() == QMetaType::QString;
}

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    buildControls();
    buildMenus();
}

// The check matters when another instance exists: destroying that one leaves the pointer to the
// module's window alone.
TF_PesquisaGlobal5::~TF_PesquisaGlobal5()
{
    if (F_PesquisaGlobal5 == this)
        F_PesquisaGlobal5 = nullptr;
}

void TF_PesquisaGlobal5::buildControls()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // The position in this list is what Localizar passes to searchOperatorAt, so the names must
    // stay in the order that function counts them.
    ComboBox2->addItems(searchOperatorNames());
    RadioMaiuscula = radio(Panel1, QStringLiteral("RadioMaiuscula"), QStringLiteral("&Maiúsculas"));
    RadioMinuscula = radio(Panel1, QStringLiteral("RadioMinuscula"), QStringLiteral("Mi&núsculas"));
    RadioIdentico = radio(Panel1, QStringLiteral("RadioIdentico"), QStringLiteral("&Idêntico"));
    // The three buttons share a parent and so exclude one another. One is checked from the start,
    // which lets Localizar take "neither of the first two" to mean RadioIdentico.
    RadioMaiuscula->setChecked(true);
    B_Localiza = button(Panel1, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"));
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    // The field starts empty and textChanged has not fired yet, so the button is disabled by hand
    // here. F3 and Enter do not go through the button and can search with an empty field.
    B_Localiza->setEnabled(false);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(Word_Search, 1);
    searchRow->addWidget(ComboBox1);
    searchRow->addWidget(ComboBox2);
    searchRow->addWidget(B_Localiza);
    auto *caseRow = new QHBoxLayout;
    caseRow->addWidget(RadioMaiuscula);
    caseRow->addWidget(RadioMinuscula);
    caseRow->addWidget(RadioIdentico);
    caseRow->addStretch(1);
    auto *panelLayout = new QVBoxLayout(Panel1);
    panelLayout->addLayout(searchRow);
    panelLayout->addLayout(caseRow);

    Query = new QSqlQueryModel(this);
    Query->setObjectName(QStringLiteral("Query"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(Query);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);

    B_OK = button(this, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = button(this, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(B_OK);
    buttons->addWidget(B_Cancela);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);

    connect(Word_Search, &QLineEdit::textChanged, B_Localiza,
        [this](const QString &text) { B_Localiza->setEnabled(!text.isEmpty()); });
    // Localizar can throw, and an exception must not travel from a slot into Qt's event loop, so
    // the call runs inside ModuleGuard::run.
    connect(B_Localiza, &QPushButton::clicked, this,
        [this] { ModuleGuard::run(this, [this] { Localizar(); }); });
    connect(B_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(B_Cancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            accept();
    });
    // The header reports the logical column, which is the field's position in the result and so
    // fits m_columns directly.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this](int column) { ModuleGuard::run(this, [this, column] { sortByColumn(column); }); });
}

void TF_PesquisaGlobal5::buildMenus()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Localizar1 = menuItem(PopupMenu1, QStringLiteral("Localizar1"), QStringLiteral("&Localizar"),
        QKeySequence(Qt::Key_F3));
    OK1 = menuItem(
        PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
    Cancela1 = menuItem(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
        QKeySequence(Qt::Key_Escape));
    connect(Localizar1, &QAction::triggered, this,
        [this] { ModuleGuard::run(this, [this] { Localizar(); }); });
    connect(OK1, &QAction::triggered, this, &QDialog::accept);
    connect(Cancela1, &QAction::triggered, this, &QDialog::reject);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &pos) { PopupMenu1->popup(mapToGlobal(pos)); });

    PopupMenu2 = new QMenu(Word_Search);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // Return stands in both menus: it searches while the field has the focus and is OK elsewhere,
    // the same split that enterPressed makes.
    Localizar2 = menuItem(PopupMenu2, QStringLiteral("Localizar2"), QStringLiteral("Localizar"),
        QKeySequence(Qt::Key_Return));
    // Unlike Localizar1 and F3, this path also moves the focus to the grid after the search.
    connect(Localizar2, &QAction::triggered, this, [this] { searchFromField(); });
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &pos) { PopupMenu2->popup(Word_Search->mapToGlobal(pos)); });

    auto *enter = new QShortcut(this);
    // Key_Return is the main key and Key_Enter the one on the keypad; both need naming to behave
    // alike.
    enter->setKeys({ QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter) });
    connect(enter, &QShortcut::activated, this, [this] { enterPressed(); });
    // Kept in a member because prepare turns the key off for a window without the search panel.
    m_localizarKey = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(m_localizarKey, &QShortcut::activated, this,
        [this] { ModuleGuard::run(this, [this] { Localizar(); }); });
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QDialog::reject);
}

// Asked anew for every run, so a connection set between two openings counts from the next
// statement on.
QSqlDatabase TF_PesquisaGlobal5::database() const
{
    return m_db.isValid() ? m_db : Data_Base();
}

bool TF_PesquisaGlobal5::Open(const QString &sql, int resultColumn, QVariant &result,
    const QString &sortColumn, pgStyle style, int defaultOperator, int defaultSearchColumn)
{
    return openWith(
        sql, {}, resultColumn, result, sortColumn, style, defaultOperator, defaultSearchColumn);
}

// Passes the same defaults the other Open declares: no sort, search panel shown, third operator,
// second column.
bool TF_PesquisaGlobal5::Open(
    const QString &sql, const QVariantMap &binds, int resultColumn, QVariant &result)
{
    return openWith(sql, binds, resultColumn, result, {}, pgWordSearch, 3, 2);
}

bool TF_PesquisaGlobal5::openWith(const QString &sql, const QVariantMap &binds, int resultColumn,
    QVariant &result, const QString &sortColumn, pgStyle style, int defaultOperator,
    int defaultSearchColumn)
{
    // Cleared first, so the caller holds a null and not an old value if prepare throws.
    result = QVariant();
    // Lets the rows go on every way out, a throw from prepare or exec included.
    const auto closing = qScopeGuard([this] { closeQuery(); });
    prepare(sql, resultColumn, sortColumn, style, defaultOperator, defaultSearchColumn, binds);
    const bool chosen = exec() == QDialog::Accepted;
    // done filled m_chosen before exec returned. It can be null even after OK, when the grid has
    // no current row or the column itself is null.
    result = m_chosen;
    return chosen;
}

// The order counts: the statement must have run before the columns are known, and the columns are
// needed to check resultColumn and to fill the combo boxes. Everything from an earlier opening is
// dropped first.
void TF_PesquisaGlobal5::prepare(const QString &sql, int resultColumn, const QString &sortColumn,
    pgStyle style, int defaultOperator, int defaultSearchColumn, const QVariantMap &binds)
{
    closeQuery();
    m_chosen = QVariant();
    m_style = style;
    reopen(LookupStatement(sql, sortColumn, binds));
    // Taken once per opening. Searches and sorts wrap the same SELECT, so the fields and their
    // positions stay the same until closeQuery.
    m_columns = Query->record();
    // The position is 1-based: a result of three columns accepts 1 to 3, and 0 or 4 closes the
    // query again and throws.
    if (resultColumn < 1 || resultColumn > m_columns.count()) {
        closeQuery();
        throw ModuleError(QStringLiteral("A pesquisa não tem a coluna %1.").arg(resultColumn));
    }
    m_resultColumn = resultColumn;

    const bool wordSearch = style == pgWordSearch;
    Panel1->setVisible(wordSearch);
    Localizar1->setEnabled(wordSearch);
    Localizar2->setEnabled(wordSearch);
    m_localizarKey->setEnabled(wordSearch);
    // Emptied for both styles; in pgSingle it stays empty, and the shortcut and both search
    // actions are disabled as well.
    ComboBox1->clear();
    if (!wordSearch)
        return;
    QStringList names;
    for (int i = 0; i < m_columns.count(); ++i)
        names << m_columns.fieldName(i);
    const SearchColumns columns = searchColumns(names, defaultSearchColumn);
    // Each entry carries its column's index in the result as item data, because its place in the
    // combo box need not be the same. Localizar reads that index back.
    for (int i = 0; i < columns.names.size(); ++i)
        ComboBox1->addItem(columns.names.at(i), columns.resultIndexes.at(i));
    ComboBox1->setCurrentIndex(columns.selected);
    // The caller counts from 1 and searchOperatorAt from 0, so the default 3 asks for index 2. The
    // operator's enum value then serves as the combo box position.
    ComboBox2->setCurrentIndex(static_cast<int>(searchOperatorAt(defaultOperator - 1)));
}

// With m_columns empty, sortByColumn ignores clicks until the next prepare.
void TF_PesquisaGlobal5::closeQuery()
{
    Query->clear();
    m_statement = LookupStatement();
    m_columns = QSqlRecord();
}

// Db::run comes first and throws on a refused statement, so neither the model nor m_statement has
// changed by then. Callers rely on this and hand in a modified copy, never m_statement itself.
void TF_PesquisaGlobal5::reopen(const LookupStatement &statement)
{
    Query->setQuery(Db::run(database(), statement.sql(), statement.binds()));
    m_statement = statement;
    const QSqlRecord record = Query->record();
    // Hidden columns stay in the model, so currentValue can still return one as the result column.
    for (int i = 0; i < record.count(); ++i)
        DBGrid1->setColumnHidden(i, isRowIdColumn(record.fieldName(i)));
    if (Query->rowCount() > 0) {
        // Finds the first visible column for the current cell: with only column 0 hidden it gives
        // 1. The loop stops at the last column, so the index stays in range even if all are
        // hidden. Making row 0 current means OK works without a selection by the operator.
        int first = 0;
        while (first < record.count() - 1 && DBGrid1->isColumnHidden(first))
            ++first;
        DBGrid1->setCurrentIndex(Query->index(0, first));
    }
}

void TF_PesquisaGlobal5::Localizar()
{
    if (m_style != pgWordSearch || ComboBox1->currentIndex() < 0)
        return;
    // The server refuses text with a NUL in it; the operator is told what is wrong instead.
    if (Word_Search->text().contains(QChar(u'\0')))
        throw ModuleError(QString::fromUtf8("O texto pesquisado contém um caractere inválido."));
    // Declared outside the block so that the busy cursor is gone before accept closes the window.
    bool single = false;
    {
        BusyCursor busy;
        const QSqlField field = m_columns.field(ComboBox1->currentData().toInt());
        const LetterCase letterCase = RadioMaiuscula->isChecked() ? LetterCase::Maiusculas
            : RadioMinuscula->isChecked()                         ? LetterCase::Minusculas
                                                                  : LetterCase::Identico;
        // The new condition replaces the last one, so searches do not narrow each other; the sort
        // in force is kept.
        LookupStatement next = m_statement;
        next.setCondition(buildSearchCondition(field.name(), holdsText(field),
            searchOperatorAt(ComboBox2->currentIndex()), letterCase, Word_Search->text()));
        reopen(next);
        // The model may have loaded only part of the result, so one loaded row counts as the only
        // match just when nothing is left to fetch.
        single = Query->rowCount() == 1 && !Query->canFetchMore();
    }
    // A single match is chosen at once: reopen has made it the current row, and done takes its
    // value.
    if (single)
        accept();
}

// The clause carries no direction, so a second click on the same title gives the same order again.
// The search condition stays in force.
void TF_PesquisaGlobal5::sortByColumn(int column)
{
    if (column < 0 || column >= m_columns.count())
        return;
    BusyCursor busy;
    LookupStatement next = m_statement;
    next.setSortColumn(m_columns.fieldName(column));
    reopen(next);
}

void TF_PesquisaGlobal5::searchFromField()
{
    if (m_style != pgWordSearch)
        return;
    // Both steps share one guarded call: if Localizar throws, the focus stays in the field for
    // another try. After a single match the window is already closed and the focus is left alone;
    // otherwise the next Enter picks a row.
    ModuleGuard::run(this, [this] {
        Localizar();
        if (isVisible())
            DBGrid1->setFocus();
    });
}

// The shortcut takes Enter before the focused control sees it, so a focused button has to be
// clicked from here. From the grid, a combo box or a radio button, Enter means OK.
void TF_PesquisaGlobal5::enterPressed()
{
    QWidget *focus = focusWidget();
    if (focus == Word_Search)
        searchFromField();
    else if (auto *pressed = qobject_cast<QPushButton *>(focus))
        pressed->click();
    else
        accept();
}

QVariant TF_PesquisaGlobal5::currentValue() const
{
    const int row = DBGrid1->currentIndex().row();
    // An empty result has no current cell and gives row -1, hence a null value.
    if (row < 0)
        return {};
    // m_resultColumn is 1-based: 1 reads field 0.
    return Query->record(row).value(m_resultColumn - 1);
}

void TF_PesquisaGlobal5::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_style == pgWordSearch) {
        // The text of the last search survives between openings; selecting it lets typing replace
        // it.
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

// OK, cancel and closing the window all end here. The choice is stored before QDialog::done, which
// emits finished, so a handler reading chosenValue gets the value of this closing.
void TF_PesquisaGlobal5::done(int result)
{
    m_chosen = result == QDialog::Accepted ? currentValue() : QVariant();
    QDialog::done(result);
}
