#include "labels/U_PortaImpressao.h"

#include "frame/MessageSeam.h"
#include "frame/ModuleGuard.h"
#include "labels/ArquivoPortaGrf.h"
#include "lookup/ToolbarButton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TF_PortaImpressao::TF_PortaImpressao(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_PortaImpressao"));
    setWindowTitle(QStringLiteral("Porta Impressão"));
    b_OK = addToolbarButton(ToolBar1, QStringLiteral("b_OK"), QStringLiteral("&OK"),
        QStringLiteral("Confirma a Porta de Impressão"));
    GroupBox1 = new QGroupBox(QStringLiteral("Porta"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->addItems({ "PRN", "TSPRN", "GENERIC", "LPT1", "LPT2", "LPT3", "LPT4", "COM1", "COM2",
        "COM3", "COM4" });
    ComboBox1->setCurrentText(QString());
    auto *grupo = new QVBoxLayout(GroupBox1);
    grupo->addWidget(ComboBox1);
    contentLayout()->addWidget(GroupBox1);
    if (const auto porta = lePortaGrf())
        ComboBox1->setCurrentText(*porta);
    connect(b_OK, &QToolButton::clicked, this,
        [this] { ModuleGuard::run(this, [this] { b_OKClick(); }); });
}

void TF_PortaImpressao::b_OKClick()
{
    const QString porta = ComboBox1->currentText();
    if (porta.isEmpty()) {
        askOperator({ QMessageBox::Critical, QStringLiteral("Erro"),
            QStringLiteral("A porta de impressão não foi selecionada!"), QMessageBox::Ok,
            QMessageBox::Ok });
        return;
    }
    gravaPortaGrf(porta);
    accept();
}
