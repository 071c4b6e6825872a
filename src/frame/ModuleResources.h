#pragma once

class QMutex;
class QWidget;

// What the module's windows and label jobs share while the library is loaded.

// The hidden top-level window that owns the module's dialogs and message boxes; made on first
// use.
QWidget *moduleApplicationWindow();
// Frees it (at LibExit).
void releaseModuleApplicationWindow();

// Held by a label job for its whole run, so that jobs print one at a time. Created with the
// module and never freed.
QMutex &moduleLabelLock();
