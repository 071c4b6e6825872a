/*
 * Carries out what the device code asks of the station by reading or changing the window's
 * widgets, calling its methods or asking the login form. The object keeps no values of its own, so
 * a getter reports what the window shows or holds at that moment. Requests run the other way too:
 * an automatic weighing, a confirmation or a product entry that a device triggers goes on into the
 * station's own steps, inside the device's call.
 */
#include "station/VisorBalancaEstacao.h"

#include "devices/StationScales.h"
#include "frame/MessageSeam.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_NIVOR.h"
#include "login/U_ImpressaoEtiquetasLogin.h"
#include "station/EstiloEstacao.h"
#include "station/ToggleSwitch.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QTimer>

void VisorBalancaEstacao::setGrossText(const QString &text)
{
    m_estacao.lblPesoBruto->setText(text);
}

void VisorBalancaEstacao::setNetText(const QString &text)
{
    m_estacao.lblPesoLiq->setText(text);
}

// One flag drives both the lamp and BitBtn3, so they agree after each call. It also decides
// whether confirmWeighing has an effect, since that works through the button.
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
    // A missing or null limit reads as 0, so the caller cannot tell it from a limit stored as 0.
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
    // repaint() draws at once, where update() would only queue the painting for the event loop,
    // which does not run here.
    m_estacao.lblPesoLiq->repaint();
}

