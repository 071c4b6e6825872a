#pragma once

#include <QString>

#include <chrono>

// Time limits of a connection that must never hold its user for long (the label job's).
//
// NIVOR_DB_TIMEOUT_MS (5000 by default) bounds each statement and each wait for a row lock on
// the server (definirLimitesSessao). The client side adds TCP keepalive and a connect timeout of
// about as long, so a peer that vanished is noticed, and a watchdog that cuts a statement the
// server did not end within the limit and a margin (a frozen server).
int dbTimeoutMs();
std::chrono::milliseconds watchdogLimit(int timeoutMs);

// The connection's libpq options ("name=value" joined by ';', as Qt's driver takes them) with
// keepalive and the connect timeout set.
QString limitedConnectOptions(const QString &options, int timeoutMs);
