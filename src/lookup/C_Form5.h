#pragma once

#include "lookup/EnterKeyDialog.h"

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class QVBoxLayout;

// Base of the module's full windows (station, stop control, quantity detail, ...): a toolbar
// with "&Sair", Esc to close, and Enter moving between fields. Multi-line texts keep Enter
// for their own new lines.
class TF_Single_Form5 : public EnterKeyDialog
{
    Q_OBJECT

public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);

    QToolBar *ToolBar1 = nullptr;
    QToolButton *B_Sair = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Sair1 = nullptr;

protected:
    // Where a derived window lays out its controls, below the toolbar.
    QVBoxLayout *contentLayout() const { return m_content; }

private:
    QVBoxLayout *m_content = nullptr;
};
