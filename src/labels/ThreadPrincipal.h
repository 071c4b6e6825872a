#pragma once

#include <functional>

// Runs fn in the main thread and waits for it (at once when already there). An exception fn
// throws is caught on the main thread's side, so none crosses its event loop, and thrown again
// here for the caller.
void naThreadPrincipal(const std::function<void()> &fn);
