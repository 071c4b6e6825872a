/*
 * Drives one station process through its standard input and output. start() launches it, the ready
 * report leads to go(), each report is stored by take(), and end() lets the process close; a
 * single timer holds the limit of whichever phase is current. Failures all pass through fail(),
 * which books the missing boxes and closes the account, so that the process exit that follows adds
 * nothing more. Whichever way the process goes, ended() is what tells the owner that it is over.
 */
#include "StationChild.h"

namespace {

// Logging in and opening the station, with others opening beside it.
constexpr int kOpenLimitMs = 120000;
// A box is due by its turn plus this: the station's own limit for a label job is 60 s, and on a
// machine overloaded by the run the station's own statements and checks take long too.
constexpr int kBoxLimitMs = 180000;
// From the end of the run to the process's end (the station closed, the module released).
constexpr int kCloseLimitMs = 30000;

// The arguments with the value after `name` replaced.
QStringList withValue(QStringList arguments, const QString &name, const QString &value)
{
    // An option that is absent, or last without a value, leaves the list unchanged.
    const qsizetype i = arguments.indexOf(name);
    if (i >= 0 && i + 1 < arguments.size())
        arguments[i + 1] = value;
    return arguments;
}

} // namespace

StationChild::StationChild(QString program, QStringList arguments, int boxes, int offsetMs,
    int intervalMs, QObject *parent)
    : QObject(parent)
    , m_program(std::move(program))
    , m_arguments(std::move(arguments))
    , m_expected(boxes)
    , m_offsetMs(offsetMs)
    , m_intervalMs(intervalMs)
{
    m_limit.setSingleShot(true);
    connect(&m_limit, &QTimer::timeout, this, &StationChild::timedOut);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &StationChild::read);
    // A station's notes (device warnings, what it showed) are left out: etiquetas-diag
    // weigh-box shows them for one terminal.
    m_process.setStandardErrorFile(QProcess::nullDevice());
    connect(&m_process, &QProcess::finished, this, &StationChild::exited);
    // When a process fails to start, QProcess does not emit finished(), so the end has to be
    // announced here. After a crash finished() does follow, and exited() deals with it.
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError erro) {
        if (erro != QProcess::FailedToStart)
            return;
        fail(QStringLiteral("the station process did not start: ") + m_process.errorString());
        m_ended = true;
        emit ended();
    });
}

StationChild::~StationChild()
{
    // Disconnected first, so that the kill below does not call exited() and emit signals from an
    // object being destroyed.
    disconnect(&m_process, nullptr, this, nullptr);
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void StationChild::start()
{
    m_limit.start(kOpenLimitMs);
    m_process.start(m_program, m_arguments);
}

void StationChild::go()
{
    m_gone = true;
    // All box deadlines are measured from here, and a restart does not reset it.
    m_sinceGo.start();
    m_process.write("go\n");
    // With an offset of 500 ms the first report is due 180500 ms after the go.
    expectNextBy(m_offsetMs + kBoxLimitMs);
}

void StationChild::end()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.write("end\n");
    m_limit.start(kCloseLimitMs);
}

void StationChild::read()
{
    // Takes whole lines only; a partial one stays buffered until its rest arrives. Lines that are
    // not reports are dropped.
    while (m_process.canReadLine()) {
        const QString linha = QString::fromUtf8(m_process.readLine()).trimmed();
        if (const std::optional<StationReport> r = StationReport::fromLine(linha))
            take(*r);
    }
}

