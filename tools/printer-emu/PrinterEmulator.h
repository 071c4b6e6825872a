#pragma once

#include "PrinterState.h"

#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTimer>

#include <memory>

class ZplRenderer;

class QTcpSocket;

// A network label printer for tests and the demo: listens on a loopback TCP port and keeps
// every job it receives (one job per connection) as a file "job-NNNNNN.zpl" in its folder.
// A host status request ("~HS") is answered at once with a printer's three status lines and is
// not kept in the job; a connection that brought nothing else leaves no job. With a renderer script
// set, each job is also rendered to "job-NNNNNN.png" by node; with the preview on, the module's own
// preview draws each label of the job to "job-NNNNNN-preview.png" ("-preview-2.png", ... for
// further labels), graphics downloaded by earlier jobs kept as a printer keeps them.
//
// Its state (PrinterState) is set by setState, or read from a control file on each connection
// (and every 200 ms while stalled, since a stalled printer takes no connection); an empty or
// missing file leaves the state set last by setState.
// - paused, paper-out, head-open, ribbon-out: the job is received and kept as a file, as its
//   bytes reached the printer, but it does not print: the status answer shows the state's flag
//   and the labels held in the buffer (formats received since the printer stopped printing;
//   they count as printed once it prints again).
// - stall: connections complete and nothing is read or answered; when the state ends, what is
//   queued is read and answered on its own connection, a late answer to a waiting sender.
// - hangup-after N: the first N labels (formats ended by ^XZ) received from then on are taken
//   as a healthy printer takes them; a connection bringing a further one is closed at once,
//   without an answer and without keeping its job, as a printer that reset would.
// The answer tells a format still arriving (^XA without its ^XZ before the request) by the
// partial-format flag.
class PrinterEmulator : public QObject
{
    Q_OBJECT

public:
    explicit PrinterEmulator(const QString &folder, QObject *parent = nullptr);
    ~PrinterEmulator() override;

    // Port 0 picks a free one. Listens on 127.0.0.1 only.
    bool listen(quint16 port);
    // From now on, connections complete in the system's queue and nothing is read from them.
    void stall();
    // Ends a stall: what is queued is read and answered.
    void resume();
    void setState(const PrinterState &state);
    const PrinterState &state() const { return m_state; }
    // Read on each connection; see the class comment.
    void setControlFile(const QString &path);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }
    const QString &folder() const { return m_folder; }

    void setRenderer(const QString &nodeScript) { m_renderer = nodeScript; }
    // The preview draws text, so it needs a QGuiApplication.
    void setPreview(double dotsPerMm);
    int jobCount() const { return m_count; }

signals:
    void jobReceived(const QString &path);
    void jobRendered(const QString &pngPath, bool ok);
    // The first label's drawing (empty when the job drew none), the commands skipped.
    void jobPreviewed(const QString &pngPath, int unknownCommands);

private:
    void accept();
    // Takes what arrived unless stalled.
    void receive(QTcpSocket *socket);
    // Takes what arrived, answering and dropping status requests.
    void process(QTcpSocket *socket);
    void hangUp(QTcpSocket *socket);
    void finish(QTcpSocket *socket);
    void readControlFile();
    void apply(const PrinterState &state);
    void render(const QString &zplPath);
    void preview(const QString &zplPath, const QByteArray &data);

    QString m_folder;
    QString m_renderer;
    std::unique_ptr<ZplRenderer> m_preview;
    QTcpServer m_server;
    int m_count = 0;
    PrinterState m_state;
    PrinterState m_setState; // what setState gave, for an empty control file
    QString m_controlFile;
    QTimer m_controlPoll;
    int m_held = 0; // formats received while not printing
    int m_taken = 0; // labels received since the hang-up count was set
};
