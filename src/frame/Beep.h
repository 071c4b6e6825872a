#pragma once

#include <functional>

// The system's default beep: refused keys, out-of-range exits and the error sound when there
// is no sound file. Tests and headless tools can take the beeps themselves.
void systemBeep();

using BeepSink = std::function<void()>;
// Installs a sink that receives every beep instead of the speaker; an empty one brings the
// speaker back. Returns the previous sink.
BeepSink setBeepSink(BeepSink sink);
