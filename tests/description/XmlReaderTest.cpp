/*
 * Parses literal texts with XmlParser and compares the resulting trees with expected strings,
 * after Dump has flattened each tree to one line. Two tables carry most of the cases: one of texts
 * that must be accepted, and one of broken texts with the place of the error and what stays in the
 * tree. The broken ones run once for each style of line end. Most tests turn the message box off
 * first, while the box test leaves it on and lets DialogDriver record it. The remaining tests
 * cover reuse of a parser, the depth limit, very large trees and the sample file.
 */
#include "description/XmlAttribute.h"
#include "description/XmlElement.h"
#include "description/XmlNames.h"
#include "description/XmlReader.h"
#include "description/XmlText.h"
#include "support/DialogDriver.h"
#include "XmlTestText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One line per document: name[attr=value,...]("text","!comment",...)<children>, each part only
// when there is something in it.
std::wstring Dump(const XmlElement* element)
{
    std::wstring out = element->Name();
    std::wstring attributes;
    // The loop has no step of its own: ListGetNextConst returns the item at pos and moves pos on,
    // to null after the last one.
    for (ListPosition pos = element->Attributes().ListGetHeadPosition(); pos != nullptr;) {
        auto* attribute = static_cast<XmlAttribute*>(element->Attributes().ListGetNextConst(pos));
        // The conversion to std::wstring is needed for the + to join texts, because the separator
        // before it is a plain pointer. The separator is empty for the first attribute only, so
        // x=1 and y=2 give "x=1,y=2".
        attributes += (attributes.empty() ? L"" : L",") + std::wstring(attribute->Name()) + L"=" + attribute->Value();
    }
    if (!attributes.empty())
        out += L"[" + attributes + L"]";
    std::wstring texts;
    for (ListPosition pos = element->Texts().ListGetHeadPosition(); pos != nullptr;) {
        auto* text = static_cast<XmlText*>(element->Texts().ListGetNextConst(pos));
        // A special text gets a leading "!" inside its quotes, so a comment can be told from
        // character data: x, the comment " c " and y give "x","! c ","y".
        texts += (texts.empty() ? L"\"" : L",\"") + std::wstring(text->IsSpecial() ? L"!" : L"") + text->Text() + L"\"";
    }
    if (!texts.empty())
        out += L"(" + texts + L")";
    std::wstring children;
    // This recurses once per level, so it suits shallow trees. The nesting test measures its deep
    // ones with Depth instead.
    for (const XmlElement* child = element->FirstChild(); child != nullptr; child = child->NextSibling())
        children += (children.empty() ? L"" : L" ") + Dump(child);
    if (!children.empty())
        out += L"<" + children + L">";
    return out;
}

// The text is passed without a length, so it has to end at its first null character.
struct AcceptedCase {
    const char* what;
    const wchar_t* text;
    const wchar_t* dump;
};

const AcceptedCase acceptedCases[] = {
    {"empty root", L"<a/>", L"a"},
    {"both quote styles and a bare name as value", L"<a x=\"1\" y='2 3' z=w/>", L"a[x=1,y=2 3,z=w]"},
    {"repeated attributes are all kept", L"<v name=\"*A\" name=\"*B\"/>", L"v[name=*A,name=*B]"},
    {"quotes and markup inside a value are plain", L"<a x='say \"a>b\"'/>", L"a[x=say \"a>b\"]"},
    {"blanks and line ends inside tags", L"<a\r\n  x = \"1\"\t/ >", L"a[x=1]"},
    {"end-tag name is not compared", L"<a>t</b>", L"a(\"t\")"},
    {"processing instruction and declaration before the root",
     L"<?xml version=\"1.0\"?>\n<!DOCTYPE d [\n<!ELEMENT d ANY>\n<!ATTLIST d x CDATA #IMPLIED>\n]>\n<d/>", L"d"},
    {"comment kept among the texts in order", L"<a>x<!-- c -->y</a>", L"a(\"x\",\"! c \",\"y\")"},
    {"entities kept, one at the start loses its '&'", L"<a>&amp; b &lt; c</a>", L"a(\"amp; b &lt; c\")"},
    {"quoted start of data loses its quotes", L"<a>\"q\" r</a>", L"a(\"q r\")"},
    {"data starts at its first non-blank and keeps trailing blanks", L"<a>\n  x y \n</a>", L"a(\"x y \n\")"},
    {"'>' in character data", L"<a>1 > 0</a>", L"a(\"1 > 0\")"},
    {"children in order, texts apart", L"<r>t1<c1/><c2 k=\"v\">t2</c2>t3</r>", L"r(\"t1\",\"t3\")<c1 c2[k=v](\"t2\")>"},
    {"names with the extra characters", L"<*a.b-c:d_e>*F</x>", L"*a.b-c:d_e(\"*F\")"},
    {"anything after the root is ignored", L"<r/> junk <<!-- <", L"r"},
};

