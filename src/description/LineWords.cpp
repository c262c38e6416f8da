/*
 * Cuts words out of a line in place: each call moves the cursor past blanks, leading delimiters
 * and one word, and hands back a pointer into the caller's text.
 */
#include "description/LineWords.h"

#include "base/Tokenizer.h"

namespace {
constexpr wchar_t TabChar = L'\t';
constexpr wchar_t BlankChar = L' ';
constexpr wchar_t QuoteChar = L'"';

bool EndsLine(wchar_t c) { return c == L'\0' || Tokenizer::IsLineBreakChar(c); }
} // namespace

bool LineWords::Next(const Tokenizer::DelimiterMask& mask, const wchar_t** word, size_t* length)
{
    const wchar_t* p = position_;
    if (p == nullptr) return false;
    while (*p == TabChar || *p == BlankChar) ++p;
    while (!EndsLine(*p) && mask.Has(*p)) {
        ++p;
        if (*p == QuoteChar) break;
    }
    // Nothing but blanks or delimiters was left; the outputs stay untouched and later calls return
    // false too.
    if (EndsLine(*p)) {
        position_ = p;
        return false;
    }
    const wchar_t* start = p;
    while (!mask.StopsAt(*p)) ++p;
    *word = start;
    *length = static_cast<size_t>(p - start);
    // A line break stays: it ends the line for the next read too.
    position_ = EndsLine(*p) ? p : p + 1;
    return true;
}
