#pragma once

#include "lookup/C_Form5.h"

class QComboBox;
class QGroupBox;
class QToolButton;

// The port of the graphics window ("Porta Impressão"): picks a port and keeps it in PORT.INI.
class TF_PortaImpressao : public TF_Single_Form5
{
    Q_OBJECT

public:
    explicit TF_PortaImpressao(QWidget *parent = nullptr);

    QGroupBox *GroupBox1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QToolButton *b_OK = nullptr;

private:
    void b_OKClick();
};
