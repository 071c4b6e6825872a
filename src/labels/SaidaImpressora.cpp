#include "labels/SaidaImpressora.h"

#include "devices/PortMap.h"
#include "labels/ErroTransporte.h"
#include "labels/ImpressoraCups.h"
#include "labels/PortaImpressao.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTcpSocket>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

QString erroSistema()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

Q_LOGGING_CATEGORY(lcSaida, "nivor.labels.transport")

// Whether the existing regular file just opened lies under the label folder: its real path is
// under the folder's, and it is still the file that path names (a file swapped for another
// after the open is refused too).
bool naPastaDeEtiquetas(const QString &caminho, const struct stat &aberto)
{
    const QString pasta = qEnvironmentVariable("NIVOR_LABEL_FOLDER");
    if (pasta.isEmpty())
        return false;
    const QString raiz = QFileInfo(pasta).canonicalFilePath();
    const QString real = QFileInfo(caminho).canonicalFilePath();
    if (raiz.isEmpty() || real.isEmpty() || !QFileInfo(raiz).isDir())
        return false;
    if (!real.startsWith(raiz.endsWith(u'/') ? raiz : raiz + u'/'))
        return false;
    struct stat atual
    {
    };
    return ::stat(QFile::encodeName(real).constData(), &atual) == 0 && atual.st_dev == aberto.st_dev
        && atual.st_ino == aberto.st_ino;
}

// Opens what a port names for writing. A device is never created: a missing one is a failed
// open, not a new file in /dev. Any other path is created new when nothing is there, never
// through a link; an existing regular file is replaced only under the label folder, checked on
// the open file before its content goes.
int abreArquivo(const QString &porta, const QString &caminho)
{
    const bool dispositivo = caminho.startsWith(QLatin1String("/dev/"));
    const QByteArray nome = QFile::encodeName(caminho);
    const int modo = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    int fd = dispositivo ? -1 : ::open(nome.constData(), modo | O_CREAT | O_EXCL, 0644);
    const bool novo = fd >= 0;
    if (!novo && (dispositivo || errno == EEXIST))
        fd = ::open(nome.constData(), modo);
    if (fd < 0)
        throw ErroTransporte(ErroTransporte::Abertura, erroSistema());
    if (novo)
        return fd;
    struct stat aberto
    {
    };
    if (::fstat(fd, &aberto) != 0) {
        const QString erro = erroSistema();
        ::close(fd);
        throw ErroTransporte(ErroTransporte::Abertura, erro);
    }
    if (!S_ISREG(aberto.st_mode))
        return fd;
    if (!naPastaDeEtiquetas(caminho, aberto)) {
        ::close(fd);
        const QString erro = QStringLiteral(
            "A porta de impressão \"%1\" indica um arquivo existente fora da pasta de etiquetas.")
                                 .arg(porta);
        qCWarning(lcSaida).noquote() << erro << caminho;
        throw ErroTransporte(ErroTransporte::Abertura, erro);
    }
    if (!dispositivo && ::ftruncate(fd, 0) != 0) {
        const QString erro = erroSistema();
        ::close(fd);
        throw ErroTransporte(ErroTransporte::Abertura, erro);
    }
    return fd;
}

void escreveArquivo(const QString &porta, const QString &caminho, const QByteArray &dados)
{
    const int fd = abreArquivo(porta, caminho);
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
        escreveArquivo(porta, alvo.path, dados);
        return;
    case PortTarget::None:
        break;
    }
    throw ErroTransporte(ErroTransporte::Abertura, QStringLiteral("porta desconhecida"));
}
