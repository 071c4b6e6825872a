#include "frame/PgHandle.h"

#include <QSqlDriver>
#include <QVariant>

#include <cstring>
#include <libpq-fe.h>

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

int connectionSocket(const QSqlDriver *driver)
{
    PGconn *connection = pgConnection(driver);
    return connection ? PQsocket(connection) : -1;
}
