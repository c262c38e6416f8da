#pragma once
#include <windows.h>

#include "base/BoundedText.h"
#include "model/ModelContext.h"

// The printer context as far as a load of the settings model needs one: no page is open, no
// notice goes anywhere and every resource text is its fallback.
class FallbackTextContext : public ModelContext {
public:
    void NotifyFeatureChanged(SettingNode*, int) override {}
    void SetCommandGate(int) override {}
    HWND GetActivePageWindow() override { return nullptr; }
    void LoadResString(int, wchar_t* buffer, size_t size, const wchar_t* fallback) override
    {
        CopyText(buffer, size, fallback);
    }
};
