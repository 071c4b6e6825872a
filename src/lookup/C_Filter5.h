#pragma once

#include "lookup/EnterKeyDialog.h"

class QToolBar;
class QToolButton;
class QVBoxLayout;

// Base of the module's small dialogs (logins, tare, quantity, label reading): a toolbar with
// "&OK" and "&Cancela", and Enter moving between fields.
class TFilter5 : public EnterKeyDialog
{
    Q_OBJECT

public:
    explicit TFilter5(QWidget *parent = nullptr);

    QToolBar *ToolBar1 = nullptr;
    QToolButton *SpeedButton2 = nullptr; // "&OK"
    QToolButton *SpeedButton1 = nullptr; // "&Cancela"

protected:
    QVBoxLayout *contentLayout() const { return m_content; }

    // Both take the focus away from the active control first, so that its leaving checks run
    // and its value is final before the dialog closes.
    virtual void SpeedButton2Click();
    virtual void SpeedButton1Click();

private:
    void leaveActiveControl();

    QVBoxLayout *m_content = nullptr;
};
