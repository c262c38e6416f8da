#include "description/XmlReader.h"

#include <windows.h>

#include <memory>
#include <new>

#include "base/BoundedText.h"
#include "base/TraceLog.h"
#include "description/XmlAttribute.h"
#include "description/XmlHeapText.h"
#include "description/XmlNames.h"
#include "description/XmlSpecialText.h"

// The XML description is a small, lenient subset of XML:
//
//   <?xml version="1.0"?>                      one processing instruction, optional
//   <!DOCTYPE description [ ... ]>             one declaration with its bracketed part, optional
//   <description model='Laser'>                the root; attributes in either quote, or a bare name
//     <constraint kind=link>*A x *B</constraint>
//     <!-- kept among the element's texts -->
//     <values name="*A" name="*B"/>            names may repeat
//   </any>                                     end-tag names are not compared
//
// No entity or character reference is decoded, and there is no CDATA. Character data starts at
// its first non-blank character and runs to the next '<'.
//
// Recovery: the first error ends the parse. What was complete before it stays in the document
// (an unfinished child is dropped, an unfinished root is kept with what it holds), so the
// overlay still applies it; the error is reported once, with the line and column reached.

XmlParser::~XmlParser()
{
    DeleteOwned(root_);
}

Result XmlParser::XmlParseDocument(const wchar_t* text)
{
    return XmlParseDocument(text, TextLength(text));
}

Result XmlParser::XmlParseDocument(const wchar_t* text, size_t length)
{
    DeleteOwned(root_);
    failed_ = false;
    errorText_[0] = L'\0';
    errorPosition_ = XmlTextPosition{};

    tokenizer_.Open(text, length);
    NextToken();
    if (token_.Kind() == XmlTokenProcessingInstruction)
        NextToken();
    if (token_.Kind() == XmlTokenDocType)
        XmlSkipDocTypeDeclaration();

    root_ = new XmlElement;
    return XmlParseElement(root_, 1);
}

void XmlParser::NextToken()
{
    tokenizer_.XmlNextToken(token_);
}

Result XmlParser::XmlExpectToken(XmlTokenKind expected)
{
    if (token_.Kind() != expected)
        return XmlSyntaxError();
    NextToken();
    return ResultOk;
}

// The declaration's bracketed part is passed over up to its ']'; then come its closing '>' and
// the root. Without a ']' the skip runs to the end of input.
void XmlParser::XmlSkipDocTypeDeclaration()
{
    NextToken();
    while (token_.Kind() != XmlTokenCloseBracket && token_.Kind() != XmlTokenEnd) {
        if (token_.Kind() == XmlTokenElementDecl)
            SkipElementDeclaration();
        NextToken();
    }
    NextToken();
    NextToken();
}

void XmlParser::SkipElementDeclaration()
{
    NextToken();
    while (token_.Kind() != XmlTokenTagClose && token_.Kind() != XmlTokenEnd)
        NextToken();
}

Result XmlParser::XmlParseElement(XmlElement* element, int depth)
{
    if (depth > XmlMaxElementDepth)
        return XmlSyntaxError();
    bool isEmpty = false;
    Result result = XmlParseStartTag(element, isEmpty);
    if (Failed(result) || isEmpty)
        return result;
    result = XmlParseContent(element, depth);
    if (Failed(result))
        return result;
    return XmlParseEndTag();
}

Result XmlParser::XmlParseStartTag(XmlElement* element, bool& isEmpty)
{
    Result result = XmlExpectToken(XmlTokenStartTag);
    if (Failed(result))
        return result;
    if (token_.Kind() != XmlTokenName)
        return XmlSyntaxError();
    if (!element->SetName(token_.Text()))
        return ResultFailure;
    NextToken();

    result = XmlParseAttributes(element);
    if (Failed(result))
        return result;
    if (token_.Kind() == XmlTokenSlash) {
        isEmpty = true;
        result = XmlExpectToken(XmlTokenSlash);
        if (Failed(result))
            return result;
    }
    return XmlExpectToken(XmlTokenTagClose);
}

