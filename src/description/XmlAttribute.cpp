/*
 * Owns heap copies of a name and a value, and answers EmptyText for a copy that could not be made.
 */
#include "description/XmlAttribute.h"

#include "base/CoreTexts.h"
#include "description/XmlHeapText.h"

XmlAttribute::XmlAttribute(const wchar_t* name, const wchar_t* value)
    : name_(CopyHeapText(name))
    , value_(CopyHeapText(value))
{
}

XmlAttribute::~XmlAttribute()
{
    FreeHeapText(name_);
    FreeHeapText(value_);
}

const wchar_t* XmlAttribute::Name() const { return name_ != nullptr ? name_ : EmptyText; }

const wchar_t* XmlAttribute::Value() const { return value_ != nullptr ? value_ : EmptyText; }
