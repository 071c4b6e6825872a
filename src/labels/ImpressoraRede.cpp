#include "labels/ImpressoraRede.h"

#include "labels/ErroTransporte.h"
#include "labels/SaidaImpressora.h"
#include "labels/StatusImpressora.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

#include <memory>
#include <optional>

namespace {

// The host status request: a printer answers it once it has read what came before, which the
// send alone never proves (the kernel takes the bytes of a hung printer too).
const char kPedidoStatus[] = "~HS";
const QString kNaoRespondeu = QStringLiteral("não respondeu");
const QString kRespostaInvalida = QStringLiteral("deu uma resposta inválida");

int restante(const QDeadlineTimer &prazo)
{
    return int(qMax<qint64>(0, prazo.remainingTime()));
}

// What the answer says of the label sent before the request: the printer's fault, or empty
// when it took the label whole and can print it.
QString falhaDaEtiqueta(const StatusImpressora &status)
{
    const QString falha = status.falha();
    if (falha.isEmpty() && status.formatoParcial)
        return QStringLiteral("recebeu a etiqueta incompleta");
    return falha;
}

// Reads into resposta until the status answer is whole, the deadline passes or the connection
// ends; nothing in the last two cases. ModuleError when what came is not a status.
std::optional<StatusImpressora> aguardaStatus(
    QTcpSocket &socket, QByteArray &resposta, const QDeadlineTimer &prazo)
{
    for (;;) {
        resposta += socket.readAll();
        if (std::optional<StatusImpressora> status = leStatusImpressora(resposta))
            return status;
        if (socket.state() != QAbstractSocket::ConnectedState)
            return std::nullopt;
        // At the deadline, one look at what is there without waiting, then no more.
        if (!socket.waitForReadyRead(restante(prazo)) && prazo.hasExpired()) {
            resposta += socket.readAll();
            return leStatusImpressora(resposta);
        }
    }
}

ErroTransporte falhaDaImpressora(
    ErroTransporte::Etapa etapa, const QString &texto, const QString &falha, bool saiu)
{
    ErroTransporte erro(etapa, texto.arg(falha), saiu);
    erro.defineFalhaImpressora(falha);
    return erro;
}

// The label's connection, kept open past the printer timeout for the answer still due.
class ConfirmacaoRede final : public ConfirmacaoTardia
{
public:
    ConfirmacaoRede(std::unique_ptr<QTcpSocket> socket, QByteArray resposta)
        : m_socket(std::move(socket))
        , m_resposta(std::move(resposta))
    { }

    Resultado verifica() override
    {
        if (m_resultado != Aguardando)
            return m_resultado;
        try {
            if (const std::optional<StatusImpressora> status
                = aguardaStatus(*m_socket, m_resposta, QDeadlineTimer(0))) {
                m_falha = falhaDaEtiqueta(*status);
                m_resultado = m_falha.isEmpty() ? Entregue : ComFalha;
            } else if (m_socket->state() != QAbstractSocket::ConnectedState) {
                m_resultado = Perdida;
            }
        } catch (const ModuleError &) {
            m_resultado = Perdida;
        }
        // Settled: the connection has nothing more to say.
        if (m_resultado != Aguardando)
            m_socket.reset();
        return m_resultado;
    }

    QString falha() const override { return m_falha; }

private:
    std::unique_ptr<QTcpSocket> m_socket;
    QByteArray m_resposta;
    Resultado m_resultado = Aguardando;
    QString m_falha;
};

std::unique_ptr<QTcpSocket> conecta(
    const QString &porta, const QString &host, quint16 numero, const QDeadlineTimer &prazo)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(host, numero);
    if (!socket->waitForConnected(restante(prazo)))
        throw ErroTransporte(ErroTransporte::Abertura,
            QStringLiteral("Não foi possível conectar à impressora da porta %1 (%2).")
                .arg(porta, socket->errorString()));
    return socket;
}

} // namespace

