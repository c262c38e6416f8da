/*
 * Builds a tree in which each element owns its properties, pairs and children through its lists,
 * while the parent pointer is only a link back. Lookups walk those lists in order.
 */
#include "description/TreeElement.h"

#include "base/BoundedText.h"
#include "base/NameCompare.h"
#include "description/TreePair.h"
#include "description/TreeProperty.h"
#include "description/OwnedAppend.h"

TreeElement::TreeElement(const wchar_t* name, int valueKind, TreeElement* parent)
    : parent_(parent), name_(name ? name : L""), valueKind_(valueKind)
{
}

TreeElement::~TreeElement()
{
    properties_.ListDeleteAll();
    pairs_.ListDeleteAll();
    children_.ListDeleteAll();
}

TreeProperty* TreeElement::FindElementProperty(const wchar_t* text) const
{
    if (text == nullptr) return nullptr;
    for (ListPosition pos = properties_.ListGetHeadPosition(); pos != nullptr;) {
        auto* property = static_cast<TreeProperty*>(properties_.ListGetNextConst(pos));
        if (NameEqualsNoCase(property->GetPropertyText(), text)) return property;
    }
    return nullptr;
}

TreeElement* TreeElement::FindDescendantElement(const wchar_t* name) const
{
    for (ListPosition pos = children_.ListGetHeadPosition(); pos != nullptr;) {
        auto* child = static_cast<TreeElement*>(children_.ListGetNextConst(pos));
        if (NameEqualsNoCase(child->GetElementName(), name)) return child;
        // The child's whole subtree is searched before its next sibling, so a match deep under the
        // first child wins over a second child of that name.
        if (TreeElement* found = child->FindDescendantElement(name)) return found;
    }
    return nullptr;
}

void TreeElement::AddElementProperty(const wchar_t* text)
{
    // The property takes over the value kind of its element.
    AppendOwned(properties_, new TreeProperty(this, text, valueKind_));
}

void TreeElement::AddElementPair(const wchar_t* key, const wchar_t* value)
{
    AppendOwned(pairs_, new TreePair(key, value));
}

void TreeElement::AddTreeChildElement(TreeElement* child)
{
    // The child's parent pointer is not set here; it comes from the child's constructor. A failed
    // append deletes the child before throwing.
    AppendOwned(children_, child);
}
