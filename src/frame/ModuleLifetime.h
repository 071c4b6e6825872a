#pragma once

#include <QMutex>

class QWidget;

// What lives from library load until LibExit. Load runs once before the first entry point
// does its work (the host loads the library into a running application, so windows can be
// created); LibExit releases the objects in the order they were created.
namespace ModuleLifetime {

void ensureLoaded();
bool loaded();
void unload();

// The hidden top-level window that owns the module's dialogs and message boxes.
QWidget *applicationWindow();

} // namespace ModuleLifetime

// Held by a label job for its whole run, so that jobs print one at a time. Created with the
// module and never freed.
QMutex &moduleLabelLock();
