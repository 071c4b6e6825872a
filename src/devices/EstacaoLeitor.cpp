// The station window's barcode reader: a serial reader delivers whole codes; a keyboard-wedge
// reader types them into the product box, where only a burst of digits ended by Enter within
// 200 ms counts as a reading.

#include "devices/AbrePortaLeitor.h"
#include "devices/FechaDispositivo.h"
#include "devices/PacketSplitter.h"
#include "frame/Database.h"
#include "frame/ModuleGuard.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_ImpressaoEtiquetasMensagem.h"
#include "station/ToggleSwitch.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSerialPort>
#include <QSpinBox>
#include <QTimer>

// Only a serial reader, type "S", has a port to open; a keyboard reader arrives through
// eventFilter instead.
void TF_ImpressaoEtiquetas::AbreLeitor()
{
    if (parametroPeriferico.TipoLeitor == u"S")
        AbrePortaLeitor(ComPortLeitor, *DataPacketLeitor, parametroPeriferico);
}

void TF_ImpressaoEtiquetas::FechaLeitor()
{
    if (parametroPeriferico.TipoLeitor == u"S")
        FechaDispositivo(ComPortLeitor);
}

// Takes one whole code from the serial reader. The switch goes off and the previous entry is
// cleared first, so that no file reading is taken for the old product while the new one is looked
// up.
void TF_ImpressaoEtiquetas::DataPacketLeitorPacket(const QString &codigo)
{
    b_Liga->liga(false);
    Edit2->clear();
    Label5->clear();
    AdrockSpinEdit1->setValue(0);
    // A reader's NULs are line noise, never part of a code.
    DadosEntrada = QString(codigo).remove(QChar(0)).trimmed();
    if (DadosEntrada.isEmpty())
        return;
    // Runs on return and on an exception alike, so a failed lookup leaves neither old bytes in the
    // port nor an old code in DadosEntrada.
    const auto encerra = qScopeGuard([this] {
        if (ComPortLeitor->isOpen())
            ComPortLeitor->clear();
        DadosEntrada.clear();
    });
    ProcessaLeituraCodigo();
}

void TF_ImpressaoEtiquetas::ProcessaLeituraCodigo()
{
    // A disabled product box means that no product may be entered now, so the code is ignored.
    if (DadosEntrada.isEmpty() || !Edit2->isEnabled())
        return;
    if (ProdutoIdentificadoPorCodigoBarras()) {
        pesagem.codigo_produto_old.clear();
        LocalizaProdutoPorGTIN(DadosEntrada);
        // Filling Edit2 has started this timer through textChanged. Left running, it would clear
        // the product just found.
        TimerLeitorUSB->stop();
    } else {
        // Here the code read is the product code itself and is handled as if it had been typed and
        // the box left.
        Edit2->setText(DadosEntrada.trimmed());
        Edit2Exit();
    }
}

