#pragma once
// The reader of the XML description: XmlParser turns the whole text into a document of
// XmlElements, which the overlay then walks from RootElement().
//
//   XmlParser parser;
//   Result result = parser.XmlParseDocument(text, length);
//   ApplyXmlOverlay(parser);   // also after a failure: what parsed before it is kept
//
// A malformed description is reported once per parse: a message box, a trace line and the
// failure code, with the line and column where the reader stopped. Memory running out is no
// malformed description: the parse throws std::bad_alloc, and the load that reads it fails
// whole instead of applying half a file.

#include <cstddef>

#include "base/ResultCodes.h"
#include "description/XmlElement.h"
#include "description/XmlTextPosition.h"
#include "description/XmlToken.h"
#include "description/XmlTokenizer.h"

// How deep elements may nest. The overlay reads only the root's children; the bound keeps a
// hostile file from driving the parser's recursion into the end of the stack.
constexpr int XmlMaxElementDepth = 256;

// Longest error message kept for the caller.
constexpr size_t XmlErrorTextSize = 256;

class XmlParser {
public:
    XmlParser() = default;
    ~XmlParser();
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    // Parses length characters of text (or a terminated text); answers ResultOk or
    // ResultFailure. A document parsed before is deleted first.
    Result XmlParseDocument(const wchar_t* text, size_t length);
    Result XmlParseDocument(const wchar_t* text);

    // The document's root element, made before its start tag is read: after a parse that
    // failed at once it is there, without a name or content.
    XmlElement* RootElement() const { return root_; }

    // The failure of the last parse: its message (empty after success) and where it was found.
    const wchar_t* ErrorText() const { return errorText_; }
    XmlTextPosition ErrorPosition() const { return errorPosition_; }

    // Tests that feed many broken texts turn the message box off; the failure is still traced
    // and answered.
    void SetErrorBoxShown(bool shown) { errorBoxShown_ = shown; }

private:
    void NextToken();
    Result XmlExpectToken(XmlTokenKind expected);
    void XmlSkipDocTypeDeclaration();
    void SkipElementDeclaration();
    Result XmlParseElement(XmlElement* element, int depth);
    Result XmlParseStartTag(XmlElement* element, bool& isEmpty);
    Result XmlParseAttributes(XmlElement* element);
    Result XmlParseContent(XmlElement* element, int depth);
    Result ParseChildElement(XmlElement* parent, int depth);
    Result AddCharacterData(XmlElement* element);
    Result XmlParseEndTag();
    Result XmlSyntaxError();
    Result XmlUnexpectedEnd();
    Result ReportFailure(const wchar_t* message);

    XmlToken token_;
    XmlTokenizer tokenizer_;
    XmlElement* root_ = nullptr;
    bool errorBoxShown_ = true;
    bool failed_ = false;
    wchar_t errorText_[XmlErrorTextSize] = {};
    XmlTextPosition errorPosition_;
};
