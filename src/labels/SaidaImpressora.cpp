#include "labels/SaidaImpressora.h"

#include "devices/PortMap.h"
#include "labels/ErroTransporte.h"
#include "labels/ImpressoraCups.h"
#include "labels/ImpressoraRede.h"
#include "labels/PortaImpressao.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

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
            throw ErroTransporte(ErroTransporte::Envio, erro, enviado > 0);
        }
        pollfd pfd { fd, POLLOUT, 0 };
        const int espera = int(qMax<qint64>(0, prazo.remainingTime()));
        if (prazo.hasExpired() || ::poll(&pfd, 1, espera) <= 0) {
            ::close(fd);
            throw ErroTransporte(
                ErroTransporte::Envio, QStringLiteral("tempo esgotado"), enviado > 0);
        }
    }
    // Every byte was written: a close that fails cannot call them back.
    if (::close(fd) != 0)
        throw ErroTransporte(ErroTransporte::Fechamento, erroSistema(), enviado > 0);
}

// NIVOR_PRINTER_STATUS=0 names a network printer that does not answer the host status request.
bool confirmaEntrega()
{
    return qEnvironmentVariable("NIVOR_PRINTER_STATUS") != QLatin1String("0");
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
        enviaRede(porta, alvo.host, alvo.port, dados, confirmaEntrega());
        return;
    case PortTarget::Device:
        escreveArquivo(porta, alvo.path, dados);
        return;
    case PortTarget::None:
        break;
    }
    throw ErroTransporte(ErroTransporte::Abertura, QStringLiteral("porta desconhecida"));
}

void verificaImpressora(const QString &porta)
{
    if (!confirmaEntrega() || classificaPorta(porta) == TipoPorta::Generic)
        return;
    const PortTarget alvo = portMap().resolve(porta);
    if (alvo.kind == PortTarget::Tcp)
        verificaRede(porta, alvo.host, alvo.port);
}
