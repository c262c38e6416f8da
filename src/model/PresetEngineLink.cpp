/*
 * Forwards both preset calls to the engine binding and returns its result unchanged; without a
 * binding, both give ResultFailure.
 */
#include "model/PresetEngineLink.h"

#include "model/EngineModule.h"

Result PresetEngineLink::SaveEnginePreset(HKEY key, const wchar_t* comment)
{
    return engine_ != nullptr ? engine_->SaveEnginePreset(key, comment) : ResultFailure;
}

Result PresetEngineLink::LoadEnginePreset(HKEY key, wchar_t** comment)
{
    return engine_ != nullptr ? engine_->LoadEnginePreset(key, comment) : ResultFailure;
}
