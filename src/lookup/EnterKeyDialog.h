#pragma once

#include <QDialog>

class QKeyEvent;
class QTableView;

// The common ground of the module's base windows: keys are seen by the window before its
// controls, and Enter moves on to the next control the way Tab does (in a grid: to the next
// column, from the last back to the first).
class EnterKeyDialog : public QDialog
{
    Q_OBJECT

public:
    enum class MultiLineText { TakesEnter, MovesOn };

    EnterKeyDialog(MultiLineText multiLine, QWidget *parent, Qt::WindowFlags flags);
    ~EnterKeyDialog() override;

protected:
    // Sees every key press meant for a control of this window before the control does; true
    // consumes the key. The default moves on with Enter; a window may replace it.
    virtual bool previewKey(QWidget *target, QKeyEvent *event);

    // Enter's move from the target control; false when the key is left to the control.
    bool moveOnEnter(QWidget *target);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Stops the key preview and cuts the signals of the window's controls to the window: the
    // first step of a derived window's destructor, so that none of its handlers runs while it is
    // taken apart (the controls lose the focus and go only in the base destructors).
    void detachHandlers();

private:
    MultiLineText m_multiLine;
};

// The next visible column of the grid's current row, wrapping to the first; the grid keeps
// its row. False when the grid has no current cell.
bool moveToNextColumn(QTableView *grid);
