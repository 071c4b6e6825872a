/*
 * Builds the dialog's toolbar and sends its two buttons to virtual methods, so a derived window
 * changes what OK or Cancela does by overriding them. The versions here end the dialog; an
 * override that skips them must close it and settle the focus itself.
 */
#include "lookup/C_Filter5.h"

#include "frame/ModuleGuard.h"
#include "lookup/ToolbarButton.h"

#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TFilter5::TFilter5(QWidget *parent)
    : EnterKeyDialog(MultiLineText::MovesOn, parent,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Filter5"));

    const ToolbarWindowLayout partes = addToolbarWindowLayout(this);
    ToolBar1 = partes.toolBar;
    m_content = partes.content;

    SpeedButton2
        = addToolbarButton(ToolBar1, QStringLiteral("SpeedButton2"), QStringLiteral("&OK"));
    SpeedButton1
        = addToolbarButton(ToolBar1, QStringLiteral("SpeedButton1"), QStringLiteral("&Cancela"));
    // A derived window's checks may throw; what they raise is reported here.
    connect(SpeedButton2, &QToolButton::clicked, this,
        [this] { ModuleGuard::run(this, [this] { SpeedButton2Click(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this,
        [this] { ModuleGuard::run(this, [this] { SpeedButton1Click(); }); });
}

// Losing the focus makes a line edit emit editingFinished. Without a focused control there is
// nothing to do.
void TFilter5::leaveActiveControl()
{
    if (QWidget *active = focusWidget())
        active->clearFocus();
}

void TFilter5::SpeedButton2Click()
{
    leaveActiveControl();
    accept();
}

void TFilter5::SpeedButton1Click()
{
    leaveActiveControl();
    reject();
}