void VisorBalancaEstacao::wait(int milliseconds)
{
    // The pause blocks the calling thread, so no events are handled until it ends. The test also
    // keeps out negative values: -1 cast to unsigned long would become an enormous wait.
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void VisorBalancaEstacao::showError(const QString &text)
{
    askOperator(
        { QMessageBox::Critical, QStringLiteral("Erro"), text, QMessageBox::Ok, QMessageBox::Ok });
}

QSqlDatabase VisorBalancaEstacao::database() const
{
    return Data_Base();
}

QString VisorBalancaEstacao::terminalName() const
{
    return NomeTerminal();
}

int VisorBalancaEstacao::companyCode() const
{
    // The company is the one of the station's current line, not a session value; without that
    // field the result is 0.
    return m_estacao.linhaAtual().value(QStringLiteral("codigo_empresa")).toInt();
}

QString VisorBalancaEstacao::processOrigin() const
{
    return m_estacao.origemLogin();
}

bool VisorBalancaEstacao::genericOrder() const
{
    return m_estacao.ordemGenerica();
}

QString VisorBalancaEstacao::scaleFile() const
{
    return F_ImpressaoEtiquetasLogin ? F_ImpressaoEtiquetasLogin->arquivo_balanca : QString();
}

QObject *VisorBalancaEstacao::deviceOwner()
{
    // With no login form the station window stands in, so the owner returned is not null. The
    // casts give both branches of the conditional the same type.
    return F_ImpressaoEtiquetasLogin ? static_cast<QObject *>(F_ImpressaoEtiquetasLogin)
                                     : static_cast<QObject *>(&m_estacao);
}

void VisorBalancaEstacao::showScaleItems(QAbstractItemModel *items, int column)
{
    // The combo box does not take ownership of the model, so it must live as long as it is shown.
    // Setting a model can also move the current item, so setCurrentScaleItem has to come after
    // this call.
    m_estacao.cmbBalanca->setModel(items);
    m_estacao.cmbBalanca->setModelColumn(column);
}

int VisorBalancaEstacao::currentScaleItem() const
{
    // The result is -1 when no scale is selected.
    return m_estacao.cmbBalanca->currentIndex();
}

void VisorBalancaEstacao::setCurrentScaleItem(int row)
{
    m_estacao.cmbBalanca->setCurrentIndex(row);
}

void VisorBalancaEstacao::setScalePickerVisible(bool visible)
{
    m_estacao.cmbBalanca->setVisible(visible);
    m_estacao.lblBalanca->setVisible(visible);
}

void VisorBalancaEstacao::setScalePickerFixed(bool fixed)
{
    // The colour is changed together with the enabled state, so a picker that cannot be changed
    // also looks different from an open one.
    m_estacao.cmbBalanca->setEnabled(!fixed);
    if (fixed)
        EstiloEstacao::corDeBotao(m_estacao.cmbBalanca);
    else
        EstiloEstacao::corBranca(m_estacao.cmbBalanca);
}

void VisorBalancaEstacao::setProductionEnabled(bool enabled)
{
    m_estacao.B_Producao->setEnabled(enabled);
}

void VisorBalancaEstacao::setScaleStatus(bool on)
{
    m_estacao.StatusBalanca->liga(on);
}

void VisorBalancaEstacao::setScaleSwitchVisible(bool visible)
{
    m_estacao.b_Liga->setVisible(visible);
}

void VisorBalancaEstacao::setScaleSwitchEnabled(bool enabled)
{
    m_estacao.b_Liga->setEnabled(enabled);
}

void VisorBalancaEstacao::setScaleSwitch(bool on)
{
    m_estacao.b_Liga->liga(on);
}

void VisorBalancaEstacao::setFilePolling(bool on)
{
    // The timer runs with the interval it already has; calling start() while it is active begins
    // that interval again.
    if (on)
        m_estacao.Timer2->start();
    else
        m_estacao.Timer2->stop();
}

bool VisorBalancaEstacao::standardWeight() const
{
    return m_estacao.CheckBox5->isChecked();
}

QString VisorBalancaEstacao::productCode() const
{
    return m_estacao.codigoProdutoDaEntrada();
}

void VisorBalancaEstacao::adjustDecimalSeparators()
{
    m_estacao.AjustaSeparadoresDecimais();
}

void VisorBalancaEstacao::updateTare()
{
    m_estacao.Atualiza_Tara();
}

void VisorBalancaEstacao::checkProducedQuantity()
{
    m_estacao.VerificaQuantidadeProduzida();
}

void VisorBalancaEstacao::applyStandardWeightMode()
{
    m_estacao.DefineModoPesoPadrao(false);
}

void VisorBalancaEstacao::confirmWeighing()
{
    // click() does nothing on a disabled button, so a weighing is confirmed here only while
    // setConfirmIndicator has left BitBtn3 enabled.
    m_estacao.BitBtn3->click();
}

void VisorBalancaEstacao::confirmRequestedWeighing()
{
    // Calls the handler directly with the station's scales as its argument, so the enabled state
    // of BitBtn3 plays no part on this path.
    m_estacao.BitBtn31Click(&m_estacao.balancas());
}

bool VisorBalancaEstacao::barcodeIdentification()
{
    return m_estacao.ProdutoIdentificadoPorCodigoBarras();
}

bool VisorBalancaEstacao::productEntryEnabled() const
{
    return m_estacao.Edit2->isEnabled();
}

void VisorBalancaEstacao::setProductCode(const QString &code)
{
    // setText() does not emit editingFinished, so placing a code does not process it; productEntry
    // runs the exit step of the field afterwards.
    m_estacao.Edit2->setText(code);
}

void VisorBalancaEstacao::clearProductCode()
{
    m_estacao.Edit2->clear();
}

void VisorBalancaEstacao::clearProductEntry()
{
    // Empties the description and the spin box along with the code, where clearProductCode leaves
    // those two standing.
    m_estacao.Edit2->clear();
    m_estacao.Label5->clear();
    m_estacao.AdrockSpinEdit1->setValue(0);
}

void VisorBalancaEstacao::focusProductCode()
{
    m_estacao.Edit2->setFocus();
}

void VisorBalancaEstacao::clearLotLabels()
{
    m_estacao.Label22->clear();
    m_estacao.Label16->clear();
}

void VisorBalancaEstacao::productEntry()
{
    m_estacao.Edit2Exit();
}

void VisorBalancaEstacao::stopWedgeTimer()
{
    m_estacao.TimerLeitorUSB->stop();
}

QString &VisorBalancaEstacao::codigoEAN13Lido()
{
    return m_estacao.pesagem.codigoEAN13Lido;
}

QString &VisorBalancaEstacao::codigoEAN13LidoOld()
{
    return m_estacao.pesagem.codigoEAN13LidoOld;
}

void VisorBalancaEstacao::forgetPreviousProduct()
{
    m_estacao.m_ordens->esqueceProdutoAnterior();
}
