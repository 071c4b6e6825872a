#pragma once

#include <QDialog>
#include <QPointer>

class ErrorSoundPlayer;
class QAction;
class QLabel;
class QMenu;
class QPushButton;

// The station's reusable question and notice window. The caller sets the text (the caption of
// Panel1, or Label1), its colour and the buttons that apply, calls ShowModal and reads
// resultado: 6 "&Sim", 7 "&Não" (also Esc), 1 "&OK". The error sound plays every time the
// window is shown.
class TF_ImpressaoEtiquetasMensagem : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kSim = 6;
    static constexpr int kNao = 7;
    static constexpr int kOk = 1;

    explicit TF_ImpressaoEtiquetasMensagem(QWidget *parent = nullptr);

    // Panel1's caption is the message text; Label1 at its top is the alternative place.
    QLabel *Panel1 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *SpeedButton2 = nullptr; // &Sim
    QPushButton *SpeedButton3 = nullptr; // &Não
    QPushButton *SpeedButton1 = nullptr; // &OK
    QMenu *PopupMenu1 = nullptr;
    QAction *No2 = nullptr;
    ErrorSoundPlayer *PlayerErro = nullptr;

    int resultado = 0;

    // The colour of Panel1's caption (red for errors).
    void setCorFonte(const QColor &color);

    // Shows the window modally (through the message seam) and returns resultado.
    int ShowModal();

    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton1Click();
    void SomErro();

    // Closing the window any other way is a "&Não".
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void leaveActiveControl();
};

// The station's one message window, from the station window's creation to its destruction.
// The station owns it; this only points at it.
extern QPointer<TF_ImpressaoEtiquetasMensagem> F_ImpressaoEtiquetasMensagem;

// Shows `texto` in the station's message window at `tamanhoFonte`, with "&OK" only or with
// "&Sim" / "&Não", in red for an error, and returns the answer (kNao when no station window
// exists).
int MensagemEstacao(const QString &texto, int tamanhoFonte, bool simNao = false, bool erro = false);
// The same notice, "&OK" only, with its text in `cor`.
int MensagemEstacao(const QString &texto, int tamanhoFonte, const QColor &cor);
