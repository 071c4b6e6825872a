/*
 * Carries what the scale readers show and ask over to the station window's own widgets and
 * dialogs. It keeps only a reference to the window, so answers are read at the time of the call
 * and the window must outlive this object.
 */
#include "devices/VisorBalancaEstacao.h"

#include "frame/MessageSeam.h"
#include "station/ToggleSwitch.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QThread>

void VisorBalancaEstacao::setGrossText(const QString &text)
{
    m_estacao.lblPesoBruto->setText(text);
}

void VisorBalancaEstacao::setNetText(const QString &text)
{
    m_estacao.lblPesoLiq->setText(text);
}

void VisorBalancaEstacao::setConfirmIndicator(bool on)
{
    m_estacao.LedConfirma->liga(on);
    m_estacao.BitBtn3->setEnabled(on);
}

bool VisorBalancaEstacao::automaticWeighing() const
{
    return m_estacao.CheckBox2->isChecked();
}

QString VisorBalancaEstacao::productDescription() const
{
    return m_estacao.Label5->text();
}

bool VisorBalancaEstacao::productDetailsOpen() const
{
    return !m_estacao.detalhesProduto().isEmpty();
}

double VisorBalancaEstacao::limitePeso() const
{
    // Without product details the value is missing and reads as 0, so productDetailsOpen is needed
    // to tell that from a limit of 0.
    return m_estacao.detalhesProduto().value(QStringLiteral("limite_peso")).toDouble();
}

void VisorBalancaEstacao::disparaPesagemAutomatica()
{
    m_estacao.DisparaPesagemAutomatica();
}

void VisorBalancaEstacao::processEvents()
{
    // The weights are painted before the reader decides; other events wait for the reading to
    // end, so that a second packet never runs inside the first.
    m_estacao.lblPesoBruto->repaint();
    m_estacao.lblPesoLiq->repaint();
}

void VisorBalancaEstacao::wait(int milliseconds)
{
    // The pause blocks the calling thread, so no event runs meanwhile. A negative value must not
    // reach the cast, where it would become a huge unsigned pause.
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void VisorBalancaEstacao::showError(const QString &text)
{
    askOperator(
        { QMessageBox::Critical, QStringLiteral("Erro"), text, QMessageBox::Ok, QMessageBox::Ok });
}
