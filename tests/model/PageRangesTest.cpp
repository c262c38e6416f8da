/*
 * Covers the stages of a page range text: filtering what is typed, normalising it, parsing it into
 * ranges and checking those for shared pages. Parsing is stricter than normalising, which
 * completes 12- to 12-999999, while an open 8- is dropped. A caret before or after a page number
 * marks the entry, and marked entries do not count as overlapping.
 */
#include "model/PageRanges.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PageRanges, TypedRangesNormalise)
{
    // A missing start becomes 1 and a missing end 999999. Page 0 and backwards spans vanish
    // together with their comma, so 2,9-5,4 becomes 2,4.
    const struct {
        const wchar_t* typed;
        const wchar_t* normalised;
    } cases[] = {
        {L"3,,5--9^", L"3,5-9"}, // runs collapse; a span keeps no mark
        {L"0", L""},
        {L"-7", L"1-7"},
        {L"12-", L"12-999999"},
        {L"^4", L"^4"},
        {L"4^", L"4^"},
        {L"5-5", L"5-5"},
        {L"7,", L"7"},
        {L"0-0,2", L"2"},
        {L"1234567", L"999999"},        // saturates instead of running past the last page
        {L"99999999999999999999-3", L""}, // clamped, then backwards: no page
        {L"9-5", L""},
        {L"2,9-5,4", L"2,4"},
        {L"", L""},
        {L",,,", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(NormalizePageRanges(c.typed), c.normalised) << c.typed;
}

TEST(PageRanges, LongInputNormalisesToItsOwnLength)
{
    std::wstring typed;
    while (typed.size() < 64) typed += L"1-,";
    std::wstring normalised = NormalizePageRanges(typed);
    // The 66 typed characters are 22 items, each growing from 1- to 1-999999; with 21 commas that
    // makes 197. The result cannot be sized from the input.
    EXPECT_GT(normalised.size(), typed.size());
    EXPECT_EQ(normalised.substr(0, 9), L"1-999999,");
    std::wstring digits(64, L'9');
    EXPECT_EQ(NormalizePageRanges(digits), L"999999");
}

TEST(PageRanges, ParsedRangesDropInvalidItems)
{
    std::vector<PageRange> ranges = ParsePageRanges(L"3;^4,5-9,9-5,0,7^,8-x");
    // Fatal, because the indexes below need four entries. The semicolon separates items just as
    // the comma does.
    ASSERT_EQ(ranges.size(), 4u) << "9-5, 0 and the open 8- are dropped";
    EXPECT_EQ(ranges[0].from, 3u);
    EXPECT_EQ(ranges[0].to, 3u);
    EXPECT_EQ(ranges[1].mark, RangeMarkedBefore);
    EXPECT_EQ(ranges[2].from, 5u);
    EXPECT_EQ(ranges[2].to, 9u);
    EXPECT_EQ(ranges[3].mark, RangeMarkedAfter);
    EXPECT_EQ(ranges[3].from, 7u);
    EXPECT_TRUE(ParsePageRanges(L"").empty());
}

TEST(PageRanges, InputFilterRemovesOneCharacterAtATime)
{
    const struct {
        const wchar_t* typed;
        // noSpans forbids the dash and marks allows the caret. Each unclean row loses one
        // character; where mark and span meet, as in 3,^1-2, the caret goes and the dash stays.
        bool noSpans, marks;
        const wchar_t* left;
        bool clean;
    } cases[] = {
        {L"1-5,7", false, true, L"1-5,7", true},
        {L"1a-5", false, true, L"1-5", false},
        {L"1-5", true, true, L"15", false},
        {L"^4", false, true, L"^4", true},
        {L"4^", false, true, L"4^", true},
        {L"1-2^", false, true, L"1-2", false},
        {L"3,^12", false, true, L"3,^12", true},
        {L"3,^1-2", false, true, L"3,1-2", false},
        {L"^4", false, false, L"4", false},
        {L"^4^", false, true, L"^4", false},
        {L"1 2", false, true, L"12", false},
    };
    for (const auto& c : cases) {
        std::wstring text = c.typed;
        EXPECT_EQ(FilterPageRangeInput(&text, c.noSpans, c.marks), c.clean) << c.typed;
        EXPECT_EQ(text, c.left) << c.typed;
    }
}

TEST(PageRanges, UnmarkedRangesThatSharePagesOverlap)
{
    const struct {
        const wchar_t* a;
        const wchar_t* b;
        bool overlap;
    } cases[] = {
        {L"5-10", L"8", true},
        {L"5-10", L"^8", false},
        {L"5-10", L"8^", false},
        {L"5-10", L"11-12", false},
        {L"5-10", L"1-5", true},
        {L"1-3,20-30", L"4-19", false},
        {L"1-3,20-30", L"4-20", true},
    };
    for (const auto& c : cases) {
        std::vector<PageRange> ranges = ParsePageRanges(c.a);
        std::vector<PageRange> more = ParsePageRanges(c.b);
        // The overlap check takes a single list, so both texts are joined. Ends are inclusive:
        // 5-10 and 1-5 share page 5.
        ranges.insert(ranges.end(), more.begin(), more.end());
        EXPECT_EQ(RangesOverlap(ranges), c.overlap) << c.a << " / " << c.b;
    }
    std::vector<PageRange> many;
    for (uint32_t i = 1; i <= 1000; ++i) many.push_back({2 * i, 2 * i, RangeUnmarked});
    EXPECT_FALSE(RangesOverlap(many));
    // The list holds the even pages 2 to 2000, so this span hits page 1000. It is appended last,
    // out of page order, and must still be found.
    many.push_back({999, 1001, RangeUnmarked});
    EXPECT_TRUE(RangesOverlap(many));
}

} // namespace
