#include "JobBench.h"

#include "CpuServidor.h"
#include "Percentis.h"
#include "PrinterEmulator.h"
#include "StationDriver.h"
#include "devices/PortMap.h"
#include "labels/U_GeraEtiquetaProducao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

void runJobBench(
    PrinterEmulator &impressora, int jobs, int copias, double layout, const QStringList &mensagens)
{
    setPortMap(
        PortMap::fromText(QStringLiteral("BENCH=tcp://127.0.0.1:%1").arg(impressora.port())));

    QList<double> numeracao, registro, composicao, transporte, ateImpressora, statements;
    QElapsedTimer relogio;
    qint64 ultimaChegada = 0;
    int recebidas = 0;
    QObject::connect(&impressora, &PrinterEmulator::jobReceived, &impressora, [&] {
        ultimaChegada = relogio.nsecsElapsed() / 1000;
        ++recebidas;
    });
    printf("copy  numbering_ms  box_record_ms  composition_ms  transport_ms\n");
    const std::optional<double> cpuInicio = cpuServidorMs();
    std::optional<double> cpuAposPrimeiro;
    for (int j = 0; j < jobs; ++j) {
        const int antes = recebidas;
        int enviados = 0;
        relogio.start();
        const QPointer<TGeraEtiquetaTesteira> job = TGeraEtiquetaTesteira::CriarEtq(
            demoLabel(QStringLiteral("ESTACAO01"), QStringLiteral("BENCH"), copias, layout), false);
        QObject::connect(
            job, &TGeraEtiquetaTesteira::copiaConcluida, qApp, [&, j](const TemposCopia &t) {
                numeracao << t.numeracaoUs / 1000.0;
                registro << t.registroUs / 1000.0;
                composicao << t.composicaoUs / 1000.0;
                transporte << t.transporteUs / 1000.0;
                if (j == 0)
                    printf("%4d  %12.2f  %13.2f  %14.2f  %12.2f\n", t.copia, t.numeracaoUs / 1000.0,
                        t.registroUs / 1000.0, t.composicaoUs / 1000.0, t.transporteUs / 1000.0);
            });
        QObject::connect(
            job, &TGeraEtiquetaTesteira::jobEncerrado, qApp, [&](int n) { enviados = n; });
        // Waited for in the event loop, which answers the printer and the job's calls into the
        // main thread as they come (a polling wait would add its sleeps to what is measured).
        const auto pronto = [&] { return job.isNull() && recebidas - antes >= copias; };
        QEventLoop espera;
        const auto verifica = [&] {
            if (pronto())
                espera.quit();
        };
        QObject::connect(job, &QObject::destroyed, &espera, verifica, Qt::QueuedConnection);
        QObject::connect(&impressora, &PrinterEmulator::jobReceived, &espera, verifica);
        QTimer::singleShot(120000, &espera, &QEventLoop::quit);
        if (!pronto())
            espera.exec();
        if (!pronto()) {
            fprintf(stderr, "etiquetas-bench: job %d did not finish (%d labels arrived)\n", j + 1,
                recebidas - antes);
            break;
        }
        ateImpressora << ultimaChegada / 1000.0;
        statements << enviados;
        if (j == 0)
            cpuAposPrimeiro = cpuServidorMs();
    }
    const std::optional<double> cpuFim = cpuServidorMs();
    printf("\n%d jobs x %d copies, layout %.0f\n", jobs, copias, layout);
    imprimePercentis("numbering (per copy)", numeracao);
    imprimePercentis("box record (per copy)", registro);
    imprimePercentis("composition (per copy)", composicao);
    imprimePercentis("transport (per copy)", transporte);
    imprimePercentis("job start to last byte at printer", ateImpressora);
    // The first job opens the worker's connection and prepares its statements; the median job
    // is a warm station's.
    printf("%-34s first job %.0f, median job %.0f (%.1f per copy)\n", "round trips to the database",
        statements.value(0), percentil(statements, 0.5), percentil(statements, 0.5) / copias);
    if (cpuInicio && cpuAposPrimeiro && cpuFim && ateImpressora.size() > 1)
        printf("%-34s first job %.1f ms, then %.2f ms per copy\n", "server CPU",
            *cpuAposPrimeiro - *cpuInicio,
            (*cpuFim - *cpuAposPrimeiro) / double((ateImpressora.size() - 1) * copias));
    if (!mensagens.isEmpty())
        printf("messages: %s\n", qPrintable(mensagens.join(QStringLiteral(" | "))));
}
