#pragma once
// The questions the model's parts ask of the small element tree a description may carry. The
// description reader builds the tree and implements this; the model keeps it (and deletes it)
// without knowing how the tree is stored.

#include "base/ObjectBase.h"

class DescriptionTreeQuery : public ObjectBase {
public:
    // Both ask the first element of that name (ignoring case); false when there is none.
    // Whether it has a property of that text, ignoring case.
    virtual bool ElementHasProperty(const wchar_t* elementName, const wchar_t* propertyText) const = 0;
    // Whether it has a pair of that key and value, both ignoring case.
    virtual bool ElementHasPair(const wchar_t* elementName, const wchar_t* key, const wchar_t* value) const = 0;
};
