#pragma once
// A name with a text value: the engine's name/value pairs and the printer-list entries.

#include <cstddef>

#include "base/ObjectBase.h"

class NameValueItem : public ObjectBase {
public:
    static constexpr size_t NameSize = 65;   // at most 63 characters are kept
    static constexpr size_t ValueSize = 513; // at most 511 characters are kept

    NameValueItem(const wchar_t* name, const wchar_t* value);

    const wchar_t* Name() const { return name_; }
    const wchar_t* Value() const { return value_; }

private:
    wchar_t name_[NameSize] = {};
    wchar_t value_[ValueSize] = {};
};
