#pragma once

#include <QObject>
#include <QString>
#include <QTcpServer>

#include <memory>

class ZplRenderer;

class QTcpSocket;

// A network label printer for tests and the demo: listens on a loopback TCP port and keeps
// every job it receives (one job per connection) as a file "job-NNNNNN.zpl" in its folder.
// A host status request ("~HS") is answered at once with a printer's three status lines and is
// not kept in the job. With a renderer script set, each job is also rendered to
// "job-NNNNNN.png" by node; with the preview on, the module's own preview draws each label of
// the job to "job-NNNNNN-preview.png" ("-preview-2.png", ... for further labels), graphics
// downloaded by earlier jobs kept as a printer keeps them. A stalled printer takes connections
// and never reads or answers.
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
    // Takes what arrived, answering and dropping status requests.
    void receive(QTcpSocket *socket);
    void finish(QTcpSocket *socket);
    void render(const QString &zplPath);
    void preview(const QString &zplPath, const QByteArray &data);

    QString m_folder;
    QString m_renderer;
    std::unique_ptr<ZplRenderer> m_preview;
    QTcpServer m_server;
    int m_count = 0;
};
