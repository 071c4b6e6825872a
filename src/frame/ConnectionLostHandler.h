#pragma once

#include <functional>

class QSqlDriver;

// A statement of the database helpers (frame/Database.h) whose connection is found gone becomes
// a ConnectionLostError, after this handler had its chance to open that connection again. The
// calling thread's ConnectionWatchdog, when it watches the connection, watches each statement.
namespace Db {

// Called with the driver of the connection found gone, in the thread of the failed statement;
// true when it opened that connection again. One for the module: its data module's.
using ConnectionLostHandler = std::function<bool(const QSqlDriver *driver)>;
void setConnectionLostHandler(ConnectionLostHandler handler);

} // namespace Db
