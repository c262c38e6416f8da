#include "description/LineWords.h"

#include "base/Tokenizer.h"

namespace {
constexpr wchar_t TabChar = L'\t';
constexpr wchar_t BlankChar = L' ';
constexpr wchar_t QuoteChar = L'"';
} // namespace

bool LineWords::Next(const Tokenizer::DelimiterMask& mask, const wchar_t** word, size_t* length)
{
    const wchar_t* p = position_;
    if (p == nullptr) return false;
    while (*p == TabChar || *p == BlankChar) ++p;
    while (mask.Has(*p)) {
        ++p;
        if (*p == QuoteChar) break;
    }
    if (*p == 0) {
        position_ = p;
        return false;
    }
    const wchar_t* start = p;
    while (*p != 0 && !mask.Has(*p)) ++p;
    *word = start;
    *length = static_cast<size_t>(p - start);
    position_ = *p != 0 ? p + 1 : p;
    return true;
}
