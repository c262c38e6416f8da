#pragma once
// One token of the XML description: its kind and, for most kinds, its text.

#include <cstddef>
#include <cstdint>

enum XmlTokenKind : int32_t {
    XmlTokenStartTag = 2,              // "<" opening a start tag
    XmlTokenEndTag = 3,                // "</"
    XmlTokenSlash = 4,                 // "/"
    XmlTokenCharacterData = 5,
    XmlTokenTagClose = 6,              // ">"
    XmlTokenDeclaration = 8,           // "<!" with no known word after it
    XmlTokenComment = 9,
    XmlTokenProcessingInstruction = 10,
    XmlTokenDocType = 11,
    XmlTokenOpenBracket = 12,
    XmlTokenCloseBracket = 13,
    XmlTokenElementDecl = 14,
    XmlTokenAttributeDecl = 15,
    XmlTokenEquals = 16,
    XmlTokenName = 19,
    XmlTokenQuotedValue = 20,
    XmlTokenUnknown = 21,              // nothing recognised
    XmlTokenEnd = 22,                  // end of input
    XmlTokenMalformed = 23,            // unfinished or broken comment or processing instruction
};

class XmlToken {
public:
    XmlToken() = default;
    ~XmlToken();
    XmlToken(const XmlToken&) = delete;
    XmlToken& operator=(const XmlToken&) = delete;

    XmlTokenKind Kind() const { return kind_; }
    // None for the kinds without a text (end of input, malformed, bare declaration).
    const wchar_t* Text() const { return hasText_ ? text_ : nullptr; }
    size_t Length() const { return hasText_ ? length_ : 0; }

    // Starts a token of the kind with an empty text (or with none).
    void Begin(XmlTokenKind kind);
    void BeginWithoutText(XmlTokenKind kind);
    // Starts a token whose text is fixed by its kind.
    void BeginFixed(XmlTokenKind kind, const wchar_t* text);
    // Changes the kind and keeps the text collected so far.
    void SetKind(XmlTokenKind kind);
    void ClearText();
    void AppendChar(int character);

private:
    bool Reserve(size_t capacity);

    XmlTokenKind kind_ = XmlTokenUnknown;
    // The buffer is kept from token to token and grows by doubling, so collecting a text
    // costs time linear in its length.
    wchar_t* text_ = nullptr;
    size_t length_ = 0;
    size_t capacity_ = 0;
    bool hasText_ = false;
};
