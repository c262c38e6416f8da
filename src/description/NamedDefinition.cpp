/*
 * Keeps a null value apart from an empty one by a flag beside the text.
 */
#include "description/NamedDefinition.h"

#include "base/BoundedText.h"

NamedDefinition::NamedDefinition(const wchar_t* name, const wchar_t* label, const wchar_t* value)
    : hasValue_(value != nullptr), value_(value ? value : L"")
{
    CopyText(name_, NameSize - 1, name);
    CopyText(label_, NameSize - 1, label);
}
