#pragma once
// Cuts the XML description into tokens and counts lines and columns as it reads.

#include <cstddef>

#include "description/XmlInputStream.h"
#include "description/XmlTextPosition.h"
#include "description/XmlToken.h"

class XmlTokenizer {
public:
    XmlTokenizer() = default;
    XmlTokenizer(const XmlTokenizer&) = delete;
    XmlTokenizer& operator=(const XmlTokenizer&) = delete;

    void Open(const wchar_t* text, size_t length);

    void XmlNextToken(XmlToken& token);
    // Makes the token character data: its own text followed by everything up to the next
    // '<' (which is left for the next token), or the end of input when no '<' comes.
    void XmlReadCharacterData(XmlToken& token);

    // The line and column of the next character to be read.
    XmlTextPosition Position() const { return position_; }

private:
    int ReadChar();
    void UnreadChar();

    void ReadQuotedValue(XmlToken& token, int quote);
    void ReadName(XmlToken& token, int first);
    void ReadMarkup(XmlToken& token);
    void ReadExclamation(XmlToken& token);
    void ReadComment(XmlToken& token);
    void ReadProcessingInstruction(XmlToken& token);
    void ReadDeclarationWord(XmlToken& token);

    XmlInputStream stream_;
    XmlTextPosition position_;
    int lastChar_ = XmlEndOfInput;
    // What a character put back restores: only the last read is ever put back.
    XmlTextPosition previousPosition_;
    int previousLastChar_ = XmlEndOfInput;
};
