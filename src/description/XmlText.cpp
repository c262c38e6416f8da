/*
 * Keeps a heap copy of the text, replaced by SetText and freed with the object; Text falls back to
 * EmptyText.
 */
#include "description/XmlText.h"

#include "base/CoreTexts.h"
#include "description/XmlHeapText.h"

XmlText::XmlText(const wchar_t* text)
{
    SetText(text);
}

XmlText::~XmlText()
{
    FreeHeapText(text_);
}

void XmlText::SetText(const wchar_t* text)
{
    FreeHeapText(text_);
    text_ = CopyHeapText(text);
}

const wchar_t* XmlText::Text() const { return text_ != nullptr ? text_ : EmptyText; }
