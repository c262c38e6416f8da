#pragma once
// A piece of character data of an element of the XML description.

#include "base/ObjectBase.h"

class XmlText : public ObjectBase {
public:
    explicit XmlText(const wchar_t* text);
    ~XmlText() override;

    virtual void SetText(const wchar_t* text);

    const wchar_t* Text() const;
    // A comment kept among the element's texts (an XmlSpecialText).
    bool IsSpecial() const { return isSpecial_; }

protected:
    XmlText() = default;

    wchar_t* text_ = nullptr;
    bool isSpecial_ = false;
};
