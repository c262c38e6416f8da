#pragma once
// The words of one terminated line, read without writing into it, by the rules of the
// tokenizer (Tokenizer.h): blanks and tabs are skipped, then leading characters of the set,
// except that a double quote after such a character starts the word; the word runs to the next
// character of the set, which is passed over. A reader that keeps several words of a line at
// once needs no copy of the line to cut.

#include <cstddef>

#include "base/Tokenizer.h"

class LineWords {
public:
    explicit LineWords(const wchar_t* line) : position_(line) {}

    // The next word ended by one of the delimiters: its start and length; false at the end.
    // The caller makes the set's mask once for all its lines.
    bool Next(const Tokenizer::DelimiterMask& delimiters, const wchar_t** word, size_t* length);

private:
    const wchar_t* position_;
};
