#pragma once

#include <QDialog>

class ErrorSoundPlayer;
class QFrame;
class QLabel;
class QPushButton;

// The large modal message of the station: the text in a big centred label, one "Ok" button,
// and the error sound when asked for.
class TF_MensagemPadrao : public QDialog
{
    Q_OBJECT

public:
    explicit TF_MensagemPadrao(QWidget *parent = nullptr);

    QFrame *pnlMsg = nullptr;
    QLabel *lblMsg = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnSim = nullptr;
    QPushButton *btnNao = nullptr;
    ErrorSoundPlayer *PlayerErro = nullptr;

    bool DisparaSomErro = false;

protected:
    void showEvent(QShowEvent *event) override;
};

// Shows `text` (blanks and line breaks trimmed from both ends) in a new TF_MensagemPadrao
// with the label's font at `fontSize` points, and returns when the operator closes it. The
// window goes with the call, also when showing it fails.
void ExibeMensagemPadrao(const QString &text, int fontSize, bool playSound);
