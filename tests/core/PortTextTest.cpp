/*
 * Checks the text helpers for port names: taking a host out of a port, trimming blanks in place
 * and searching without regard to case. Most checks run from small tables of inputs and expected
 * results. The edge cases are empty and null input, a buffer that is too small, and a search text
 * that has no terminator.
 */
#include "core/PortText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

TEST(PortText, ExtractHostFromPort)
{
    struct Case { const wchar_t* port; bool found; const wchar_t* host; };
    const Case cases[] = {
        {L"\\\\server\\queue", true, L"server"},
        {L"\\\\server", true, L"server"},
        {L"127.0.0.1:9100", true, L"127.0.0.1"},
        {L"  127.0.0.1:9100  ", true, L"127.0.0.1"},
        {L"LPT1:", false, L""},
        {L"FILE", false, L""},
        {L"dir\\name:9100", false, L""},
        {L"", false, L""},
        {L"   ", false, L""},
        {L"\\\\", false, L""}, // two backslashes and nothing more is not a share
    };
    for (const Case& c : cases) {
        // The buffer starts out zeroed, so the rows that find no host compare equal to the empty
        // text if nothing is written.
        wchar_t host[128] = {};
        EXPECT_EQ(ExtractHostFromPort(host, 128, c.port), c.found) << std::wstring(c.port).size();
        EXPECT_STREQ(host, c.host);
    }
    EXPECT_FALSE(ExtractHostFromPort(nullptr, 128, L"a:1"));
}

TEST(PortText, ExtractedHostIsBoundedByTheBuffer)
{
    // Six places hold five characters and the terminator. The host "printer.example" is therefore
    // cut to "print", and the call still reports success.
    wchar_t host[6];
    EXPECT_TRUE(ExtractHostFromPort(host, 6, L"printer.example:9100"));
    EXPECT_STREQ(host, L"print");
}

TEST(PortText, TrimBlanksInPlace)
{
    struct Case { const wchar_t* text; const wchar_t* expected; };
    const Case cases[] = {
        {L"  word  ", L"word"},
        {L"   ", L"   "},
        {L" x ", L"x"},
        {L"a b", L"a b"},
        {L"\ttab ", L"\ttab"}, // only code 32 is a blank
    };
    for (const Case& c : cases) {
        // The function changes its argument, so each literal is copied into a writable buffer
        // first. A row's text must stay below 32 characters.
        wchar_t text[32];
        wcscpy(text, c.text);
        TrimBlanksInPlace(text);
        EXPECT_STREQ(text, c.expected);
    }
}

TEST(PortText, FindSubstringNoCase)
{
    const wchar_t* hay = L"Device Status: READY";
    // "Device " has 7 characters and "Status: " has 8, so "READY" starts at index 15.
    EXPECT_EQ(FindSubstringNoCase(L"ready", hay, 100), hay + 15);
    EXPECT_EQ(FindSubstringNoCase(L"sTaTus", hay, 100), hay + 7);
    // "READY" ends at 15 + 5 = 20, while a length of 17 stops after "RE".
    EXPECT_EQ(FindSubstringNoCase(L"ready", hay, 17), nullptr); // outside the searched length
    const wchar_t* partial = L"aaab";
    // At index 0 "aa" matches and the third character does not. The search has to go back to index
    // 1, where "aab" starts; going on from index 2 would miss it.
    EXPECT_EQ(FindSubstringNoCase(L"aab", partial, 4), partial + 1); // restarts after a partial match
    EXPECT_EQ(FindSubstringNoCase(L"", hay, 100), nullptr);
    EXPECT_EQ(FindSubstringNoCase(nullptr, hay, 100), nullptr);
}

// A haystack that fills its length without a terminator, right before memory that cannot be read.
TEST(PortText, FindSubstringNoCaseReadsOnlyTheGivenLength)
{
    SYSTEM_INFO system = {};
    GetSystemInfo(&system);
    const size_t page = system.dwPageSize;
    // Two pages are committed and the second is then closed to all access. A read just one
    // character past the text faults at once instead of going unnoticed.
    auto* block = static_cast<BYTE*>(VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(block, nullptr);
    DWORD old = 0;
    ASSERT_TRUE(VirtualProtect(block + page, page, PAGE_NOACCESS, &old));
    // Steps back four wide characters from the border, so the text's last character is the last
    // readable one.
    auto* hay = reinterpret_cast<wchar_t*>(block + page) - 4;
    wmemcpy(hay, L"abCD", 4);
    EXPECT_EQ(FindSubstringNoCase(L"cd", hay, 4), hay + 2);
    // A search that finds nothing has to go through the whole length, which brings it closest to
    // the border.
    EXPECT_EQ(FindSubstringNoCase(L"xy", hay, 4), nullptr);
    // MEM_RELEASE requires a size of 0 and frees both pages together.
    VirtualFree(block, 0, MEM_RELEASE);
}
