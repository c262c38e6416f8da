#pragma once
// What the host and engine bindings ask of the settings model that owns them: the create
// settings, the engine module and the component file names. The feature model implements it;
// the bindings' tests give a small fake.

#include <cstddef>

#include "base/ResultCodes.h"

class EngineModule;

class BindingOwner {
public:
    virtual ~BindingOwner() = default;

    virtual int GetSettingB() const = 0;
    virtual int GetSettingC() const = 0;
    // None when the model has no engine module.
    virtual EngineModule* GetEngineModule() const = 0;
    // size: in, the buffer's size in characters; out, the path's length.
    virtual Result BuildComponentFileName(wchar_t* buffer, size_t* size, int type) = 0;
};
