// etiquetas-load: many stations weighing at once against the plant database named by the
// environment (NIVOR_DB_*), their labels going to one printer emulator on loopback.
//
//   etiquetas-load --stations N --boxes M [--interval-ms T]
//       N station processes at the terminals CARGA0001 ... (tools/load/prepare-database.sql),
//       each weighing M boxes, one every T ms (2000); prints the run's summary (LoadRun)
//   etiquetas-load ... --label-jobs [--copies K]
//       the same with the label job path in place of the station window: each box a label job of
//       K copies, as the station starts it (what the plant database sees of the stations)
//   etiquetas-load ... --printer-port P --restart-stations
//       the labels to a printer already listening on 127.0.0.1:P, and a station process that
//       dies after the start started again for its boxes left (tools/load/fault-run.sh)
//   etiquetas-load --station TERMINAL ...
//       one of those station processes (StationProcess), started by the tool itself
//
// Every box is registered in that database: point it at a database of its own
// (tools/load/run.sh loads one).

#include "LoadRun.h"
#include "StationProcess.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <memory>
#include <optional>
#include <sys/resource.h>

namespace {

// A whole number of at least `minimo`, or nothing.
std::optional<int> inteiro(const QCommandLineParser &p, const char *nome, int minimo)
{
    bool ok = false;
    const int valor = p.value(QString::fromLatin1(nome)).toInt(&ok);
    if (!ok || valor < minimo) {
        fprintf(stderr, "etiquetas-load: --%s wants a whole number of at least %d\n", nome, minimo);
        return std::nullopt;
    }
    return valor;
}

QCommandLineOption opcao(const char *nome, const char *descricao, const char *padrao = nullptr)
{
    return QCommandLineOption(QString::fromLatin1(nome), QString::fromLatin1(descricao),
        QStringLiteral("n"), padrao ? QString::fromLatin1(padrao) : QString());
}

QCommandLineOption oculta(const char *nome)
{
    QCommandLineOption o(QString::fromLatin1(nome), QString(), QStringLiteral("value"));
    o.setFlags(QCommandLineOption::HiddenFromHelp);
    return o;
}

// Each station takes a few descriptors of the tool (its pipes, its process) and each label on
// its way a socket: the soft limit goes as high as the hard one allows.
void liberaDescritores()
{
    rlimit limite {};
    if (getrlimit(RLIMIT_NOFILE, &limite) == 0 && limite.rlim_cur < limite.rlim_max) {
        limite.rlim_cur = limite.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limite);
    }
}

int estacao(const QCommandLineParser &p)
{
    StationSettings s;
    s.terminal = p.value(QStringLiteral("station"));
    const std::optional<int> caixas = inteiro(p, "boxes", 1);
    const std::optional<int> intervalo = inteiro(p, "interval-ms", 0);
    const std::optional<int> atraso = inteiro(p, "offset-ms", 0);
    const std::optional<int> porta = inteiro(p, "printer-port", 1);
    if (!caixas || !intervalo || !atraso || !porta)
        return 1;
    s.boxes = *caixas;
    s.intervalMs = *intervalo;
    s.offsetMs = *atraso;
    s.printerPort = quint16(*porta);
    s.labelJobs = p.isSet(QStringLiteral("label-jobs"));
    const std::optional<int> copias = inteiro(p, "copies", 1);
    if (!copias)
        return 1;
    s.copies = *copias;
    return runStationProcess(s);
}

int carga(const QCommandLineParser &p)
{
    for (const char *obrigatoria : { "stations", "boxes" }) {
        if (!p.isSet(QString::fromLatin1(obrigatoria))) {
            fprintf(stderr, "etiquetas-load: --%s is required\n", obrigatoria);
            return 1;
        }
    }
    const std::optional<int> estacoes = inteiro(p, "stations", 1);
    const std::optional<int> caixas = inteiro(p, "boxes", 1);
    const std::optional<int> intervalo = inteiro(p, "interval-ms", 0);
    const std::optional<int> copias = inteiro(p, "copies", 1);
    if (!estacoes || !caixas || !intervalo || !copias)
        return 1;
    const bool jobs = p.isSet(QStringLiteral("label-jobs"));
    quint16 impressora = 0;
    if (p.isSet(QStringLiteral("printer-port"))) {
        const std::optional<int> porta = inteiro(p, "printer-port", 1);
        if (!porta || *porta > 65535)
            return 1;
        impressora = quint16(*porta);
    }
    if (*copias > 1 && !jobs) {
        fprintf(stderr,
            "etiquetas-load: --copies goes with --label-jobs (the station window "
            "prints one label per box)\n");
        return 1;
    }
    liberaDescritores();
    return runLoad({ *estacoes, *caixas, *intervalo, jobs, *copias, impressora,
                       p.isSet(QStringLiteral("restart-stations")) },
        QCoreApplication::applicationFilePath());
}

} // namespace

int main(int argc, char *argv[])
{
    // A station process runs the station's windows, offscreen unless a platform is named.
    const bool janelas = argc > 1 && qstrcmp(argv[1], "--station") == 0;
    if (janelas && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app = janelas
        ? std::make_unique<QApplication>(argc, argv)
        : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("etiquetas-load"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Many stations weighing boxes at once against the plant database of NIVOR_DB_*, at the "
        "terminals CARGA0001 onwards, their labels going to a printer emulator of the tool."));
    parser.addHelpOption();
    parser.addOptions({ opcao("stations", "Stations weighing at once."),
        opcao("boxes", "Boxes each station weighs."),
        opcao("interval-ms", "From one box of a station to its next (2000).", "2000"),
        QCommandLineOption(QStringLiteral("label-jobs"),
            QStringLiteral("The label job path in place of the station window.")),
        opcao("copies", "Copies of each label job, with --label-jobs (1).", "1"),
        opcao("printer-port",
            "The stations' printer: one already listening on 127.0.0.1 at this port (default: "
            "the tool's own emulator)."),
        QCommandLineOption(QStringLiteral("restart-stations"),
            QStringLiteral("A station process that dies after the start is started again for "
                           "the boxes it had left.")),
        oculta("station"), oculta("offset-ms") });
    parser.process(*app);
    return janelas ? estacao(parser) : carga(parser);
}
