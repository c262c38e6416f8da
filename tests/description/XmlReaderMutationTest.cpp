#include "description/XmlElement.h"
#include "description/XmlReader.h"
#include "XmlTestText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Characters that steer the reader into its other paths more often than random bytes would.
const char markup[] = "<>/=\"'!-?[]&*\r\n DEA";

std::string Mutate(std::string text, std::mt19937& random)
{
    int edits = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < edits && !text.empty(); ++i) {
        size_t at = random() % text.size();
        size_t span = 1 + random() % std::min<size_t>(64, text.size() - at);
        switch (random() % 5) {
        case 0: // flip bits of one byte
            text[at] = static_cast<char>(text[at] ^ (1 << (random() % 8)));
            break;
        case 1: // any byte, or a markup character
            text[at] = (random() % 2) ? static_cast<char>(random()) : markup[random() % (sizeof markup - 1)];
            break;
        case 2: // cut the rest
            text.resize(at);
            break;
        case 3: // cut a piece out
            text.erase(at, span);
            break;
        default: // duplicate a piece, possibly many times
            for (int copies = 1 + static_cast<int>(random() % 3); copies > 0; --copies)
                text.insert(random() % (text.size() + 1), text.substr(at, span));
            break;
        }
    }
    return text;
}

// Walks every element and text without recursion, so that the document is really touched.
size_t CountNodes(const XmlElement* root)
{
    size_t count = 0;
    std::vector<const XmlElement*> pending{root};
    while (!pending.empty()) {
        const XmlElement* element = pending.back();
        pending.pop_back();
        for (; element != nullptr; element = element->NextSibling()) {
            count += 1 + element->Attributes().ListGetCount() + element->Texts().ListGetCount();
            if (element->FirstChild() != nullptr)
                pending.push_back(element->FirstChild());
        }
    }
    return count;
}

TEST(XmlReaderMutation, MutatedSamplesNeverCrashOrHang)
{
    const std::string sample = ReadSampleXmlBytes();
    ASSERT_FALSE(sample.empty());
    std::mt19937 random(20240611u);
    int failed = 0;
    constexpr int copies = 10000;
    for (int i = 0; i < copies; ++i) {
        std::wstring text = WidenBytes(Mutate(sample, random));
        XmlParser parser;
        parser.SetErrorBoxShown(false);
        Result result = parser.XmlParseDocument(text.c_str(), text.size());
        ASSERT_TRUE(result == ResultOk || result == ResultFailure);
        if (result == ResultFailure) {
            ++failed;
            ASSERT_NE(parser.ErrorText()[0], L'\0');
            ASSERT_LE(parser.ErrorPosition().line, static_cast<int>(text.size()) + 1);
        }
        ASSERT_NE(parser.RootElement(), nullptr);
        ASSERT_LE(CountNodes(parser.RootElement()), text.size() + 1);
    }
    // The mutations must reach the error paths, and not only them.
    EXPECT_GT(failed, copies / 10);
    EXPECT_LT(failed, copies);
}

// Wide characters that no code page gives, embedded nulls among them.
TEST(XmlReaderMutation, AnyWideCharacterIsReadSafely)
{
    std::mt19937 random(7u);
    for (int i = 0; i < 500; ++i) {
        std::wstring text(1 + random() % 200, L'\0');
        for (wchar_t& c : text)
            c = (random() % 3 == 0) ? static_cast<wchar_t>(markup[random() % (sizeof markup - 1)]) : static_cast<wchar_t>(random());
        XmlParser parser;
        parser.SetErrorBoxShown(false);
        Result result = parser.XmlParseDocument(text.c_str(), text.size());
        ASSERT_TRUE(result == ResultOk || result == ResultFailure);
    }
}

} // namespace
