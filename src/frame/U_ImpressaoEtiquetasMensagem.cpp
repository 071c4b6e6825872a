/*
 * Asks or tells the station's operator something in one reused window and returns the answer as a
 * number. MensagemEstacao sets text, font, colour and visible buttons, then ShowModal derives the
 * allowed answers from those buttons and presents the window. The click handlers store the answer
 * in resultado before closing, and ShowModal returns it. The window must therefore be fully
 * prepared before ShowModal, and resultado belongs to one question at a time.
 */
#include "frame/U_ImpressaoEtiquetasMensagem.h"

#include "frame/ErrorSound.h"
#include "frame/MessageSeam.h"
#include "frame/ModuleGuard.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

// Becomes null by itself when the window is destroyed; mostraMensagemEstacao relies on this to
// notice a missing window.
QPointer<TF_ImpressaoEtiquetasMensagem> F_ImpressaoEtiquetasMensagem;

TF_ImpressaoEtiquetasMensagem::TF_ImpressaoEtiquetasMensagem(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasMensagem"));
    setModal(true);
    resize(560, 300);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(4);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setWordWrap(true);
    // Plain text, so a '<' in a message is shown as written and not read as markup.
    Panel1->setTextFormat(Qt::PlainText);
    Panel1->setAutoFillBackground(true);
    Panel1->setBackgroundRole(QPalette::Button);
    // Explicit, or the caption would take the button text colour of that background.
    Panel1->setForegroundRole(QPalette::WindowText);
    layout->addWidget(Panel1);

    // Panel1 shows its own centred caption and is also the parent of this layout, so Label1 and
    // the buttons lie on top of that caption.
    auto *panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(12, 12, 12, 12);
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    Label1->setTextFormat(Qt::PlainText);
    panelLayout->addWidget(Label1);
    panelLayout->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    SpeedButton2 = new QPushButton(QStringLiteral("&Sim"), Panel1);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton3 = new QPushButton(QString::fromUtf8("&Não"), Panel1);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton1 = new QPushButton(QStringLiteral("&OK"), Panel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    for (QPushButton *button : { SpeedButton2, SpeedButton3, SpeedButton1 }) {
        // With auto-default off, Qt makes none of the three the dialog's default button, so Enter
        // does not choose an answer on its own.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    panelLayout->addLayout(buttons);

    connect(SpeedButton2, &QPushButton::clicked, this,
        ModuleGuard::slot(this, [this] { SpeedButton2Click(); }));
    connect(SpeedButton3, &QPushButton::clicked, this,
        ModuleGuard::slot(this, [this] { SpeedButton3Click(); }));
    connect(SpeedButton1, &QPushButton::clicked, this,
        ModuleGuard::slot(this, [this] { SpeedButton1Click(); }));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    No2 = PopupMenu1->addAction(QString::fromUtf8("&Não"));
    No2->setObjectName(QStringLiteral("No2"));
    No2->setShortcut(QKeySequence(Qt::Key_Escape));
    No2->setVisible(false);
    connect(
        No2, &QAction::triggered, this, ModuleGuard::slot(this, [this] { SpeedButton3Click(); }));
    // On the window, so that Esc answers wherever the focus is.
    addAction(No2);

    PlayerErro = new ErrorSoundPlayer(this);
}

void TF_ImpressaoEtiquetasMensagem::setCorFonte(const QColor &color)
{
    // Starts from the panel's present palette, so only the caption's colour changes. WindowText is
    // the role the constructor chose for the caption; another role would have no effect on it.
    QPalette palette = Panel1->palette();
    palette.setColor(QPalette::WindowText, color);
    Panel1->setPalette(palette);
}

void TF_ImpressaoEtiquetasMensagem::leaveActiveControl()
{
    // Taking the focus away lets the control handle its focus-out event before the window closes.
    if (QWidget *active = focusWidget())
        active->clearFocus();
}

void TF_ImpressaoEtiquetasMensagem::SpeedButton2Click()
{
    // Set before done, which ends the modal run; ShowModal reads it right after.
    resultado = kSim;
    leaveActiveControl();
    done(QDialog::Accepted);
}

void TF_ImpressaoEtiquetasMensagem::SpeedButton3Click()
{
    resultado = kNao;
    leaveActiveControl();
    done(QDialog::Rejected);
}

void TF_ImpressaoEtiquetasMensagem::SpeedButton1Click()
{
    resultado = kOk;
    done(QDialog::Accepted);
}

void TF_ImpressaoEtiquetasMensagem::reject()
{
    // QDialog sends Esc and a window close here, so both count as "Não", even when only OK is
    // shown. The click handler calls done and not reject, so there is no recursion.
    SpeedButton3Click();
}

void TF_ImpressaoEtiquetasMensagem::SomErro()
{
    PlayerErro->play();
}

void TF_ImpressaoEtiquetasMensagem::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The sound belongs to showing the window, not to the kind of message: a question plays it as
    // well as an error. It runs under the guard because an exception must not travel through Qt's
    // event delivery.
    ModuleGuard::run(this, [this] { SomErro(); });
}

int TF_ImpressaoEtiquetasMensagem::ShowModal()
{
    QMessageBox::StandardButtons buttons;
    // The window is still hidden here, so isVisible would be false for every button. isVisibleTo
    // tells whether the button would show together with the window.
    if (SpeedButton2->isVisibleTo(this))
        buttons |= QMessageBox::Yes;
    if (SpeedButton3->isVisibleTo(this))
        buttons |= QMessageBox::No;
    if (SpeedButton1->isVisibleTo(this))
        buttons |= QMessageBox::Ok;
    QStringList texts;
    // Label1 comes first and empty texts are left out, so a message set only in Panel1 starts
    // without a blank line.
    for (const QString &text : { Label1->text().trimmed(), Panel1->text().trimmed() }) {
        if (!text.isEmpty())
            texts << text;
    }
    // A close that pressed no button leaves no answer of an earlier question behind.
    resultado = 0;
    const std::optional<QMessageBox::StandardButton> answer = presentWindow(*this,
        { QMessageBox::NoIcon, QStringLiteral("Mensagem"), texts.join(u'\n'), buttons,
            QMessageBox::NoButton });
    // An answerer may have pressed a button itself; otherwise its answer presses one.
    if (answer && resultado == 0) {
        // An answer of Yes runs SpeedButton2Click and yields kSim, just as a real click would.
        // Whatever is neither Yes nor Ok counts as "Não".
        switch (*answer) {
        case QMessageBox::Yes:
            SpeedButton2Click();
            break;
        case QMessageBox::Ok:
            SpeedButton1Click();
            break;
        default:
            SpeedButton3Click();
            break;
        }
    }
    return resultado;
}

namespace {

int mostraMensagemEstacao(const QString &texto, int tamanhoFonte, bool simNao, const QColor &cor)
{
    TF_ImpressaoEtiquetasMensagem *mensagem = F_ImpressaoEtiquetasMensagem;
    // Without a window nobody can be asked, so the caller gets the refusing answer.
    if (!mensagem)
        return TF_ImpressaoEtiquetasMensagem::kNao;
    mensagem->Panel1->setText(texto);
    // Works on a copy of the panel's font, so family and weight stay and only the size changes.
    // The size is in points and must be greater than zero.
    QFont fonte = mensagem->Panel1->font();
    fonte.setPointSize(tamanhoFonte);
    mensagem->Panel1->setFont(fonte);
    mensagem->setCorFonte(cor);
    // The window is reused, so a text left in Label1 would otherwise appear above this message.
    mensagem->Label1->clear();
    // Either OK alone or the pair "Sim" and "Não" is shown, and ShowModal takes the possible
    // answers from this choice.
    mensagem->SpeedButton1->setVisible(!simNao);
    mensagem->SpeedButton2->setVisible(simNao);
    mensagem->SpeedButton3->setVisible(simNao);
    return mensagem->ShowModal();
}

} // namespace

int MensagemEstacao(const QString &texto, int tamanhoFonte, bool simNao, bool erro)
{
    // The normal colour comes from the application's palette, not from Panel1, which may still
    // carry the red of an earlier error.
    return mostraMensagemEstacao(texto, tamanhoFonte, simNao,
        erro ? QColor(Qt::red) : QApplication::palette().color(QPalette::WindowText));
}

int MensagemEstacao(const QString &texto, int tamanhoFonte, const QColor &cor)
{
    // A message in a colour of the caller's choice is not a question: it has just the OK button,
    // and the result is kOk when that is pressed.
    return mostraMensagemEstacao(texto, tamanhoFonte, false, cor);
}
