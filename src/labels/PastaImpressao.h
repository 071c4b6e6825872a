#pragma once

#include <QString>

// The folder of a user's print files: "NIVOR-<uid>" under the base folder, created 0700 and used
// only while it is a real folder of this user that nobody else can enter (a folder of ours left
// open is closed again). Anything else there (a link, another user's folder) is refused with
// ModuleError, so no other account can see, plant or redirect the station's print files.
QString pastaPrivadaImpressao(const QString &base);
