/*
 * Copies come from malloc, so they must be released through FreeHeapText and not with delete.
 */
#include "description/XmlHeapText.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/BoundedText.h"

wchar_t* CopyHeapText(const wchar_t* text, size_t length)
{
    if (text == nullptr)
        length = 0;
    // Keeps the byte count below from wrapping round to a block too small for the text.
    if (length >= SIZE_MAX / sizeof(wchar_t))
        return nullptr;
    auto* copy = static_cast<wchar_t*>(std::malloc((length + 1) * sizeof(wchar_t)));
    if (copy == nullptr)
        return nullptr;
    if (length > 0)
        std::memcpy(copy, text, length * sizeof(wchar_t));
    copy[length] = L'\0';
    return copy;
}

wchar_t* CopyHeapText(const wchar_t* text)
{
    return CopyHeapText(text, TextLength(text));
}

void FreeHeapText(wchar_t*& text)
{
    std::free(text);
    text = nullptr;
}
