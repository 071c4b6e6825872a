/*
 * Runs the scale simulator as a child process, keeping the first line it prints as its address and
 * feeding it script lines through stdin.
 */
#include "ScaleSimProcess.h"

ScaleSimProcess::ScaleSimProcess(const QStringList &args)
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral(SCALE_SIM_PATH), args);
    if (!m_process.waitForStarted())
        return;
    // Each wait for more output has its own 10 seconds; when one fails, whatever has arrived is
    // taken.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) { }
    m_where = QString::fromUtf8(m_process.readLine()).trimmed();
}

ScaleSimProcess::~ScaleSimProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
}

quint16 ScaleSimProcess::tcpPort() const
{
    // Text after the last colon that is no number gives 0.
    return static_cast<quint16>(m_where.section(u':', -1).toUInt());
}

void ScaleSimProcess::tell(const QByteArray &scriptLines)
{
    m_process.write(scriptLines);
    m_process.waitForBytesWritten(5000);
}
