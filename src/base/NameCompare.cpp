/*
 * Compares and searches names one folded character at a time, without allocating memory.
 */
#include "base/NameCompare.h"

int CompareNameNoCase(const wchar_t* a, const wchar_t* b)
{
    if (a == nullptr) a = L"";
    if (b == nullptr) b = L"";
    for (;; ++a, ++b) {
        const wchar_t left = FoldNameChar(*a);
        const wchar_t right = FoldNameChar(*b);
        if (left != right) return left < right ? -1 : 1;
        // Both characters are equal here, so one zero means both names ended together.
        if (left == 0) return 0;
    }
}

bool NameContainsNoCase(const wchar_t* text, const wchar_t* word)
{
    if (text == nullptr || word == nullptr || *word == 0) return false;
    for (const wchar_t* start = text; *start != 0; ++start) {
        const wchar_t* a = start;
        const wchar_t* b = word;
        // A text that ends first stops the loop, since its zero cannot match a nonzero character
        // of the word.
        while (*b != 0 && FoldNameChar(*a) == FoldNameChar(*b)) {
            ++a;
            ++b;
        }
        if (*b == 0) return true;
    }
    return false;
}
