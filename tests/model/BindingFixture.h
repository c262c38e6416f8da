#pragma once
// The settings model as the bindings see it: settings B and C, the engine module and the
// component file names, built from the sample host that this program exports.

#include <windows.h>

#include <cstring>
#include <string>

#include "host/HostDouble.h"
#include "model/BindingOwner.h"
#include "model/ComponentFiles.h"
#include "model/EngineModule.h"
#include "model/HostCallbacks.h"

class FakeBindingOwner : public BindingOwner {
public:
    int GetSettingB() const override { return settingB; }
    int GetSettingC() const override { return settingC; }
    EngineModule* GetEngineModule() const override { return engine; }
    Result BuildComponentFileName(wchar_t* buffer, size_t* size, int type) override
    {
        return ::BuildComponentFileName(host, settingC, buffer, size, type);
    }

    int settingB = 0;
    int settingC = 0;
    EngineModule* engine = nullptr;
    HostCallbacks* host = nullptr;
};

inline std::wstring DriverFile(const wchar_t* name) { return HostDoubleDriverFolder() + L"\\" + name; }

