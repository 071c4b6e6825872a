/*
 * Checks a name and password for a release and closes on OK whether or not they match, so an
 * accepted dialog doesn't mean an accepted password. The outcome is in Conected and
 * m_usuarioLiberacao.
 */
#include "login/U_LoginLiberacaoPesagemDesossa.h"

#include "frame/ModuleGuard.h"
#include "frame/U_NIVOR.h"

#include <QKeyEvent>
#include <QLineEdit>

TF_LoginLiberacaoPesagemDesossa::TF_LoginLiberacaoPesagemDesossa(QWidget *parent)
    : TCF_Login(parent)
    , Database_Login(QStringLiteral("Database_Login"))
{
    setObjectName(QStringLiteral("F_LoginLiberacaoPesagemDesossa"));
    setWindowTitle(QString::fromUtf8("Login para Liberação"));
    Edit1->setReadOnly(false);
}

bool TF_LoginLiberacaoPesagemDesossa::event(QEvent *event)
{
    const bool handled = TCF_Login::event(event);
    // Happens at each activation, not just the first: a name typed before switching to another
    // window is replaced by the session user's.
    if (event->type() == QEvent::WindowActivate) {
        ModuleGuard::run(this, [this] {
            Edit1->setText(UsuarioAtual());
            Edit2->setFocus();
        });
    }
    return handled;
}

// Enter confirms and Esc cancels whichever field has the focus.
bool TF_LoginLiberacaoPesagemDesossa::previewKey(QWidget *, QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ModuleGuard::run(this, [this] { SpeedButton2Click(); });
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        ModuleGuard::run(this, [this] { SpeedButton1Click(); });
        return true;
    }
    return false;
}

void TF_LoginLiberacaoPesagemDesossa::SpeedButton2Click()
{
    // Another user's name and password release the change as well; no message either way.
    Conected = Database_Login.confere(Edit1->text(), Edit2->text());
    // Emptied on refusal, so the name from an earlier accepted attempt can't remain.
    m_usuarioLiberacao = Conected ? Edit1->text() : QString();
    accept();
}

void TF_LoginLiberacaoPesagemDesossa::SpeedButton1Click()
{
    Database_Login.close();
    reject();
}
