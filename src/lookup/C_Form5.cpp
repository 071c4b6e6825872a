/*
 * Sets up the toolbar, the popup menu and the ways to leave the window. The button and the menu
 * action both call close(), so a derived window can handle or refuse either in one place, its
 * closeEvent().
 */
#include "lookup/C_Form5.h"

#include "lookup/ToolbarButton.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TF_Single_Form5::TF_Single_Form5(QWidget *parent)
    : EnterKeyDialog(MultiLineText::TakesEnter, parent,
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    setSizeGripEnabled(true);

    const ToolbarWindowLayout partes = addToolbarWindowLayout(this);
    ToolBar1 = partes.toolBar;
    m_content = partes.content;

    B_Sair = addToolbarButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
        QStringLiteral("Fechar a tela"));
    connect(B_Sair, &QToolButton::clicked, this, &QDialog::close);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Sair1 = PopupMenu1->addAction(QStringLiteral("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    // The same action serves the menu entry and the Esc key.
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(Sair1, &QAction::triggered, this, &QDialog::close);
    // On the window, so that Esc works wherever the focus is.
    addAction(Sair1);
    // With this policy Qt only signals the request. The position it gives is relative to the
    // window, while popup() needs screen coordinates, hence the mapping.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &pos) { PopupMenu1->popup(mapToGlobal(pos)); });

    // Lets the caller's pending paints and events finish before a derived window's set-up.
    QCoreApplication::processEvents();
}
