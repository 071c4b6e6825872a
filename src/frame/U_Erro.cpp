/*
 * Shows an error in two forms: the operator's words in the window, and the raw message kept aside
 * for the clipboard. Translate takes the exception, sends accounting errors to their own list, and
 * otherwise finds the operator's text and presents the window. The window is built once and
 * reused, so its text and sMensagemTecnica hold the latest ordinary error.
 */
#include "frame/U_Erro.h"

#include "frame/ConnectionLostError.h"
#include "frame/ConsultasErro.h"
#include "frame/ErrorText.h"
#include "frame/Errors.h"
#include "frame/MessageSeam.h"
#include "frame/ModuleGuard.h"
#include "frame/U_Datamodule_Library.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TF_Erro *F_Erro = nullptr;

TF_Erro::TF_Erro(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setModal(true);
    resize(520, 260);
    // Window and Base get the same white, so the frameless memo and the dialog around it look like
    // one surface.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    Image2->setAlignment(Qt::AlignTop);
    body->addWidget(Image2);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // This policy replaces the text edit's own menu with a signal, which opens PopupMenu1 at the
    // end of the constructor.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    body->addWidget(Memo1, 1);
    layout->addLayout(body, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    SpeedButton1 = new QPushButton(QStringLiteral("&OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFlat(true);
    SpeedButton1->setDefault(true);
    buttons->addWidget(SpeedButton1);
    layout->addLayout(buttons);
    connect(
        SpeedButton1, &QPushButton::clicked, this, ModuleGuard::slot(this, [this] { accept(); }));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1
        = PopupMenu1->addAction(QString::fromUtf8("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QStringLiteral("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcut(QKeySequence(Qt::Key_Return));
    // An action that sits only in a closed popup menu would not react to its key; added to the
    // window, Return closes it at any time.
    addAction(Fechar1);
    connect(Copiarinformaestcnicas1, &QAction::triggered, this,
        ModuleGuard::slot(this, [this] { Copiarinformaestcnicas1Click(); }));
    connect(Fechar1, &QAction::triggered, this, ModuleGuard::slot(this, [this] { accept(); }));
    connect(Memo1, &QWidget::customContextMenuRequested, this,
        ModuleGuard::slot(
            this, [this](const QPoint &pos) { PopupMenu1->popup(Memo1->mapToGlobal(pos)); }));
}

void TF_Erro::Translate(QObject *, const std::exception &error)
{
    const QString message = errorMessage(error);
    // Accounting errors leave here, before sMensagemTecnica and Memo1 are touched, so both keep
    // the texts of the error before.
    if (isAccountingError(message)) {
        ProcessaInconsistenciasContabeis();
        return;
    }
    // Stored before the operator's text is looked up, so the raw message is kept even when that
    // lookup throws.
    sMensagemTecnica = message;
    // A lost connection is told in the module's words: the server was just gone.
    const auto *lost = dynamic_cast<const ConnectionLostError *>(&error);
    // Data_Base() is evaluated only for errors other than a lost connection, so telling of a lost
    // connection needs no working one.
    const QString operatorText
        = lost ? connectionLostText(lost->restored()) : mensagemErroOperador(Data_Base(), message);
    Memo1->setPlainText(operatorText);
    // An error raised while this window is already open shows in it; the open window
    // answers for both.
    if (isVisible())
        return;
    presentWindow(*this,
        { QMessageBox::Critical, windowTitle(), operatorText, QMessageBox::Ok, QMessageBox::Ok });
}

void TF_Erro::ProcessaInconsistenciasContabeis()
{
    const QSqlDatabase db = Data_Base();
    // The inconsistencies are recorded before the list is shown. If recording throws, the list is
    // not shown and nothing is cleared.
    gravaInconsistenciasContabeis(db);
    // Holds the list's failure while the clearing runs. If both steps fail, the clearing's own
    // exception is dropped and the list's is thrown; if only the clearing fails, its exception
    // passes on as it is.
    std::exception_ptr failure;
    try {
        if (mostraInconsistencias)
            mostraInconsistencias();
    } catch (...) {
        failure = std::current_exception();
    }
    // The inconsistencies go also when the list could not be shown; that failure comes first.
    try {
        limpaInconsistenciasContabeis(db);
    } catch (...) {
        if (!failure)
            throw;
    }
    if (failure)
        std::rethrow_exception(failure);
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    // The operator's part is read from Memo1, so the clipboard gets the words on the screen
    // together with the raw message behind them.
    QGuiApplication::clipboard()->setText(
        technicalInformation(Memo1->toPlainText(), sMensagemTecnica));
}
