#include "view/DateArithmetic.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const wchar_t* const WeekdayNames[7] = {L"Sunday", L"Monday", L"Tuesday", L"Wednesday",
                                        L"Thursday", L"Friday", L"Saturday"};

TEST(DateArithmetic, MonthLengthsAndLeapYears)
{
    struct Case {
        int year, month, days;
    };
    const Case cases[] = {
        {2000, 2, 29}, {1900, 2, 28}, {2100, 2, 28}, {2024, 2, 29}, {2023, 2, 28}, {2023, 4, 30},
        {2023, 12, 31}, {2023, 1, 31}, {2024, 0, 29}, {2023, 13, 28},
    };
    for (const Case& c : cases) EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
    EXPECT_EQ(DaysInYears(4, 2000), 1461);
    EXPECT_EQ(DaysInYears(1, 1900), 365);
    EXPECT_EQ(DaysInYears(0, 2000), 0);
    EXPECT_EQ(DayOffsetInYear(2024, 1, 1, 3, 1), 60);
    EXPECT_EQ(DayOffsetInYear(2023, 12, 31, 12, 31), 0);
}

TEST(DateArithmetic, WeekdaysAndMonthSteps)
{
    struct Case {
        int year, month, day, weekday;
    };
    const Case cases[] = {
        {2000, 1, 1, 6}, {1999, 12, 31, 5}, {1996, 3, 1, 5}, {2024, 2, 29, 4},
        {2099, 12, 31, 4}, {1900, 3, 1, 4}, {2100, 3, 1, 1},
        // A year far out costs no more than any other.
        {9999, 1, 1, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WeekdayOfDate(c.year, c.month, c.day), c.weekday) << c.year << "-" << c.month << "-" << c.day;

    int year = 2023, month = 12;
    NextMonth(&year, &month);
    EXPECT_EQ(year * 100 + month, 202401);
    PreviousMonth(&year, &month);
    PreviousMonth(&year, &month);
    EXPECT_EQ(year * 100 + month, 202311);
}

TEST(DateArithmetic, MonthGridCells)
{
    struct Case {
        int year, month, row, column, day;
        bool plausible;
    };
    const Case cases[] = {
        // September 2024 starts on a Sunday: row 0 is August's last week.
        {2024, 9, 0, 0, 25, false}, {2024, 9, 0, 6, 31, false}, {2024, 9, 1, 0, 1, true},
        // February 2024 starts on a Thursday and ends on the Thursday of row 4.
        {2024, 2, 0, 3, 31, false}, {2024, 2, 0, 4, 1, true}, {2024, 2, 4, 4, 29, true},
        {2024, 2, 4, 5, 1, false}, {2024, 2, 5, 6, 9, false},
        // January shows December of the year before.
        {2000, 1, 0, 0, 26, false}, {2000, 1, 0, 6, 1, true},
    };
    for (const Case& c : cases) {
        int day = DayInCell(c.year, c.month, c.row, c.column);
        EXPECT_EQ(day, c.day) << c.year << "-" << c.month << " cell " << c.row << "," << c.column;
        EXPECT_EQ(IsPlausibleCell(day, c.row, c.column), c.plausible) << c.year << "-" << c.month << " cell " << c.row
                                                                     << "," << c.column;
    }
}

TEST(DateArithmetic, ParsesDateTexts)
{
    struct Case {
        const wchar_t* text;
        bool monthFirst;
        bool parsed;
        int year, month, day;
    };
    const Case cases[] = {
        {L"Saturday 1/2/2000", true, true, 2000, 1, 2},
        {L"Saturday 1/2/2000", false, true, 2000, 2, 1},
        {L"2-29-24", true, true, 2024, 2, 29},
        {L"12.31.99", true, true, 2099, 12, 31},
        {L"no digits", true, false, 0, 0, 0},
        {L"", true, false, 0, 0, 0},
        {L"3/4", true, false, 0, 0, 0},
        {L"1/2/99999999999999", true, true, 999999, 1, 2},
    };
    for (const Case& c : cases) {
        int year = 0, month = 0, day = 0;
        EXPECT_EQ(ParseDateText(c.text, c.monthFirst, &year, &month, &day), c.parsed) << c.text;
        if (!c.parsed) continue;
        EXPECT_EQ(year * 10000 + month * 100 + day, c.year * 10000 + c.month * 100 + c.day) << c.text;
    }
}

TEST(DateArithmetic, ChecksTypedDates)
{
    struct Case {
        const wchar_t* text;
        bool monthFirst;
        bool valid;
    };
    const std::wstring hundred(100, L'1');
    const Case cases[] = {
        {L"Saturday 1/1/2000", true, true},  {L"saturday 1/1/2000", true, true}, {L"1/1/2000", true, true},
        {L"2/29/2000", true, true},          {L"2/29/24", true, true},           {L"2/29/2001", true, false},
        {L"2/30/2001", true, false},         {L"0/0/0", true, false},            {L"13/1/2000", true, false},
        {L"13/1/2000", false, true},         {L"2000-02-29", true, false},       {L"Someday 1/1/2000", true, false},
        {L"1/1/1999", true, false},          {L"1/1/2100", true, false},         {L"12/31/2099", true, true},
        {L"1/1", true, false},               {L"1/1/2000x", true, false},        {L"", true, false},
        {L"1//1/2000", true, true},          {hundred.c_str(), true, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsDateTextValid(c.text, c.monthFirst, WeekdayNames), c.valid) << c.text;
}

TEST(DateArithmetic, NormalisesTypedTimes)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* normal; // none: invalid
    };
    const Case cases[] = {
        {L"0:30", L"12:30 AM"},   {L"13:05", L"1:05 PM"},  {L"1:05 pm", L"1:05 PM"}, {L"12:00", L"12:00 PM"},
        {L"11:59 AM", L"11:59 AM"}, {L" 9 : 5 am", L"9:05 AM"}, {L"13:05 AM", nullptr}, {L"25:00", nullptr},
        {L"10:60", nullptr},      {L"", nullptr},          {L"10", nullptr},         {L":30", nullptr},
        {L"10:", nullptr},        {L"10:30 noon", nullptr}, {L"123:00", nullptr},    {L"1:234", nullptr},
    };
    for (const Case& c : cases) {
        wchar_t out[32] = L"stale";
        EXPECT_EQ(NormaliseTimeText(c.text, out, 32), c.normal != nullptr) << c.text;
        EXPECT_STREQ(out, c.normal != nullptr ? c.normal : L"") << c.text;
    }
}

TEST(DateArithmetic, EngineTextRoundTrip)
{
    wchar_t text[64] = {};
    FormatEngineDateText(text, 64, true, 2024, 2, 9, L"1:30 PM");
    EXPECT_STREQ(text, L"102/09/24 1:30 PM");
    int year = 0, month = 0, day = 0;
    ASSERT_TRUE(ParseEngineDate(text, &year, &month, &day));
    EXPECT_EQ(year * 10000 + month * 100 + day, 20240209);
    EXPECT_STREQ(EngineTimePart(text), L"1:30 PM");
    FormatEngineDateText(text, 64, false, 2000, 12, 31, L"12:00 AM");
    EXPECT_STREQ(text, L"012/31/00 12:00 AM");

    // What the engine hands back is data: nothing outside the calendar's dates is taken.
    for (const wchar_t* bad : {L"", L"1", L"113/01/24 1:00 PM", L"102/30/24 1:00 PM", L"1ab/cd/ef", L"100/10/24",
                               L"101/01/999 1:00 PM"})
        EXPECT_FALSE(ParseEngineDate(bad, &year, &month, &day)) << bad;
    EXPECT_EQ(EngineTimePart(L"101/01/24"), nullptr);
}

} // namespace
