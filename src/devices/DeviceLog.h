#pragma once

#include <QLoggingCategory>

// Diagnostics of the scale and reader devices, on stderr through Qt logging.
Q_DECLARE_LOGGING_CATEGORY(lcDevices)