// A name and a value may be tokens of any kind; the value is usually quoted or a bare name.
Result XmlParser::XmlParseAttributes(XmlElement* element)
{
    while (token_.Kind() != XmlTokenTagClose && token_.Kind() != XmlTokenSlash) {
        wchar_t* name = CopyHeapText(token_.Text(), token_.Length());
        NextToken();
        Result result = XmlExpectToken(XmlTokenEquals);
        if (Failed(result)) {
            FreeHeapText(name);
            return result;
        }
        auto* attribute = new (std::nothrow) XmlAttribute(name, token_.Text());
        FreeHeapText(name);
        if (attribute == nullptr || !element->AddAttribute(attribute))
            throw std::bad_alloc();
        NextToken();
    }
    return ResultOk;
}

Result XmlParser::XmlParseContent(XmlElement* element, int depth)
{
    while (token_.Kind() != XmlTokenEndTag) {
        Result result = ResultOk;
        switch (token_.Kind()) {
        case XmlTokenEnd:
            return XmlUnexpectedEnd();
        case XmlTokenMalformed:
            return XmlSyntaxError();
        case XmlTokenStartTag:
            result = ParseChildElement(element, depth + 1);
            break;
        case XmlTokenComment: {
            if (!element->AddText(new XmlSpecialText(token_.Text())))
                throw std::bad_alloc();
            NextToken();
            break;
        }
        default:
            result = AddCharacterData(element);
            break;
        }
        if (Failed(result))
            return result;
    }
    return ResultOk;
}

Result XmlParser::ParseChildElement(XmlElement* parent, int depth)
{
    // Held until it has its place: a parse that runs out of memory inside it frees it too.
    std::unique_ptr<XmlElement> child(new XmlElement);
    Result result = XmlParseElement(child.get(), depth);
    if (Failed(result)) return result;
    parent->AddChild(child.release());
    return ResultOk;
}

// The data begins with the text of the token already read (so a first character that starts
// no token is lost, and a quoted start loses its quotes). Data cut off by the end of input is
// not kept: the content rule reports the unexpected end.
Result XmlParser::AddCharacterData(XmlElement* element)
{
    tokenizer_.XmlReadCharacterData(token_);
    if (token_.Kind() == XmlTokenEnd)
        return ResultOk;
    if (token_.Length() > 0) {
        if (!element->AddText(new XmlText(token_.Text())))
            throw std::bad_alloc();
    }
    NextToken();
    return ResultOk;
}

// The end tag's name is not compared with the start tag's.
Result XmlParser::XmlParseEndTag()
{
    Result result = XmlExpectToken(XmlTokenEndTag);
    if (Failed(result))
        return result;
    if (token_.Kind() != XmlTokenName)
        return XmlSyntaxError();
    NextToken();
    return XmlExpectToken(XmlTokenTagClose);
}

Result XmlParser::XmlSyntaxError()
{
    XmlTextPosition at = tokenizer_.Position();
    wchar_t message[XmlErrorTextSize];
    FormatText(message, XmlErrorTextSize, XmlErrorFormat, static_cast<int>(at.line), static_cast<int>(at.column));
    return ReportFailure(message);
}

Result XmlParser::XmlUnexpectedEnd()
{
    return ReportFailure(XmlUnexpectedEndText);
}

// Only the first failure of a parse is reported: every failure ends it.
Result XmlParser::ReportFailure(const wchar_t* message)
{
    if (failed_)
        return ResultFailure;
    failed_ = true;
    errorPosition_ = tokenizer_.Position();
    CopyText(errorText_, XmlErrorTextSize, message);
    TRACE_HERE();
    Trace(TraceLevelWarning, L"%ls", errorText_);
    if (errorBoxShown_)
        MessageBoxW(nullptr, errorText_, XmlErrorCaption, MB_OK);
    return ResultFailure;
}
