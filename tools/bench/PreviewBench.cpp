#include "PreviewBench.h"

#include "Percentis.h"
#include "PrinterEmulator.h"
#include "StationDriver.h"
#include "devices/PortMap.h"
#include "frame/FormatSettings.h"
#include "frame/U_Datamodule_Library.h"
#include "labels/CaixaRegistrada.h"
#include "labels/PreviaEtiquetaCaixa.h"
#include "labels/U_GeraEtiquetaProducao.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <cstdio>

int runPreviewBench(PrinterEmulator &impressora, int renders)
{
    setPortMap(
        PortMap::fromText(QStringLiteral("BENCH=tcp://127.0.0.1:%1").arg(impressora.port())));
    QString recebido;
    QEventLoop espera;
    QObject::connect(
        &impressora, &PrinterEmulator::jobReceived, &espera, [&](const QString &caminho) {
            recebido = caminho;
            espera.quit();
        });
    QTimer::singleShot(30000, &espera, &QEventLoop::quit);
    TGeraEtiquetaTesteira::CriarEtq(
        demoLabel(QStringLiteral("ESTACAO01"), QStringLiteral("BENCH"), 1, 2), false);
    espera.exec();
    QFile job(recebido);
    if (recebido.isEmpty() || !job.open(QIODevice::ReadOnly)) {
        fprintf(stderr, "etiquetas-bench: the demo label never reached the printer\n");
        return 1;
    }
    const QByteArray texto = job.readAll();
    TGeraEtiquetaTesteira::aguardaTodos(10000);

    ZplRenderer desenho(8);
    carregaGraficosDoLayout(desenho, Data_Base(), 2);
    QList<double> desenhos;
    QElapsedTimer relogio;
    QList<QImage> rotulos;
    for (int i = 0; i < renders; ++i) {
        relogio.start();
        rotulos = desenho.render(texto).labels;
        desenhos << relogio.nsecsElapsed() / 1e6;
    }

    // The demo label's second Code 128 holds the box number alone.
    const QString numero
        = QString::fromUtf8(texto).section(QStringLiteral("^FD>;"), 2, 2).section('^', 0, 0);
    const std::optional<CaixaRegistrada> caixa = leCaixaRegistrada(Data_Base(), numero);
    QList<double> previas;
    for (int i = 0; caixa && i < renders; ++i) {
        relogio.start();
        SessaoEtiqueta sessao;
        sessao.db = Data_Base();
        sessao.formato = formatSettings();
        previaEtiquetaCaixa(sessao, caixa->etiqueta);
        previas << relogio.nsecsElapsed() / 1e6;
    }
    const QSize pontos = rotulos.value(0).size();
    printf("demo box label: %lld bytes, %lld label(s) at %d x %d dots, box %s\n",
        static_cast<long long>(texto.size()), static_cast<long long>(rotulos.size()),
        pontos.width(), pontos.height(), qPrintable(numero));
    imprimePercentis("preview draw", desenhos);
    imprimePercentis("station preview (compose + draw)", previas);
    return caixa ? 0 : 1;
}
