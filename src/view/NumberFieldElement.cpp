#include "view/NumberFieldElement.h"

#include <climits>

#include "base/BoundedText.h"
#include "view/FieldNames.h"

namespace {

constexpr wchar_t MinusSign = L'-';
constexpr wchar_t ZeroDigit = L'0';
constexpr int DecimalBase = 10;
// Enough for any 32-bit number written in decimal, sign and terminator included.
constexpr size_t NumberTextSize = 16;

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

size_t WrittenLength(int32_t n)
{
    wchar_t text[NumberTextSize] = {};
    return FormatText(text, NumberTextSize, NumberFieldFormat, n);
}

int CountFlagBits(uint32_t flags)
{
    return ((flags & NumberFlagNegative) != 0 ? 1 : 0) + ((flags & NumberFlagDecimals) != 0 ? 1 : 0);
}

} // namespace

size_t ZeroPadding(int32_t a, int32_t b, wchar_t* out, size_t outSize)
{
    if (out == nullptr || outSize == 0) return 0;
    out[0] = 0;
    size_t shorter = WrittenLength(a);
    size_t longer = WrittenLength(b);
    size_t length = 0;
    for (size_t i = shorter; i < longer; ++i) length = AppendText(out, outSize, SwitchOption0Name);
    return length;
}

void TrimLeadingZeros(wchar_t* text, size_t textSize)
{
    if (text == nullptr || textSize == 0) return;
    size_t skip = 0;
    while (text[skip] == ZeroDigit) ++skip;
    if (text[skip] == 0) {
        CopyText(text, textSize, SwitchOption0Name);
        return;
    }
    size_t at = 0;
    for (; text[skip + at] != 0; ++at) text[at] = text[skip + at];
    text[at] = 0;
}

// Anything else ("+5", "1-2", "#") would be read as another number than the one the user sees.
int ValidateNumberText(const wchar_t* text, int* complete, uint32_t flags)
{
    if (complete != nullptr) *complete = 0;
    if (text == nullptr) return 1;
    size_t at = 0;
    if (text[0] == MinusSign) {
        if ((flags & NumberFlagNegative) == 0) return 0;
        at = 1;
    }
    bool digits = false;
    for (; text[at] != 0; ++at) {
        if (!IsDigit(text[at])) return 0;
        digits = true;
    }
    if (complete != nullptr) *complete = digits ? 1 : 0;
    return 1;
}

int32_t ReadNumberText(const wchar_t* text)
{
    if (text == nullptr) return 0;
    bool negative = text[0] == MinusSign;
    int64_t value = 0;
    for (size_t at = negative ? 1 : 0; IsDigit(text[at]); ++at) {
        value = value * DecimalBase + (text[at] - ZeroDigit);
        if (value > static_cast<int64_t>(INT32_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

int NumberTextLimit(int32_t minimum, int32_t maximum, uint32_t flags)
{
    int forMaximum = static_cast<int>(WrittenLength(maximum)) + CountFlagBits(flags);
    int forMinimum = static_cast<int>(WrittenLength(minimum));
    return forMaximum > forMinimum ? forMaximum : forMinimum;
}
