#pragma once
// A named element of the description tree: text properties, key/value pairs and children.

#include <string>

#include "base/ObjectBase.h"
#include "base/PtrList.h"

class TreeProperty;

// The kind of values an element's properties hold.
enum TreeValueKind : int {
    TreeKindNone = 0,
    TreeKindInteger = 1,
    TreeKindReal = 2,
    TreeKindText = 3,
};

class TreeElement : public ObjectBase {
public:
    TreeElement(const wchar_t* name, int valueKind, TreeElement* parent);
    ~TreeElement() override;

    TreeElement* GetElementParent() const { return parent_; }
    const wchar_t* GetElementName() const { return name_.c_str(); }
    int GetElementValueKind() const { return valueKind_; }
    const PtrList& GetElementPairs() const { return pairs_; }
    const PtrList& GetElementProperties() const { return properties_; }
    const PtrList& GetElementChildren() const { return children_; }

    // The first property whose text equals the given one, ignoring case; none for none.
    TreeProperty* FindElementProperty(const wchar_t* text) const;
    // This element's descendants in depth-first order, ignoring case; the first match wins.
    TreeElement* FindDescendantElement(const wchar_t* name) const;

    void AddElementProperty(const wchar_t* text);
    void AddElementPair(const wchar_t* key, const wchar_t* value);
    void AddTreeChildElement(TreeElement* child);

private:
    TreeElement* parent_;
    std::wstring name_;
    PtrList properties_;
    int valueKind_;
    PtrList pairs_;
    PtrList children_;
};