void StationChild::take(const StationReport &r)
{
    switch (r.kind) {
    case StationReport::Kind::Ready:
        m_limit.stop();
        // ready() is not emitted again, since the owner has already given its go. The box limit
        // counts from now, because the planned turns may have passed during the restart.
        if (m_ready) { // started again: the run is under way
            m_process.write("go\n");
            expectNextBy(m_sinceGo.elapsed() + kBoxLimitMs);
            return;
        }
        m_ready = true;
        emit ready();
        return;
    case StationReport::Kind::Box:
    case StationReport::Kind::Refused: {
        m_boxes << r;
        m_lastBoxAt = std::chrono::steady_clock::now();
        const qint64 n = m_boxes.size();
        // Due at the next box's turn, or from now if the station is behind. With offset 500,
        // interval 2000 and 3 boxes reported, the turn is 6500 ms, so the limit falls at 186500
        // ms; if 9000 ms have already passed, at 189000 ms.
        if (n < m_expected)
            expectNextBy(qMax(m_sinceGo.elapsed(), m_offsetMs + n * m_intervalMs) + kBoxLimitMs);
        else
            expectNextBy(m_sinceGo.elapsed() + kCloseLimitMs);
        return;
    }
    case StationReport::Kind::Failed:
        // Only remembered: exited() uses it as the reason once the process is gone.
        m_failed = r.message;
        return;
    case StationReport::Kind::Done:
        m_done = true;
        m_rssKb = r.rssKb;
        // No limit runs while the station waits for the others; end() starts the closing one.
        m_limit.stop();
        emit done();
        return;
    }
}

void StationChild::exited(int code, QProcess::ExitStatus status)
{
    m_limit.stop();
    // Reports still in the pipe must be counted first, or boxes already weighed would be booked as
    // lost or weighed again by a restart.
    read();
    if (restart(status))
        return;
    // After fail() both conditions are false, so a process killed on a timeout is not booked
    // twice.
    if (!m_done || m_boxes.size() < m_expected) {
        QString motivo = m_failed;
        if (motivo.isEmpty() && status == QProcess::CrashExit)
            motivo = QStringLiteral("the station process crashed");
        else if (motivo.isEmpty())
            motivo = QStringLiteral("the station process ended (exit code %1)").arg(code);
        fail(motivo);
    }
    m_ended = true;
    emit ended();
}

void StationChild::timedOut()
{
    if (!m_ready)
        fail(QStringLiteral("the station did not open within %1 s").arg(kOpenLimitMs / 1000));
    else if (m_boxes.size() < m_expected)
        fail(QStringLiteral("the station process fell silent for %1 s").arg(kBoxLimitMs / 1000));
    else
        fail(QStringLiteral("the station process did not report its end, or did not close within "
                            "%1 s after the run")
                 .arg(kCloseLimitMs / 1000));
}

void StationChild::fail(const QString &motivo)
{
    // With 10 expected and 7 reported, 3 failures are added. At least one is added even when every
    // box was reported, so that a station that did not close properly still shows up as an error.
    const qsizetype perdidas = qMax<qsizetype>(1, m_expected - m_boxes.size());
    for (qsizetype i = 0; i < perdidas; ++i)
        m_failures << motivo;
    // Its end is already accounted for.
    m_done = true;
    // Lowered to what was reported, so that no box counts as missing any more.
    m_expected = int(m_boxes.size());
    // The kill leads to exited(), which then emits ended(); m_done, set above, keeps it from
    // restarting the process.
    if (m_process.state() != QProcess::NotRunning)
        m_process.kill();
}

bool StationChild::restart(QProcess::ExitStatus status)
{
    // Only a crash after the go with boxes left qualifies. An ordinary exit, or a process killed
    // by fail(), is final.
    if (!m_restarts || status != QProcess::CrashExit || !m_gone || m_done
        || m_boxes.size() >= m_expected)
        return false;
    ++m_restartCount;
    m_limit.start(kOpenLimitMs);
    // The offset becomes 0 because the station's first turn is already behind it.
    const QStringList argumentos = withValue(withValue(m_arguments, QStringLiteral("--boxes"),
                                                 QString::number(m_expected - m_boxes.size())),
        QStringLiteral("--offset-ms"), QStringLiteral("0"));
    m_process.start(m_program, argumentos);
    return true;
}

void StationChild::expectNextBy(qint64 ms)
{
    // Turns a time since the go into a wait from now; one already past gives 0, and the timer
    // fires at the next pass of the event loop.
    m_limit.start(int(qMax<qint64>(0, ms - m_sinceGo.elapsed())));
}
