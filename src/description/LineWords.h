#pragma once
// The words of one line, read without writing into it, by the rules of the tokenizer
// (Tokenizer.h): blanks and tabs are skipped, then leading characters of the set, except that a
// double quote after such a character starts the word; the word runs to the next character of
// the set, which is passed over. The line ends at a line break or at the text's zero, and no
// word is taken from behind it. A reader that keeps several words of a line at once needs no
// copy of the line to cut.

#include <cstddef>

#include "base/Tokenizer.h"

class LineWords {
public:
    explicit LineWords(const wchar_t* line) : position_(line) {}

    // The next word ended by one of the delimiters: its start and length; false at the line's
    // end. The set holds the line breaks (each set of a description's words does), so that a
    // word ends with its line; the caller makes the set's mask once for all its lines.
    inline bool Next(const Tokenizer::DelimiterMask& delimiters, const wchar_t** word, size_t* length);

    // Where the next word is looked for: at the line's end once the line is read.
    const wchar_t* Position() const { return position_; }

private:
    static bool EndsLine(wchar_t c) { return c == L'\0' || Tokenizer::IsLineBreakChar(c); }

    const wchar_t* position_;
};

// In line: a constraint line reads four words, ten thousand lines a description.
bool LineWords::Next(const Tokenizer::DelimiterMask& mask, const wchar_t** word, size_t* length)
{
    constexpr wchar_t TabChar = L'\t';
    constexpr wchar_t BlankChar = L' ';
    constexpr wchar_t QuoteChar = L'"';
    const wchar_t* p = position_;
    if (p == nullptr) return false;
    while (*p == TabChar || *p == BlankChar) ++p;
    while (!EndsLine(*p) && mask.Has(*p)) {
        ++p;
        if (*p == QuoteChar) break;
    }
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
