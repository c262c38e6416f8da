/*
 * Checks two helpers that edit a terminated wide string in place: one replaces escapes such as
 * <41> by the character with that code, the other cuts blanks and tabs off the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "description/DescriptionText.h"

namespace {

struct TextCase {
    const wchar_t* input;
    const wchar_t* expected;
};

class HexEscapeTest : public testing::TestWithParam<TextCase> {};

TEST_P(HexEscapeTest, DecodesOnlyTwoHexDigitsOtherThanZero)
{
    std::wstring text = GetParam().input;
    DecodeHexEscapes(text.data());
    // The helper sees only a pointer and cannot change the string's size, so the comparison goes
    // through c_str() and stops at the terminator.
    EXPECT_STREQ(text.c_str(), GetParam().expected);
}

// In <<41>> the first bracket has no two digits after it and stays, then <41> gives A, hence <A>.
// A decoded <00> would end the text early, so it is left as written.
INSTANTIATE_TEST_SUITE_P(Labels, HexEscapeTest,
                         testing::Values(TextCase{L"<41>bc", L"Abc"}, TextCase{L"Main<20>settings", L"Main settings"},
                                         TextCase{L"A5 <28>148<29>", L"A5 (148)"}, TextCase{L"<e9><E9>", L"\u00e9\u00e9"},
                                         TextCase{L"<4>x", L"<4>x"}, TextCase{L"ab<41", L"ab<41"},
                                         TextCase{L"<4", L"<4"}, TextCase{L"<", L"<"},
                                         TextCase{L"<zz>", L"<zz>"}, TextCase{L"<4g>", L"<4g>"},
                                         TextCase{L"<00>cut", L"<00>cut"}, TextCase{L"<<41>>", L"<A>"},
                                         TextCase{L"", L""}));

TEST(TrimTrailingBlanksTest, CutsBlanksAndTabsAtTheEndOnly)
{
    const TextCase cases[] = {{L"a b \t ", L"a b"}, {L" a", L" a"}, {L" \t", L""}, {L"", L""}};
    for (const TextCase& c : cases) {
        std::wstring text = c.input;
        TrimTrailingBlanks(text.data());
        EXPECT_STREQ(text.c_str(), c.expected) << c.input;
    }
}

} // namespace
