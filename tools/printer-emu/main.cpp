// printer-emu: a loopback network label printer that keeps what it receives.
//
//   printer-emu [--port N] [--dir FOLDER] [--render] [--preview [--dpmm D]]
//               [--state WORDS] [--hangup-after N] [--stall] [--control FILE]
//
// Each connection is one job, kept as FOLDER/job-NNNNNN.zpl; with --render each job is also
// rendered to PNG by the outside renderer (node and the renderer in
// tools/printer-emu/node_modules are needed), with --preview by the module's own label preview
// (job-NNNNNN-preview.png, at D dots per millimetre, 8 unless told). A host
// status request "~HS" is answered and left out of the job.
// The printer's state: --state takes the words ok, paused, paper-out, head-open, ribbon-out and
// stall (several at once separated by commas); --stall is --state stall; --hangup-after N takes
// N labels and hangs up on every further one. --control FILE holds the same words
// ("paused", "hangup-after 2", ...), read again on each connection and every 200 ms while
// stalled; while it is missing or empty the command line's state holds. What each state does
// is told in PrinterEmulator.h.
// Stops on SIGINT or SIGTERM.

#include "PrinterEmulator.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = { -1, -1 };

void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_signalPipe[1], &c, 1);
}

} // namespace

int main(int argc, char *argv[])
{
    // The preview draws text, which needs a platform; a printer never has a screen, whatever
    // the environment names for the windows around it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("printer-emu"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Loopback network label printer that keeps every job as a file."));
    parser.addHelpOption();
    parser.addOption(
        { QStringLiteral("port"), QStringLiteral("TCP port on 127.0.0.1 (default 9100)."),
            QStringLiteral("port"), QStringLiteral("9100") });
    parser.addOption({ QStringLiteral("dir"), QStringLiteral("Folder for the jobs."),
        QStringLiteral("folder"), QStringLiteral("printer-jobs") });
    parser.addOption(
        { QStringLiteral("render"), QStringLiteral("Render each job to PNG with node.") });
    parser.addOption({ QStringLiteral("renderer"),
        QStringLiteral("Renderer script (default: render.mjs beside the sources)."),
        QStringLiteral("script"), QStringLiteral(PRINTER_EMU_SOURCE_DIR "/render.mjs") });
    parser.addOption({ QStringLiteral("preview"),
        QStringLiteral("Draw each job to PNG with the module's label preview.") });
    parser.addOption({ QStringLiteral("dpmm"),
        QStringLiteral("The printer's dots per millimetre for --preview (8, 12 or 24)."),
        QStringLiteral("dots"), QStringLiteral("8") });
    parser.addOption({ QStringLiteral("stall"),
        QStringLiteral("Hang: let connections complete, never read or answer them.") });
    parser.addOption({ QStringLiteral("state"),
        QStringLiteral("The printer's state: ok, paused, paper-out, head-open, ribbon-out or stall "
                       "(several separated by commas). A paused or faulted printer keeps each "
                       "job and answers \"~HS\" with its flags and the labels it holds; a "
                       "stalled one takes connections and reads nothing until the state ends."),
        QStringLiteral("words"), QStringLiteral("ok") });
    parser.addOption({ QStringLiteral("hangup-after"),
        QStringLiteral("Take N labels, then close every connection that brings another, "
                       "without answering or keeping it."),
        QStringLiteral("N") });
    parser.addOption({ QStringLiteral("control"),
        QStringLiteral("File holding the state in the same words (\"paused\", \"hangup-after "
                       "2\", \"ok\"...), read again on each connection and every 200 ms while "
                       "stalled; missing or empty: the command line's state."),
        QStringLiteral("file") });
    parser.process(app);

    QString words = parser.value(QStringLiteral("state"));
    if (parser.isSet(QStringLiteral("stall")))
        words += QStringLiteral(" stall");
    if (parser.isSet(QStringLiteral("hangup-after")))
        words += QStringLiteral(" hangup-after ") + parser.value(QStringLiteral("hangup-after"));
    QString error;
    const std::optional<PrinterState> state = PrinterState::parse(words, &error);
    if (!state) {
        fprintf(stderr, "printer-emu: %s\n", qPrintable(error));
        return 2;
    }

    bool ok = false;
    const uint port = parser.value(QStringLiteral("port")).toUInt(&ok);
    if (!ok || port > 65535) {
        fprintf(stderr, "printer-emu: invalid port\n");
        return 2;
    }
    PrinterEmulator printer(QFileInfo(parser.value(QStringLiteral("dir"))).absoluteFilePath());
    if (parser.isSet(QStringLiteral("render")))
        printer.setRenderer(parser.value(QStringLiteral("renderer")));
    if (parser.isSet(QStringLiteral("preview")))
        printer.setPreview(qBound(1.0, parser.value(QStringLiteral("dpmm")).toDouble(), 48.0));
    if (!printer.listen(quint16(port))) {
        fprintf(stderr, "printer-emu: cannot listen on 127.0.0.1:%u: %s\n", port,
            qPrintable(printer.errorString()));
        return 1;
    }
    printer.setState(*state);
    if (parser.isSet(QStringLiteral("control")))
        printer.setControlFile(
            QFileInfo(parser.value(QStringLiteral("control"))).absoluteFilePath());
    QObject::connect(&printer, &PrinterEmulator::jobReceived, [](const QString &path) {
        fprintf(stdout, "job %s\n", qPrintable(path));
        fflush(stdout);
    });
    QObject::connect(
        &printer, &PrinterEmulator::jobPreviewed, [](const QString &path, int unknown) {
            if (path.isEmpty())
                fprintf(stdout, "preview-empty\n");
            else
                fprintf(stdout, "previewed %s unknown=%d\n", qPrintable(path), unknown);
            fflush(stdout);
        });
    QObject::connect(
        &printer, &PrinterEmulator::jobRendered, [](const QString &path, bool rendered) {
            fprintf(stdout, "%s %s\n", rendered ? "rendered" : "render-failed", qPrintable(path));
            fflush(stdout);
        });

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return 1;
    QSocketNotifier notifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    fprintf(stdout, "listening 127.0.0.1:%u %s\n", unsigned(printer.port()),
        qPrintable(printer.folder()));
    fflush(stdout);
    return app.exec();
}
