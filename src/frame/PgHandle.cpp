#include "frame/PgHandle.h"

#include <QSqlDriver>
#include <QVariant>

#include <cstring>
#include <libpq-fe.h>
#include <poll.h>

namespace {

PGconn *pgConnection(const QSqlDriver *driver)
{
    if (!driver)
        return nullptr;
    const QVariant handle = driver->handle();
    // The driver names the type by its typedef or by the struct behind it, as Qt was built.
    const char *type = handle.isValid() ? handle.typeName() : "";
    if (std::strcmp(type, "PGconn*") != 0 && std::strcmp(type, "pg_conn*") != 0)
        return nullptr;
    return *static_cast<PGconn *const *>(handle.constData());
}

} // namespace

bool connectionGone(const QSqlDriver *driver)
{
    PGconn *connection = pgConnection(driver);
    return connection && PQstatus(connection) == CONNECTION_BAD;
}

bool idleConnectionGone(const QSqlDriver *driver)
{
    PGconn *connection = pgConnection(driver);
    if (!connection)
        return false;
    // A session the server ends gets a last notice, then the end of the stream, which may come a
    // moment later; libpq marks the connection bad as it reads the end. Nothing to read: alive.
    int waitMs = 0;
    for (int reads = 0; reads < 4 && PQstatus(connection) != CONNECTION_BAD; ++reads) {
        pollfd readable { PQsocket(connection), POLLIN, 0 };
        if (readable.fd < 0 || ::poll(&readable, 1, waitMs) <= 0 || !PQconsumeInput(connection))
            break;
        waitMs = 200;
    }
    return PQstatus(connection) == CONNECTION_BAD;
}

int connectionSocket(const QSqlDriver *driver)
{
    PGconn *connection = pgConnection(driver);
    return connection ? PQsocket(connection) : -1;
}
