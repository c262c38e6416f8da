#pragma once
// Where a preset's comment lives: the driver's engine library stores it in (or beside) the
// preset's registry key and gives it back. The engine binding implements this; the registry
// form of the presets calls it.

#include <windows.h>

#include "base/ResultCodes.h"

class PresetEngine {
public:
    // key: the preset's subkey, or none to ask the engine about its current state.
    virtual Result SaveEnginePreset(HKEY key, const wchar_t* comment) = 0;
    // The engine allocates *comment in global memory; its holder frees it with FreeGlobalBuffer.
    virtual Result LoadEnginePreset(HKEY key, wchar_t** comment) = 0;

protected:
    ~PresetEngine() = default;
};
