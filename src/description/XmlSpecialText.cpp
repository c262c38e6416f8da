/*
 * Marks its text as special, so that the overlay passes over it.
 */
#include "description/XmlSpecialText.h"

XmlSpecialText::XmlSpecialText(const wchar_t* text)
{
    isSpecial_ = true;
    SetText(text);
}
