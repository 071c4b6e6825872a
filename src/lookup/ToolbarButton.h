#pragma once

#include <QString>

class QToolBar;
class QToolButton;
class QVBoxLayout;
class QWidget;

// A flat toolbar button with a caption and a hint. Like the toolbar buttons of the plant's other
// windows it never takes the focus, so clicking it leaves the focus on the field being edited.
QToolButton *addToolbarButton(
    QToolBar *toolBar, const QString &objectName, const QString &caption, const QString &hint = {});

// Shows or hides a button of a toolbar: a toolbar keeps its widgets shown as their actions say,
// so the button's own visibility does not last.
void setToolbarButtonVisible(QToolBar *toolBar, QToolButton *button, bool visible);
// The layout of the module's base windows: the toolbar ToolBar1 at the top and, below it, the
// layout that takes the window's own controls.
struct ToolbarWindowLayout
{
    QToolBar *toolBar = nullptr;
    QVBoxLayout *content = nullptr;
};
ToolbarWindowLayout addToolbarWindowLayout(QWidget *window);
