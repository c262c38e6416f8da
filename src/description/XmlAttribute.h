#pragma once
// One attribute of an element of the XML description, as written (names may repeat).

#include "base/ObjectBase.h"

class XmlAttribute : public ObjectBase {
public:
    XmlAttribute(const wchar_t* name, const wchar_t* value);
    ~XmlAttribute() override;

    const wchar_t* Name() const;
    const wchar_t* Value() const;

private:
    wchar_t* name_ = nullptr;
    wchar_t* value_ = nullptr;
};
