#pragma once

#include <QtGlobal>

// The module's exports, with C linkage. Only the arguments named are used.
extern "C" {

// connection: the NUL-terminated name of the host's open QSqlDatabase connection, which the
// module adopts without owning it.
Q_DECL_EXPORT void DBSync(void *unused, const char *connection, void *unused2);

// modal non-zero: check the clocks and run the login modally; zero: show it and return.
Q_DECL_EXPORT void Ex_F_ImpressaoEtiquetasLogin(void *unused, unsigned char modal);

Q_DECL_EXPORT void LibExit();
}
