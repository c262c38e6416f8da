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
    bool Next(const Tokenizer::DelimiterMask& delimiters, const wchar_t** word, size_t* length);

    // Where the next word is looked for: at the line's end once the line is read.
    const wchar_t* Position() const { return position_; }

private:
    const wchar_t* position_;
};
