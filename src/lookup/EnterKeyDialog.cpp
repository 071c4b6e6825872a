/*
 * Filters the whole application's key presses, picks out those meant for this window and turns a
 * plain Enter into a move. eventFilter passes the key to previewKey, whose default asks
 * moveOnEnter; a true result keeps the key from the control.
 */
#include "lookup/EnterKeyDialog.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

namespace {

// A grid or text editor often receives keys through an inner widget, such as its viewport or a
// cell editor, so the search climbs the parents and stops below the window.
template<typename T> T *enclosing(QWidget *widget, const QWidget *window)
{
    for (QWidget *w = widget; w && w != window; w = w->parentWidget()) {
        if (auto *found = qobject_cast<T *>(w))
            return found;
    }
    return nullptr;
}

bool isEnter(const QKeyEvent *event)
{
    // Enter on the keypad carries KeypadModifier, which must not count; Shift or Ctrl still rules
    // the key out.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && modifiers == Qt::NoModifier;
}

} // namespace

bool moveToNextColumn(QTableView *grid)
{
    const QModelIndex current = grid->currentIndex();
    const QAbstractItemModel *model = grid->model();
    if (!current.isValid() || !model)
        return false;
    const int columns = model->columnCount(current.parent());
    for (int step = 1; step <= columns; ++step) {
        // Wraps round: in four columns, from column 3 the first step gives (3 + 1) % 4 = 0. The
        // last step returns to the starting column, so a lone visible column still yields true.
        const int column = (current.column() + step) % columns;
        if (!grid->isColumnHidden(column)) {
            grid->setCurrentIndex(model->index(current.row(), column, current.parent()));
            return true;
        }
    }
    return false;
}

EnterKeyDialog::EnterKeyDialog(MultiLineText multiLine, QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_multiLine(multiLine)
{
    // Key events reach the focused control first; the application's filter is the one place
    // that sees them before any control of the window does.
    qApp->installEventFilter(this);
}

EnterKeyDialog::~EnterKeyDialog()
{
    qApp->removeEventFilter(this);
}

void EnterKeyDialog::detachHandlers()
{
    qApp->removeEventFilter(this);
    for (QObject *control : findChildren<QObject *>())
        QObject::disconnect(control, nullptr, this, nullptr);
}

bool EnterKeyDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    auto *target = static_cast<QWidget *>(watched);
    // The filter sees every window of the application; keys for other windows pass untouched.
    if (target->window() != this)
        return false;
    return previewKey(target, static_cast<QKeyEvent *>(event));
}

bool EnterKeyDialog::previewKey(QWidget *target, QKeyEvent *event)
{
    return isEnter(event) && moveOnEnter(target);
}

bool EnterKeyDialog::moveOnEnter(QWidget *target)
{
    // Checked before the text editors, so an editor inside a grid cell moves on too. The key is
    // consumed even when the grid has no current cell.
    if (auto *grid = enclosing<QTableView>(target, this)) {
        moveToNextColumn(grid);
        return true;
    }
    if (m_multiLine == MultiLineText::TakesEnter
        && (enclosing<QPlainTextEdit>(target, this) || enclosing<QTextEdit>(target, this)))
        return false;
    focusNextPrevChild(true);
    return true;
}
