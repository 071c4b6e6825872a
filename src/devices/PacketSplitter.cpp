#include "devices/PacketSplitter.h"

#include "frame/ModuleGuard.h"

#include <QIODevice>

PacketSplitter::PacketSplitter(QObject *parent)
    : QObject(parent)
{ }

void PacketSplitter::setDevice(QIODevice *device)
{
    disconnect(m_connection);
    m_buffer.clear();
    m_device = device;
    if (!device)
        return;
    m_connection = connect(device, &QIODevice::readyRead, this, &PacketSplitter::readAvailable);
    // Bytes that arrived before the splitter was attached are read on the next turn of the
    // event loop, as any other arrival.
    if (device->isOpen() && device->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &PacketSplitter::readAvailable, Qt::QueuedConnection);
}

void PacketSplitter::setStartText(const QString &text)
{
    m_buffer.setStartText(text);
}

void PacketSplitter::setStopText(const QString &text)
{
    m_buffer.setStopText(text);
}

void PacketSplitter::readAvailable()
{
    if (!m_device || !m_device->isOpen())
        return;
    const QByteArray bytes = m_device->readAll();
    emit received(bytes);
    const QStringList packets = m_buffer.feed(QString::fromLatin1(bytes));
    // A receiver may detach or delete the splitter, or run a modal loop in which more bytes
    // arrive; the buffer is already consistent, and nothing is touched once it is gone.
    const QPointer<PacketSplitter> alive(this);
    const QPointer<QIODevice> source(m_device);
    for (const QString &p : packets) {
        // The receivers' errors go to the module's error window, never into the event loop.
        ModuleGuard::run(this, [&] { emit packet(p); });
        if (!alive || m_device != source)
            return;
    }
}
