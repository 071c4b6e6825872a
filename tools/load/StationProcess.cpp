/*
 * Runs one load station as a process driven by lines of text: it opens the station, reports ready,
 * blocks until "go", produces boxes on a fixed schedule, and then reports done and waits for
 * "end". Two paths share that protocol. With labelJobs, jobDemo starts label jobs and builds
 * reports from their signals; otherwise StationDriver weighs each box and relato converts the
 * outcome. Waiting for an order blocks the thread, while the waits between boxes keep an event
 * loop running. A std::exception becomes a failed line and exit status 1.
 */
#include "StationProcess.h"

#include "ConexaoDiag.h"
#include "StationDriver.h"
#include "StationReport.h"
#include "devices/PortMap.h"
#include "frame/MessageSeam.h"
#include "labels/TrabalhadorEtiquetas.h"
#include "module/ModuleExports.h"

#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>

namespace {

using Clock = BoxOutcome::Clock;

void informa(const StationReport &r)
{
    // The flush matters because standard output is block-buffered on a pipe: an unsent "ready"
    // would leave both sides waiting for each other.
    std::fputs((r.toLine() + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// Blocks until the tool says the word; nothing else runs at the station meanwhile. False when
// the tool went away first.
bool aguardaOrdem(const char *palavra)
{
    char linha[64];
    while (std::fgets(linha, sizeof linha, stdin)) {
        // fgets keeps the newline, so the line is trimmed before comparing; other lines are
        // skipped.
        if (QByteArray(linha).trimmed() == palavra)
            return true;
    }
    return false;
}

void aguardaPartida()
{
    if (!aguardaOrdem("go"))
        throw StationDriverError(QStringLiteral("the load tool went away before the start"));
}

// The station's own events (timers, the label job's calls) run while it waits.
void aguardaAte(Clock::time_point quando)
{
    // Rounded up so the wait does not end early: 1.2 ms left becomes 2 ms, where truncation would
    // give 1. A time already past returns at once, so a late box starts immediately.
    const auto falta = std::chrono::ceil<std::chrono::milliseconds>(quando - Clock::now());
    if (falta.count() <= 0)
        return;
    QEventLoop espera;
    // A coarse timer may be off by 5 percent, which is 100 ms on a 2000 ms wait.
    QTimer::singleShot(falta, Qt::PreciseTimer, &espera, &QEventLoop::quit);
    espera.exec();
}

// An empty number marks a refusal. A box without a copy record is still a Box, with both its times
// left at 0.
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

// One label job of the demo box, waited for with the station's events running; a report per
// copy. Its time runs from the job's start to the end of the copy at the printer.
QList<StationReport> jobDemo(const StationSettings &s, QObject &estacao, QStringList &mensagens)
{
    // The list is filled by the message answerer set in runStationProcess; clearing it keeps an
    // earlier job's message from explaining this job's refusal.
    mensagens.clear();
    TEtiqueta e = demoLabel(s.terminal, QStringLiteral("LOAD"), s.copies);
    e.estacao = &estacao;
    QList<StationReport> copias;
    int statements = 0;
    const QPointer<TGeraEtiquetaTesteira> job = TGeraEtiquetaTesteira::CriarEtq(e, false);
    // Direct, because the job is also the context object: a queued call would be discarded if the
    // job were destroyed before it ran.
    QObject::connect(
        job, &TGeraEtiquetaTesteira::copiaConcluida, job,
        [&](const TemposCopia &t) {
            StationReport r;
            r.kind = t.impressa ? StationReport::Kind::Box : StationReport::Kind::Refused;
            r.printed = t.impressa;
            r.callUs = t.desdeInicioUs;
            r.databaseUs = t.numeracaoUs + t.registroUs;
            r.message = QStringLiteral("the label job did not print copy %1").arg(t.copia);
            copias << r;
        },
        Qt::DirectConnection);
    QObject::connect(
        job, &TGeraEtiquetaTesteira::jobEncerrado, job, [&](int n) { statements = n; },
        Qt::DirectConnection);
    QEventLoop espera;
    QObject::connect(job, &QObject::destroyed, &espera, &QEventLoop::quit);
    // With no job there is no destroyed signal to come, and the loop would not return.
    if (job)
        espera.exec();
    // The box numbers are the database's; the tool checks them there.
    for (StationReport &r : copias) {
        // A placeholder rather than an empty string, because fromLine needs at least one non-blank
        // character after "box=".
        r.number = QStringLiteral("-");
        // The job's total is shared evenly with integer division: 7 statements over 2 copies
        // report 3 each.
        r.statements = statements / qMax(1, s.copies);
    }
    // What the job told the operator says why a copy was not printed.
    for (StationReport &r : copias) {
        // The text up to the first carriage return, then the rest on the same line: "A\rB" becomes
        // "A B". Refused copies of one job all get its last message.
        if (r.kind == StationReport::Kind::Refused && !mensagens.isEmpty())
            r.message = mensagens.last().section(u'\r', 0, 0).trimmed() + u' '
                + mensagens.last().section(u'\r', 1).simplified();
    }
    // Fills up to one report per requested copy: if 3 were asked for and 1 was reported, refusals
    // for copies 2 and 3 are added.
    while (copias.size() < s.copies) {
        StationReport r;
        r.kind = StationReport::Kind::Refused;
        r.message = QStringLiteral("the label job ended before copy %1").arg(copias.size() + 1);
        if (!mensagens.isEmpty())
            r.message += QStringLiteral(": ") + mensagens.last().simplified();
        copias << r;
    }
    return copias;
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
        if (s.labelJobs) {
            // LOAD is the printer name that jobDemo gives its label, so this entry sends the
            // labels to the loopback port.
            setPortMap(
                PortMap::fromText(QStringLiteral("LOAD=tcp://127.0.0.1:%1").arg(s.printerPort)));
            QObject estacao;
            QStringList mensagens;
            // Nobody is there to press a button: each message is answered Ok and its text kept for
            // jobDemo.
            setMessageAnswerer([&](const MessageRequest &pedido) {
                mensagens << pedido.text;
                return QMessageBox::Ok;
            });
            TrabalhadorEtiquetas::preparaEstacao(&estacao);
            // A default StationReport has kind Ready.
            informa({});
            aguardaPartida();
            const Clock::time_point inicio = Clock::now() + std::chrono::milliseconds(s.offsetMs);
            for (int i = 0; i < s.boxes; ++i) {
                // Due times count from the start, not from the previous box, so delays do not add
                // up: at 2000 ms the third box is due 4000 ms after the first, however long the
                // second took.
                aguardaAte(inicio + i * std::chrono::milliseconds(s.intervalMs));
                for (const StationReport &r : jobDemo(s, estacao, mensagens))
                    informa(r);
            }
        } else {
            StationDriver estacao(demoBox(s.terminal));
            estacao.run([&] {
                setPortMap(PortMap::fromText(QStringLiteral("%1=tcp://127.0.0.1:%2")
                                                 .arg(estacao.printerPort())
                                                 .arg(s.printerPort)));
                informa({});
                aguardaPartida();
                const Clock::time_point inicio
                    = Clock::now() + std::chrono::milliseconds(s.offsetMs);
                for (int i = 0; i < s.boxes; ++i) {
                    aguardaAte(inicio + i * std::chrono::milliseconds(s.intervalMs));
                    informa(relato(estacao.weighBox()));
                }
            });
        }
        StationReport fim;
        fim.kind = StationReport::Kind::Done;
        fim.rssKb = picoRssKb();
        informa(fim);
        // The result is ignored, so the process also goes on to close when its input ends.
        aguardaOrdem("end");
    } catch (const std::exception &e) {
        StationReport falha;
        falha.kind = StationReport::Kind::Failed;
        falha.message = QString::fromUtf8(e.what());
        informa(falha);
        status = 1;
    }
    // Reached after success and after a caught failure alike.
    LibExit();
    return status;
}
