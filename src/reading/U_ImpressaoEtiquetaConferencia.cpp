#include "reading/U_ImpressaoEtiquetaConferencia.h"

#include "devices/AbrePortaLeitor.h"
#include "devices/CarregaParametrizacaoPeriferico.h"
#include "devices/DeviceConnection.h"
#include "devices/FechaDispositivo.h"
#include "frame/ErrorSound.h"
#include "frame/MessageSeam.h"
#include "frame/ModuleGuard.h"
#include "frame/ModuleSettings.h"
#include "frame/TextoSQL.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_MensagemPadrao.h"
#include "frame/U_NIVOR.h"
#include "reading/ConsultasLeitura.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {

void aviso(const QString &texto)
{
    ExibeMensagemPadrao(texto, 20, false);
}

} // namespace

TF_ImpressaoEtiquetaConferencia::TF_ImpressaoEtiquetaConferencia(
    ConferenciaTela &tela, QList<TEtiquetaInterna> &qEtq, QWidget *parent)
    : TFilter5(parent)
    , m_tela(tela)
    , m_qEtq(qEtq)
    , m_leitor(criaConexaoLeitor(QStringLiteral("COM1"), this))
    , m_somOk(new ErrorSoundPlayer(this))
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaConferencia"));
    setWindowTitle(QStringLiteral("Etiquetas Lidas"));
    // No border icons: the conference ends with OK or Cancel only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SpeedButton2->setText(QStringLiteral("&F5 - OK"));
    SpeedButton1->setText(QStringLiteral("&ESC - Cancela"));

    m_somOk->setObjectName(QStringLiteral("PlayerOK1"));
    m_somOk->setFileName(ModuleSettings::load().okSoundFile);

    edtCodBarManual = new QLineEdit(this);
    edtCodBarManual->setObjectName(QStringLiteral("edtCodBarManual"));
    edtCodBarManual->setReadOnly(true);
    dsEtq = new QStandardItemModel(0, 1, this);
    dsEtq->setObjectName(QStringLiteral("dsEtq"));
    dsEtq->setHorizontalHeaderLabels({ QStringLiteral("Código de Barras") });
    grdEtq = new QTableView(this);
    grdEtq->setObjectName(QStringLiteral("grdEtq"));
    grdEtq->setModel(dsEtq);
    grdEtq->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEtq->setFocusPolicy(Qt::NoFocus);
    grdEtq->horizontalHeader()->setStretchLastSection(true);
    grdEtq->verticalHeader()->hide();
    lblLidas = new QLabel(QStringLiteral("000"), this);
    lblLidas->setObjectName(QStringLiteral("lblLidas"));
    QFont fonte = lblLidas->font();
    fonte.setPointSize(18);
    fonte.setBold(true);
    lblLidas->setFont(fonte);

    auto *campos = new QFormLayout;
    campos->setContentsMargins(12, 8, 12, 8);
    campos->addRow(QStringLiteral("Etiqueta "), edtCodBarManual);
    campos->addRow(grdEtq);
    campos->addRow(QStringLiteral("Lidas"), lblLidas);
    contentLayout()->addLayout(campos);
    setMinimumSize(460, 420);

    TimerLeitorUSB = new QTimer(this);
    TimerLeitorUSB->setObjectName(QStringLiteral("TimerLeitorUSB"));
    TimerLeitorUSB->setInterval(1000);
    TimerLeitorUSB->setSingleShot(true);
    connect(TimerLeitorUSB, &QTimer::timeout, this,
        [this] { ModuleGuard::run(this, [this] { TimerLeitorUSBTimer(); }); });
    connect(edtCodBarManual, &QLineEdit::textEdited, this,
        [this](const QString &texto) { edtCodBarManual->setText(texto.toUpper()); });
    connect(edtCodBarManual, &QLineEdit::editingFinished, this,
        [this] { ModuleGuard::run(this, [this] { edtCodBarManualExit(); }); });
    connect(m_leitor, &DeviceConnection::frame, this, [this](const QString &pacote) {
        ModuleGuard::run(this, [&] { DataPacketLeitorPacket(pacote); });
    });
    empresaLinha = EmpresaAtual();
    mostraLista();
}

TF_ImpressaoEtiquetaConferencia::~TF_ImpressaoEtiquetaConferencia()
{
    detachHandlers();
}

void TF_ImpressaoEtiquetaConferencia::showEvent(QShowEvent *event)
{
    TFilter5::showEvent(event);
    if (!event->spontaneous())
        ModuleGuard::run(this, [this] { FormShow(); });
}

void TF_ImpressaoEtiquetaConferencia::FormShow()
{
    vConfirmado = false;
    parametroPeriferico
        = CarregaParametrizacaoPadrao(Data_Base(), empresaLinha.toInt(), NomeTerminal());
    if (parametroPeriferico.TerminalSemPortaSerial != 0) {
        edtCodBarManual->setReadOnly(false);
        edtCodBarManual->setStyleSheet(QString());
    } else {
        if (parametroPeriferico.leitorSerial())
            AbrePortaLeitor(m_leitor->device(), m_leitor->splitter(), parametroPeriferico);
        edtCodBarManual->setReadOnly(parametroPeriferico.leitorSerial());
        edtCodBarManual->setStyleSheet(QStringLiteral("background: palette(button);"));
    }
    AtualizaResumoEtiquetas();
    edtCodBarManual->setFocus();
}

