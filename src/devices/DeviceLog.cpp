#include "devices/DeviceLog.h"

Q_LOGGING_CATEGORY(lcDevices, "nivor.devices")
