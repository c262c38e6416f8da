#pragma once
// What the settings model asks of the driver's customisation library, through the context that
// holds it: the hook that sees every group while its built-in features are made, and the
// library's attributes. The context implements it; the model never includes the context.

#include "base/ResultCodes.h"

class FeatureGroup;

class ModelExtensions {
public:
    // The customisation library's group hook; its answer is only traced.
    virtual Result ExtendFeatureGroup(FeatureGroup* group) = 0;
    // The library's attribute table: how many pairs it holds, and pair i (name and value stay
    // valid while the library is loaded). Both fail without the library's entry.
    virtual int GetExtensionAttributeCount() = 0;
    virtual Result GetExtensionAttributeAt(int index, const wchar_t** name, const wchar_t** value) = 0;

protected:
    ~ModelExtensions() = default;
};
