/*
 * Asks how many labels to print and hands the number to the station through
 * QuantidadeEtiquetasTela, which runs the job. Showing the window switches the station to multiple
 * labels and reads the allowed maximum; hiding it stops the job and switches back. Enter goes
 * through the checks of SpeedButton2Click and starts printing, Escape stops it. The progress bar
 * and status bar are driven from outside through the barra methods.
 */
#include "station/U_ImpressaoEtiquetaQuantidade.h"

#include "frame/ModuleGuard.h"
#include "frame/NumEdit.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_MensagemPadrao.h"
#include "lookup/ToolbarButton.h"
#include "station/ConsultasSaldo.h"
#include "station/RegrasSaldo.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

TF_ImpressaoEtiquetaQuantidade::TF_ImpressaoEtiquetaQuantidade(
    QuantidadeEtiquetasTela &tela, QWidget *parent)
    : TFilter5(parent)
    , m_tela(tela)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaQuantidade"));
    setWindowTitle(QStringLiteral("Informe a Quantidade de Etiquetas....."));
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);

    SpeedButton2->setText(QStringLiteral("&Imprimir"));
    B_Sair = addToolbarButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
        QStringLiteral("Sair do programa"));
    connect(B_Sair, &QToolButton::clicked, this, &QDialog::close);

    nedQtdEtq = new TNumEdit(this);
    nedQtdEtq->setObjectName(QStringLiteral("nedQtdEtq"));
    nedQtdEtq->setDecimals(0);
    nedQtdEtq->setShowSeparator(false);
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    // A range of 0 to 0 would make the bar show its busy animation; 0 to 1 shows it empty and at
    // rest.
    Gauge1->setRange(0, 1);
    Gauge1->setValue(0);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    BarEtiquetas = new QStatusBar(this);
    BarEtiquetas->setObjectName(QStringLiteral("BarEtiquetas"));
    BarEtiquetas->setSizeGripEnabled(false);

    auto *campos = new QFormLayout;
    campos->setContentsMargins(12, 8, 12, 8);
    campos->addRow(QStringLiteral("Quantidade"), nedQtdEtq);
    campos->addRow(Gauge1);
    campos->addRow(Label2);
    contentLayout()->addLayout(campos);
    contentLayout()->addWidget(BarEtiquetas);

    // editingFinished also fires when the field loses focus because the window is closing; the
    // visibility test keeps the maximum's message from appearing then.
    connect(nedQtdEtq, &QLineEdit::editingFinished, this, [this] {
        ModuleGuard::run(this, [this] {
            if (isVisible())
                nedQtdEtqExit();
        });
    });
}

TF_ImpressaoEtiquetaQuantidade::~TF_ImpressaoEtiquetaQuantidade()
{
    detachHandlers();
}

void TF_ImpressaoEtiquetaQuantidade::showEvent(QShowEvent *event)
{
    TFilter5::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window is restored; they
    // must not reset the progress of a job under way.
    if (event->spontaneous())
        return;
    Gauge1->setValue(0);
    B_Sair->setEnabled(true);
    SpeedButton1->setEnabled(false);
    Label2->clear();
    BarEtiquetas->clearMessage();
    m_tela.multiplasEtiquetas(true);
    // Guarded on its own, so that a failed query still leaves the window open with the focus set
    // below. m_maximo then keeps its earlier value.
    ModuleGuard::run(this, [this] {
        m_maximo = consultaMaximoEtiquetasMultiplas(Data_Base(), m_tela.empresaDasEtiquetas());
        // A maximum of 0 is not offered as a quantity; the field keeps what it had.
        if (m_maximo != 0)
            nedQtdEtq->setValue(m_maximo);
    });
    nedQtdEtq->setFocus();
}

