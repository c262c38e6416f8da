#pragma once
// A definition line of the description: the name, label and value text from which a sub-group
// is made later.

#include <string>

#include "base/ObjectBase.h"

class NamedDefinition : public ObjectBase {
public:
    static constexpr int NameSize = 65; // at most 63 characters are kept

    // value may be none.
    NamedDefinition(const wchar_t* name, const wchar_t* label, const wchar_t* value);

    const wchar_t* GetDefinitionName() const { return name_; }
    const wchar_t* GetDefinitionLabel() const { return label_; }
    const wchar_t* GetDefinitionValue() const { return hasValue_ ? value_.c_str() : nullptr; }

private:
    wchar_t name_[NameSize] = {};
    wchar_t label_[NameSize] = {};
    bool hasValue_;
    std::wstring value_;
};
