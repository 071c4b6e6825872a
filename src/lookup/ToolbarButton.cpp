#include "lookup/ToolbarButton.h"

#include <QToolBar>
#include <QToolButton>

QToolButton *addToolbarButton(
    QToolBar *toolBar, const QString &objectName, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(toolBar);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    toolBar->addWidget(button);
    return button;
}