// Closing, whichever way: a running job stops after its copy in hand, the station forgets it.
void TF_ImpressaoEtiquetaQuantidade::hideEvent(QHideEvent *event)
{
    TFilter5::hideEvent(event);
    // Minimising the window does not stop the printing.
    if (event->spontaneous())
        return;
    // Stopped before it is forgotten: once the station has let go of the job, there would be none
    // to stop.
    m_tela.paraJob();
    m_tela.esqueceJob();
    m_tela.multiplasEtiquetas(false);
}

// Enter and Escape are used up here even when their action ends in an error, so they do not also
// reach the focused field or the dialog's own handling.
bool TF_ImpressaoEtiquetaQuantidade::previewKey(QWidget *target, QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ModuleGuard::run(this, [this] { SpeedButton2Click(); });
        return true;
    case Qt::Key_Escape:
        ModuleGuard::run(this, [this] { SpeedButton1Click(); });
        return true;
    default:
        return TFilter5::previewKey(target, event);
    }
}

// True when the quantity is within the maximum. Otherwise it warns, returns the focus to the field
// and gives false, which also stops SpeedButton2Click.
bool TF_ImpressaoEtiquetaQuantidade::nedQtdEtqExit()
{
    if (!excedeMaximoEtiquetas(nedQtdEtq->value(), m_maximo))
        return true;
    ExibeMensagemPadrao(
        QString::fromUtf8("A quantidade máxima de etiquetas múltiplas não pode exceder o valor de ")
            + QString::number(m_maximo)
            + QStringLiteral("!\rEste parâmetro está definido na guia "
                             "Etiquetas."),
        15, true);
    nedQtdEtq->setFocus();
    return false;
}

void TF_ImpressaoEtiquetaQuantidade::SpeedButton2Click()
{
    // Checked again here because Enter is taken before the field sees it, so editingFinished may
    // not have run for the value just typed.
    if (!nedQtdEtqExit())
        return;
    // One job at a time: a second request is turned down while the station still reports one
    // running.
    if (m_tela.jobEmAndamento()) {
        ExibeMensagemPadrao(
            QStringLiteral("Processo em andamento !!!\r\rAguarde o encerramento"), 25, true);
        return;
    }
    if (nedQtdEtq->value() <= 0) {
        ExibeMensagemPadrao(QStringLiteral("Informe a quantidade de Etiquetas!"), 25, true);
        return;
    }
    Label2->setText(QString::fromUtf8("Processando Impressão de Etiquetas..."));
    // The value is cut toward zero, not rounded: 12.9 would give 12.
    qtde_etiquetas = static_cast<int>(std::trunc(nedQtdEtq->value()));
    B_Sair->setEnabled(true);
    // Enabled before the job is started, so that it can be stopped from its first label on.
    SpeedButton1->setEnabled(true);
    m_tela.emiteEtiquetas(qtde_etiquetas);
}

// Without a running job only the buttons are reset, and the cancelled text is not shown.
void TF_ImpressaoEtiquetaQuantidade::SpeedButton1Click()
{
    B_Sair->setEnabled(true);
    SpeedButton1->setEnabled(false);
    if (!m_tela.jobEmAndamento())
        return;
    m_tela.paraJob();
    Label2->setText(QStringLiteral("Processo Cancelado"));
}

void TF_ImpressaoEtiquetaQuantidade::barraProgressaoInicia(int maximo)
{
    Gauge1->setRange(0, maximo);
    Gauge1->setValue(0);
}

// One step per call: after barraProgressaoInicia(5), five calls fill the bar. QProgressBar ignores
// a value beyond its maximum, so a sixth changes nothing.
void TF_ImpressaoEtiquetaQuantidade::barraProgressaoAvanca()
{
    Gauge1->setValue(Gauge1->value() + 1);
}

void TF_ImpressaoEtiquetaQuantidade::barraStatusInicia(const QString &texto)
{
    BarEtiquetas->clearMessage();
    BarEtiquetas->showMessage(texto);
}

// Shown without a timeout, so the text stays until the next one replaces it or the window is
// opened again.
void TF_ImpressaoEtiquetaQuantidade::barraStatusTexto(const QString &texto)
{
    BarEtiquetas->showMessage(texto);
}
