#pragma once
// A key and a value of the description tree; either may be absent.

#include <string>

#include "base/ObjectBase.h"

class TreePair : public ObjectBase {
public:
    TreePair(const wchar_t* key, const wchar_t* value)
        : hasKey_(key != nullptr), hasValue_(value != nullptr), key_(key ? key : L""), value_(value ? value : L"")
    {
    }

    const wchar_t* GetPairKey() const { return hasKey_ ? key_.c_str() : nullptr; }
    const wchar_t* GetPairValue() const { return hasValue_ ? value_.c_str() : nullptr; }

private:
    bool hasKey_;
    bool hasValue_;
    std::wstring key_;
    std::wstring value_;
};
