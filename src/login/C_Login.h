#pragma once

#include "lookup/C_Filter5.h"

class QLabel;
class QLineEdit;

// The module's generic login window: the connected user and a password typed in lower case.
class TCF_Login : public TFilter5
{
    Q_OBJECT

public:
    explicit TCF_Login(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Edit1 = nullptr; // user
    QLabel *Label3 = nullptr;
    QLineEdit *Edit2 = nullptr; // password, letters turned to lower case as typed
};
