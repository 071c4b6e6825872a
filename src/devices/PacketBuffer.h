#pragma once

#include <QString>
#include <QStringList>

// Cuts a byte stream (as Latin-1 text) into packets between a start text and a stop text.
//   start and stop: start ... stop; anything before a start is garbage and dropped. When a
//                   stop closes several starts (a frame lost its stop), the packet begins at
//                   the last start, so one broken frame does not spoil the next.
//   start only:     a packet runs from one start to the next.
//   stop only:      a packet runs up to and including each stop.
//   neither:        every chunk received is a packet.
// Packets carry their start and stop texts or not, as chosen. Text split across chunks is
// joined; the buffer never grows beyond maxSize characters.
class PacketBuffer
{
public:
    void setStartText(const QString &text);
    void setStopText(const QString &text);
    void setIncludeTexts(bool include) { m_include = include; }
    void setMaxSize(qsizetype size) { m_maxSize = size > 0 ? size : 1; }

    const QString &startText() const { return m_start; }
    const QString &stopText() const { return m_stop; }
    bool includeTexts() const { return m_include; }

    QStringList feed(const QString &chunk);
    void clear() { m_buffer.clear(); }
    qsizetype pending() const { return m_buffer.size(); }

private:
    bool takeOne(QString &packet);
    void dropGarbage();
    void limitSize();

    QString m_start;
    QString m_stop;
    bool m_include = false;
    qsizetype m_maxSize = 8192;
    QString m_buffer;
};
