/*
 * Turns barcodes from a serial reader or from keys in the product box into a product entry. A
 * serial frame passes through DataPacketLeitorPacket to ProcessaLeituraCodigo, which looks it up
 * as a GTIN or enters it as the product code. Typed digits gather in the view's codigoEAN13Lido
 * until Enter sends them to the same lookup, or TimerLeitorUSBTimer discards them. The view is
 * held by reference and must outlive this object.
 */
#include "devices/StationReader.h"

#include "devices/AbrePortaLeitor.h"
#include "devices/ConsultasDispositivos.h"
#include "devices/DeviceConnection.h"
#include "devices/StationReaderView.h"
#include "frame/U_ImpressaoEtiquetasMensagem.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

StationReader::StationReader(StationReaderView &view, QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_comPortLeitor(criaConexaoLeitor(QStringLiteral("COM2"), this))
{
    // Passing this as the context ends the connection when the object is destroyed, so the lambda
    // cannot run on a dead reader.
    connect(m_comPortLeitor, &DeviceConnection::frame, this,
        [this](const QString &codigo) { DataPacketLeitorPacket(codigo); });
}

void StationReader::AbreLeitor(const TParametrizacaoPeriferico &p)
{
    if (p.leitorSerial())
        AbrePortaLeitor(m_comPortLeitor->device(), m_comPortLeitor->splitter(), p);
}

void StationReader::FechaLeitor(const TParametrizacaoPeriferico &p)
{
    // The settings passed in decide, not the port's state: a port opened earlier stays open if p
    // is no longer serial, and fechaPorta is then the way to close it.
    if (p.leitorSerial())
        fechaPorta();
}

void StationReader::fechaPorta()
{
    m_comPortLeitor->close();
}

bool StationReader::aberto() const
{
    return m_comPortLeitor->isOpen();
}

void StationReader::DataPacketLeitorPacket(const QString &codigo)
{
    // These two steps come before the empty check, so even a blank frame turns the switch off and
    // empties the entry.
    m_view.setScaleSwitch(false);
    m_view.clearProductEntry();
    // A reader's NULs are line noise, never part of a code.
    m_dadosEntrada = QString(codigo).remove(QChar(0)).trimmed();
    if (m_dadosEntrada.isEmpty())
        return;
    // Runs after the processing on every way out, so no code is left over for the next frame.
    const auto encerra = qScopeGuard([this] {
        m_comPortLeitor->clearBuffers();
        m_dadosEntrada.clear();
    });
    ProcessaLeituraCodigo();
}

void StationReader::ProcessaLeituraCodigo()
{
    if (m_dadosEntrada.isEmpty() || !m_view.productEntryEnabled())
        return;
    if (m_view.barcodeIdentification()) {
        m_view.forgetPreviousProduct();
        LocalizaProdutoPorGTIN(m_dadosEntrada);
        m_view.stopWedgeTimer();
    } else {
        m_view.setProductCode(m_dadosEntrada.trimmed());
        m_view.productEntry();
    }
}

void StationReader::LocalizaProdutoPorGTIN(const QString &gtin)
{
    if (gtin.isEmpty())
        return;
    // Typed digits are appended, so leftovers would run into the next code. From
    // teclaLeitorTeclado, gtin refers to this very string, so it may be cleared only after the
    // last use of gtin, which the guard ensures.
    const auto encerra = qScopeGuard([this] { m_view.codigoEAN13Lido().clear(); });

    const QVariant produto = produtoPorGtin(m_view.database(), m_view.companyCode(), gtin);
    if (!produto.isNull()) {
        if (m_view.productCode().isEmpty())
            m_view.codigoEAN13LidoOld().clear();
        m_view.setProductCode(produto.toString());
        // During productEntry the old GTIN is therefore either empty or equal to gtin, and equal
        // only when the same code is read again with the box filled. It takes the new code only
        // after the entry.
        if (m_view.codigoEAN13LidoOld() != gtin)
            m_view.codigoEAN13LidoOld().clear();
        m_view.codigoEAN13Lido() = gtin;
        m_view.productEntry();
        m_view.codigoEAN13LidoOld() = gtin;
        return;
    }

    // The box is emptied and polling stopped before the message, and productEntry then runs
    // without a product code.
    m_view.clearProductCode();
    m_view.setScaleSwitch(false);
    m_view.setFilePolling(false);
    MensagemEstacao(
        QString::fromUtf8("Produto não localizado. Verifique o código GTIN-13 informado."), 15);
    m_view.clearLotLabels();
    m_view.productEntry();
    m_view.focusProductCode();
    m_view.codigoEAN13LidoOld().clear();
}

bool StationReader::teclaLeitorTeclado(int tecla, const QString &texto)
{
    if (!m_view.barcodeIdentification())
        return false;
    // Enter ends the reading; like every other key that is not a digit it goes no further, so
    // the box does not run the product entry a second time.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        LocalizaProdutoPorGTIN(m_view.codigoEAN13Lido());
        m_view.stopWedgeTimer();
        return true;
    }
    if (texto.isEmpty() || !texto.at(0).isPrint())
        return false; // navigation and editing keys are the box's own
    // A letter is swallowed, while a digit is both collected and left to the box, so the two grow
    // together.
    if (texto.size() != 1 || texto.at(0) < u'0' || texto.at(0) > u'9')
        return true;
    m_view.codigoEAN13Lido() += texto;
    return false;
}

void StationReader::TimerLeitorUSBTimer()
{
    // Stopped before the mode check, so the timer does not repeat even when barcode identification
    // is off.
    m_view.stopWedgeTimer();
    if (!m_view.barcodeIdentification())
        return;
    m_view.forgetPreviousProduct();
    m_view.codigoEAN13LidoOld().clear();
    m_view.clearProductCode();
    m_view.codigoEAN13Lido().clear();
}
