/*
 * Checks the text form of a preset entry in both directions against a small preset tree. One table
 * feeds texts to ParsePresetEntry and looks at the kind, value and mark it leaves. Another formats
 * entries and parses the result into a second entry, so writer and reader are held to the same
 * form. The last test covers a buffer too small for the text.
 */
#include <gtest/gtest.h>

#include "PresetTestSupport.h"
#include "model/PresetEntry.h"

namespace {

TEST(PresetEntryText, ParsesOptionNamesNumbersAndLiterals)
{
    PresetTreeFixture f;
    struct {
        const wchar_t* feature;
        const wchar_t* text;
        Result result;
        bool numeric;
        int value;
        const wchar_t* literal;
        // 1 goes with the word Default. 0 goes with Changed, and also with a text that has no such
        // word, as A5 alone shows.
        int mark;
    } const cases[] = {
        {L"*PageSize", L"A4,Default", ResultOk, true, 1, nullptr, 1},
        {L"*PageSize", L"A4,Changed", ResultOk, true, 1, nullptr, 0},
        {L"*PageSize", L"A5", ResultOk, true, 2, nullptr, 0},
        {L"*PageSize", L",,A5,,Default", ResultOk, true, 2, nullptr, 1},
        {L"*PageSize", L"7,Default", ResultOk, true, 7, nullptr, 1},   // names no option: a number
        {L"*Missing", L"A4,Default", ResultOk, true, 0, nullptr, 1},   // no such feature: 0
        {L"*JobName", L"\"", ResultOk, false, 0, L"", 0},              // a lone quote: empty literal
        {L"*JobName", L"\"\",Default", ResultOk, false, 0, L"", 1},
        {L"*JobName", L"\"Monthly, final\",Changed", ResultOk, false, 0, L"Monthly, final", 0},
        {L"*JobName", L"\"say \"hi\"\",Default", ResultOk, false, 0, L"say \"hi\"", 1},
        {L"*JobName", L"\"open,Default", ResultOk, false, 0, L"open", 1}, // no closing quote
        {L"*PageSize", L"", ResultFailure, true, 0, nullptr, 0},
        {L"*PageSize", L",,,", ResultFailure, true, 0, nullptr, 0},
    };
    for (const auto& c : cases) {
        PresetEntry entry(c.feature);
        EXPECT_EQ(entry.ParsePresetEntry(f.main, c.text), c.result) << c.text;
        // A refused text is checked for its result only, so the remaining columns of those rows
        // are fillers.
        if (Failed(c.result)) continue;
        EXPECT_EQ(entry.IsEntryNumeric(), c.numeric) << c.text;
        EXPECT_EQ(entry.GetEntryMark(), c.mark) << c.text;
        if (c.numeric)
            EXPECT_EQ(entry.GetEntryValue(), c.value) << c.text;
        else
            EXPECT_STREQ(entry.GetEntryText(), c.literal) << c.text;
    }
}

TEST(PresetEntryText, FormatsWhatTheParserReadsBack)
{
    PresetTreeFixture f;
    struct {
        const wchar_t* feature;
        bool numeric;
        int value;
        const wchar_t* literal;
        int mark;
        // Option 1 is written by its name, A4. Value 9 names no option and is written as a number,
        // which the parser takes back as 9.
        const wchar_t* text;
    } const cases[] = {
        {L"*PageSize", true, 1, nullptr, 1, L"A4,Default"},
        {L"*PageSize", true, 9, nullptr, 0, L"9,Changed"},
        {L"*Missing", true, 3, nullptr, 0, L"3,Changed"},
        {L"*JobName", false, 0, L"Monthly, final", 0, L"\"Monthly, final\",Changed"},
        {L"*JobName", false, 0, nullptr, 0, L"\"\",Changed"},
    };
    for (const auto& c : cases) {
        PresetEntry entry(c.feature);
        if (c.numeric)
            entry.SetEntryValue(c.value, c.mark);
        else
            entry.SetEntryText(c.literal, c.mark);
        wchar_t text[PresetEntry::EntryTextSize] = {};
        ASSERT_EQ(entry.FormatPresetEntry(f.main, text, PresetEntry::EntryTextSize), ResultOk) << c.text;
        EXPECT_STREQ(text, c.text);

        PresetEntry back(c.feature);
        ASSERT_EQ(back.ParsePresetEntry(f.main, text), ResultOk) << c.text;
        EXPECT_EQ(back.GetEntryMark(), c.mark) << c.text;
        // A feature the tree lacks reads back as 0.
        if (c.numeric) {
            EXPECT_EQ(back.GetEntryValue(), TextEquals(c.feature, L"*Missing") ? 0 : c.value) << c.text;
        }
        // A null literal is written as an empty pair of quotes and so comes back as an empty
        // string, not as null.
        if (!c.numeric) {
            EXPECT_STREQ(back.GetEntryText(), c.literal != nullptr ? c.literal : L"") << c.text;
        }
    }
}

TEST(PresetEntryText, RefusesABufferThatWouldCutTheText)
{
    PresetTreeFixture f;
    PresetEntry entry(L"*JobName");
    entry.SetEntryText(L"A long job name", 0);
    // The whole text would be "A long job name" (15 characters), two quotes and ",Changed" (8), so
    // 25 and a terminator against room for 8. The buffer starts non-empty so that the empty text
    // afterwards shows the refusal cleared it.
    wchar_t text[8] = L"x";
    EXPECT_EQ(entry.FormatPresetEntry(f.main, text, 8), ResultFailure);
    EXPECT_STREQ(text, L"");
}

} // namespace
