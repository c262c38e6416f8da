/*
 * Cuts small wide texts into tokens and checks what a tokenizer reports about each one. A test
 * copies its text into a writable buffer, because tokens are cut in place, then asks for tokens
 * with a delimiter set that may change from call to call. After a token come the checks of its
 * delimiter and of whether it starts a line. Other tests put tokens back, look ahead for a quote,
 * and try null input.
 */
#include "base/Tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The sets the description reader uses for names, labels and line ends.
constexpr wchar_t Names[] = L" \t\r\n:/";
// The blank is missing here on purpose: with this set "Paper Size" stays one token, while Names
// would cut it after "Paper".
constexpr wchar_t Labels[] = L":\t\r\n";
constexpr wchar_t LineEnd[] = L"\r\n";
constexpr wchar_t Quote[] = L"\"";

// One NextToken call and the state expected right after it. When token is null, the delimiter and
// startsLine are not compared.
struct Step {
    const wchar_t* set;
    const wchar_t* token; // none: the text has ended
    wchar_t delimiter;
    bool startsLine;
};

// The steps run in order on one tokenizer, so each step starts where the one before it stopped.
struct Case {
    const wchar_t* text;
    std::vector<Step> steps;
};

// A writable copy of a text with its tokenizer.
struct Cut {
    // text must stay declared before tokens: members are initialised in declaration order, and the
    // tokenizer receives pointers into the finished copy.
    explicit Cut(const wchar_t* source) : text(source), tokens(text.data(), text.data() + text.size()) {}
    std::wstring text;
    Tokenizer tokens;
};

} // namespace

TEST(Tokenizer, CutsTokens)
{
    // In "*Key: value" the second step's set holds only the line feed, yet the token is "value"
    // without its leading blank. A delimiter of 0 means the token ran to the end of the text. A
    // run of line breaks yields no empty token: after "A" the next one is "B". An empty pair of
    // quotes does yield a token, the empty text, and not null.
    const Case cases[] = {
        {L" \t  ", {{Names, nullptr, 0, true}}},
        {L"*Key: value", {{L":\n", L"*Key", L':', true}, {L"\n", L"value", 0, false}, {L"\n", nullptr, 0, false}}},
        {L"A B\nC", {{Names, L"A", L' ', true}, {Names, L"B", L'\n', false}, {Names, L"C", 0, true}}},
        {L"A\r\n\r\nB", {{Names, L"A", L'\r', true}, {Names, L"B", 0, true}}},
        // A tab reports what follows its run; a blank stays itself.
        {L"Paper Size\t\t*Tag\nX", {{Labels, L"Paper Size", L'*', true}, {LineEnd, L"*Tag", L'\n', false}, {Names, L"X", 0, true}}},
        {L"Label\t\t\nX", {{Labels, L"Label", L'\n', true}, {Names, L"X", 0, true}}},
        {L"Label\t", {{Labels, L"Label", 0, true}}},
        // The opening quote is skipped; a quote reached after a skipped delimiter starts the token.
        {L"\"Letter 8.5\" x", {{Quote, L"Letter 8.5", L'"', false}, {Names, L"x", 0, false}}},
        {L"\"\" x", {{Quote, L"", L'"', false}}},
        {L"::\"q\"", {{L":", L"\"q\"", 0, false}}},
    };
    for (const Case& c : cases) {
        Cut cut(c.text);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            const wchar_t* token = cut.tokens.NextToken(step.set);
            SCOPED_TRACE(testing::Message() << "text " << testing::PrintToString(std::wstring(c.text)) << " step " << i);
            if (step.token == nullptr) {
                EXPECT_EQ(token, nullptr);
                continue;
            }
            // Fatal, because the checks below describe a token that exists; it leaves the whole
            // test, so later cases do not run.
            ASSERT_NE(token, nullptr);
            EXPECT_STREQ(token, step.token);
            EXPECT_EQ(cut.tokens.GetTokenDelimiter(), step.delimiter);
            EXPECT_EQ(cut.tokens.TokenStartsLine(), step.startsLine);
        }
    }
}

