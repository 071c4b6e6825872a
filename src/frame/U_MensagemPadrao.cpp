/*
 * Builds the station's plain notice dialog and shows it with one call. The constructor creates the
 * whole window, with three buttons and the sound player; ExibeMensagemPadrao then fills in the
 * text and font, leaves just btnOk visible and passes the window to presentWindow. DisparaSomErro
 * has to be set before the window is shown, because showEvent reads it at that moment.
 */
#include "frame/U_MensagemPadrao.h"

#include "frame/ErrorSound.h"
#include "frame/MessageSeam.h"
#include "frame/ModuleGuard.h"
#include "frame/ModuleResources.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

// CustomizeWindowHint drops the default title bar controls and WindowTitleHint puts back the title
// alone, so the window has no close button of its own.
TF_MensagemPadrao::TF_MensagemPadrao(QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("F_MensagemPadrao"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setModal(true);
    resize(640, 360);

    auto *layout = new QVBoxLayout(this);
    pnlMsg = new QFrame(this);
    pnlMsg->setObjectName(QStringLiteral("pnlMsg"));
    pnlMsg->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlMsg->setLineWidth(3);
    layout->addWidget(pnlMsg, 1);

    auto *panelLayout = new QVBoxLayout(pnlMsg);
    panelLayout->setContentsMargins(16, 16, 16, 16);
    lblMsg = new QLabel(pnlMsg);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setWordWrap(true);
    // Plain text makes Qt show characters such as "<" as they are, where automatic detection could
    // take them for markup.
    lblMsg->setTextFormat(Qt::PlainText);
    panelLayout->addWidget(lblMsg, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnSim = new QPushButton(QStringLiteral("&Sim"), this);
    btnSim->setObjectName(QStringLiteral("btnSim"));
    btnNao = new QPushButton(QString::fromUtf8("&Não"), this);
    btnNao->setObjectName(QStringLiteral("btnNao"));
    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    buttons->addWidget(btnSim);
    buttons->addWidget(btnNao);
    buttons->addWidget(btnOk);
    buttons->addStretch();
    layout->addLayout(buttons);

    // btnOk and btnSim both end with Accepted, so the dialog's result cannot tell them apart;
    // btnNao ends with Rejected, as Esc does.
    connect(btnOk, &QPushButton::clicked, this,
        ModuleGuard::slot(this, [this] { done(QDialog::Accepted); }));
    connect(btnSim, &QPushButton::clicked, this,
        ModuleGuard::slot(this, [this] { done(QDialog::Accepted); }));
    connect(btnNao, &QPushButton::clicked, this,
        ModuleGuard::slot(this, [this] { done(QDialog::Rejected); }));

    PlayerErro = new ErrorSoundPlayer(this);
}

void TF_MensagemPadrao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ModuleGuard::run(this, [this] {
        if (DisparaSomErro)
            PlayerErro->play();
        // Lets the window paint before the operator's answer is awaited.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

void ExibeMensagemPadrao(const QString &text, int fontSize, bool playSound)
{
    const auto window = std::make_unique<TF_MensagemPadrao>(moduleApplicationWindow());
    // A size of 0 or less keeps the label's own font, since QFont does not accept such a point
    // size.
    if (fontSize > 0) {
        QFont font = window->lblMsg->font();
        font.setPointSize(fontSize);
        window->lblMsg->setFont(font);
    }
    const QString trimmed = text.trimmed();
    window->lblMsg->setText(trimmed);
    window->DisparaSomErro = playSound;
    // Hidden explicitly while the dialog is still closed, so that showing the dialog does not show
    // these two with it.
    window->btnSim->hide();
    window->btnNao->hide();
    window->btnOk->show();
    presentWindow(*window,
        { QMessageBox::Information, window->windowTitle(), trimmed, QMessageBox::Ok,
            QMessageBox::Ok, nullptr, fontSize, playSound });
}
