#include "description/DescriptionText.h"

#include "description/DescriptionKeywords.h"

namespace {

int HexDigitValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// The character that the escape starting at text stands for, or 0 when it is none.
wchar_t EscapedChar(const wchar_t* text)
{
    // Each test stops at the terminator before the next one looks further.
    if (text[0] != HexEscapeOpen || text[1] == 0 || text[2] == 0 || text[3] != HexEscapeClose)
        return 0;
    int high = HexDigitValue(text[1]);
    int low = HexDigitValue(text[2]);
    if (high < 0 || low < 0) return 0;
    return static_cast<wchar_t>(high * 16 + low);
}

} // namespace

void TrimTrailingBlanks(wchar_t* text)
{
    if (text == nullptr) return;
    wchar_t* end = text;
    while (*end != 0) ++end;
    while (end > text && (end[-1] == L' ' || end[-1] == L'\t')) --end;
    *end = 0;
}

void DecodeHexEscapes(wchar_t* text)
{
    if (text == nullptr) return;
    wchar_t* out = text;
    for (const wchar_t* in = text; *in != 0;) {
        wchar_t decoded = EscapedChar(in);
        if (decoded != 0) {
            *out++ = decoded;
            in += 4;
        } else {
            *out++ = *in++;
        }
    }
    *out = 0;
}
