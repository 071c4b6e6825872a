#include "StationProcess.h"

#include "ConexaoDiag.h"
#include "StationDriver.h"
#include "StationReport.h"
#include "devices/PortMap.h"
#include "module/ModuleExports.h"

#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>

namespace {

using Clock = BoxOutcome::Clock;

void informa(const StationReport &r)
{
    std::fputs((r.toLine() + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// Blocks until the tool says "go"; nothing else runs at the station meanwhile.
void aguardaPartida()
{
    char linha[64];
    while (std::fgets(linha, sizeof linha, stdin)) {
        if (QByteArray(linha).trimmed() == "go")
            return;
    }
    throw StationDriverError(QStringLiteral("the load tool went away before the start"));
}

// The station's own events (timers, the label job's calls) run while it waits.
void aguardaAte(Clock::time_point quando)
{
    const auto falta = std::chrono::ceil<std::chrono::milliseconds>(quando - Clock::now());
    if (falta.count() <= 0)
        return;
    QEventLoop espera;
    QTimer::singleShot(falta, Qt::PreciseTimer, &espera, &QEventLoop::quit);
    espera.exec();
}

StationReport relato(const BoxOutcome &caixa)
{
    StationReport r;
    if (caixa.number.isEmpty()) {
        r.kind = StationReport::Kind::Refused;
        r.message = caixa.refusalText;
        return r;
    }
    r.kind = StationReport::Kind::Box;
    r.number = caixa.number;
    r.printed = caixa.printed;
    r.statements = caixa.statements;
    if (caixa.copy) {
        r.callUs
            = std::chrono::duration_cast<std::chrono::microseconds>(caixa.copyDone - caixa.weighed)
                  .count();
        r.databaseUs = caixa.copy->numeracaoUs + caixa.copy->registroUs;
    }
    return r;
}

qint64 picoRssKb()
{
    rusage uso {};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss; // kB on Linux
}

} // namespace

int runStationProcess(const StationSettings &s)
{
    int status = 0;
    try {
        conectaModulo(QStringLiteral("etiquetas-load"));
        StationDriver estacao(demoBox(s.terminal));
        estacao.run([&] {
            setPortMap(PortMap::fromText(QStringLiteral("%1=tcp://127.0.0.1:%2")
                                             .arg(estacao.printerPort())
                                             .arg(s.printerPort)));
            informa({});
            aguardaPartida();
            const Clock::time_point inicio = Clock::now() + std::chrono::milliseconds(s.offsetMs);
            for (int i = 0; i < s.boxes; ++i) {
                aguardaAte(inicio + i * std::chrono::milliseconds(s.intervalMs));
                informa(relato(estacao.weighBox()));
            }
        });
        StationReport fim;
        fim.kind = StationReport::Kind::Done;
        fim.rssKb = picoRssKb();
        informa(fim);
    } catch (const std::exception &e) {
        StationReport falha;
        falha.kind = StationReport::Kind::Failed;
        falha.message = QString::fromUtf8(e.what());
        informa(falha);
        status = 1;
    }
    LibExit();
    return status;
}
