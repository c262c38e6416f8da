/*
 * Cuts the characters into tokens in one forward pass that steps back by at most one character.
 * XmlNextToken chooses by the first non-blank character and leaves longer tokens to the Read
 * helpers; between tags the parser calls XmlReadCharacterData to extend the token it already
 * holds. All reading goes through ReadChar and UnreadChar, which keep the line, the column and the
 * last character in step with the stream. Broken input is answered by the token's kind, and the
 * parser decides what it means.
 */
#include "description/XmlTokenizer.h"

#include "base/BoundedText.h"
#include "description/XmlNames.h"

namespace {

bool IsBlank(int c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// Names are ASCII only, so that they do not depend on the code page the file was read in.
bool IsAsciiLetterOrDigit(int c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
}

// With '*' and digits allowed at the start, *PageSize is a single token even without quotes.
bool IsNameStart(int c) { return IsAsciiLetterOrDigit(c) || c == L'_' || c == L':' || c == L'*'; }

// XmlEndOfInput is negative and matches none of these tests, which is what ends the loop in
// ReadName.
bool IsNameChar(int c) { return IsNameStart(c) || c == L'-' || c == L'.'; }

bool HasWord(const XmlToken& token, const wchar_t* word)
{
    // The lengths are compared first, so a token without a text, whose length is 0, never reaches
    // the comparison of texts.
    return token.Length() == TextLength(word) && TextEqualsNoCase(token.Text(), word);
}

} // namespace

void XmlTokenizer::Open(const wchar_t* text, size_t length)
{
    stream_.Open(text, length);
    position_ = XmlTextPosition{};
    previousPosition_ = position_;
    // Stands for no character yet, so a line feed at the very start counts as a line break.
    lastChar_ = XmlEndOfInput;
    previousLastChar_ = XmlEndOfInput;
}

// CR, LF and CR LF are each one line break, so that files with either line end report the
// same positions.
int XmlTokenizer::ReadChar()
{
    // One earlier state is kept, so only the latest read can be undone; a second UnreadChar in a
    // row would not bring back the right position.
    previousPosition_ = position_;
    previousLastChar_ = lastChar_;
    int c = stream_.ReadNext();
    if (c == L'\r' || (c == L'\n' && lastChar_ != L'\r')) {
        ++position_.line;
        position_.column = 1;
    } else if (c != L'\n' && c != XmlEndOfInput) {
        ++position_.column;
    }
    lastChar_ = c;
    return c;
}

void XmlTokenizer::UnreadChar()
{
    stream_.StepBack();
    position_ = previousPosition_;
    lastChar_ = previousLastChar_;
}

void XmlTokenizer::XmlNextToken(XmlToken& token)
{
    for (;;) {
        // Starts afresh for each character; a character that begins no token is used up and leaves
        // this unknown kind with an empty text.
        token.Begin(XmlTokenUnknown);
        int c = ReadChar();
        if (c == XmlEndOfInput) {
            token.BeginWithoutText(XmlTokenEnd);
            return;
        }
        if (IsBlank(c))
            continue;
        switch (c) {
        case L'"':
        case L'\'':
            ReadQuotedValue(token, c);
            return;
        case L'<':
            ReadMarkup(token);
            return;
        case L'>':
            token.BeginFixed(XmlTokenTagClose, XmlTagCloseText);
            return;
        case L'=':
            token.BeginFixed(XmlTokenEquals, XmlEqualsText);
            return;
        case L'[':
            token.BeginFixed(XmlTokenOpenBracket, XmlOpenBracketText);
            return;
        case L']':
            token.BeginFixed(XmlTokenCloseBracket, XmlCloseBracketText);
            return;
        case L'/':
            token.BeginFixed(XmlTokenSlash, XmlSlashText);
            return;
        default:
            break;
        }
        if (IsNameStart(c))
            ReadName(token, c);
        return;
    }
}

// No entity or character reference is decoded; an unfinished value ends with the input.
void XmlTokenizer::ReadQuotedValue(XmlToken& token, int quote)
{
    token.Begin(XmlTokenQuotedValue);
    // Only the quote that opened the value closes it, so "it's" in double quotes keeps its
    // apostrophe. The closing quote is consumed but not stored.
    for (int c = ReadChar(); c != quote && c != XmlEndOfInput; c = ReadChar())
        token.AppendChar(c);
}

void XmlTokenizer::ReadName(XmlToken& token, int first)
{
    token.Begin(XmlTokenName);
    token.AppendChar(first);
    int c = ReadChar();
    for (; IsNameChar(c); c = ReadChar())
        token.AppendChar(c);
    // The character that ended the name belongs to the next token: in name="x" the '=' is read
    // again.
    UnreadChar();
}

void XmlTokenizer::ReadMarkup(XmlToken& token)
{
    int c = ReadChar();
    if (c == L'/') {
        token.BeginFixed(XmlTokenEndTag, XmlEndTagText);
    } else if (c == L'!') {
        ReadExclamation(token);
    } else if (c == L'?') {
        ReadProcessingInstruction(token);
    } else {
        // What follows the '<' is usually the first letter of the element's name, which the next
        // token needs.
        UnreadChar();
        token.BeginFixed(XmlTokenStartTag, XmlStartTagText);
    }
}

void XmlTokenizer::ReadExclamation(XmlToken& token)
{
    int c = ReadChar();
    // Only a capital first letter leads to a known word, while the rest is compared ignoring case:
    // "<!Doctype" is recognised, "<!doctype" becomes a bare declaration.
    if (c == L'-') {
        // "<!-" with anything but a second '-' is nothing the reader knows.
        if (ReadChar() == L'-')
            ReadComment(token);
        else
            token.Begin(XmlTokenUnknown);
    } else if (c == L'D' || c == L'E' || c == L'A') {
        // The letter is part of the word, so it is read again.
        UnreadChar();
        ReadDeclarationWord(token);
    } else {
        token.BeginWithoutText(XmlTokenDeclaration);
    }
}

// A comment ends at the first "--", which must be followed by '>'. A '<' inside it, or the end
// of input, makes it malformed at once.
void XmlTokenizer::ReadComment(XmlToken& token)
{
    token.Begin(XmlTokenComment);
    for (;;) {
        int c = ReadChar();
        if (c == XmlEndOfInput || c == L'<')
            break;
        if (c != L'-') {
            token.AppendChar(c);
            continue;
        }
        int next = ReadChar();
        if (next == L'-') {
            if (ReadChar() == L'>')
                return;
            break;
        }
        if (next == XmlEndOfInput || next == L'<')
            break;
        // A single '-' is ordinary text. Its follower has already been read, so both are stored
        // here: "a-b" stays "a-b".
        token.AppendChar(c);
        token.AppendChar(next);
    }
    // Reached from each break above; the text collected so far is given up.
    token.BeginWithoutText(XmlTokenMalformed);
}

void XmlTokenizer::ReadProcessingInstruction(XmlToken& token)
{
    token.Begin(XmlTokenProcessingInstruction);
    for (;;) {
        int c = ReadChar();
        if (c == XmlEndOfInput || c == L'<')
            break;
        if (c == L'?') {
            // A '?' can only be the start of the closing "?>"; followed by anything else it makes
            // the instruction malformed.
            if (ReadChar() == L'>')
                return;
            break;
        }
        token.AppendChar(c);
    }
    token.BeginWithoutText(XmlTokenMalformed);
}

// The word after "<!" runs up to the next blank (or the end of input).
void XmlTokenizer::ReadDeclarationWord(XmlToken& token)
{
    token.Begin(XmlTokenUnknown);
    for (int c = ReadChar(); c != L' ' && c != XmlEndOfInput; c = ReadChar())
        token.AppendChar(c);
    // SetKind leaves the collected word as the token's text; for an unknown word the text is
    // emptied and the kind stays unknown.
    if (HasWord(token, XmlDocTypeWord))
        token.SetKind(XmlTokenDocType);
    else if (HasWord(token, XmlElementDeclWord))
        token.SetKind(XmlTokenElementDecl);
    else if (HasWord(token, XmlAttributeDeclWord))
        token.SetKind(XmlTokenAttributeDecl);
    else
        token.ClearText();
}

void XmlTokenizer::XmlReadCharacterData(XmlToken& token)
{
    // Keeps the text of the token already read, as it is the start of the data: for "Laser 5" the
    // token holds "Laser" and the loop adds " 5".
    token.SetKind(XmlTokenCharacterData);
    for (;;) {
        int c = ReadChar();
        if (c == XmlEndOfInput) {
            token.BeginWithoutText(XmlTokenEnd);
            return;
        }
        if (c == L'<') {
            // Put back so that the next XmlNextToken sees the whole "<", "</" or "<!--".
            UnreadChar();
            return;
        }
        token.AppendChar(c);
    }
}
