#pragma once

#include <functional>

// Runs the work of an event handler and reports whatever escapes through the message seam,
// so that no exception crosses the Qt event loop. SilentAbort ends the work without a word:
// the operator was already told.
void runGuarded(const std::function<void()> &work);
