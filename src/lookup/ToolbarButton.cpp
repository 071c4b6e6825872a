/*
 * Builds the toolbar-over-content layout of a window and its text buttons, all owned through Qt
 * parents, so the returned pointers are not the caller's to delete.
 */
#include "lookup/ToolbarButton.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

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

void setToolbarButtonVisible(QToolBar *toolBar, QToolButton *button, bool visible)
{
    // addWidget wrapped the button in an action of its own; widgetForAction leads from that action
    // back to the button.
    for (QAction *action : toolBar->actions()) {
        if (toolBar->widgetForAction(action) == button)
            action->setVisible(visible);
    }
}

ToolbarWindowLayout addToolbarWindowLayout(QWidget *window)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    ToolbarWindowLayout partes;
    partes.toolBar = new QToolBar(window);
    partes.toolBar->setObjectName(QStringLiteral("ToolBar1"));
    layout->addWidget(partes.toolBar);
    partes.content = new QVBoxLayout;
    // Stretch 1 gives the content layout the spare height, while the toolbar keeps its own.
    layout->addLayout(partes.content, 1);
    return partes;
}
