#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The scale simulator as a child process: started with its options, told what to show through
// stdin, stopped when the object goes.
class ScaleSimProcess
{
public:
    explicit ScaleSimProcess(const QStringList &args);
    ~ScaleSimProcess();
    ScaleSimProcess(const ScaleSimProcess &) = delete;
    ScaleSimProcess &operator=(const ScaleSimProcess &) = delete;

    // The first line it prints: "tcp ADDRESS:PORT" or "serial PATH ...". Empty when it failed.
    const QString &where() const { return m_where; }
    quint16 tcpPort() const;

    void tell(const QByteArray &scriptLines);
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
    QString m_where;
};
