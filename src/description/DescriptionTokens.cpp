/*
 * Keeps reads that belong to one line from running into the next. The line-bound reads first ask
 * LineHasMore, which weighs the delimiter that ended the current token and then the text behind
 * it. An in-place read takes two calls: RestOfLineInPlace gives the start and moves nothing, and
 * PassRestOfLine then moves the tokenizer on. The functions at the end work on plain text and
 * leave the tokenizer alone.
 */
#include "description/DescriptionTokens.h"

#include <cwchar>

#include "base/NameCompare.h"
#include "base/Tokenizer.h"
#include "description/DescriptionKeywords.h"

namespace {

bool IsLineBreak(wchar_t c) { return c == L'\r' || c == L'\n'; }

} // namespace

wchar_t DescriptionTokens::Delimiter() const { return tokenizer_.GetTokenDelimiter(); }

bool DescriptionTokens::TokenEndsLine() const
{
    return IsLineBreak(tokenizer_.GetTokenDelimiter());
}

bool DescriptionTokens::LineHasMore() const
{
    // Tested first because a break that ended the token is its delimiter; the look ahead below
    // might already see the next line's text.
    if (TokenEndsLine()) return false;
    const wchar_t* p = tokenizer_.GetTokenizerPosition();
    if (p == nullptr) return false;
    while (*p == L' ' || *p == L'\t') ++p;
    return *p != 0 && !IsLineBreak(*p);
}

wchar_t* DescriptionTokens::NextOnLine(const wchar_t* delimiters)
{
    return LineHasMore() ? tokenizer_.NextToken(delimiters) : nullptr;
}

wchar_t* DescriptionTokens::RestOfLine()
{
    return NextOnLine(LineEndDelimiters);
}

wchar_t* DescriptionTokens::RestOfLineInPlace() const
{
    if (!LineHasMore()) return nullptr;
    // As the line-end read would begin: blanks skipped, and no line break is left to skip.
    wchar_t* p = tokenizer_.GetTokenizerPosition();
    while (*p == L' ' || *p == L'\t') ++p;
    return p;
}

void DescriptionTokens::PassRestOfLine(wchar_t* rest, wchar_t* readTo)
{
    if (rest != nullptr) tokenizer_.TakeLineInPlace(rest, readTo != nullptr ? readTo : rest);
}

bool DescriptionTokens::TokenStartsLine() const { return tokenizer_.TokenStartsLine(); }

void DescriptionTokens::PutBack(wchar_t* token)
{
    if (token != nullptr) (void)tokenizer_.PutBackToken(token);
}

bool ContainsNoCase(const wchar_t* text, const wchar_t* word) { return NameContainsNoCase(text, word); }

int ReadDecimal(const wchar_t* text)
{
    // Saturates instead of overflowing: the number comes from the file.
    if (text == nullptr) return 0;
    long long value = 0;
    bool negative = false;
    const wchar_t* p = text;
    while (*p == L' ' || *p == L'\t') ++p;
    if (*p == L'-' || *p == L'+') negative = (*p++ == L'-');
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        // Digits are dropped once the value reaches 2^31, so it cannot outgrow long long:
        // 99999999999 stops at 9999999999 and is clamped to 2147483647 below.
        if (value < 0x80000000LL) value = value * 10 + (*p - L'0');
    }
    if (negative) value = -value;
    if (value > 0x7fffffffLL) value = 0x7fffffffLL;
    if (value < -0x80000000LL) value = -0x80000000LL;
    return static_cast<int>(value);
}

bool IsCharInSet(wchar_t c, const wchar_t* set)
{
    if (c == 0 || set == nullptr) return false;
    for (; *set != 0; ++set) {
        if (*set == c) return true;
    }
    return false;
}
