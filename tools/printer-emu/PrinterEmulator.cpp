#include "PrinterEmulator.h"

#include "labels/preview/ZplRenderer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>

namespace {

const char kStatusRequest[] = "~HS";

// Ready, paper and ribbon in, nothing paused, no label waiting: the three framed lines a thermal
// printer sends back.
const char kHostStatus[] = "\x02"
                           "030,0,0,1245,000,0,0,0,000,0,0,0\x03\r\n"
                           "\x02"
                           "000,0,0,0,1,2,6,0,00000000,1,000\x03\r\n"
                           "\x02"
                           "1234,0\x03\r\n";

} // namespace

PrinterEmulator::PrinterEmulator(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
{
    QDir().mkpath(m_folder);
    // Numbering goes on after the jobs already in the folder.
    const QStringList existing
        = QDir(m_folder).entryList({ QStringLiteral("job-*.zpl") }, QDir::Files);
    for (const QString &name : existing)
        m_count = qMax(m_count, name.mid(4, 6).toInt());
    connect(&m_server, &QTcpServer::newConnection, this, &PrinterEmulator::accept);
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
    m_server.pauseAccepting();
}

void PrinterEmulator::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        socket->setProperty("data", QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { receive(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { finish(socket); });
    }
}

void PrinterEmulator::receive(QTcpSocket *socket)
{
    QByteArray data = socket->property("data").toByteArray() + socket->readAll();
    for (qsizetype at = data.indexOf(kStatusRequest); at >= 0; at = data.indexOf(kStatusRequest)) {
        data.remove(at, qsizetype(sizeof kStatusRequest) - 1);
        if (socket->state() == QAbstractSocket::ConnectedState)
            socket->write(kHostStatus);
    }
    socket->setProperty("data", data);
}

void PrinterEmulator::finish(QTcpSocket *socket)
{
    receive(socket);
    const QByteArray data = socket->property("data").toByteArray();
    socket->deleteLater();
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
    auto *node = new QProcess(this);
    node->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(
        node, &QProcess::finished, this, [this, node, png](int code, QProcess::ExitStatus status) {
            node->deleteLater();
            emit jobRendered(
                png, status == QProcess::NormalExit && code == 0 && QFile::exists(png));
        });
    node->start(QStringLiteral("node"), { m_renderer, zplPath, png });
}
