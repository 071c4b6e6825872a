#pragma once

class QSqlDriver;

// What Qt's PostgreSQL driver does not tell: the state and the socket of the libpq connection
// behind it. Other drivers, and a driver without an open connection, have neither.

// True when the connection behind the driver is gone (the server closed it, restarted, or its
// socket was shut down): every further statement on it fails until it is opened again.
bool connectionGone(const QSqlDriver *driver);

// The same for a connection idle between statements, whose server may have ended the session
// meanwhile (restarted, terminated it, timed it out): what the server sent is read first, without
// waiting, so a closed connection is known before a statement fails on it. The caller's thread
// must be the only one using the connection.
bool idleConnectionGone(const QSqlDriver *driver);

// The connection's socket, or -1.
int connectionSocket(const QSqlDriver *driver);
