// etiquetas-bench: the label path, measured, against the plant database named by the
// environment (NIVOR_DB_*) and a printer emulator on loopback.
//
//   etiquetas-bench [--jobs N] [--copies K] [--layout ID]
//       N headless label jobs of K copies of a demo box (JobBench)
//   etiquetas-bench --cycle [--boxes N]
//       N boxes weighed at the real station window, offscreen (CycleBench)
//   etiquetas-bench --balance [--refreshes N] [--boxes-per-item M]
//       N refreshes of the balance window and the products grid over M boxes per order item
//       (SaldoBench)
//   etiquetas-bench --preview [--renders N]
//       the demo box label drawn N times by the label preview, and the station's preview of that
//       box (composed again, then drawn) N times (PreviewBench)
//
// Every box it makes is registered in that database: point it at a database of its own
// (tools/bench/run.sh loads one).

#include "ConexaoDiag.h"
#include "CycleBench.h"
#include "JobBench.h"
#include "PreviewBench.h"
#include "PrinterEmulator.h"
#include "SaldoBench.h"
#include "frame/MessageSeam.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "module/ModuleExports.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({ QStringLiteral("jobs"), QStringLiteral("Jobs to run (20)."),
        QStringLiteral("n"), QStringLiteral("20") });
    parser.addOption({ QStringLiteral("copies"), QStringLiteral("Copies per job (5)."),
        QStringLiteral("k"), QStringLiteral("5") });
    parser.addOption({ QStringLiteral("layout"), QStringLiteral("Layout of the box label (2)."),
        QStringLiteral("id"), QStringLiteral("2") });
    parser.addOption(
        { QStringLiteral("cycle"), QStringLiteral("Weigh boxes at the station window instead.") });
    parser.addOption({ QStringLiteral("boxes"), QStringLiteral("Boxes to weigh (100)."),
        QStringLiteral("n"), QStringLiteral("100") });
    parser.addOption(
        { QStringLiteral("balance"), QStringLiteral("Refresh the production balance instead.") });
    parser.addOption({ QStringLiteral("refreshes"), QStringLiteral("Refreshes of each view (500)."),
        QStringLiteral("n"), QStringLiteral("500") });
    parser.addOption({ QStringLiteral("boxes-per-item"),
        QStringLiteral("Boxes registered first on each item of order 1001 (5000)."),
        QStringLiteral("m"), QStringLiteral("5000") });
    parser.addOption({ QStringLiteral("preview"),
        QStringLiteral("Draw the demo label with the preview instead.") });
    parser.addOption({ QStringLiteral("renders"), QStringLiteral("Drawings of the label (100)."),
        QStringLiteral("n"), QStringLiteral("100") });
    parser.process(app);
    const int jobs = qMax(1, parser.value(QStringLiteral("jobs")).toInt());
    const int copias = qMax(1, parser.value(QStringLiteral("copies")).toInt());
    const double layout = parser.value(QStringLiteral("layout")).toDouble();
    const int caixas = qMax(1, parser.value(QStringLiteral("boxes")).toInt());

    QStringList mensagens;
    setMessageAnswerer([&](const MessageRequest &r) {
        mensagens << r.text;
        return QMessageBox::Ok;
    });
    try {
        conectaModulo(QStringLiteral("etiquetas-bench"));
    } catch (const std::exception &e) {
        fprintf(stderr, "etiquetas-bench: %s\n", e.what());
        return 1;
    }
    QTemporaryDir pasta;
    PrinterEmulator impressora(pasta.filePath(QStringLiteral("jobs")));
    if (!impressora.listen(0)) {
        fprintf(stderr, "etiquetas-bench: printer emulator: %s\n",
            qPrintable(impressora.errorString()));
        return 1;
    }
    int status = 0;
    if (parser.isSet(QStringLiteral("preview")))
        status
            = runPreviewBench(impressora, qMax(1, parser.value(QStringLiteral("renders")).toInt()));
    else if (parser.isSet(QStringLiteral("balance")))
        status = runSaldoBench(qMax(1, parser.value(QStringLiteral("refreshes")).toInt()),
            qMax(0, parser.value(QStringLiteral("boxes-per-item")).toInt()));
    else if (parser.isSet(QStringLiteral("cycle")))
        status = runCycleBench(impressora, caixas);
    else
        runJobBench(impressora, jobs, copias, layout, mensagens);
    TGeraEtiquetaTesteira::aguardaTodos(10000);
    LibExit();
    return status == 0 && mensagens.isEmpty() ? 0 : 1;
}
