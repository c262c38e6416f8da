/*
 * Scans a wide text in place, with position_ marking where the next scan begins and token_ the
 * current token. At most one delimiter is overwritten at a time: EndToken saves it, and RestoreCut
 * writes it back before the next token is cut, a line is taken or a token is put back. Each token
 * is therefore terminated only until one of those calls.
 */
#include "base/Tokenizer.h"

#include "base/Assert.h"

namespace {
constexpr wchar_t TabChar = L'\t';
constexpr wchar_t BlankChar = L' ';
constexpr wchar_t QuoteChar = L'"';
} // namespace

Tokenizer::DelimiterMask::DelimiterMask(const wchar_t* delimiters) : delimiters_(delimiters)
{
    if (delimiters == nullptr) return;
    for (const wchar_t* d = delimiters; *d != L'\0'; ++d) {
        // Entry 0 keeps the bare StopFlag of its initializer, so the terminating zero stops a scan
        // without counting as a delimiter.
        if (*d < FirstNonAscii) flags_[*d] = DelimiterFlag | StopFlag;
    }
}

Tokenizer::Tokenizer(wchar_t* start, wchar_t* end)
    : start_(start), end_(end), position_(start), token_(start)
{
    // An empty range makes AtEnd true before anything is dereferenced.
    if (!CHECK_ARG(start != nullptr && end >= start))
        end_ = start_;
}

bool Tokenizer::IsDelimiterChar(wchar_t c, const wchar_t* delimiters)
{
    // The set's own terminator is no delimiter.
    if (c == L'\0' || delimiters == nullptr)
        return false;
    for (const wchar_t* d = delimiters; *d != L'\0'; ++d) {
        if (*d == c)
            return true;
    }
    return false;
}

wchar_t* Tokenizer::NoToken()
{
    // With token_ null, a later PutBackToken leaves position_ where it is.
    token_ = nullptr;
    reportedDelimiter_ = L'\0';
    return nullptr;
}

void Tokenizer::RestoreCut()
{
    if (cutPlace_ == nullptr)
        return;
    *cutPlace_ = savedChar_;
    cutPlace_ = nullptr;
}

const Tokenizer::DelimiterMask& Tokenizer::MakeMask(const wchar_t* delimiters)
{
    // The oldest set gives its place.
    const int slot = nextMask_;
    // Slots are reused in turn: a fifth set replaces slot 0.
    nextMask_ = (nextMask_ + 1) % KeptMasks;
    maskSets_[slot] = delimiters;
    masks_[slot] = DelimiterMask(delimiters);
    return masks_[slot];
}

wchar_t* Tokenizer::NextToken(const wchar_t* delimiters)
{
    wchar_t* p = position_;
    if (p == nullptr)
        return NoToken();
    while (!AtEnd(p) && (*p == TabChar || *p == BlankChar))
        ++p;
    if (AtEnd(p))
        return NoToken();
    const DelimiterMask& mask = MaskFor(delimiters);
    // For "" with the quote in the set, the first quote is stepped over and the second ends the
    // token at once, giving an empty one.
    while (!AtEnd(p) && mask.Has(*p)) {
        ++p;
        if (!AtEnd(p) && *p == QuoteChar)
            break;
    }
    if (AtEnd(p))
        return NoToken();

    // Restored before the look behind: the character before the token may be the last cut.
    RestoreCut();
    startsLine_ = p == start_ || IsLineBreakChar(p[-1]);

    wchar_t* token = p;
    while (p < end_ && !mask.StopsAt(*p))
        ++p;
    EndToken(p, true);
    token_ = token;
    return token;
}

void Tokenizer::EndToken(wchar_t* p, bool cut)
{
    if (AtEnd(p)) {
        position_ = p;
        reportedDelimiter_ = L'\0';
        return;
    }
    // For Key, two tabs and value, the first tab is cut but 'v' is reported.
    const wchar_t* after = p;
    while (!AtEnd(after) && *after == TabChar)
        ++after;
    reportedDelimiter_ = AtEnd(after) ? L'\0' : *after;
    if (cut) {
        cutPlace_ = p;
        savedChar_ = *p;
        *p = L'\0';
    }
    position_ = p + 1;
}

void Tokenizer::TakeLineInPlace(wchar_t* token, wchar_t* from)
{
    if (!CHECK_ARG(token != nullptr && from >= token && token >= start_ && from <= end_))
        return;
    // Must precede the look at token[-1], which may be the cut zero.
    RestoreCut();
    startsLine_ = token == start_ || IsLineBreakChar(token[-1]);
    wchar_t* p = from;
    while (!AtEnd(p) && !IsLineBreakChar(*p))
        ++p;
    EndToken(p, false);
    token_ = token;
}

bool Tokenizer::QuoteBeforeLineEnd() const
{
    if (position_ == nullptr)
        return false;
    // If the last token ended at a line break, this already searches the following line.
    for (const wchar_t* p = position_; !AtEnd(p); ++p) {
        if (*p == QuoteChar)
            return true;
        if (IsLineBreakChar(*p))
            return false;
    }
    return false;
}

Result Tokenizer::PutBackToken(wchar_t* token)
{
    if (!CHECK_ARG(token != nullptr))
        return ResultFailure;
    RestoreCut();
    // The scan resumes at the current token, not at the argument, which only becomes current.
    if (token_ != nullptr)
        position_ = token_;
    token_ = token;
    return ResultOk;
}