// Reads a label, puts it back and reads it again: the buffer, the token's address, the delimiter
// and the line state must all come out as they were.
TEST(Tokenizer, PutBackGivesTheSameTokenAndKeepsTheTextWhole)
{
    // Tab delimiters once lost the rest of the text on a put-back: the zero stayed on the tab.
    const wchar_t* texts[] = {L"Label\tRest of line\nNext", L"Label\t\tRest of line\nNext",
                              L"Label:Rest of line\nNext"};
    for (const wchar_t* text : texts) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(text)));
        Cut cut(text);
        wchar_t* label = cut.tokens.NextToken(Labels);
        ASSERT_NE(label, nullptr);
        const wchar_t reported = cut.tokens.GetTokenDelimiter();
        // Index 5 is the character right after "Label". A colon is reported as itself; one tab or
        // two are passed over, and the R of "Rest" is reported.
        EXPECT_EQ(reported, text[5] == L':' ? L':' : L'R');

        EXPECT_EQ(cut.tokens.PutBackToken(label), ResultOk);
        // The string compares over its full length, so a terminator left inside the buffer makes
        // this fail.
        EXPECT_EQ(cut.text, text);

        wchar_t* again = cut.tokens.NextToken(Labels);
        // Compares addresses: the second read returns the same place in the buffer, not an equal
        // copy.
        EXPECT_EQ(again, label);
        EXPECT_STREQ(again, L"Label");
        EXPECT_EQ(cut.tokens.GetTokenDelimiter(), reported);
        EXPECT_TRUE(cut.tokens.TokenStartsLine());
        // LineEnd has no blank, so the rest of the line comes back as one token.
        EXPECT_STREQ(cut.tokens.NextToken(LineEnd), L"Rest of line");
        EXPECT_STREQ(cut.tokens.NextToken(Names), L"Next");
        EXPECT_TRUE(cut.tokens.TokenStartsLine());
    }
}

TEST(Tokenizer, PutBackInTheMiddleRereadsWithTheLineState)
{
    Cut cut(L"*Key Value\n*Other x");
    cut.tokens.NextToken(Names);
    cut.tokens.NextToken(Names);
    wchar_t* other = cut.tokens.NextToken(Names);
    EXPECT_STREQ(other, L"*Other");
    cut.tokens.NextToken(Names); // "x", on the same line
    EXPECT_FALSE(cut.tokens.TokenStartsLine());

    ASSERT_EQ(cut.tokens.PutBackToken(other), ResultOk);
    // The token handed back is "*Other", but "x" was read after it, and the position afterwards is
    // at "x". The next read gives "x" again, still not at a line start, and then the text is used
    // up.
    EXPECT_STREQ(cut.tokens.GetTokenizerPosition(), L"x");
    EXPECT_STREQ(cut.tokens.NextToken(Names), L"x");
    EXPECT_FALSE(cut.tokens.TokenStartsLine());
    EXPECT_EQ(cut.tokens.NextToken(Names), nullptr);

    EXPECT_EQ(cut.tokens.PutBackToken(nullptr), ResultFailure);
}

TEST(Tokenizer, QuoteBeforeLineEnd)
{
    struct QuoteCase { const wchar_t* rest; bool expected; };
    // Blanks before the quote are passed over. Either line break character alone ends the search,
    // so a quote on the next line does not count.
    const QuoteCase cases[] = {
        {L"abc", false},
        {L"", false},
        {L" \"value\"", true},
        {L" value\n\"next\"", false},
        {L" value\r\"next\"", false},
    };
    for (const QuoteCase& c : cases) {
        // The first token is cut before the rest, so the test starts from the position.
        std::wstring text = L"Name:" + std::wstring(c.rest);
        Cut cut(text.c_str());
        // Labels contains the colon, so this read takes "Name" and leaves the position at the
        // rest.
        cut.tokens.NextToken(Labels);
        EXPECT_EQ(cut.tokens.QuoteBeforeLineEnd(), c.expected) << testing::PrintToString(std::wstring(c.rest));
    }
}

TEST(Tokenizer, DelimiterAndLineBreakTests)
{
    EXPECT_TRUE(Tokenizer::IsDelimiterChar(L':', Labels));
    EXPECT_FALSE(Tokenizer::IsDelimiterChar(L' ', Labels));
    // The zero that terminates the set is not a member of it, unlike in a wcschr search, which
    // would find it.
    EXPECT_FALSE(Tokenizer::IsDelimiterChar(L'\0', Labels));
    EXPECT_FALSE(Tokenizer::IsDelimiterChar(L':', nullptr));
    EXPECT_TRUE(Tokenizer::IsLineBreakChar(L'\n'));
    EXPECT_TRUE(Tokenizer::IsLineBreakChar(L'\r'));
    EXPECT_FALSE(Tokenizer::IsLineBreakChar(L'\t'));
}

TEST(Tokenizer, NoTextGivesNoToken)
{
    // Two null pointers form an empty range; both calls must cope with it without a buffer.
    Tokenizer none(nullptr, nullptr);
    EXPECT_EQ(none.NextToken(Names), nullptr);
    EXPECT_FALSE(none.QuoteBeforeLineEnd());
}
