#include "description/NameTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two owners by address.
const int Owners[2] = {};
const void* const OwnerA = &Owners[0];
const void* const OwnerB = &Owners[1];

} // namespace

TEST(NameTable, FindsTheFirstOfANameAndOwnerExactly)
{
    NameTable<int> table;
    table.Add(OwnerA, L"Opt1", 1);
    table.Add(OwnerA, L"Opt10", 2);
    table.Add(OwnerA, L"Opt1", 3); // a second of the name: the first keeps it
    table.Add(OwnerB, L"Opt1", 4);
    table.Add(nullptr, L"Opt1", 5);
    table.Add(OwnerA, L"", 6);
    table.Seal();
    struct Case {
        const void* owner;
        const wchar_t* name;
        int place; // 0: none
    };
    const Case cases[] = {
        {OwnerA, L"Opt1", 1}, {OwnerA, L"Opt10", 2}, {OwnerB, L"Opt1", 4}, {nullptr, L"Opt1", 5},
        {OwnerA, L"", 6},     {OwnerA, L"opt1", 0},  // letter case counts
        {OwnerA, L"Opt", 0},  {OwnerA, L"Opt100", 0}, {OwnerB, L"Opt10", 0}, {OwnerA, nullptr, 0},
    };
    for (const Case& c : cases) {
        const int* found = table.Find(c.owner, c.name);
        EXPECT_EQ(found != nullptr ? *found : 0, c.place) << (c.name != nullptr ? c.name : L"(none)");
    }
    table.Clear();
    EXPECT_EQ(table.Find(OwnerA, L"Opt1"), nullptr);
}

// Names alike but for their last characters, under many owners, crowd a table whose hash is
// weak in its low bits; each must still be found with its own place.
TEST(NameTable, ManyNamesThatDifferInTheirLastCharacters)
{
    constexpr int Owners = 90;
    constexpr int NamesPerOwner = 41;
    std::vector<int> owners(Owners);
    std::vector<std::wstring> names;
    for (int n = 0; n < NamesPerOwner; ++n) names.push_back(L"Opt" + std::to_wstring(n / 10) + std::to_wstring(n % 10));
    NameTable<int> table;
    EXPECT_EQ(table.Find(&owners[0], L"Opt00"), nullptr); // before any name
    for (int o = 0; o < Owners; ++o) {
        for (int n = 0; n < NamesPerOwner; ++n) table.Add(&owners[o], names[n].c_str(), o * NamesPerOwner + n);
    }
    table.Seal();
    for (int o = 0; o < Owners; ++o) {
        for (int n = 0; n < NamesPerOwner; ++n) {
            const int* found = table.Find(&owners[o], names[n].c_str());
            ASSERT_NE(found, nullptr) << o << L" " << names[n];
            EXPECT_EQ(*found, o * NamesPerOwner + n);
        }
        EXPECT_EQ(table.Find(&owners[o], L"Opt41"), nullptr);
    }
}
