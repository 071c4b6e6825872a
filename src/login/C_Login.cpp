#include "login/C_Login.h"

#include "login/CaseAsTyped.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TCF_Login::TCF_Login(QWidget *parent)
    : TFilter5(parent)
{
    setObjectName(QStringLiteral("CF_Login"));
    setWindowTitle(QStringLiteral("Login"));

    Label1 = new QLabel(QString::fromUtf8("Digite o nome e a Senha do Usuário"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    contentLayout()->addWidget(Label1);

    auto *form = new QFormLayout;
    form->setContentsMargins(12, 8, 12, 8);
    Label2 = new QLabel(QString::fromUtf8("Usuário"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    form->addRow(Label2, Edit1);

    Label3 = new QLabel(QStringLiteral("Senha"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    lowerCaseAsTyped(Edit2);
    form->addRow(Label3, Edit2);
    contentLayout()->addLayout(form);
}
