#pragma once

#include <QString>

class QToolBar;
class QToolButton;

// A flat toolbar button with a caption and a hint. Like the toolbar buttons of the plant's other
// windows it never takes the focus, so clicking it leaves the focus on the field being edited.
QToolButton *addToolbarButton(
    QToolBar *toolBar, const QString &objectName, const QString &caption, const QString &hint = {});
