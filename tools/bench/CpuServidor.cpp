#include "CpuServidor.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace {

struct Processo
{
    qint64 pai = 0;
    double proprioMs = 0; // user and system time
    double filhosMs = 0; // of the children it has reaped
};

// /proc/PID/stat: the fields after the command name (which may hold blanks) are plain numbers.
std::optional<Processo> leProcesso(const QString &pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray linha = f.readAll();
    const qsizetype fim = linha.lastIndexOf(')');
    if (fim < 0)
        return std::nullopt;
    const QList<QByteArray> campos = linha.mid(fim + 2).split(' ');
    // From the state (field 3): ppid is field 4, utime 14, stime 15, cutime 16, cstime 17.
    if (campos.size() < 15)
        return std::nullopt;
    const double msPorTick = 1000.0 / double(sysconf(_SC_CLK_TCK));
    Processo p;
    p.pai = campos[1].toLongLong();
    p.proprioMs = double(campos[11].toLongLong() + campos[12].toLongLong()) * msPorTick;
    p.filhosMs = double(campos[13].toLongLong() + campos[14].toLongLong()) * msPorTick;
    return p;
}

} // namespace

std::optional<double> cpuServidorMs()
{
    const QString principal = qEnvironmentVariable("NIVOR_BENCH_SERVER_PID").trimmed();
    if (principal.isEmpty())
        return std::nullopt;
    const std::optional<Processo> servidor = leProcesso(principal);
    if (!servidor)
        return std::nullopt;
    double total = servidor->proprioMs + servidor->filhosMs;
    const qint64 pid = principal.toLongLong();
    for (const QString &nome : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool numero = false;
        nome.toLongLong(&numero);
        if (!numero)
            continue;
        const std::optional<Processo> p = leProcesso(nome);
        if (p && p->pai == pid)
            total += p->proprioMs;
    }
    return total;
}
