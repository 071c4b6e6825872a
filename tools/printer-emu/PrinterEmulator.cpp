/*
 * Acts as a label printer on loopback, answering status requests found in the stream and saving
 * the remaining bytes as one file per connection. accept wires each socket to receive and finish;
 * process consumes bytes as they arrive, and finish writes the job once the sender disconnects.
 * Each connection's progress lives in properties of its socket: the bytes kept, the labels already
 * counted and a done flag that ends its handling. State from setState or the control file goes
 * through apply, which also pauses or resumes accepting and resets the label counters.
 */
#include "PrinterEmulator.h"

#include "labels/preview/ZplRenderer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>

namespace {

const char kStatusRequest[] = "~HS";

} // namespace

PrinterEmulator::PrinterEmulator(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
{
    QDir().mkpath(m_folder);
    // Numbering goes on after the jobs already in the folder.
    const QStringList existing
        = QDir(m_folder).entryList({ QStringLiteral("job-*.zpl") }, QDir::Files);
    // The six digits after "job-" are read: with job-000012.zpl as the highest, the next job is
    // 000013.
    for (const QString &name : existing)
        m_count = qMax(m_count, name.mid(4, 6).toInt());
    connect(&m_server, &QTcpServer::newConnection, this, &PrinterEmulator::accept);
    m_controlPoll.setInterval(200);
    connect(&m_controlPoll, &QTimer::timeout, this, &PrinterEmulator::readControlFile);
}

PrinterEmulator::~PrinterEmulator() = default;

void PrinterEmulator::setPreview(double dotsPerMm)
{
    m_preview = std::make_unique<ZplRenderer>(dotsPerMm);
}

bool PrinterEmulator::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

void PrinterEmulator::stall()
{
    // Starts from the state in force, which may have come from the control file; setState then
    // makes the result the fallback as well.
    PrinterState state = m_state;
    state.stalled = true;
    setState(state);
}

void PrinterEmulator::resume()
{
    PrinterState state = m_state;
    state.stalled = false;
    setState(state);
}

void PrinterEmulator::setState(const PrinterState &state)
{
    m_setState = state;
    apply(state);
}

void PrinterEmulator::setControlFile(const QString &path)
{
    m_controlFile = path;
    readControlFile();
}

void PrinterEmulator::readControlFile()
{
    if (m_controlFile.isEmpty())
        return;
    QFile file(m_controlFile);
    const QString words
        = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    if (words.trimmed().isEmpty()) {
        apply(m_setState);
        return;
    }
    QString error;
    // Words that do not parse leave the current state in force.
    if (const std::optional<PrinterState> state = PrinterState::parse(words, &error))
        apply(*state);
    else
        qWarning("printer-emu: %s: %s", qPrintable(m_controlFile), qPrintable(error));
}

void PrinterEmulator::apply(const PrinterState &state)
{
    const PrinterState before = m_state;
    m_state = state;
    // Only a changed limit restarts the count. The control file is read again on each connection,
    // and resetting every time would keep the limit from being reached across connections.
    if (state.hangupAfter != before.hangupAfter)
        m_taken = 0;
    if (state.prints())
        m_held = 0;
    // A stalled printer takes no connection, so only the poll can see its control file change.
    const bool poll = state.stalled && !m_controlFile.isEmpty();
    if (poll && !m_controlPoll.isActive())
        m_controlPoll.start();
    else if (!poll)
        m_controlPoll.stop();
    if (state.stalled && !before.stalled) {
        m_server.pauseAccepting();
    } else if (!state.stalled && before.stalled) {
        m_server.resumeAccepting();
        // Connections accepted before the stall may hold bytes whose readyRead has already fired,
        // so they are processed here instead of waiting for more data.
        const QList<QTcpSocket *> sockets = findChildren<QTcpSocket *>();
        for (QTcpSocket *socket : sockets)
            process(socket);
    }
}

void PrinterEmulator::accept()
{
    readControlFile();
    // One newConnection signal may stand for several waiting connections.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Being a child of the emulator is what lets apply find the socket when a stall ends.
        socket->setParent(this);
        socket->setProperty("data", QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { receive(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { finish(socket); });
    }
}

void PrinterEmulator::receive(QTcpSocket *socket)
{
    if (!m_state.stalled)
        process(socket);
}

void PrinterEmulator::process(QTcpSocket *socket)
{
    if (socket->property("done").toBool())
        return;
    // Earlier bytes are put in front so that a marker split between reads is still found, such as
    // "~H" followed by "S".
    QByteArray data = socket->property("data").toByteArray() + socket->readAll();
    int labels = socket->property("labels").toInt();
    for (;;) {
        // A request is answered for what came before it on the connection.
        const qsizetype at = data.indexOf(kStatusRequest);
        const QByteArray before = at < 0 ? data : data.left(at);
        // Counts all the ends in the kept bytes and subtracts those already counted: 3 found with
        // 2 known means 1 new label.
        const int arrived = int(before.count("^XZ")) - labels;
        if (arrived > 0) {
            labels += arrived;
            m_taken += arrived;
            if (!m_state.prints())
                m_held += arrived;
            // A negative limit turns this off. With a limit of 2, the third label makes m_taken 3
            // and drops its whole connection, including labels that came earlier on it.
            if (m_state.hangupAfter >= 0 && m_taken > m_state.hangupAfter) {
                hangUp(socket);
                return;
            }
        }
        if (at < 0)
            break;
        // sizeof counts the terminating null, so 3 bytes go, not 4. Removing the request keeps it
        // out of the job and lets the loop look for the next one.
        data.remove(at, qsizetype(sizeof kStatusRequest) - 1);
        // With neither marker present both searches give -1, which is not partial.
        const bool partial = before.lastIndexOf("^XA") > before.lastIndexOf("^XZ");
        // finish also comes through here after the sender has disconnected, when no answer can be
        // sent.
        if (socket->state() == QAbstractSocket::ConnectedState)
            socket->write(hostStatus(m_state, m_held, partial));
    }
    socket->setProperty("data", data);
    socket->setProperty("labels", labels);
}

void PrinterEmulator::hangUp(QTcpSocket *socket)
{
    // Set before abort, which can emit disconnected and so run finish at once; finish then sees
    // the flag and saves no job.
    socket->setProperty("done", true);
    socket->abort();
    socket->deleteLater();
}

void PrinterEmulator::finish(QTcpSocket *socket)
{
    // The sender is gone: what it brought is taken now, even by a stalled printer.
    process(socket);
    // The call above may have hung up on this connection.
    if (socket->property("done").toBool())
        return;
    // The socket remains a child until its deferred deletion, so a stall ending meanwhile must
    // find it marked.
    socket->setProperty("done", true);
    const QByteArray data = socket->property("data").toByteArray();
    socket->deleteLater();
    // A connection that only asked for the status brought no job.
    if (data.isEmpty())
        return;
    const QString base
        = QDir(m_folder).filePath(QStringLiteral("job-%1").arg(++m_count, 6, 10, QLatin1Char('0')));
    // Written aside and renamed, so a reader never sees half a job.
    QFile part(base + QStringLiteral(".part"));
    if (!part.open(QIODevice::WriteOnly) || part.write(data) != data.size()) {
        qWarning("printer-emu: cannot write %s", qPrintable(part.fileName()));
        return;
    }
    part.close();
    const QString path = base + QStringLiteral(".zpl");
    // QFile::rename does not replace an existing file.
    QFile::remove(path);
    part.rename(path);
    emit jobReceived(path);
    if (m_preview)
        preview(path, data);
    if (!m_renderer.isEmpty())
        render(path);
}

void PrinterEmulator::preview(const QString &zplPath, const QByteArray &data)
{
    const ZplPreview drawn = m_preview->render(data);
    const QString firstPng = zplPath.chopped(4) + QStringLiteral("-preview.png");
    QString first;
    for (qsizetype i = 0; i < drawn.labels.size(); ++i) {
        const QString png = labelImagePath(firstPng, i);
        // The path announced is the first label's only: if that one fails to save, it stays empty
        // even when later labels are saved.
        if (!drawn.labels.at(i).save(png, "PNG"))
            qWarning("printer-emu: cannot write %s", qPrintable(png));
        else if (i == 0)
            first = png;
    }
    emit jobPreviewed(first, drawn.unknownCommands);
}

void PrinterEmulator::render(const QString &zplPath)
{
    const QString png = zplPath.chopped(4) + QStringLiteral(".png");
    // Runs without blocking, so renders of several jobs may overlap and finish in a different
    // order.
    auto *node = new QProcess(this);
    node->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(
        node, &QProcess::finished, this, [this, node, png](int code, QProcess::ExitStatus status) {
            node->deleteLater();
            // A clean exit is not enough: the image must also exist.
            emit jobRendered(
                png, status == QProcess::NormalExit && code == 0 && QFile::exists(png));
        });
    node->start(QStringLiteral("node"), { m_renderer, zplPath, png });
}
