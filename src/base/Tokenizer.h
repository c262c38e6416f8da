#pragma once
// Cuts a writable, zero-terminated wide text in place into tokens; every call names its own set
// of delimiter characters. No copies, no allocation: a token is a pointer into the text, ended
// by a zero written over the delimiter that ended it. That delimiter goes back into its place
// when the next token is cut (or a token is put back), so the text is whole again between tokens.
//
//   wchar_t text[] = L"*Key: value\n*Next";
//   Tokenizer tokens(text, text + wcslen(text));
//   tokens.NextToken(L":\n");   // "*Key"; GetTokenDelimiter() is ':'; TokenStartsLine() true
//   tokens.NextToken(L"\n");    // "value" (leading blanks and tabs are always skipped)
//   wchar_t* next = tokens.NextToken(L" \n");  // "*Next"
//   tokens.PutBackToken(next);  // the text is whole again from "*Next" on ...
//   tokens.NextToken(L" \n");   // ... and this answers "*Next" once more
//
// A scan first skips blanks and tabs, then every leading character of the set, except that a
// double quote reached after such a step starts the token even when it is in the set: with the
// set L"\"" the text  "abc"  gives abc, and  ""  gives an empty token.
//
// GetTokenDelimiter reports the character that ended the token, except that a tab reports the
// first character after its run of tabs (a label ended by tabs tells whether a tag follows on
// its line); 0 when the token ran to the end of the text. The restored character is always the
// delimiter itself, in its own place, whatever is reported.

#include "base/ObjectBase.h"
#include "base/ResultCodes.h"

class Tokenizer : public ObjectBase {
public:
    // end points at the text's terminating zero; no scan goes past it.
    Tokenizer(wchar_t* start, wchar_t* end);

    // The next token, terminated in place, or none at the end of the text.
    wchar_t* NextToken(const wchar_t* delimiters);

    static bool IsDelimiterChar(wchar_t c, const wchar_t* delimiters);

    // A delimiter set as a flag per ASCII character, so that a scan tests each character once
    // instead of walking the set for it; characters beyond ASCII walk the set. Answers as
    // IsDelimiterChar does.
    class DelimiterMask {
    public:
        DelimiterMask() = default;
        explicit DelimiterMask(const wchar_t* delimiters);
        bool Has(wchar_t c) const
        {
            if (c < FirstNonAscii) return (flags_[c] & DelimiterFlag) != 0;
            return IsDelimiterChar(c, delimiters_);
        }
        // Whether a scan stops at c: a delimiter, or the zero that ends the text.
        bool StopsAt(wchar_t c) const
        {
            if (c < FirstNonAscii) return (flags_[c] & StopFlag) != 0;
            return IsDelimiterChar(c, delimiters_);
        }

    private:
        static constexpr wchar_t FirstNonAscii = 0x80;
        static constexpr unsigned char DelimiterFlag = 1;
        static constexpr unsigned char StopFlag = 2;
        const wchar_t* delimiters_ = nullptr;
        unsigned char flags_[FirstNonAscii] = {StopFlag};
    };
    static bool IsLineBreakChar(wchar_t c) { return c == L'\n' || c == L'\r'; }

    wchar_t GetTokenDelimiter() const { return reportedDelimiter_; }
    // Whether the current token follows a line break (or is at the start of the text).
    bool TokenStartsLine() const { return startsLine_; }
    // Whether a double quote comes before the next line break, from the position on.
    bool QuoteBeforeLineEnd() const;
    // The rest of the text, where the next scan begins.
    wchar_t* GetTokenizerPosition() const { return position_; }

    // Takes the text from token (at or behind the position, on its line) up to the next line
    // break or the end as the current token, as NextToken with a set of the line breaks would
    // from token on, but without cutting it: a reader that read the line in place passes over
    // it. The search for the line's end begins at from, within the line.
    void TakeLineInPlace(wchar_t* token, wchar_t* from);

    // Makes the current token the place of the next scan again (so the next NextToken answers
    // it once more) and token the current token. ResultFailure for none.
    Result PutBackToken(wchar_t* token);

private:
    bool AtEnd(const wchar_t* p) const { return p >= end_ || *p == L'\0'; }
    wchar_t* NoToken();
    void RestoreCut();
    // The token ends at p: what it reports, and where the next scan begins; cut writes the zero.
    void EndToken(wchar_t* p, bool cut);
    // The readers pass a few constant sets by turns, so each set's mask is made once for the
    // tokenizer's life. A set is known by its address: its text must not change meanwhile.
    const DelimiterMask& MaskFor(const wchar_t* delimiters)
    {
        for (int i = 0; i < KeptMasks; ++i) {
            if (maskSets_[i] == delimiters && delimiters != nullptr) return masks_[i];
        }
        return MakeMask(delimiters);
    }
    const DelimiterMask& MakeMask(const wchar_t* delimiters);

    static constexpr int KeptMasks = 4;
    const wchar_t* maskSets_[KeptMasks] = {};
    DelimiterMask masks_[KeptMasks];
    int nextMask_ = 0;

    wchar_t* start_;
    wchar_t* end_;
    wchar_t* position_;
    wchar_t* token_;
    // Where the zero was written, and the delimiter that stood there.
    wchar_t* cutPlace_ = nullptr;
    wchar_t savedChar_ = L'\0';
    wchar_t reportedDelimiter_ = L'\0';
    bool startsLine_ = true;
};
