/*
 * Feeds table lines to the description parser and compares the table part of the resulting dump
 * with literal text. The dump shows a state number that moves from 0 before the start line,
 * through entries (1), ranges (2) and rows (3), to 4 after the finish line, and the same kind of
 * line is read differently in each state.
 */
#include <gtest/gtest.h>

#include "DescriptionFixture.h"

namespace {

// Keeps all text from the first "table " onward, so an expected string must match through to the
// end of the dump. Without that word substr throws.
std::wstring TableDump(const std::wstring& text)
{
    TestDescription description;
    DescriptionModel& model = description.model;
    ParseText(model, text);
    std::wstring dump = DumpDescription(model);
    return dump.substr(dump.find(L"table "));
}

struct TableCase {
    const wchar_t* name;
    const wchar_t* text;
    const wchar_t* dump;
};

TEST(SectionTableReaderTest, StatesMoveForwardThroughTheSection)
{
    // In the rows case, "1 2  3" fills A and "4 5" fills B; "6 7" has no entry left and shows only
    // in the count of 3.
    const TableCase cases[] = {
        {L"entries before the start line are ignored", L"*%Table: EntryA 0\n*%Table: table begin\n*%Table: EntryB 7\n",
         L"table state 1 rows 0\n  entry EntryB 7:\n"},
        {L"a start line with more words is no start", L"*%Table: Table Begin now\n", L"table state 0 rows 0\n"},
        {L"an entry without its number adds nothing and keeps off the next line",
         L"*%Table: Table Begin\n*%Table: EntryA\n*%Table: EntryB 2\n", L"table state 1 rows 0\n  entry EntryB 2:\n"},
        {L"incomplete end line keeps the state", L"*%Table: Table Begin\n*%Table: Table Entries\n*%Table: E 1\n",
         L"table state 1 rows 0\n  entry E 1:\n"},
        {L"ranges before a heading have no section",
         L"*%Table: Table Begin\n*%Table: Table Entries End\n*%Table: R 1 2\n*%Table: #*S\n*%Table: T 3 4\n"
         L"*%Table: U 5\n",
         L"table state 2 rows 0\n  range [] R 1..2\n  range [*S] T 3..4\n"},
        {L"rows go to the entries in order; extra rows only count",
         L"*%Table: Table Begin\n*%Table: A 0\n*%Table: B 0\n*%Table: Table Entries End\n*%Table: #x Ranges End\n"
         L"*%Table: 1 2  3\n*%Table: 4 5\n*%Table: 6 7\n*%Table: 8\n",
         L"table state 3 rows 3\n  entry A 0: 1 2 3\n  entry B 0: 4 5\n"},
        {L"after the end line everything is ignored",
         L"*%Table: Table Begin\n*%Table: A 0\n*%Table: Table Entries End\n*%Table: #x Ranges End\n"
         L"*%Table: #x Ranges Finish\n*%Table: 1 2\n",
         L"table state 4 rows 0\n  entry A 0:\n"},
    };
    for (const TableCase& c : cases) EXPECT_EQ(TableDump(c.text), c.dump) << c.name;
}

TEST(SectionTableReaderTest, RowValuesStayWithinTheEntry)
{
    // The row holds forty numbers, 0 to 39, and the entry keeps the first twenty, 0 to 19,
    // although its own number is 500. The surplus does not start a second row.
    std::wstring text = L"*%Table: Table Begin\n*%Table: A 500\n*%Table: Table Entries End\n*%Table: #x Ranges End\n*%Table: 0";
    for (int i = 1; i < 40; ++i) text += L" " + std::to_wstring(i);
    text += L"\n";
    std::wstring expected = L"table state 3 rows 1\n  entry A 500:";
    for (int i = 0; i < 20; ++i) expected += L" " + std::to_wstring(i);
    EXPECT_EQ(TableDump(text), expected + L"\n");
}

TEST(SectionTableReaderTest, LongNamesAreCut)
{
    std::wstring name(300, L'n');
    std::wstring dump = TableDump(L"*%Table: Table Begin\n*%Table: " + name + L" 1\n*%Table: Table Entries End\n*%Table: " +
                                  name + L" 1 2\n");
    // The space and number directly behind the cut name make the length exact: 127 characters for
    // an entry, 63 for a range. They also show that the numbers after a 300-character name are
    // still read.
    EXPECT_NE(dump.find(L"entry " + name.substr(0, 127) + L" 1:"), std::wstring::npos);
    EXPECT_NE(dump.find(L"range [] " + name.substr(0, 63) + L" 1..2"), std::wstring::npos);
}

} // namespace
