#include "labels/SaidaImpressora.h"

#include "devices/PortMap.h"
#include "labels/ErroTransporte.h"
#include "labels/ImpressoraCups.h"
#include "labels/PortaImpressao.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTcpSocket>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

QString erroSistema()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

void escreveArquivo(const QString &caminho, const QByteArray &dados)
{
    const bool dispositivo = caminho.startsWith(QLatin1String("/dev/"));
    // A device is never created: a missing one is a failed open, not a new file in /dev.
    const int flags
        = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | (dispositivo ? 0 : O_CREAT | O_TRUNC);
    const int fd = ::open(QFile::encodeName(caminho).constData(), flags, 0644);
    if (fd < 0)
        throw ErroTransporte(ErroTransporte::Abertura, erroSistema());
    // The printer gets the bytes as they are: no line-end translation by a terminal.
    termios modo {};
    if (::isatty(fd) && ::tcgetattr(fd, &modo) == 0) {
        modo.c_oflag &= ~tcflag_t(OPOST);
        ::tcsetattr(fd, TCSANOW, &modo);
    }
    QDeadlineTimer prazo(tempoLimiteImpressoraMs());
    qsizetype enviado = 0;
    while (enviado < dados.size()) {
        const ssize_t n = ::write(fd, dados.constData() + enviado, size_t(dados.size() - enviado));
        if (n > 0) {
            enviado += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            const QString erro = erroSistema();
            ::close(fd);
            throw ErroTransporte(ErroTransporte::Envio, erro);
        }
        pollfd pfd { fd, POLLOUT, 0 };
        const int espera = int(qMax<qint64>(0, prazo.remainingTime()));
        if (prazo.hasExpired() || ::poll(&pfd, 1, espera) <= 0) {
            ::close(fd);
            throw ErroTransporte(ErroTransporte::Envio, QStringLiteral("tempo esgotado"));
        }
    }
    if (::close(fd) != 0)
        throw ErroTransporte(ErroTransporte::Fechamento, erroSistema());
}

// The host status request: a network printer answers it once it has read what came before,
// which the send alone never proves (the kernel takes the bytes of a hung printer too).
const char kPedidoStatus[] = "~HS";

bool confirmaEntrega()
{
    return qEnvironmentVariable("NIVOR_PRINTER_STATUS") != QLatin1String("0");
}

int restante(const QDeadlineTimer &prazo)
{
    return int(qMax<qint64>(0, prazo.remainingTime()));
}

// The status answer is framed: STX, the fields, ETX. One whole frame is the printer's word.
void aguardaStatus(QTcpSocket &socket, const QDeadlineTimer &prazo)
{
    QByteArray resposta;
    for (;;) {
        const qsizetype inicio = resposta.indexOf('\x02');
        if (inicio >= 0 && resposta.indexOf('\x03', inicio) > inicio)
            return;
        if (!socket.waitForReadyRead(restante(prazo)))
            throw ErroTransporte(ErroTransporte::Envio,
                socket.state() == QAbstractSocket::ConnectedState
                    ? QStringLiteral("a impressora não confirmou o recebimento")
                    : socket.errorString());
        resposta += socket.readAll();
    }
}

// One connection per label, all of it within the printer timeout.
void escreveRede(const QString &host, quint16 porta, const QByteArray &dados)
{
    const QDeadlineTimer prazo(tempoLimiteImpressoraMs());
    const bool confirma = confirmaEntrega();
    QTcpSocket socket;
    socket.connectToHost(host, porta);
    if (!socket.waitForConnected(restante(prazo)))
        throw ErroTransporte(ErroTransporte::Abertura, socket.errorString());
    const QByteArray envio = confirma ? dados + kPedidoStatus : dados;
    if (socket.write(envio) != envio.size())
        throw ErroTransporte(ErroTransporte::Envio, socket.errorString());
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(restante(prazo)))
            throw ErroTransporte(ErroTransporte::Envio, socket.errorString());
    }
    if (confirma)
        aguardaStatus(socket, prazo);
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState
        && !socket.waitForDisconnected(restante(prazo)))
        throw ErroTransporte(ErroTransporte::Fechamento, socket.errorString());
}

} // namespace

int tempoLimiteImpressoraMs()
{
    bool ok = false;
    const int valor = qEnvironmentVariableIntValue("NIVOR_PRINTER_TIMEOUT_MS", &ok);
    return ok && valor > 0 ? valor : 5000;
}

void escreveNaPorta(const QString &porta, const QByteArray &dados)
{
    const PortTarget alvo = portMap().resolve(porta);
    // "TSPRN" and "PRN" are the current printer unless the port map names them itself (the
    // demo points TSPRN at the printer emulator).
    const bool mapeada = alvo.kind == PortTarget::Tcp
        || (alvo.kind == PortTarget::Device
            && alvo.path != QStringLiteral("/dev/") + porta.trimmed());
    if (classificaPorta(porta) == TipoPorta::ImpressoraAtual && !mapeada) {
        enviaCupsRaw(impressoraAtual(), dados);
        return;
    }
    switch (alvo.kind) {
    case PortTarget::Tcp:
        escreveRede(alvo.host, alvo.port, dados);
        return;
    case PortTarget::Device:
        escreveArquivo(alvo.path, dados);
        return;
    case PortTarget::None:
        break;
    }
    throw ErroTransporte(ErroTransporte::Abertura, QStringLiteral("porta desconhecida"));
}
