#include <gtest/gtest.h>

#include "PresetTestSupport.h"
#include "model/OptionConstraint.h"
#include "model/PresetEntry.h"

namespace {

// *Duplex "Short" is forbidden while *PageSize is "Letter" (its current option) but not with
// "A5", which the preset also wants. The preset lists *Duplex first.
struct ApplyFixture : PresetTreeFixture {
    ApplyFixture()
    {
        duplex = AddFeature(L"*Duplex", NodeTypePickOne, {L"None", L"Long", L"Short"});
        duplex->SelectOptionAtIndex(0, SelectSilent);
        Forbid(duplex, 2, paper, 0);
        model.SetConflictHandler(&conflicts);
        preset.AddPresetEntry(L"*Duplex", 2, 0);
        preset.AddPresetEntry(L"*PageSize", 2, 0);
        preset.AddPresetTextEntry(L"*JobName", L"Quarterly", 0);
        preset.AddPresetEntry(L"*NotInTree", 1, 0);
        host.writes.clear();
    }
    Feature* duplex = nullptr;
    ScriptedConflictHandler conflicts;
    Preset preset{L"Brochure", 0, 1, 1, 0};
};

TEST(PresetApply, AppliesABlockedEntryInALaterPassWithoutAConflict)
{
    ApplyFixture f;
    EXPECT_EQ(f.preset.ApplyPreset(f.main), ResultOk);
    EXPECT_EQ(f.duplex->GetCurrentOptionIndex(), 2);
    EXPECT_EQ(f.paper->GetCurrentOptionIndex(), 2);
    EXPECT_STREQ(f.text->GetTextValue(), L"Quarterly");
    EXPECT_EQ(f.conflicts.calls, 0);
    // The first pass writes *PageSize, the second *Duplex; trial selections write nothing.
    EXPECT_EQ(f.host.writes, (std::vector<std::wstring>{L"*PageSize", L"*Duplex"}));
    for (ListPosition pos = f.preset.GetPresetEntries()->ListGetHeadPosition(); pos != nullptr;)
        EXPECT_FALSE(f.preset.GetPresetEntries()->ListGetNextAs<PresetEntry>(pos)->IsEntryApplied());
}

TEST(PresetApply, LeavesAnEntryThatStaysBlockedToConflictResolution)
{
    ApplyFixture f;
    // *PageSize now wants Letter, which keeps "Short" blocked in every trial pass.
    f.preset.FindPresetEntry(L"*PageSize")->SetEntryValue(0, 0);
    f.paper->SelectOptionAtIndex(0, SelectSilent);
    EXPECT_EQ(f.preset.ApplyPreset(f.main), ResultOk);
    EXPECT_EQ(f.conflicts.calls, 1);
    EXPECT_EQ(f.duplex->GetCurrentOptionIndex(), 0);
}

} // namespace
