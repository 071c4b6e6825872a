#include "devices/PacketBuffer.h"

void PacketBuffer::setStartText(const QString &text)
{
    m_start = text;
    m_buffer.clear();
}

void PacketBuffer::setStopText(const QString &text)
{
    m_stop = text;
    m_buffer.clear();
}

QStringList PacketBuffer::feed(const QString &chunk)
{
    QStringList packets;
    if (m_start.isEmpty() && m_stop.isEmpty()) {
        if (!chunk.isEmpty())
            packets << chunk;
        return packets;
    }
    m_buffer += chunk;
    QString packet;
    while (true) {
        dropGarbage();
        if (!takeOne(packet))
            break;
        packets << packet;
    }
    limitSize();
    return packets;
}

// Text before the first start can never belong to a packet. Without any start, only a tail
// that may be the beginning of a start text split across reads is kept.
void PacketBuffer::dropGarbage()
{
    if (m_start.isEmpty())
        return;
    const qsizetype at = m_buffer.indexOf(m_start);
    if (at > 0) {
        m_buffer.remove(0, at);
    } else if (at < 0) {
        const qsizetype keep = qMin(m_buffer.size(), m_start.size() - 1);
        m_buffer = m_buffer.right(keep);
    }
}

bool PacketBuffer::takeOne(QString &packet)
{
    const qsizetype startLen = m_start.size();
    const qsizetype stopLen = m_stop.size();
    if (startLen > 0 && !m_buffer.startsWith(m_start))
        return false;

    if (startLen > 0 && stopLen > 0) {
        const qsizetype stop = m_buffer.indexOf(m_stop, startLen);
        if (stop < 0)
            return false;
        const qsizetype begin = m_buffer.lastIndexOf(m_start, stop - startLen);
        packet = m_include ? m_buffer.mid(begin, stop + stopLen - begin)
                           : m_buffer.mid(begin + startLen, stop - begin - startLen);
        m_buffer.remove(0, stop + stopLen);
        return true;
    }
    if (startLen > 0) {
        const qsizetype next = m_buffer.indexOf(m_start, startLen);
        if (next < 0)
            return false;
        packet = m_include ? m_buffer.left(next) : m_buffer.mid(startLen, next - startLen);
        m_buffer.remove(0, next);
        return true;
    }
    const qsizetype stop = m_buffer.indexOf(m_stop);
    if (stop < 0)
        return false;
    packet = m_include ? m_buffer.left(stop + stopLen) : m_buffer.left(stop);
    m_buffer.remove(0, stop + stopLen);
    return true;
}

// A start that is never closed would hold text forever: past the limit, give up on it and
// resume at the next start, if any.
void PacketBuffer::limitSize()
{
    while (m_buffer.size() > m_maxSize) {
        if (m_start.isEmpty()) {
            m_buffer.remove(0, m_buffer.size() - m_maxSize);
            return;
        }
        const qsizetype next = m_buffer.indexOf(m_start, 1);
        if (next < 0) {
            m_buffer.clear();
            return;
        }
        m_buffer.remove(0, next);
    }
}
