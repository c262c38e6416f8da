#pragma once
// The reads of the description readers over the one tokenizer of a description text.
//
// A plain read takes the next token wherever it stands, as the keyword loop and the feature
// blocks expect. Reads that belong to one line (the rest of a line, and the further words of a
// line-shaped entry) answer none when the line has ended: an entry with a missing word must
// never take its words from the next line, which would swallow that line's keyword.

#include <cstddef>

#include "base/Tokenizer.h"

class DescriptionTokens {
public:
    explicit DescriptionTokens(Tokenizer& tokenizer) : tokenizer_(tokenizer) {}

    // The next token ended by one of the delimiters, or none at the end of the text.
    wchar_t* Next(const wchar_t* delimiters) { return tokenizer_.NextToken(delimiters); }
    // The next token if it stands on the line of the current one, else none (nothing read).
    wchar_t* NextOnLine(const wchar_t* delimiters);
    // The rest of the current line, or none when nothing but blanks is left on it.
    wchar_t* RestOfLine();
    // Where the rest of the current line starts, read in place: nothing is cut or read, and
    // none when RestOfLine would answer none. The reader then passes over the line with
    // PassRestOfLine(rest, where its reading got to), which leaves the reads as RestOfLine does.
    wchar_t* RestOfLineInPlace() const;
    void PassRestOfLine(wchar_t* rest, wchar_t* readTo);

    // The character that ended the current token (after a run of tabs, the one behind it).
    wchar_t Delimiter() const;
    // Whether the current token ended its line.
    bool TokenEndsLine() const;
    bool TokenStartsLine() const;
    bool QuoteBeforeLineEnd() const { return tokenizer_.QuoteBeforeLineEnd(); }
    void PutBack(wchar_t* token);

    Tokenizer& GetTokenizer() { return tokenizer_; }

private:
    bool LineHasMore() const;

    Tokenizer& tokenizer_;
};

// Whether the token is exactly the word (none reads as empty), compared in line: the readers'
// hot paths hold most tokens against several words, and a token mostly differs from a word in
// its first characters.
inline bool TokenIs(const wchar_t* token, const wchar_t* word)
{
    if (token == nullptr) return word[0] == L'\0';
    size_t i = 0;
    for (; word[i] != L'\0'; ++i) {
        if (token[i] != word[i]) return false;
    }
    return token[i] == L'\0';
}
// Whether the token holds the character (not the zero), in line as TokenIs.
inline bool TokenHolds(const wchar_t* token, wchar_t c)
{
    for (; *token != L'\0'; ++token) {
        if (*token == c) return true;
    }
    return false;
}

// Whether the text contains the word, ignoring case (tags and default lines).
bool ContainsNoCase(const wchar_t* text, const wchar_t* word);
// Whether the character is one of the set's.
bool IsCharInSet(wchar_t c, const wchar_t* set);
// Reads a decimal integer as the C library does: leading digits, 0 when there are none.
int ReadDecimal(const wchar_t* text);