void TF_ImpressaoEtiquetas::LocalizaProdutoPorGTIN(const QString &gtin)
{
    if (gtin.isEmpty())
        return;
    // The code is cleared only on the way out: teclaLeitorTeclado passes codigoEAN13Lido itself by
    // reference, so clearing it earlier would empty gtin as well.
    const auto encerra = qScopeGuard([this] { pesagem.codigoEAN13Lido.clear(); });

    const QVariant produto = Db::scalar(Data_Base(),
        QStringLiteral(
            "SELECT PR.CODIGO_PRODUTO FROM NIVOR_VEN.PRODUTO PR, NIVOR_VEN.PRODUTO_EAN PRE "
            "WHERE PR.SEQUENCIAL_PRODUTO = PRE.SEQUENCIAL_PRODUTO "
            "AND PRE.CODIGO_EMPRESA = :CODIGO_EMPRESA AND PRE.PADRAO = :PADRAO "
            "AND PRE.CODIGO_EAN = :CODIGO_EAN"),
        { { QStringLiteral("CODIGO_EMPRESA"),
              linhaAtual().value(QStringLiteral("codigo_empresa")) },
            { QStringLiteral("PADRAO"), QStringLiteral("13") },
            { QStringLiteral("CODIGO_EAN"), gtin } });
    if (!produto.isNull()) {
        if (Edit2->text().isEmpty())
            pesagem.codigoEAN13LidoOld.clear();
        Edit2->setText(produto.toString());
        // During Edit2Exit the old code is either equal to the new one or empty. Reading A twice
        // with the box still filled keeps A as the old code, while A followed by B clears it.
        if (pesagem.codigoEAN13LidoOld != gtin)
            pesagem.codigoEAN13LidoOld.clear();
        pesagem.codigoEAN13Lido = gtin;
        Edit2Exit();
        pesagem.codigoEAN13LidoOld = gtin;
        return;
    }

    // No product has this code: the box is emptied and the polling stopped before the message,
    // because ShowModal holds this method until the operator closes it.
    Edit2->clear();
    b_Liga->liga(false);
    Desliga();
    if (TF_ImpressaoEtiquetasMensagem *mensagem = F_ImpressaoEtiquetasMensagem) {
        mensagem->Panel1->setText(
            QString::fromUtf8("Produto não localizado. Verifique o código GTIN-13 informado."));
        QFont fonte = mensagem->Panel1->font();
        fonte.setPointSize(15);
        mensagem->Panel1->setFont(fonte);
        mensagem->Label1->clear();
        mensagem->SpeedButton1->setVisible(true);
        mensagem->SpeedButton2->setVisible(false);
        mensagem->SpeedButton3->setVisible(false);
        mensagem->ShowModal();
    }
    Label22->clear();
    Label16->clear();
    Edit2Exit();
    Edit2->setFocus();
    pesagem.codigoEAN13LidoOld.clear();
}

bool TF_ImpressaoEtiquetas::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit2 && event->type() == QEvent::KeyPress) {
        bool consumida = false;
        ModuleGuard::run(
            this, [&] { consumida = teclaLeitorTeclado(static_cast<QKeyEvent *>(event)); });
        if (consumida)
            return true;
    }
    return TF_Single_Form5::eventFilter(watched, event);
}

// Returns true when the key must not reach the product box. Digits are collected in
// codigoEAN13Lido and still go on to the box, where the change of text starts the timer.
bool TF_ImpressaoEtiquetas::teclaLeitorTeclado(QKeyEvent *event)
{
    if (!ProdutoIdentificadoPorCodigoBarras())
        return false;
    const int tecla = event->key();
    // Enter ends the reading; like every other key that is not a digit it goes no further, so
    // the box does not run the product entry a second time.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        // If the timer has already run out, the collected code is empty and the lookup returns at
        // once, so slowly typed digits find no product.
        LocalizaProdutoPorGTIN(pesagem.codigoEAN13Lido);
        TimerLeitorUSB->stop();
        return true;
    }
    const QString texto = event->text();
    if (texto.isEmpty() || !texto.at(0).isPrint())
        return false; // navigation and editing keys are the box's own
    // Letters and signs are swallowed, which keeps both the box and the collected code to the
    // digits 0 to 9.
    if (texto.size() != 1 || texto.at(0) < u'0' || texto.at(0) > u'9')
        return true;
    pesagem.codigoEAN13Lido += texto;
    return false;
}

// The interval ended without Enter, so the digits were not a reader's burst. The box and the
// collected code are both emptied, or the leftovers would be joined to the next reading.
void TF_ImpressaoEtiquetas::TimerLeitorUSBTimer()
{
    TimerLeitorUSB->stop();
    if (!ProdutoIdentificadoPorCodigoBarras())
        return;
    pesagem.codigo_produto_old.clear();
    pesagem.codigoEAN13LidoOld.clear();
    Edit2->clear();
    pesagem.codigoEAN13Lido.clear();
}
