// etiquetas-bench: the label job path, measured. Runs N headless label jobs of K copies of a
// demo box against the plant database named by the environment (NIVOR_DB_*) and a printer
// emulator on loopback, and prints per copy the time of numbering, box record, composition and
// transport, the time from job start to the last byte at the printer, and the statements the
// job sent.
//
//   etiquetas-bench [--jobs N] [--copies K] [--layout ID]
//
// Every box it makes is registered in that database: point it at a database of its own
// (tools/bench/run.sh loads one).

#include "ConexaoDiag.h"
#include "PrinterEmulator.h"
#include "devices/PortMap.h"
#include "frame/MessageSeam.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "module/ModuleExports.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

double percentil(QList<double> v, double p)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    const qsizetype i = qMin(v.size() - 1, qsizetype(std::ceil(p * v.size())) - 1);
    return v.at(qMax<qsizetype>(0, i));
}

TEtiqueta caixaDemo(int copias, double layout)
{
    TEtiqueta e;
    e.geraLoteEntrada = true;
    e.imprimeTesteira = true;
    e.qtdEtiquetas = copias;
    e.portaImpressora = QStringLiteral("BENCH");
    e.nomeTerminal = QStringLiteral("ESTACAO01");
    e.idLinhaProducao = 1;
    e.codigoEmpresa = 1;
    e.idTabelaPcp = 1001;
    e.idItemTabelaPcp = 100101;
    e.sequencialProduto = 1;
    e.codigoProduto = QStringLiteral("1011");
    e.idParametroLote = 1;
    e.numeroLote = 101;
    e.idIdioma = 1;
    e.idLayoutImpressao = layout;
    e.pesoLiquido = 12.345;
    e.pesoBruto = 14.195;
    e.tara = 1.85;
    e.qtdPC = 10;
    e.tipoMovimento = 1;
    e.especieMovimento = QStringLiteral("PRD");
    e.tipoEmbalagem = 1;
    e.dataProducao = QDateTime(QDate::currentDate(), QTime(10, 30));
    e.dataImpressa = e.dataProducao;
    e.dataValidade = QDateTime(QDate::currentDate().addDays(60), QTime(0, 0));
    return e;
}

} // namespace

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
    parser.process(app);
    const int jobs = qMax(1, parser.value(QStringLiteral("jobs")).toInt());
    const int copias = qMax(1, parser.value(QStringLiteral("copies")).toInt());
    const double layout = parser.value(QStringLiteral("layout")).toDouble();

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
    setPortMap(
        PortMap::fromText(QStringLiteral("BENCH=tcp://127.0.0.1:%1").arg(impressora.port())));

    QList<double> numeracao, registro, composicao, transporte, ateImpressora, statements;
    QElapsedTimer relogio;
    qint64 ultimaChegada = 0;
    int recebidas = 0;
    QObject::connect(&impressora, &PrinterEmulator::jobReceived, [&] {
        ultimaChegada = relogio.nsecsElapsed() / 1000;
        ++recebidas;
    });
    printf("copy  numbering_ms  box_record_ms  composition_ms  transport_ms\n");
    for (int j = 0; j < jobs; ++j) {
        const int antes = recebidas;
        int enviados = 0;
        relogio.start();
        const QPointer<TGeraEtiquetaTesteira> job
            = TGeraEtiquetaTesteira::CriarEtq(caixaDemo(copias, layout), false);
        QObject::connect(
            job, &TGeraEtiquetaTesteira::copiaConcluida, &app, [&, j](const TemposCopia &t) {
                numeracao << t.numeracaoUs / 1000.0;
                registro << t.registroUs / 1000.0;
                composicao << t.composicaoUs / 1000.0;
                transporte << t.transporteUs / 1000.0;
                if (j == 0)
                    printf("%4d  %12.2f  %13.2f  %14.2f  %12.2f\n", t.copia, t.numeracaoUs / 1000.0,
                        t.registroUs / 1000.0, t.composicaoUs / 1000.0, t.transporteUs / 1000.0);
            });
        QObject::connect(
            job, &TGeraEtiquetaTesteira::jobEncerrado, &app, [&](int n) { enviados = n; });
        if (!QTest::qWaitFor([&] { return job.isNull() && recebidas - antes >= copias; }, 120000)) {
            fprintf(stderr, "etiquetas-bench: job %d did not finish (%d labels arrived)\n", j + 1,
                recebidas - antes);
            break;
        }
        ateImpressora << ultimaChegada / 1000.0;
        statements << enviados;
    }
    const auto linha = [](const char *nome, const QList<double> &v) {
        printf("%-34s p50 %8.2f ms   p99 %8.2f ms\n", nome, percentil(v, 0.50), percentil(v, 0.99));
    };
    printf("\n%d jobs x %d copies, layout %.0f\n", jobs, copias, layout);
    linha("numbering (per copy)", numeracao);
    linha("box record (per copy)", registro);
    linha("composition (per copy)", composicao);
    linha("transport (per copy)", transporte);
    linha("job start to last byte at printer", ateImpressora);
    printf("%-34s %.0f per job, %.1f per copy\n", "statements sent", percentil(statements, 0.5),
        percentil(statements, 0.5) / copias);
    if (!mensagens.isEmpty())
        printf("messages: %s\n", qPrintable(mensagens.join(QStringLiteral(" | "))));
    TGeraEtiquetaTesteira::aguardaTodos(10000);
    LibExit();
    return mensagens.isEmpty() ? 0 : 1;
}
