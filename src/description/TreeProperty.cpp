/*
 * Keeps a copy of the property's text and owns the pairs added to it, which are deleted along with
 * the property.
 */
#include "description/TreeProperty.h"

#include "description/TreePair.h"
#include "description/OwnedAppend.h"

TreeProperty::TreeProperty(TreeElement* owner, const wchar_t* text, int valueKind)
    : owner_(owner), text_(text ? text : L""), valueKind_(valueKind)
{
}

TreeProperty::~TreeProperty() { pairs_.ListDeleteAll(); }

void TreeProperty::AddPropertyPair(const wchar_t* key, const wchar_t* value)
{
    AppendOwned(pairs_, new TreePair(key, value));
}
