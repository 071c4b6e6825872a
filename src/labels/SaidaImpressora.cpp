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

void escreveRede(const QString &host, quint16 porta, const QByteArray &dados)
{
    const int limite = tempoLimiteImpressoraMs();
    QTcpSocket socket;
    socket.connectToHost(host, porta);
    if (!socket.waitForConnected(limite))
        throw ErroTransporte(ErroTransporte::Abertura, socket.errorString());
    if (socket.write(dados) != dados.size())
        throw ErroTransporte(ErroTransporte::Envio, socket.errorString());
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(limite))
            throw ErroTransporte(ErroTransporte::Envio, socket.errorString());
    }
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState && !socket.waitForDisconnected(limite))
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
