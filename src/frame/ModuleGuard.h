#pragma once

#include <QObject>

#include <exception>
#include <functional>
#include <utility>

// No exception crosses the Qt event loop. Every event handler of the module (slots, event
// overrides, timers, device callbacks) runs its work inside ModuleGuard::run, which hands what
// escapes to the handler DBSync installs (TF_Erro::Translate). SilentAbort ends the work
// without a word. Before DBSync, or when the handler itself fails, the error is shown in a
// plain error box through the message seam.
namespace ModuleGuard {

using Handler = std::function<void(QObject *sender, const std::exception &error)>;

// Installs the handler; an empty one leaves the plain error box. Returns the previous one.
Handler setHandler(Handler handler);
bool hasHandler();

void run(QObject *sender, const std::function<void()> &work) noexcept;

// A guarded slot for connect(): calls `slot` with the signal's arguments (as many as it
// takes) inside run().
template<typename Slot> auto slot(QObject *sender, Slot slot)
{
    return [sender, slot = std::move(slot)](auto &&...args) -> decltype(void(slot(args...))) {
        run(sender, [&] { slot(args...); });
    };
}

} // namespace ModuleGuard
