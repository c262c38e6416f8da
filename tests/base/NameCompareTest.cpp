#include "base/NameCompare.h"

#include <gtest/gtest.h>

TEST(NameCompare, FoldsOnlyTheAsciiLetters)
{
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        int sign;
    };
    const Case cases[] = {
        {L"*PageSize", L"*pagesize", 0},
        {L"DuplexTumble", L"DUPLEXTUMBLE", 0},
        {nullptr, L"", 0},
        {L"A", nullptr, 1},
        {L"Opt1", L"Opt10", -1},   // a prefix sorts first
        {L"Opt2", L"opt10", 1},    // by character, not by number
        {L"A_B", L"AZB", -1},      // '_' between the digits and the letters, whatever the case of the letters
        {L"A_B", L"A9B", 1},
        {L"[", L"a", -1},          // signs between the capitals and the small letters stay below both
        {L"\u00e9", L"\u00c9", 1}, // letters beyond ASCII keep their case
    };
    for (const Case& c : cases) {
        const int order = CompareNameNoCase(c.a, c.b);
        EXPECT_EQ((order > 0) - (order < 0), c.sign) << (c.a ? c.a : L"(none)") << L" " << (c.b ? c.b : L"(none)");
        const int reverse = CompareNameNoCase(c.b, c.a);
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign);
    }
}

TEST(NameCompare, ContainsIgnoresCaseAnywhereInTheText)
{
    EXPECT_TRUE(NameContainsNoCase(L"duplexTag,SKIP", L"skip"));
    EXPECT_TRUE(NameContainsNoCase(L"*DefaultDuplex", L"Default"));
    EXPECT_TRUE(NameContainsNoCase(L"aab", L"ab")); // a partial match before the real one
    EXPECT_FALSE(NameContainsNoCase(L"ski", L"skip"));
    EXPECT_FALSE(NameContainsNoCase(L"skip", L""));
    EXPECT_FALSE(NameContainsNoCase(nullptr, L"skip"));
}
