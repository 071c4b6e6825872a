// The scale simulator: behaves like the plant's scales for the demo, for tests and for
// training. It writes readings in the layout of a scale model, continuously or one per
// request byte, over TCP or a serial line; what it shows comes from a script file or stdin.

#include "ScaleFrame.h"
#include "ScaleLink.h"
#include "ScalePlayer.h"
#include "ScaleScript.h"
#include "devices/ScaleText.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// The signal handler writes to [1] and the event loop watches [0].
int g_signalPipe[2] = { -1, -1 };

// A signal handler may only call async-signal-safe functions; write is one and
// QCoreApplication::quit is not. The byte wakes the notifier in main, which quits from the event
// loop.
void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &c, 1);
}

// Ends with status 2 for a bad command line or script; a link that cannot be opened gives 1. Being
// noreturn, it lets callers use the checked value straight after.
[[noreturn]] void usage(const QString &why)
{
    QTextStream(stderr) << "nivor-scale-sim: " << why << "\n(see --help)\n";
    std::exit(2);
}

// Both limits are allowed values. A default goes through the same check as a value that was given.
int intOption(const QCommandLineParser &p, const QString &name, int min, int max)
{
    bool ok = false;
    const int v = p.value(name).toInt(&ok);
    if (!ok || v < min || v > max)
        usage(QStringLiteral("--%1 wants a number from %2 to %3").arg(name).arg(min).arg(max));
    return v;
}

// Frames are sent as Latin-1, one byte per character, so a character above 0xff could not be sent
// as itself.
QChar charOption(const QCommandLineParser &p, const QString &name)
{
    const QString v = p.value(name);
    if (v.size() != 1 || v.at(0).unicode() > 0xff)
        usage(QStringLiteral("--%1 wants one character").arg(name));
    return v.at(0);
}

// Lines from stdin as they come, played in order.
class StdinScript : public QObject
{
public:
    explicit StdinScript(ScalePlayer &player)
        : m_player(player)
        , m_notifier(STDIN_FILENO, QSocketNotifier::Read)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this] { readSome(); });
    }

