#include "core/PortText.h"

#include <windows.h>

#include "core/PrinterUiContext.h"
#include "base/BoundedText.h"

namespace {

bool SameLetterNoCase(wchar_t a, wchar_t b)
{
    if (a == b) {
        return true;
    }
    // CharUpperW on a single character takes it in the low word of the pointer argument.
    auto upper = [](wchar_t c) {
        return static_cast<wchar_t>(reinterpret_cast<UINT_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(c)))));
    };
    return upper(a) == upper(b);
}

} // namespace

void TrimBlanksInPlace(wchar_t* text)
{
    if (text == nullptr) {
        return;
    }
    size_t length = TextLength(text);
    size_t first = 0;
    while (first < length && text[first] == L' ') {
        ++first;
    }
    if (first == length) {
        return; // blanks only, or empty: left as it is
    }
    size_t last = length - 1;
    while (text[last] == L' ') {
        --last;
    }
    size_t kept = last - first + 1;
    // Moving left in place never overwrites a character still to be read.
    for (size_t i = 0; i < kept; ++i) {
        text[i] = text[first + i];
    }
    text[kept] = 0;
}

bool ExtractHostFromPort(wchar_t* host, size_t hostSize, const wchar_t* portText)
{
    if (host == nullptr || hostSize == 0 || portText == nullptr) {
        return false;
    }
    host[0] = 0;
    // As long as the context keeps port texts: the copy holds all of it.
    wchar_t copy[PrinterUiContext::PortTextSize];
    CopyText(copy, PrinterUiContext::PortTextSize, portText);
    TrimBlanksInPlace(copy);
    size_t length = TextLength(copy);
    if (length == 0) {
        return false;
    }

    // A network share: the host runs from the third character to the next backslash.
    if (length > 2 && copy[0] == L'\\' && copy[1] == L'\\') {
        size_t end = 2;
        while (copy[end] != 0 && copy[end] != L'\\') {
            ++end;
        }
        copy[end] = 0;
        CopyText(host, hostSize, copy + 2);
        return true;
    }

    // "host:port": the host is everything before the first colon, and something must follow it.
    for (size_t i = 0; i < length; ++i) {
        if (copy[i] == L'\\') {
            return false;
        }
        if (copy[i] == L':') {
            if (i + 1 >= length) {
                return false;
            }
            copy[i] = 0;
            CopyText(host, hostSize, copy);
            return true;
        }
    }
    return false;
}

const wchar_t* FindSubstringNoCase(const wchar_t* needle, const wchar_t* haystack, size_t length)
{
    if (needle == nullptr || haystack == nullptr || needle[0] == 0 || haystack[0] == 0) {
        return nullptr;
    }
    size_t needleLength = TextLength(needle);
    // The haystack need not be terminated within its length: read no further.
    size_t limit = 0;
    while (limit < length && haystack[limit] != 0) {
        ++limit;
    }
    for (size_t start = 0; start + needleLength <= limit; ++start) {
        size_t matched = 0;
        while (matched < needleLength && SameLetterNoCase(haystack[start + matched], needle[matched])) {
            ++matched;
        }
        if (matched == needleLength) {
            return haystack + start;
        }
    }
    return nullptr;
}
