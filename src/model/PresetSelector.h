#pragma once
// What the settings model and the registry store call on the preset selector of the main page.
// The page implements it; the model never includes the page.

#include "base/ResultCodes.h"

class Preset;
class PresetEngine;
class PtrList;
class SettingNode;

class PresetSelector {
public:
    // The selector's presets, in list order; the selector owns them.
    virtual PtrList* GetSelectorPresetList() = 0;
    // Takes the preset over (appends it); ResultFailure leaves it with the caller.
    virtual Result AddPresetToSelector(Preset* preset, int flag) = 0;
    // A feature changed (none: the page-exception list); ResultFailure while the selector
    // itself applies a preset or when presets do not store that feature.
    virtual Result MarkPresetModified(const wchar_t* featureName) = 0;
    // The node below which presets find their features: the selector's parent.
    virtual SettingNode* GetSelectorRoot() = 0;
    // The engine that keeps the comments, or none when no engine library is loaded.
    virtual PresetEngine* GetSelectorEngine() = 0;
    // The presets could not be stored as they are (a name that cannot be a registry key);
    // the page shows the text to the user.
    virtual void ShowPresetRefusal(const wchar_t* message) = 0;

protected:
    ~PresetSelector() = default;
};