TEST(XmlReader, AcceptsEachConstruct)
{
    // The root is asserted before Dump, which would dereference a null one. A failed ASSERT leaves
    // the test function, so the rows after it are not run, while a failed EXPECT lets them go on.
    for (const AcceptedCase& c : acceptedCases) {
        SCOPED_TRACE(c.what);
        XmlParser parser;
        parser.SetErrorBoxShown(false);
        EXPECT_EQ(parser.XmlParseDocument(c.text), ResultOk) << parser.ErrorText();
        ASSERT_NE(parser.RootElement(), nullptr);
        EXPECT_EQ(Dump(parser.RootElement()), c.dump);
        EXPECT_STREQ(parser.ErrorText(), L"");
    }
}

// Lines and columns count from 1, and the column stands just past what was refused. In <b x y/>
// the y, found where an equals sign was due, is character 6, so 7 is expected. In <=x/> the '=' is
// character 2, so 3 is expected.
struct ErrorCase {
    const char* what;
    const wchar_t* text; // written with LF; also run with CR LF and with CR alone
    bool unexpectedEnd;  // else a syntax error
    int line;
    int column;
    // An empty dump means a root element without a name: the parser has a root even when it fails
    // before reading any tag.
    const wchar_t* kept; // dump of what stays in the document
};

// The message box test takes the first and the last row, so keep a syntax error first and an
// unexpected end last. A child that was completed before the error stays in the tree, as in r<a>,
// while the tag being read does not, unless it is the root's.
const ErrorCase errorCases[] = {
    {"error inside a tag", L"<r>\n<a/>\n<b x y/>\n</r>", false, 3, 7, L"r<a>"},
    {"comment before the root", L"<!-- c -->\n<r/>", false, 1, 11, L""},
    {"text before the root", L"\njunk <r/>", false, 2, 5, L""},
    {"byte-order mark read as text", L"\xEF\xBB\xBF<r/>", false, 1, 2, L""},
    {"declaration without brackets skips to the end", L"<!DOCTYPE d>\n<d/>", false, 2, 5, L""},
    {"'<' inside the processing instruction", L"<?xml <r/>", false, 1, 8, L""},
    {"start tag without a name", L"<r>\n<=x/>\n</r>", false, 2, 3, L"r"},
    {"end tag without a name", L"<r>\n</>", false, 2, 4, L"r"},
    {"unfinished start tag", L"<r\n x=\"1\"", false, 2, 7, L"r[x=1]"},
    {"comment with an inner --", L"<r>t\n  <!-- a -- b -->\n</r>", false, 2, 13, L"r(\"t\n  \")"},
    {"comment running to the end", L"<r>\n<!-- a", false, 2, 7, L"r"},
    {"input ends after a child", L"<r>\n<a/>", true, 2, 5, L"r<a>"},
    {"input ends in character data", L"<r>\ntext", true, 2, 5, L"r"},
};

constexpr size_t errorCount = sizeof errorCases / sizeof errorCases[0];

// Expects a lone LF at each line end. With CR LF as lineEnd, "a\nb" becomes "a\r\nb", but a text
// that already held CR LF would get a second CR.
std::wstring WithLineEnds(const std::wstring& text, const std::wstring& lineEnd)
{
    std::wstring out;
    for (wchar_t c : text)
        out += c == L'\n' ? lineEnd : std::wstring(1, c);
    return out;
}

