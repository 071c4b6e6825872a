#pragma once

#include <optional>

// The processor time the database server has used so far, in ms: its main process, every
// process it started (the sessions, the writers) and those that ended. The server is the one
// whose main process id NIVOR_BENCH_SERVER_PID names (tools/bench/run.sh sets it); none when it
// is not set or cannot be read (another machine's server).
std::optional<double> cpuServidorMs();
