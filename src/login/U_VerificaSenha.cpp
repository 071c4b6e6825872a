/*
 * Checks a typed name and password on a connection of its own and stays open after a mismatch.
 * Keys and the OK button lead to the same SpeedButton2Click(), which leaves the outcome in
 * Conectou. After a match the connection isn't closed here, because conexaoConfirmada() hands it
 * to the caller.
 */
#include "login/U_VerificaSenha.h"

#include "frame/MessageSeam.h"
#include "frame/ModuleGuard.h"
#include "frame/U_NIVOR.h"
#include "login/CaseAsTyped.h"
#include "login/ConsultasLogin.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

QPointer<TF_VerificaSenha> F_VerificaSenha;

TF_VerificaSenha::TF_VerificaSenha(QWidget *parent)
    : TFilter5(parent)
    , Database_Login(QStringLiteral("Database_Senha"))
{
    setObjectName(QStringLiteral("F_VerificaSenha"));
    setWindowTitle(QStringLiteral("Login"));
    // Replaces the base's flags, leaving out the hint for a close button.
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint);

    Label1 = new QLabel(QString::fromUtf8("Digite o nome do usuário e a senha"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    contentLayout()->addWidget(Label1);
    auto *form = new QFormLayout;
    form->setContentsMargins(12, 8, 12, 8);
    Label2 = new QLabel(QString::fromUtf8("Usuário"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Usuario = new QLineEdit(this);
    Usuario->setObjectName(QStringLiteral("Usuario"));
    upperCaseAsTyped(Usuario);
    // Setting the text from code doesn't emit editingFinished, so this can't call itself again.
    connect(Usuario, &QLineEdit::editingFinished, this,
        [this] { Usuario->setText(Usuario->text().toUpper()); });
    form->addRow(Label2, Usuario);
    Label3 = new QLabel(QStringLiteral("Senha"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Senha = new QLineEdit(this);
    Senha->setObjectName(QStringLiteral("Senha"));
    Senha->setEchoMode(QLineEdit::Password);
    lowerCaseAsTyped(Senha);
    form->addRow(Label3, Senha);
    contentLayout()->addLayout(form);
}

void TF_VerificaSenha::showEvent(QShowEvent *event)
{
    TFilter5::showEvent(event);
    ModuleGuard::run(this, [this] {
        Usuario->setText(UsuarioAtual());
        // Cleared at each show, so an earlier confirmation doesn't count for the next operation.
        Conectou = false;
        if (Senha->isEnabled())
            Senha->setFocus();
    });
}

bool TF_VerificaSenha::previewKey(QWidget *target, QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool esc = event->key() == Qt::Key_Escape;
    // Enter on the name only moves on to the password; the check starts from the password field.
    if (target == Usuario && enter) {
        Senha->setFocus();
        return true;
    }
    // Esc runs the check too: the operator leaves this window only through a decision.
    if ((target == Usuario && esc) || (target == Senha && (enter || esc))) {
        ModuleGuard::run(this, [this] { SpeedButton2Click(); });
        return true;
    }
    return false;
}

void TF_VerificaSenha::SpeedButton2Click()
{
    // The module's own connection must be up before a second one is opened beside it.
    confirmaConexao(Data_Base());
    // Repeated here because this override doesn't take the focus away first, as the base does, so
    // editingFinished may not have run yet.
    Usuario->setText(Usuario->text().toUpper());
    Conectou = Database_Login.confere(Usuario->text(), Senha->text());
    if (Conectou) {
        accept();
        return;
    }
    askOperator({ QMessageBox::Critical, windowTitle(),
        QString::fromUtf8("Senha e usuário não combinam !"), QMessageBox::Ok, QMessageBox::Ok });
    // The typed name stays, and the operator can go straight to the password again.
    Senha->setFocus();
}
