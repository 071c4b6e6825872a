#pragma once

#include <QByteArray>
#include <QString>

// A pseudo-terminal pair in raw mode standing in for a serial cable: the code under test opens
// slavePath() as a serial port, the test plays the device on the master side. A slave handle
// stays open so the pair survives the port being closed and reopened.
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool isValid() const { return m_master >= 0; }
    const QString &slavePath() const { return m_slavePath; }

    // What the device sends.
    bool write(const QByteArray &bytes);
    // What the port wrote to the device, waiting at most timeoutMs for the first byte.
    QByteArray read(int timeoutMs);
    // Unplugs the device: the master side goes away.
    void closeMaster();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
};
