#pragma once

#include <QByteArray>
#include <QLoggingCategory>

class QIODevice;

// Diagnostics of the scale and reader devices, on stderr through Qt logging.
Q_DECLARE_LOGGING_CATEGORY(lcDevices)

// Every byte read from or written to a scale or reader, in hex; off unless switched on
// (QT_LOGGING_RULES="nivor.devices.io.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcDevicesIo)

// Traces one read ("<") or write (">") of the device under lcDevicesIo.
void traceDeviceBytes(const char *direction, const QIODevice *device, const QByteArray &bytes);