void TF_ImpressaoEtiquetaConferencia::mostraLista()
{
    dsEtq->removeRows(0, dsEtq->rowCount());
    for (const TEtiquetaInterna &etiqueta : std::as_const(m_qEtq))
        dsEtq->appendRow(new QStandardItem(etiqueta.CODIGO_BARRA));
    if (dsEtq->rowCount() > 0)
        grdEtq->scrollToBottom();
}

void TF_ImpressaoEtiquetaConferencia::AtualizaResumoEtiquetas()
{
    lblLidas->setText(QStringLiteral("%1").arg(m_qEtq.size(), 3, 10, QChar(u'0')));
}

void TF_ImpressaoEtiquetaConferencia::DataPacketLeitorPacket(const QString &pacote)
{
    if (pacote.isEmpty())
        return;
    QString codigo = ValorAposIgual(pacote).remove(QChar(0));
    if (codigo.isEmpty())
        codigo = pacote;
    edtCodBarManual->setText(codigo);
    edtCodBarManualExit();
    m_leitor->clearBuffers();
}

void TF_ImpressaoEtiquetaConferencia::edtCodBarManualExit()
{
    v_QRCODE.clear();
    const QString codigo = edtCodBarManual->text().trimmed();
    if (codigo.isEmpty())
        return;
    const auto depois = [this] {
        edtCodBarManual->clear();
        mostraLista();
        AtualizaResumoEtiquetas();
        m_tela.esqueceEtiquetaPendente();
        if (isVisible())
            edtCodBarManual->setFocus();
    };
    if (const std::optional<QString> recusa
        = recusaEtiquetaLida(codigo, m_qEtq, vIdItemTabelaPCP)) {
        aviso(*recusa);
        depois();
        return;
    }
    const QSqlRecord interna = consultaEtiquetaInterna(Data_Base(), codigo);
    if (interna.isEmpty())
        aviso(QStringLiteral("Etiqueta Interna não encontrada!"));
    else if (interna.value(QStringLiteral("id_lote_entrada")).toDouble() != 0)
        aviso(QStringLiteral("Etiqueta interna já foi lida já na montagem da caixa ( %1)!")
                  .arg(interna.value(QStringLiteral("numero_caixa")).toString()));
    else {
        m_qEtq.append({ interna.value(QStringLiteral("id_etiqueta_interna")).toDouble(),
            double(decodificaEtiquetaInterna(codigo)->codigoProduto), codigo });
        m_somOk->play();
    }
    depois();
}

bool TF_ImpressaoEtiquetaConferencia::edtCodBarManualKeyPress(QKeyEvent *event)
{
    if (parametroPeriferico.leitorSerial())
        return false;
    if (!TimerLeitorUSB->isActive())
        TimerLeitorUSB->start();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter)
        return false;
    const QString texto = event->text();
    if (texto == u"=" && v_QRCODE.trimmed().isEmpty()) {
        v_lerQRCODE = true;
        v_QRCODE.clear();
        edtCodBarManual->clear();
        return true;
    }
    if (texto == u"&") {
        v_lerQRCODE = false;
        return true;
    }
    if (v_QRCODE.size() >= kTamanhoEtiquetaInterna) {
        edtCodBarManual->setText(v_QRCODE);
        return true;
    }
    if (v_lerQRCODE) {
        if (texto.size() == 1 && texto.at(0).isDigit())
            v_QRCODE += texto;
        edtCodBarManual->setText(v_QRCODE);
        return true;
    }
    return false;
}

void TF_ImpressaoEtiquetaConferencia::TimerLeitorUSBTimer()
{
    edtCodBarManual->clear();
    TimerLeitorUSB->stop();
}

bool TF_ImpressaoEtiquetaConferencia::previewKey(QWidget *target, QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5) {
        SpeedButton2->click();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        // Esc leaves at once, without the question of the cancel button.
        reject();
        return true;
    }
    if (target == edtCodBarManual && edtCodBarManualKeyPress(event))
        return true;
    return TFilter5::previewKey(target, event);
}

void TF_ImpressaoEtiquetaConferencia::SpeedButton2Click()
{
    vConfirmado = true;
    TFilter5::SpeedButton2Click();
}

void TF_ImpressaoEtiquetaConferencia::SpeedButton1Click()
{
    if (!m_qEtq.isEmpty()) {
        if (askOperator({ QMessageBox::Question, windowTitle(),
                QStringLiteral("Essa operação cancela todas as etiqueta lidas, deseja continuar?"),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No })
            != QMessageBox::Yes)
            return;
        m_tela.zeraQuantidadePecas();
    }
    TFilter5::SpeedButton1Click();
}

void TF_ImpressaoEtiquetaConferencia::done(int result)
{
    FechaDispositivo(m_leitor->device());
    TFilter5::done(result);
}
