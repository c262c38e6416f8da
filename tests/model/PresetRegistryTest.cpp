/*
 * Runs presets through RegistryStore and back: a selector filled with presets is saved, the keys
 * that result are looked at with plain registry calls, and a second, empty selector is loaded from
 * them. Loading into a separate selector means that nothing still held in memory can make a check
 * pass. The fixture installs the sample printer, wipes its user keys, opens the store and then
 * takes the presets key from it, in that order, because the key is reached through the opened
 * store. Selectors own their presets, so tests hand over new objects and keep borrowed pointers.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "PresetTestSupport.h"
#include "model/ModelNames.h"
#include "model/PresetEntry.h"
#include "model/RegistryNames.h"
#include "model/RegistryStore.h"
#include "model/RegistryTestSupport.h"
#include "support/DialogDriver.h"

namespace {

class PresetRegistryTest : public ::testing::Test {
protected:
    // The keys are removed before the store is opened, so presets left by an interrupted run
    // cannot be counted as this test's own. A failed ASSERT here keeps the test body from running
    // with a null presetsKey.
    void SetUp() override
    {
        SamplePrinterEnvironment::Install();
        RemoveUserKeys(SamplePrinterName);
        ASSERT_EQ(store.OpenRegistryStore(SamplePrinterName, nullptr), ResultOk);
        ASSERT_EQ(store.OpenPresetKey(&presetsKey), ResultOk);
        selector.engine = &engine;
    }
    void TearDown() override
    {
        // The handle is closed before its tree is deleted; a key deleted while a handle is open
        // lingers until that handle is closed.
        RegistryStore::CloseRegistryKey(presetsKey);
        RemoveUserKeys(SamplePrinterName);
    }

    // Builds a preset with two entries, which is what the entry counts of 2 in the tests rest on.
    // The selector takes ownership and deletes the preset, so the returned pointer is for further
    // set-up only.
    Preset* Add(const wchar_t* name, int paperValue)
    {
        auto* preset = new Preset(name, 0, 1, 1, 0);
        preset->AddPresetEntry(L"*PageSize", paperValue, 0);
        // The comma and the space are there to show that a text comes back whole and is not split.
        preset->AddPresetTextEntry(L"*JobName", L"Weekly, draft", 0);
        selector.AddPresetToSelector(preset, 0);
        return preset;
    }

    std::set<std::wstring> Subkeys(HKEY key)
    {
        std::set<std::wstring> names;
        wchar_t name[256];
        // 256 characters hold the longest key name the registry allows, 255, and its zero. The
        // index runs until the call fails, so the key must not change during the loop; the set
        // makes the order of enumeration irrelevant.
        for (DWORD i = 0; RegEnumKeyW(key, i, name, 256) == ERROR_SUCCESS; ++i) names.insert(name);
        return names;
    }

    std::wstring PresetPath(const wchar_t* name)
    {
        return UserPrinterPath(SamplePrinterName) + L"\\" + PresetsKeyName + L"\\" + name;
    }

    DialogDriver driver;
    PresetTreeFixture f;
    // Must follow f, because members are built in the order of declaration and this one reads
    // f.main. Destruction runs the other way, so the presets go while the tree still exists.
    ListSelector selector{f.main};
    KeyCommentEngine engine;
    RegistryStore store;
    HKEY presetsKey = nullptr;
};

TEST_F(PresetRegistryTest, SaveLoadDeleteAndSaveAgainLeavesNoStaleSubkey)
{
    Add(L"Office", 1)->SetPresetComment(L"For the monthly run");
    Add(L"Draft", 2);
    EXPECT_FALSE(store.PresetStoreMarked());
    ASSERT_EQ(store.SaveAllPresets(&selector), ResultOk);
    EXPECT_TRUE(store.PresetStoreMarked());
    EXPECT_EQ(Subkeys(presetsKey), (std::set<std::wstring>{L"Draft", L"Office"}));
    // Two presets give two calls. The engine counts before it looks at the comment, so Draft,
    // which was given none, counts too.
    EXPECT_EQ(engine.saves, 2);

    ListSelector loaded(f.main);
    // The same engine is set so that the comment it kept in the preset's key can be read back
    // through it.
    loaded.engine = &engine;
    ASSERT_EQ(store.LoadAllPresets(&loaded), ResultOk);
    ASSERT_EQ(loaded.presets.ListGetCount(), 2);
    Preset* office = loaded.Find(L"Office");
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(office->GetPresetEntries()->ListGetCount(), 2);
    EXPECT_EQ(office->FindPresetEntry(L"*PageSize")->GetEntryValue(), 1);
    EXPECT_STREQ(office->FindPresetEntry(L"*JobName")->GetEntryText(), L"Weekly, draft");
    EXPECT_STREQ(office->GetPresetComment(), L"For the monthly run");
    EXPECT_EQ(office->GetPresetNumberB(), 1);

    // Delete one (its key holds the engine's own subkey), change the other, store again.
    Preset* gone = loaded.Find(L"Office");
    // Taken out of the list before the delete: the selector's destructor deletes what the list
    // still holds and would otherwise delete this preset a second time.
    loaded.presets.ListRemoveAt(loaded.presets.ListFind(gone));
    delete gone;
    loaded.Find(L"Draft")->FindPresetEntry(L"*JobName")->SetEntryText(nullptr, 0);
    ASSERT_EQ(store.SaveAllPresets(&loaded), ResultOk);
    // RegDeleteKeyW refuses a key that has subkeys, and Office holds one since its comment was
    // saved. The save therefore has to remove the whole tree for this check to pass.
    EXPECT_EQ(Subkeys(presetsKey), (std::set<std::wstring>{L"Draft"}));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, PresetPath(L"Office")));

    EXPECT_EQ(store.DeleteAllSubkeys(), ResultOk);
    EXPECT_TRUE(Subkeys(presetsKey).empty());
}

// A name that is no key of its own, or one an earlier preset already stores under (a user
// preset may share the name of a preset of the second kind), keeps only that preset out: it is
// reported, and every other preset is saved.
TEST_F(PresetRegistryTest, RefusesOnlyThePresetWhoseNameIsNoKeyOfItsOwn)
{
    // The first two rows hold the same names in both orders, so a save that stopped at the first
    // refusal would lose Office in the second. A backslash separates keys, so Outer\Inner would
    // become two nested keys. Registry names ignore case, so OFFICE would land in the key of
    // Office.
    const struct {
        const wchar_t* names[2];
        int32_t numberD[2];
        const wchar_t* refused;
    } cases[] = {
        {{L"Office", L"Outer\\Inner"}, {0, 0}, L"Outer\\Inner"},
        {{L"Outer\\Inner", L"Office"}, {0, 0}, L"Outer\\Inner"},
        {{L"Office", L""}, {0, 0}, L""},
        {{L"Office", L"OFFICE"}, {1, 0}, L"OFFICE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.names[0] << " / " << c.names[1]);
        // Each row starts from no presets. The presets key itself stays, so presetsKey can still
        // be used for the checks below.
        ASSERT_EQ(store.DeleteAllSubkeys(), ResultOk);
        // No engine is set, so the selector answers null for it and the save has to do without
        // one.
        ListSelector list(f.main);
        for (int i = 0; i < 2; ++i) list.AddPresetToSelector(new Preset(c.names[i], 0, 1, 1, c.numberD[i]), 0);
        // Office alone gets an entry; reading its value 1 back shows that the refused preset did
        // not write over it.
        list.Find(L"Office")->AddPresetEntry(L"*PageSize", 1, 0);
        EXPECT_EQ(store.SaveAllPresets(&list), ResultFailure) << "the refusal is reported";
        ASSERT_EQ(list.refusals.size(), 1u);
        EXPECT_NE(list.refusals[0].find(c.refused), std::wstring::npos) << list.refusals[0];
        EXPECT_EQ(Subkeys(presetsKey), std::set<std::wstring>{L"Office"});
        // The mark is set although the save answered failure, because the other preset was
        // written.
        EXPECT_TRUE(store.PresetStoreMarked());

        ListSelector loaded(f.main);
        ASSERT_EQ(store.LoadAllPresets(&loaded), ResultOk);
        ASSERT_NE(loaded.Find(L"Office"), nullptr);
        EXPECT_EQ(loaded.Find(L"Office")->FindPresetEntry(L"*PageSize")->GetEntryValue(), 1);
    }
    // The single-preset save is called directly to show that it refuses the name by itself,
    // without SaveAllPresets around it. The preset may live on the stack because no selector takes
    // it over. The subkeys afterwards show that not even the outer key A was made.
    Preset lone(L"A\\B", 0, 1, 1, 0);
    EXPECT_EQ(RegistryStore::SavePresetToKey(f.main, &lone, presetsKey, nullptr), ResultFailure);
    EXPECT_EQ(Subkeys(presetsKey), std::set<std::wstring>{L"Office"});
}

// The four numbers go into DWORDs of their own names (four distinct values, so that no two can
// be taken for each other); A comes back as its low 16 bits; a subkey that lacks one number is
// no preset.
TEST_F(PresetRegistryTest, TheFourNumbersAreStoredByName)
{
    selector.AddPresetToSelector(new Preset(L"Numbers", 0x1234, 7, -3, 1), 0);
    ASSERT_EQ(store.SaveAllPresets(&selector), ResultOk);
    HKEY subkey = nullptr;
    ASSERT_EQ(RegOpenKeyW(presetsKey, L"Numbers", &subkey), ERROR_SUCCESS);
    const struct {
        const wchar_t* name;
        // A negative number is stored as its 32-bit pattern: -3 becomes 0xFFFFFFFD, and the load
        // must turn it back into -3.
        DWORD value;
    } stored[] = {{PresetNumberAName, 0x1234}, {PresetNumberBName, 7}, {PresetNumberCName, static_cast<DWORD>(-3)},
                  {PresetNumberDName, 1}};
    for (const auto& number : stored) {
        DWORD value = 0;
        // Set again for each value, because the query overwrites it with the size it found.
        DWORD size = sizeof value;
        DWORD type = 0;
        ASSERT_EQ(RegQueryValueExW(subkey, number.name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
                  ERROR_SUCCESS)
            << number.name;
        EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD)) << number.name;
        EXPECT_EQ(value, number.value) << number.name;
    }

    // 0x5ABCD needs more than 16 bits: the 5 is dropped and 0xABCD remains. As that is above
    // 0x7FFF, the check also fails if the number comes back signed.
    ASSERT_EQ(RegistryStore::SetDwordValue(subkey, PresetNumberAName, 0x5ABCD), ResultOk);
    {
        ListSelector loaded(f.main);
        ASSERT_EQ(store.LoadAllPresets(&loaded), ResultOk);
        Preset* back = loaded.Find(L"Numbers");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetPresetNumberA(), 0xABCD);
        EXPECT_EQ(back->GetPresetNumberB(), 7);
        EXPECT_EQ(back->GetPresetNumberC(), -3);
        EXPECT_EQ(back->GetPresetNumberD(), 1);
    }

    // The other three numbers stay in place, so the lack of this one alone decides. The load still
    // answers ResultOk, since a subkey that is passed over is no error.
    RegDeleteValueW(subkey, PresetNumberCName);
    RegCloseKey(subkey);
    ListSelector loaded(f.main);
    ASSERT_EQ(store.LoadAllPresets(&loaded), ResultOk);
    EXPECT_EQ(loaded.Find(L"Numbers"), nullptr);
}

TEST_F(PresetRegistryTest, LoadingPassesOverWhatCannotBeAPreset)
{
    Add(L"Good", 1);
    Preset* named = Add(L"Plain", 2);
    named->AddPresetEntry(L"NoStar", 1, 0); // not written: it would never come back
    ASSERT_EQ(store.SaveAllPresets(&selector), ResultOk);
    HKEY plain = nullptr;
    ASSERT_EQ(RegOpenKeyW(presetsKey, L"Plain", &plain), ERROR_SUCCESS);
    // With null for type, data and size the query only asks whether the value exists.
    EXPECT_NE(RegQueryValueExW(plain, L"NoStar", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    // An over-long entry value and an other value beside the entries.
    std::wstring longText(700, L'x');
    // The name has the star of an entry, so only the length can keep it out. The size counts the
    // final zero: 701 characters.
    RegSetValueExW(plain, L"*Huge", 0, REG_SZ, reinterpret_cast<const BYTE*>(longText.c_str()),
                   static_cast<DWORD>((longText.size() + 1) * sizeof(wchar_t)));
    RegSetValueExW(plain, L"Other", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"A4"), 6);
    RegCloseKey(plain);
    // A subkey without its numbers, and one whose name is longer than any preset's.
    HKEY extra = nullptr;
    RegCreateKeyW(presetsKey, L"NoNumbers", &extra);
    RegCloseKey(extra);
    // 80 characters are a legal key name, so the key is really made and the load has to deal with
    // it.
    RegCreateKeyW(presetsKey, std::wstring(80, L'L').c_str(), &extra);
    RegCloseKey(extra);

    ListSelector loaded(f.main);
    ASSERT_EQ(store.LoadAllPresets(&loaded), ResultOk);
    EXPECT_EQ(loaded.presets.ListGetCount(), 2);
    ASSERT_NE(loaded.Find(L"Plain"), nullptr);
    // The two are *PageSize and *JobName from Add; the values put in by hand add nothing.
    EXPECT_EQ(loaded.Find(L"Plain")->GetPresetEntries()->ListGetCount(), 2);
    EXPECT_NE(loaded.Find(L"Good"), nullptr);
}

// A masked text (a password, a PIN) never reaches the registry, and one that an earlier version
// left there is not taken back.
TEST_F(PresetRegistryTest, MaskedTextsStayOutOfTheRegistry)
{
    // The mask belongs to the feature in the tree, not to the preset's entry, so the feature has
    // to be in the tree before the save.
    auto* code =
        new TextFeature(L"*AccessCode", L"Access code", NodeTypeText, 0, MaskedTagB, &f.model, f.main, nullptr);
    f.main->AddGroupChild(code);
    Preset* office = Add(L"Office", 1);
    office->AddPresetTextEntry(L"*AccessCode", L"4711", 0);
    ASSERT_EQ(store.SaveAllPresets(&selector), ResultOk);

    HKEY subkey = nullptr;
    ASSERT_EQ(RegOpenKeyW(presetsKey, L"Office", &subkey), ERROR_SUCCESS);
    // The exact code tells a missing value from a failed query, and the next check shows that an
    // unmasked text of the same preset was written.
    EXPECT_EQ(RegQueryValueExW(subkey, L"*AccessCode", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueExW(subkey, L"*JobName", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    const wchar_t old[] = L"\"9999\"";
    ASSERT_EQ(RegSetValueExW(subkey, L"*AccessCode", 0, REG_SZ, reinterpret_cast<const BYTE*>(old), sizeof old),
              ERROR_SUCCESS);
    RegCloseKey(subkey);

    ListSelector loaded(f.main);
    loaded.engine = &engine;
    ASSERT_EQ(store.LoadAllPresets(&loaded), ResultOk);
    Preset* back = loaded.Find(L"Office");
    ASSERT_NE(back, nullptr);
    // Only the masked entry is dropped; the preset and its other text still load.
    EXPECT_FALSE(back->PresetHasEntryFor(L"*AccessCode"));
    EXPECT_TRUE(back->PresetHasEntryFor(L"*JobName"));
}

} // namespace