// The unexpected-end message has no numbers in it, so for those rows the line and column are
// checked through ErrorPosition alone.
std::wstring ExpectedMessage(const ErrorCase& c)
{
    if (c.unexpectedEnd)
        return XmlUnexpectedEndText;
    wchar_t message[XmlErrorTextSize];
    swprintf(message, XmlErrorTextSize, XmlErrorFormat, c.line, c.column);
    return message;
}

TEST(XmlReader, ReportsEachErrorAtItsLineAndColumn)
{
    for (const ErrorCase& c : errorCases) {
        for (const wchar_t* lineEnd : {L"\n", L"\r\n", L"\r"}) {
            // Reading lineEnd[1] tells the two CR styles apart: it is LF in the pair and the
            // terminating null when CR stands alone.
            SCOPED_TRACE(testing::Message() << c.what << (lineEnd[0] == L'\n' ? " (LF)" : lineEnd[1] ? " (CR LF)" : " (CR)"));
            std::wstring text = WithLineEnds(c.text, lineEnd);
            XmlParser parser;
            parser.SetErrorBoxShown(false);
            EXPECT_EQ(parser.XmlParseDocument(text.c_str(), text.size()), ResultFailure);
            EXPECT_EQ(parser.ErrorText(), ExpectedMessage(c));
            EXPECT_EQ(parser.ErrorPosition().line, c.line);
            EXPECT_EQ(parser.ErrorPosition().column, c.column);
            ASSERT_NE(parser.RootElement(), nullptr);
            // The expected dump gets the same line ends as the input, because the parser keeps
            // them unchanged in character data. The row with the inner -- needs this, as its kept
            // text spans two lines.
            EXPECT_EQ(Dump(parser.RootElement()), WithLineEnds(c.kept, lineEnd));
        }
    }
}

// The user sees one box per malformed description, whatever the parse runs into after the error.
TEST(XmlReader, ShowsOneMessageBoxPerMalformedDescription)
{
    DialogDriver driver;
    // These two rows cover both forms of the message, the one with a position and the one without.
    for (const ErrorCase& c : {errorCases[0], errorCases[errorCount - 1]}) {
        SCOPED_TRACE(c.what);
        // Drops the box of the previous row, so that the count of one below holds for each row by
        // itself.
        driver.Clear();
        std::wstring text = WithLineEnds(c.text, L"\r\n");
        XmlParser parser;
        EXPECT_EQ(parser.XmlParseDocument(text.c_str(), text.size()), ResultFailure);
        ASSERT_EQ(driver.Boxes().size(), 1u);
        EXPECT_EQ(driver.Boxes()[0].caption, XmlErrorCaption);
        EXPECT_EQ(driver.Boxes()[0].text, ExpectedMessage(c));
        EXPECT_EQ(driver.Boxes()[0].buttons, std::vector<int>{IDOK});
    }
}

// The first parse leaves an element r and an error text behind. Both must be gone after the second
// one, which uses the same parser.
TEST(XmlReader, ParsingAgainStartsClean)
{
    XmlParser parser;
    parser.SetErrorBoxShown(false);
    EXPECT_EQ(parser.XmlParseDocument(L"<r>"), ResultFailure);
    EXPECT_EQ(parser.XmlParseDocument(L"<s/>"), ResultOk);
    EXPECT_EQ(Dump(parser.RootElement()), L"s");
    EXPECT_STREQ(parser.ErrorText(), L"");
}

// Nested(2) gives <a><a></a></a>.
std::wstring Nested(int depth)
{
    std::wstring text;
    for (int i = 0; i < depth; ++i)
        text += L"<a>";
    for (int i = 0; i < depth; ++i)
        text += L"</a>";
    return text;
}

// Follows first children only, which is enough for Nested because its elements have at most one
// child. A null element has depth 0.
int Depth(const XmlElement* element)
{
    int depth = 0;
    for (; element != nullptr; element = element->FirstChild())
        ++depth;
    return depth;
}

