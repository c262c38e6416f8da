/*
 * Lets a single text of the tree carry key/value pairs of its own, apart from those of its
 * element.
 */
#pragma once
// A text property of a description-tree element, with pairs of its own.

#include <string>

#include "base/ObjectBase.h"
#include "base/PtrList.h"

class TreeElement;

class TreeProperty : public ObjectBase {
public:
    TreeProperty(TreeElement* owner, const wchar_t* text, int valueKind);
    ~TreeProperty() override;

    TreeElement* GetPropertyOwner() const { return owner_; }
    // Never null: a null text given to the constructor reads back as empty.
    const wchar_t* GetPropertyText() const { return text_.c_str(); }
    int GetPropertyValueKind() const { return valueKind_; }
    const PtrList& GetPropertyPairs() const { return pairs_; }

    void AddPropertyPair(const wchar_t* key, const wchar_t* value);

private:
    // Not deleted here, as the element owns the property.
    TreeElement* owner_;
    std::wstring text_;
    int valueKind_;
    PtrList pairs_;
};
