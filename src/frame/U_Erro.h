#pragma once

#include <QDialog>

#include <exception>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

// The window of errors that escape the module's event handlers. Translate is the handler
// DBSync installs: the server turns the raw error into the operator's words, shown in Memo1;
// the raw text is kept for "Copiar informações técnicas". Errors of on-line accounting
// (marked "CTB_ONLINE") show the list of accounting inconsistencies instead.
class TF_Erro : public QDialog
{
    Q_OBJECT

public:
    explicit TF_Erro(QWidget *parent = nullptr);

    QLabel *Image2 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Copiarinformaestcnicas1 = nullptr;
    QAction *Fechar1 = nullptr;

    QString sMensagemTecnica;
    // Shows the list of accounting inconsistencies. The list is a lookup window, above the
    // frame, so the module hands it over at load; without it they are only cleared.
    std::function<void()> mostraInconsistencias;

    // What escapes from here (the server could not be asked, the list could not be shown)
    // goes back to the guard.
    void Translate(QObject *sender, const std::exception &error);

    void Copiarinformaestcnicas1Click();

private:
    void ProcessaInconsistenciasContabeis();
};

// The module's error window, from library load to LibExit (owned by the module's lifetime).
extern TF_Erro *F_Erro;