TEST(XmlReader, BoundsTheNestingDepth)
{
    XmlParser parser;
    parser.SetErrorBoxShown(false);
    EXPECT_EQ(parser.XmlParseDocument(Nested(XmlMaxElementDepth).c_str()), ResultOk);
    EXPECT_EQ(Depth(parser.RootElement()), XmlMaxElementDepth);

    // One level more fails at the '<' of the element too deep; far deeper input fails the same
    // way instead of running out of stack.
    for (int depth : {XmlMaxElementDepth + 1, 200000}) {
        EXPECT_EQ(parser.XmlParseDocument(Nested(depth).c_str()), ResultFailure);
        EXPECT_EQ(parser.ErrorPosition().line, 1);
        // The allowed start tags take 3 * XmlMaxElementDepth characters. The '<' of the next one
        // is the character after them, and the reported column is one further, which makes + 2.
        EXPECT_EQ(parser.ErrorPosition().column, 3 * XmlMaxElementDepth + 2);
        // The parser still held the full-depth tree from the accepted text, so a depth of 1 also
        // shows that the old tree was replaced.
        EXPECT_EQ(Depth(parser.RootElement()), 1) << "the unfinished children are dropped";
    }
}

// No time is asserted. Work that grows with the square of the input would show only as a very slow
// run, with 1.4 million characters of siblings and three texts of two million each.
TEST(XmlReader, ManySiblingsAndLongTextsAreCheap)
{
    constexpr int siblings = 100000;
    std::wstring text = L"<r>";
    for (int i = 0; i < siblings; ++i)
        text += L"<c n='v'>x</c>";
    std::wstring longText(2000000, L'y');
    text += L"<t v='" + longText + L"'>" + longText + L"<!--" + longText + L"--></t></r>";

    XmlParser parser;
    ASSERT_EQ(parser.XmlParseDocument(text.c_str(), text.size()), ResultOk);
    int count = 0;
    const XmlElement* last = nullptr;
    // Besides counting, the walk leaves last at the t element, which comes after all the c
    // elements and carries the long texts.
    for (const XmlElement* child = parser.RootElement()->FirstChild(); child != nullptr; child = child->NextSibling()) {
        ++count;
        last = child;
    }
    EXPECT_EQ(count, siblings + 1);
    auto* value = static_cast<XmlAttribute*>(last->Attributes().ListGetAtConst(last->Attributes().ListGetHeadPosition()));
    EXPECT_EQ(value->Value(), longText);
    ASSERT_EQ(last->Texts().ListGetCount(), 2);
    // The parser's destructor deletes the 100,000 siblings without recursing.
}

// Each of the 300,000 levels gets two children and the loop goes down into the first, so the tree
// is both deep and branched. AddChild hands ownership to the parent: only the root is deleted
// here.
TEST(XmlElement, DeletesDeepAndLongChainsWithoutRecursion)
{
    auto* root = new XmlElement;
    XmlElement* deepest = root;
    for (int i = 0; i < 300000; ++i) {
        auto* child = new XmlElement;
        deepest->AddChild(child);
        auto* sibling = new XmlElement;
        deepest->AddChild(sibling);
        deepest = child;
    }
    delete root;
}

TEST(XmlReader, ReadsTheSampleDescription)
{
    std::wstring text = ReadSampleXml();
    // Reading answers an empty text when the file cannot be opened, so this separates a missing
    // sample from a parse error.
    ASSERT_FALSE(text.empty());
    XmlParser parser;
    ASSERT_EQ(parser.XmlParseDocument(text.c_str(), text.size()), ResultOk) << parser.ErrorText();
    EXPECT_EQ(Dump(parser.RootElement()),
              L"description[model=Sample Laser 100]"
              L"(\"! comments between elements are skipped \")"
              L"<constraint(\"*Duplex DuplexTumble *PageSize A5\")"
              L" constraint[kind=link](\"*InputSlot Envelope *MediaType\")"
              L" constraint[kind=noresolve,kind=link](\"*Staple True *Duplex None\")"
              L" control[name=*Duplex,kind=ComboBox]"
              L" control[name=*Staple,kind=Radio]"
              L" remove[name=*PageSize,option=A5]"
              L" values[name=*Duplex,name=*PageSize,name=*JobName]"
              L" overlay[flag=True]"
              L" note(\"ignored; so is any other element name\")"
              L" group<constraint(\"*Nested ignored *Because deep\")>>");
}

} // namespace