private:
    // A read may end in the middle of a line, so the rest stays in m_pending: after "12 u\nwa" the
    // 12 is played and "wa" waits for its newline.
    void readSome()
    {
        char buffer[1024];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            // A closed stdin stays readable, so an enabled notifier would fire without end.
            m_notifier.setEnabled(false); // end of input: the scale keeps showing what it shows
            return;
        }
        m_pending.append(buffer, n);
        qsizetype eol;
        // Text is decoded only once a line is whole, so a UTF-8 character split between two reads
        // comes out right.
        while ((eol = m_pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(m_pending.left(eol));
            m_pending.remove(0, eol + 1);
            // Blank lines and remarks count too, which keeps the number in step with the input. A
            // bad line is reported and skipped, and the ones after it still play.
            ++m_lineNumber;
            QString error;
            if (const std::optional<ScriptCommand> c = parseScriptLine(line, &error))
                m_player.append(*c);
            else
                QTextStream(stderr) << "stdin line " << m_lineNumber << ": " << error << "\n";
        }
    }

    ScalePlayer &m_player;
    QSocketNotifier m_notifier;
    QByteArray m_pending;
    int m_lineNumber = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("nivor-scale-sim"));

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Simulated scale. Script lines (file or stdin):\n"
        "  <kg> [stable|unstable] [<ms>]   show a weight, held <ms> before the next line\n"
        "  settle <kg> <ms>                swing to <kg> over <ms>, then stable\n"
        "  wait <ms> | raw <text with \\xHH escapes> | quit\n"
        "Prints the line to open first: \"tcp ADDRESS:PORT\" or \"serial PATH\"."));
    p.addHelpOption();
    p.addOptions({
        { "model", "GENERIC, LIDER, TOLEDO, LIBRATEK or DIGITRON.", "name", "GENERIC" },
        { "tcp", "Listen as a network scale on [address:]port (port 0: any free one).",
            "address:port" },
        { "serial", "Talk on this serial device (e.g. one end of a socat pty pair).", "path" },
        { "pty", "Create a pseudo-terminal pair and talk on it." },
        { "link", "With --pty: a symbolic link to the terminal the station opens.", "path" },
        { "start", "Start character code (0: none).", "code", "2" },
        { "end", "End character code (0: none).", "code", "3" },
        { "stable-char", "Status character of a stable weight.", "char", "E" },
        { "osc-char", "Status character of an oscillating weight.", "char", "I" },
        { "decimals", "Decimal places of the weight.", "n", "3" },
        { "weight-len", "GENERIC: characters of the weight field.", "n", "7" },
        { "rate", "Readings per second in continuous output.", "hz", "10" },
        { "request-mode", "Answer one reading per received byte instead of continuous output." },
        { "command", "With --request-mode: only this byte code asks for a reading.", "code" },
        { "script", "Script file (default: stdin).", "file" },
        { "repeat", "With --script: play the file over and over." },
        { "initial", "Weight shown at start (stable).", "kg", "0" },
    });
    // parse, unlike process, neither exits on an error nor acts on --help, so both are handled
    // here and errors leave through usage.
    if (!p.parse(QCoreApplication::arguments()))
        usage(p.errorText());
    if (p.isSet("help"))
        p.showHelp(0);
    if (!p.positionalArguments().isEmpty())
        usage(QStringLiteral("unexpected argument %1").arg(p.positionalArguments().first()));

    FrameFormat format;
    const std::optional<FrameFormat::Model> model = modelFromName(p.value("model"));
    if (!model)
        usage(QStringLiteral("unknown model %1").arg(p.value("model")));
    format.model = *model;
    format.startCode = intOption(p, "start", 0, 255);
    format.endCode = intOption(p, "end", 0, 255);
    format.stableChar = charOption(p, "stable-char");
    format.oscillatingChar = charOption(p, "osc-char");
    format.decimals = intOption(p, "decimals", 0, 6);
    format.weightLength = intOption(p, "weight-len", 1, 32);
    const int rate = intOption(p, "rate", 0, 1000);
    const bool requestMode = p.isSet("request-mode");
    // -1 stands for no particular byte: any received byte then asks for a reading.
    const int command = p.isSet("command") ? intOption(p, "command", 0, 255) : -1;
    const std::optional<double> initial = readDecimal(p.value("initial"));
    if (!initial)
        usage(QStringLiteral("--initial wants a weight"));

    // Counting the set options catches both none and more than one.
    const int transports = int(p.isSet("tcp")) + int(p.isSet("serial")) + int(p.isSet("pty"));
    if (transports != 1)
        usage(QStringLiteral("choose one of --tcp, --serial and --pty"));
    QString error;
    // Without --link the value is empty and createPty makes no symbolic link.
    std::unique_ptr<ScaleLink> link = p.isSet("tcp") ? listenTcp(p.value("tcp"), &error)
        : p.isSet("serial")                          ? openSerialDevice(p.value("serial"), &error)
                                                     : createPty(p.value("link"), &error);
    if (!link) {
        QTextStream(stderr) << "nivor-scale-sim: " << error << "\n";
        return 1;
    }

    ScalePlayer player;
    // The start weight and the repeat flag must be set before the first append, which begins to
    // play at once. Later, show would overwrite a weight the script had already set, and steps
    // already taken from the queue would not come round again.
    player.show(*initial, true);
    player.setRepeat(p.isSet("repeat"));
    // Declared out here so that it lives as long as the event loop, and after player so that it is
    // destroyed before the player it refers to.
    std::unique_ptr<StdinScript> stdinScript;
    if (p.isSet("script") && p.value("script") != QLatin1String("-")) {
        QFile file(p.value("script"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            usage(QStringLiteral("cannot read %1").arg(file.fileName()));
        int number = 0;
        for (const QByteArray &line : file.readAll().split('\n')) {
            ++number;
            // Unlike on stdin, a bad line in a file ends the program, with the file name and line
            // number.
            const std::optional<ScriptCommand> c = parseScriptLine(QString::fromUtf8(line), &error);
            if (!c)
                usage(QStringLiteral("%1 line %2: %3").arg(file.fileName()).arg(number).arg(error));
            player.append(*c);
        }
    } else {
        stdinScript = std::make_unique<StdinScript>(player);
    }

    // Asks for the weight once per reading, because during a settle each call to weight() flips
    // the side of the swing.
    auto sendReading = [&] { link->send(buildFrame(format, player.weight(), player.stable())); };
    // Raw bytes skip buildFrame and go out without status, start or end character, in request mode
    // too.
    QObject::connect(&player, &ScalePlayer::raw, link.get(), &ScaleLink::send);
    // Queued, so the player and whoever fed it the line return before the event loop ends.
    QObject::connect(
        &player, &ScalePlayer::quitRequested, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    QTimer ticker;
    // In request mode the ticker is never started and --rate has no effect. With rate 0 and no
    // request mode, only raw lines are sent.
    if (requestMode) {
        QObject::connect(link.get(), &ScaleLink::received, &app, [&](const QByteArray &bytes) {
            // Each matching byte gets its own reading, so three bytes arriving together give three
            // frames. The cast matters where char is signed: byte 200 would read as -56 and never
            // equal a command of 200.
            for (const char b : bytes) {
                if (command < 0 || static_cast<unsigned char>(b) == command)
                    sendReading();
            }
        });
    } else if (rate > 0) {
        QObject::connect(&ticker, &QTimer::timeout, &app, sendReading);
        // Whole milliseconds: rate 10 gives 100 ms, while 300 gives 3 ms, about 333 readings a
        // second. The upper limit of 1000 on --rate keeps the interval from becoming 0.
        ticker.start(1000 / rate);
    }

    // SIGINT and SIGTERM end the event loop, so the pty link is removed on the way out.
    if (::pipe(g_signalPipe) == 0) {
        // Installed only once the pipe exists, since the handler writes to it.
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
    }
    QSocketNotifier stopSignals(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&stopSignals, &QSocketNotifier::activated, &app, &QCoreApplication::quit);

    // Printed after the link is open, so a program that waits for this line can connect right
    // away. Qt::endl flushes it even when stdout is a pipe.
    QTextStream(stdout) << link->describe() << Qt::endl;
    std::fflush(stdout);
    return app.exec();
}
