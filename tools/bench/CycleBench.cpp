#include "CycleBench.h"

#include "Percentis.h"
#include "PrinterEmulator.h"
#include "StationDriver.h"
#include "devices/PortMap.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

namespace {

using Clock = BoxOutcome::Clock;

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double ms(qint64 us)
{
    return us / 1000.0;
}

struct Amostras
{
    QList<double> estacao, partida, numeracao, registro, composicao, transporte, pausa,
        ateImpressora, statements;

    // One box; the job's start is read back from the end of its copy.
    void junta(const BoxOutcome &c, Clock::time_point chegada)
    {
        const TemposCopia &t = *c.copy;
        const Clock::time_point inicioJob = c.copyDone - std::chrono::microseconds(t.desdeInicioUs);
        estacao << ms(inicioJob - c.weighed);
        partida << ms(
            t.desdeInicioUs - t.numeracaoUs - t.registroUs - t.composicaoUs - t.transporteUs);
        numeracao << ms(t.numeracaoUs);
        registro << ms(t.registroUs);
        composicao << ms(t.composicaoUs);
        transporte << ms(t.transporteUs);
        pausa << ms(c.jobDone - c.copyDone);
        ateImpressora << ms(chegada - c.weighed);
        statements << c.statements;
    }
};

// Lets the printer emulator take in what was sent, up to a second.
bool aguardaImpressora(const int &recebidas, int esperadas)
{
    QDeadlineTimer prazo(1000);
    while (recebidas < esperadas && !prazo.hasExpired()) {
        QEventLoop espera;
        QTimer::singleShot(5, &espera, &QEventLoop::quit);
        espera.exec();
    }
    return recebidas >= esperadas;
}

} // namespace

int runCycleBench(PrinterEmulator &impressora, int caixas)
{
    const BoxRequest pedido = demoBox(QStringLiteral("ESTACAO01"));

    int recebidas = 0;
    Clock::time_point chegada;
    QObject::connect(&impressora, &PrinterEmulator::jobReceived, &impressora, [&] {
        chegada = Clock::now();
        ++recebidas;
    });
    Amostras a;
    try {
        StationDriver estacao(pedido);
        estacao.run([&] {
            setPortMap(PortMap::fromText(QStringLiteral("%1=tcp://127.0.0.1:%2")
                                             .arg(estacao.printerPort())
                                             .arg(impressora.port())));
            for (int i = 1; i <= caixas; ++i) {
                const int antes = recebidas;
                const BoxOutcome c = estacao.weighBox();
                if (c.number.isEmpty())
                    throw StationDriverError(
                        QStringLiteral("box %1 refused: %2").arg(i).arg(c.refusal));
                if (!c.copy || !aguardaImpressora(recebidas, antes + 1))
                    throw StationDriverError(
                        QStringLiteral("box %1 %2: its label did not reach the printer")
                            .arg(i)
                            .arg(c.number));
                a.junta(c, chegada);
            }
        });
    } catch (const std::exception &e) {
        fprintf(stderr, "etiquetas-bench: %s\n", e.what());
        return 1;
    }
    printf("%d boxes of product %s on order %d at %s, one label each\n", caixas,
        qPrintable(pedido.product), pedido.order, qPrintable(pedido.terminal));
    imprimePercentis("station checks (to job start)", a.estacao);
    imprimePercentis("job start (lock, connection)", a.partida);
    imprimePercentis("numbering", a.numeracao);
    imprimePercentis("box record", a.registro);
    imprimePercentis("composition", a.composicao);
    imprimePercentis("transport", a.transporte);
    imprimePercentis("stable weight to last byte", a.ateImpressora);
    imprimePercentis("pause after the copy", a.pausa);
    printf("%-34s p50 %.0f   p99 %.0f per box\n", "statements sent by the job",
        percentil(a.statements, 0.5), percentil(a.statements, 0.99));
    return 0;
}
