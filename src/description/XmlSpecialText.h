#pragma once
// A comment inside an element of the XML description, kept bare (without its "<!--" and "-->")
// among the element's texts, in document order.

#include "description/XmlText.h"

class XmlSpecialText : public XmlText {
public:
    explicit XmlSpecialText(const wchar_t* text);
};
