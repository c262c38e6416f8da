#pragma once
// The engine binding as the keeper of preset comments: each call goes to the engine library's
// own preset entry, with the session the binding holds.

#include "model/PresetEngine.h"

class EngineModule;

class PresetEngineLink : public PresetEngine {
public:
    explicit PresetEngineLink(EngineModule* engine) : engine_(engine) {}

    Result SaveEnginePreset(HKEY key, const wchar_t* comment) override;
    Result LoadEnginePreset(HKEY key, wchar_t** comment) override;

private:
    EngineModule* engine_;
};
