/*
 * A table of queries drives one test that asks AdmitGroupAsPage whether a group becomes a page.
 * Each row gives the three settings, the flags, whether the lookups were complete, the group's
 * name, a tag and the platform's age, together with the answer that must come back. The loop
 * copies each row into a fresh PageAdmissionQuery, so the rows share no state and their order does
 * not matter.
 */
#include "core/PageAdmission.h"

#include <gtest/gtest.h>

#include "model/ModelNames.h"

namespace {

// One value stands for two booleans of the query, so a row can set either tag or neither, but not
// both at once.
enum Tag { NoTag, SetTwoTag, SetZeroTag };

// The rows below fill these fields by position, so a field moved here silently changes the meaning
// of the table.
struct AdmissionCase {
    const char* what;
    int a, b, c;
    int32_t flags;
    bool resources;
    const wchar_t* name;
    Tag tag;
    bool oldNt;
    bool admitted;
};

// Neighbouring rows often differ in one input, which shows what decides. Without flags, a 2, b 1
// and c 0 refuse "main" but admit "Paper"; with b 0 the same set admits "Main".
const AdmissionCase Cases[] = {
    // The libraries' flags: the bit of the page set decides, and the lookups must be complete.
    {"set 1 takes flag 2", 1, 0, 0, PageFlagSetOne, true, L"Paper", NoTag, false, true},
    {"set 1 refuses flag 1", 1, 0, 0, PageFlagSetZero, true, L"Paper", NoTag, false, false},
    {"set 0 takes flag 1", 0, 1, 3, PageFlagSetZero, true, L"Paper", NoTag, false, true},
    {"set 2 takes flag 4", 2, 1, 1, PageFlagSetTwo, true, L"Paper", NoTag, false, true},
    {"set 7 takes any flag", 7, 0, 0, PageFlagSetTwo, true, L"Paper", NoTag, false, true},
    {"flagged but incomplete", 0, 0, 0, PageFlagSetZero, false, L"Paper", NoTag, false, false},
    {"flags overrule the names", 2, 1, 1, PageFlagSetTwo, true, L"Options", NoTag, false, true},
    // Without flags: the fixed rules.
    {"nothing found", 0, 0, 0, 0, false, L"Paper", NoTag, false, false},
    {"C0 plain group", 0, 0, 0, 0, true, L"Paper", NoTag, false, true},
    {"C1 B1 A2 other group", 2, 1, 1, 0, true, L"Paper", NoTag, false, false},
    {"C1 B1 A2 its own group", 2, 1, 1, 0, true, L"device", NoTag, false, true},
    {"C2 B1 A2 its own group", 2, 1, 2, 0, true, L"Device", NoTag, false, true},
    {"C0 B1 A2 options", 2, 1, 0, 0, true, L"OPTIONS", NoTag, false, false},
    {"C0 B1 A2 main", 2, 1, 0, 0, true, L"main", NoTag, false, false},
    {"C0 B1 A2 alternative main", 2, 1, 0, 0, true, L"Basic", NoTag, false, false},
    {"C0 B1 A2 plain", 2, 1, 0, 0, true, L"Paper", NoTag, false, true},
    {"C0 B0 A2 main", 2, 0, 0, 0, true, L"Main", NoTag, false, true},
    {"set-two tag in set 2", 2, 0, 0, 0, true, L"Paper", SetTwoTag, false, true},
    {"set-two tag in set 0", 0, 0, 0, 0, true, L"Paper", SetTwoTag, false, false},
    {"set-two tag, C0 B1, options", 0, 1, 0, 0, true, L"Options", SetTwoTag, false, true},
    {"set-two tag, C1 B0", 1, 0, 1, 0, true, L"Paper", SetTwoTag, false, false},
    {"set-zero tag in set 0", 0, 0, 0, 0, true, L"Paper", SetZeroTag, false, true},
    {"set-zero tag in set 1", 1, 0, 2, 0, true, L"Paper", SetZeroTag, false, false},
    // Other variants: only the version rule.
    {"C1 B1 tags do not count", 1, 1, 1, 0, true, L"Paper", SetZeroTag, false, true},
    {"C3 old NT skips the fonts", 0, 0, 3, 0, true, L"fonts", NoTag, true, false},
    {"C3 old NT skips the extras", 0, 2, 3, 0, true, L"Extras", NoTag, true, false},
    {"C3 old NT in set 1", 1, 0, 3, 0, true, L"Fonts", NoTag, true, true},
    {"C3 new NT", 0, 0, 3, 0, true, L"Fonts", NoTag, false, true},
    {"C3 incomplete", 0, 0, 3, 0, false, L"Paper", NoTag, false, false},
};

} // namespace

TEST(PageAdmission, FollowsThePageSetVariantsFlagsTagsNamesAndVersion)
{
    for (const AdmissionCase& c : Cases) {
        PageAdmissionQuery query;
        query.pageSet = c.a;
        query.settingB = c.b;
        query.settingC = c.c;
        query.flags = c.flags;
        query.hasResources = c.resources;
        query.groupName = c.name;
        // NoTag leaves both of these false.
        query.hasPageSetTwoTag = c.tag == SetTwoTag;
        query.hasPageSetZeroTag = c.tag == SetZeroTag;
        query.oldNtPlatform = c.oldNt;
        // The row's description is streamed so that a failure names its row, and the loop still
        // goes on to the remaining ones.
        EXPECT_EQ(AdmitGroupAsPage(query), c.admitted) << c.what;
    }
}
