#pragma once

class QSqlDriver;

// What Qt's PostgreSQL driver does not tell: the state and the socket of the libpq connection
// behind it. Other drivers, and a driver without an open connection, have neither.

// True when the connection behind the driver is gone (the server closed it, restarted, or its
// socket was shut down): every further statement on it fails until it is opened again.
bool connectionGone(const QSqlDriver *driver);

// The connection's socket, or -1.
int connectionSocket(const QSqlDriver *driver);