void enviaRede(const QString &porta, const QString &host, quint16 numero, const QByteArray &dados,
    bool confirma)
{
    const QDeadlineTimer prazo(tempoLimiteImpressoraMs());
    std::unique_ptr<QTcpSocket> socket = conecta(porta, host, numero, prazo);
    const QByteArray envio = confirma ? dados + kPedidoStatus : dados;
    // Bytes the kernel took, counted as they go: after a failure the socket no longer says.
    qint64 saiu = 0;
    {
        QObject contagem;
        QObject::connect(socket.get(), &QTcpSocket::bytesWritten, &contagem,
            [&saiu](qint64 bytes) { saiu += bytes; });
        socket->write(envio);
        while (saiu < envio.size()) {
            if (!socket->waitForBytesWritten(restante(prazo)))
                throw ErroTransporte(ErroTransporte::Envio,
                    QStringLiteral("A impressora da porta %1 não recebeu a etiqueta inteira (%2).")
                        .arg(porta, socket->errorString()),
                    saiu > 0);
        }
    }
    if (!confirma) {
        socket->disconnectFromHost();
        if (socket->state() != QAbstractSocket::UnconnectedState
            && !socket->waitForDisconnected(restante(prazo)))
            throw ErroTransporte(ErroTransporte::Fechamento,
                QStringLiteral("A conexão com a impressora da porta %1 não terminou (%2).")
                    .arg(porta, socket->errorString()),
                true);
        return;
    }
    const QString naoConfirmou
        = QStringLiteral("A impressora da porta %1 não confirmou a etiqueta: %2.").arg(porta);
    QByteArray resposta;
    std::optional<StatusImpressora> status;
    try {
        status = aguardaStatus(*socket, resposta, prazo);
    } catch (const ModuleError &) {
        throw falhaDaImpressora(ErroTransporte::Confirmacao, naoConfirmou, kRespostaInvalida, true);
    }
    if (!status && socket->state() == QAbstractSocket::ConnectedState) {
        ErroTransporte erro
            = falhaDaImpressora(ErroTransporte::Confirmacao, naoConfirmou, kNaoRespondeu, true);
        erro.defineConfirmacaoTardia(
            std::make_shared<ConfirmacaoRede>(std::move(socket), std::move(resposta)));
        throw erro;
    }
    if (!status)
        throw ErroTransporte(ErroTransporte::Confirmacao,
            QStringLiteral("A impressora da porta %1 encerrou a conexão sem confirmar a etiqueta.")
                .arg(porta),
            true);
    const QString falha = falhaDaEtiqueta(*status);
    if (!falha.isEmpty())
        throw falhaDaImpressora(ErroTransporte::Confirmacao, naoConfirmou, falha, true);
    // Delivered: how the connection ends changes nothing now.
    socket->disconnectFromHost();
}

void verificaRede(const QString &porta, const QString &host, quint16 numero)
{
    const QDeadlineTimer prazo(tempoLimiteImpressoraMs());
    std::unique_ptr<QTcpSocket> socket = conecta(porta, host, numero, prazo);
    const QString naoPronta
        = QStringLiteral("A impressora da porta %1 não está pronta: %2.").arg(porta);
    socket->write(kPedidoStatus);
    QByteArray resposta;
    std::optional<StatusImpressora> status;
    try {
        while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(restante(prazo))) { }
        status = aguardaStatus(*socket, resposta, prazo);
    } catch (const ModuleError &) {
        throw falhaDaImpressora(ErroTransporte::Abertura, naoPronta, kRespostaInvalida, false);
    }
    // A printer that took the connection and then gave nothing is as silent as one that holds it.
    if (!status)
        throw falhaDaImpressora(ErroTransporte::Abertura, naoPronta, kNaoRespondeu, false);
    if (!status->falha().isEmpty())
        throw falhaDaImpressora(ErroTransporte::Abertura, naoPronta, status->falha(), false);
    socket->disconnectFromHost();
}
