/*
 * Shares one module handle library-wide; it reads null until SetModuleInstance runs.
 */
#include "core/LibraryModule.h"

namespace {
HMODULE moduleInstance = nullptr;
}

HMODULE GetModuleInstance() { return moduleInstance; }
void SetModuleInstance(HMODULE module) { moduleInstance = module; }
