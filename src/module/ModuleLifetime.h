#pragma once

// What lives from library load until LibExit. Load runs once before the first entry point
// does its work (the host loads the library into a running application, so windows can be
// created); LibExit releases the objects in the order they were created.
namespace ModuleLifetime {

void ensureLoaded();
bool loaded();
void unload();

} // namespace ModuleLifetime
