#pragma once
#include <windows.h>

// The library's own module, kept by the entry point at process attach.
HMODULE GetModuleInstance();
void SetModuleInstance(HMODULE module);
