/*
 * Pins down how the bounded text helpers fill a caller's fixed buffer: the size counts characters
 * including the terminator, text that does not fit is cut, and the answer is the length then in
 * the buffer. A null text counts as empty.
 */
#include "base/BoundedText.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

TEST(BoundedText, CopyCutsAndTerminates)
{
    struct Case { const wchar_t* src; size_t size; const wchar_t* expected; size_t length; };
    const Case cases[] = {
        {L"abc", 8, L"abc", 3},
        {L"abcdef", 4, L"abc", 3},
        {L"", 4, L"", 0},
        {nullptr, 4, L"", 0},
        {L"ab", 1, L"", 0},
    };
    for (const Case& c : cases) {
        wchar_t buffer[8];
        // Filling with '#' first makes a missing terminator show up as extra characters in the
        // comparison.
        wmemset(buffer, L'#', 8);
        EXPECT_EQ(CopyText(buffer, c.size, c.src), c.length);
        EXPECT_STREQ(buffer, c.expected);
    }
}

TEST(BoundedText, AppendKeepsWithinTheBuffer)
{
    wchar_t buffer[6] = L"ab";
    // Six places hold five characters and the terminator, so "cde" joins "ab"; the answer is the
    // whole length, not the three added.
    EXPECT_EQ(AppendText(buffer, 6, L"cdefgh"), 5u);
    EXPECT_STREQ(buffer, L"abcde");
}

TEST(BoundedText, FormatTakesWideAndNarrowArgumentsAndCuts)
{
    wchar_t buffer[16];
    FormatText(buffer, 16, L"%ls-%hs-%d", L"wide", "narrow", 7);
    EXPECT_STREQ(buffer, L"wide-narrow-7");

    EXPECT_EQ(FormatText(buffer, 8, L"%ls", L"0123456789"), 7u);
    EXPECT_STREQ(buffer, L"0123456");

    // A format character inside an argument is only text.
    FormatText(buffer, 16, L"%ls", L"%s%n");
    EXPECT_STREQ(buffer, L"%s%n");
}

TEST(BoundedText, AnsiConversionRoundTripsCodePage1252)
{
    ASSERT_EQ(GetACP(), 1252u) << "tests expect the pinned locale";
    char narrow[16];
    EXPECT_EQ(WideToAnsi(narrow, 16, L"Gr\u00F6\u00DFe \u20AC"), 7u);
    // The literal is split because 'e' would otherwise be read as part of the hex escape.
    EXPECT_STREQ(narrow, "Gr\xF6\xDF" "e \x80");

    wchar_t wide[16];
    EXPECT_EQ(AnsiToWide(wide, 16, narrow), 7u);
    EXPECT_STREQ(wide, L"Gr\u00F6\u00DFe \u20AC");

    EXPECT_EQ(WideToAnsi(narrow, 4, L"abcdef"), 3u);
    EXPECT_STREQ(narrow, "abc");
}

TEST(BoundedText, ComparisonsAreNullSafe)
{
    EXPECT_TRUE(TextEquals(nullptr, L""));
    EXPECT_FALSE(TextEquals(L"On", L"on"));
    EXPECT_TRUE(TextEqualsNoCase(L"On", L"oN"));
}
