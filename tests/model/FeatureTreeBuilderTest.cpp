/*
 * Checks which built-in features, options and labels the model's tree builder makes for given
 * values of settings B and C, for the host's support, and for the version of a driver file. A
 * BuilderFixture wires a fresh model to a string source and an extension hook that the tests can
 * inspect; Populate then fills a whole named group, while Create makes a single feature by name.
 * The outcome is flattened to space-separated text, so one string comparison covers both content
 * and order. The last test adds a registry store and a real file on disk, which its fixture class
 * sets up and removes.
 */
#include "model/FeatureTreeBuilder.h"

#include <windows.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BindingFixture.h"
#include "ModelTestDoubles.h"
#include "base/CoreTexts.h"
#include "model/FeatureModel.h"
#include "model/ModelExtensions.h"
#include "model/ModelNames.h"
#include "model/RegistryStore.h"
#include "model/RegistryTestSupport.h"
#include "support/DialogDriver.h"

namespace {

// Strings of the driver's libraries read "str<id>", except those a test takes away.
class LabelContext : public RecordingContext {
public:
    // An id listed in missing yields the caller's fallback; another id yields its own number, such
    // as "str89" for 89. An expected label therefore shows which id was asked for, and a label
    // without that form was not loaded under an available id.
    void LoadResString(int id, wchar_t* buffer, size_t size, const wchar_t* fallback) override
    {
        if (missing.count(id) != 0)
            CopyText(buffer, size, fallback);
        else
            FormatText(buffer, size, L"str%d", id);
    }
    // Ids to treat as absent. Fill it before the feature is created, as the tests do, so that the
    // lookup made for its labels already sees it.
    std::set<int> missing;
};

// Records hook calls as "name:count", where the count is the number of children the group had at
// the moment of the call.
class RecordingExtensions : public ModelExtensions {
public:
    Result ExtendFeatureGroup(FeatureGroup* group) override
    {
        // The hook sees the group before any built-in feature is in it.
        extended.push_back(std::wstring(group->GetNodeName()) + L":" +
                           std::to_wstring(group->GetGroupChildren()->ListGetCount()));
        return ResultOk;
    }
    // With a count of zero there is no valid index, so the accessor below answers failure for
    // whatever it is given.
    int GetExtensionAttributeCount() override { return 0; }
    Result GetExtensionAttributeAt(int, const wchar_t**, const wchar_t**) override { return ResultFailure; }

    std::vector<std::wstring> extended;
};

// Leaves a space after the last name too, exactly as ChildNames does. Results can thus be appended
// to one another, and an empty list gives an empty string that matches a group without children.
std::wstring Join(std::initializer_list<const wchar_t*> names)
{
    std::wstring joined;
    for (const wchar_t* name : names) joined += std::wstring(name) + L" ";
    return joined;
}

std::wstring ChildNames(FeatureGroup* group)
{
    std::wstring names;
    PtrList* children = group->GetGroupChildren();
    // ListGetNextAs returns the current child and moves pos on, which is why the loop header has
    // no step of its own. Names come out in list order, so a changed order fails a comparison just
    // as a missing feature does.
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;)
        names += std::wstring(children->ListGetNextAs<SettingNode>(pos)->GetNodeName()) + L" ";
    return names;
}

// "name=value" of every option in list order; plain options show their value only.
std::wstring OptionText(Feature* feature)
{
    std::wstring text;
    for (int i = 0; i < feature->GetOptionCount(); ++i) {
        OptionItem* option = feature->GetOptionByIndex(static_cast<uint16_t>(i));
        // A named option prints as name/label=value, for example "Portrait/str89=0 ". A null name
        // marks a plain option and must be tested before the string is built, since constructing a
        // wstring from null is undefined.
        if (option->GetOptionName() != nullptr)
            text += std::wstring(option->GetOptionName()) + L"/" + option->GetOptionLabel() + L"=";
        text += std::to_wstring(option->GetOptionValue()) + L" ";
    }
    return text;
}

// A model with settings B and C, bound to the sample host (this program), no engine.
struct BuilderFixture {
    // Takes B before C, while InitFeatureModel takes C before B; keep the swap when editing either
    // list. The host double is reset here, so a test that changes the host's support must do so
    // after constructing its fixture.
    BuilderFixture(int settingB, int settingC, RegistryStore* store = nullptr)
    {
        HostDoubleReset();
        model.InitFeatureModel(GetModuleHandleW(nullptr), HostDoubleCookie(), settingC, settingB, &context,
                               ReducedModeSettingA, store);
        model.SetModelExtensions(&extensions);
    }
    // The group joins the model before it is filled, and the extensions are already set by then,
    // so the hook can observe the filling. Nothing in the fixture deletes the group. Calling this
    // directly leaves the group member untouched.
    FeatureGroup* Populate(const wchar_t* groupName)
    {
        auto* group = new FeatureGroup(groupName, groupName, NodeTypeGroupB, nullptr, &model, nullptr, nullptr);
        model.AddModelGroup(group);
        model.PopulateBuiltInGroup(group);
        return group;
    }
    // The first call makes a group named "Other" and later calls reuse it, so features created
    // through one fixture share a parent. A null result is passed back without touching the
    // group's list.
    Feature* Create(const wchar_t* name)
    {
        group = group != nullptr ? group : Populate(L"Other");
        Feature* feature = model.GetFeatureTreeBuilder()->CreateFeature(name, group);
        if (feature != nullptr) group->AddGroupChild(feature);
        return feature;
    }

    // The context and the extensions are declared before the model that receives their addresses.
    // Members are destroyed in reverse order, so both outlive it.
    LabelContext context;
    RecordingExtensions extensions;
    FeatureModel model;
    // Null until the first Create call.
    FeatureGroup* group = nullptr;
};

TEST(FeatureTreeBuilder, EveryGroupNameGetsItsFeaturesPerSettings)
{
    struct Case {
        const wchar_t* group;
        int settingB;
        int settingC;
        std::wstring expected;
    };
    const std::wstring fontsOther = Join({FontChoice3FeatureName, FontChoice4FeatureName, FontChoice10FeatureName,
                                          FontToggleFeatureName, FontNumberFeatureName, FontChoice5FeatureName});
    const std::wstring fontsOneTwo = Join({FontChoiceFeatureName, FontSwitchFeatureName});
    const std::wstring layoutFull = Join({NumberPanelFeatureName, OrientationFeatureName, OrientationSwitch1FeatureName,
                                          OrientationSwitch2FeatureName, PagesPerSheetFeatureName,
                                          PagesPerSheetSwitchFeatureName});
    const std::wstring watermarkFull = Join({WatermarkSwitch1FeatureName, WatermarkSwitch2FeatureName,
                                             WatermarkSwitch3FeatureName, WatermarkFeatureName});
    const std::wstring optionsFull = Join({OptionsChoiceDFeatureName, OptionsToggleFeatureName, OptionsSwitchFeatureName,
                                           OptionsNumberAFeatureName, OptionsNumberBFeatureName,
                                           OptionsChoiceAFeatureName, OptionsChoiceEFeatureName,
                                           OptionsRangeAFeatureName, OptionsRangeBFeatureName,
                                           OptionsRangeCFeatureName});
    // Rows read group, B, C, expected children in order. For the layout group, B 1 with C 0 drops
    // OrientationSwitch2 and PagesPerSheetSwitch, whereas B 0 with C 1 drops NumberPanel and both
    // orientation switches. For the watermark group, B 1 leaves nothing at C 0 but two features at
    // C 1, so the settings have to be considered together.
    const Case cases[] = {
        {FontGroupName, 0, 0, fontsOther},
        {FontGroupName, 2, 3, fontsOther},
        {FontGroupName, 0, 1, fontsOneTwo},
        {FontGroupName, 1, 2, fontsOneTwo},
        {SwitchGroupAName, 1, 2, Join({RangeSwitchAFeatureName})},
        {SwitchGroupBName, 0, 0, Join({RangeSwitchBFeatureName})},
        {MainGroupName, 0, 0, Join({CountFeatureName})},
        {AltMainGroupName, 1, 1, Join({CountFeatureName})},
        {LayoutGroupName, 0, 0, layoutFull},
        {AltLayoutGroupName, 0, 0, layoutFull},
        {LayoutGroupName, 1, 0,
         Join({NumberPanelFeatureName, OrientationFeatureName, OrientationSwitch1FeatureName,
               PagesPerSheetFeatureName})},
        {LayoutGroupName, 0, 1, Join({OrientationFeatureName, PagesPerSheetFeatureName, PagesPerSheetSwitchFeatureName})},
        {WatermarkGroupName, 0, 0, watermarkFull},
        {WatermarkGroupName, 2, 0, watermarkFull},
        {WatermarkGroupName, 1, 0, L""},
        {WatermarkGroupName, 1, 1, Join({WatermarkSwitch1FeatureName, WatermarkFeatureName})},
        {WatermarkGroupBName, 0, 0, watermarkFull},
        {WatermarkGroupBName, 1, 0, L""},
        {OptionsGroupName, 0, 0, optionsFull},
        {OptionsGroupName, 1, 0,
         Join({OptionsChoiceDFeatureName, OptionsSwitchFeatureName, OptionsChoiceAFeatureName,
               OptionsChoiceCFeatureName, OptionsChoiceBFeatureName})},
        {OptionsGroupName, 0, 1, L""},
        {OptionsGroupName, 2, 0, L""},
        {L"Paper", 0, 0, L""},
        {L"main", 0, 0, L""}, // group names are compared exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << " B " << c.settingB << " C " << c.settingC);
        // A new fixture per row keeps the model's index and the recorded hook calls from carrying
        // over into the next row.
        BuilderFixture fixture(c.settingB, c.settingC);
        FeatureGroup* group = fixture.Populate(c.group);
        EXPECT_EQ(ChildNames(group), c.expected);
        // Comparing the whole vector demands exactly one hook call, including for groups that stay
        // empty, such as "Paper".
        EXPECT_EQ(fixture.extensions.extended, std::vector<std::wstring>{std::wstring(c.group) + L":0"});
        // Every feature made is in the index once.
        PtrList* children = group->GetGroupChildren();
        for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;) {
            SettingNode* child = children->ListGetNextAs<SettingNode>(pos);
            EXPECT_EQ(fixture.model.FindNode(child->GetNodeName()), child);
        }
    }
}

TEST(FeatureTreeBuilder, OrientationSwitchNeedsTheHostsSupport)
{
    BuilderFixture fixture(0, 0);
    // Must precede Populate, which decides on the features while it fills the group. Compared with
    // the full layout list, only OrientationSwitch1 disappears.
    HostDoubleSetSupported(OrientationSwitch1FeatureName, 0);
    EXPECT_EQ(ChildNames(fixture.Populate(LayoutGroupName)),
              Join({NumberPanelFeatureName, OrientationFeatureName, OrientationSwitch2FeatureName,
                    PagesPerSheetFeatureName, PagesPerSheetSwitchFeatureName}));
}

TEST(FeatureTreeBuilder, OptionsFollowTheSettings)
{
    struct Case {
        const wchar_t* feature;
        int settingB;
        int settingC;
        NodeTypeCode type;
        std::wstring options;
    };
    // An option's value can depend on the settings even when its name and label do not.
    // RotatedLandscape is 2 among three orientations but 3 once RotatedPortrait comes before it.
    // Six pages per sheet is 3, its position, at C 0, but 6, the page count itself, at C 2. With B
    // 1, OrientationSwitch1 lists 1 before 0.
    const Case cases[] = {
        {OrientationFeatureName, 0, 0, NodeTypePickOne, L"Portrait/str89=0 Landscape/str90=1 RotatedLandscape/str91=2 "},
        {OrientationFeatureName, 0, 1, NodeTypePickOne,
         L"Portrait/str89=0 Landscape/str90=1 RotatedPortrait/str92=2 RotatedLandscape/str91=3 "},
        {OrientationFeatureName, 1, 2, NodeTypePickOne,
         L"Portrait/str89=0 Landscape/str90=1 RotatedPortrait/str92=2 RotatedLandscape/str91=3 "},
        {PagesPerSheetFeatureName, 0, 0, NodeTypePickOne,
         L"1/str120=0 2/str121=1 4/str122=2 6/str123=3 9/str124=4 16/str125=5 "},
        {PagesPerSheetFeatureName, 0, 2, NodeTypePickOne,
         L"1/str120=1 2/str121=2 4/str122=4 6/str123=6 9/str124=9 16/str125=16 "},
        {PagesPerSheetSwitchFeatureName, 0, 0, NodeTypePickOne, L"0/str128=0 1/str127=1 "},
        {OrientationSwitch1FeatureName, 1, 0, NodeTypePickOne, L"1/str128=1 0/str127=0 "},
        {OrientationSwitch1FeatureName, 0, 0, NodeTypePickOne, L"0/str128=0 1/str127=1 "},
        {OptionsChoiceDFeatureName, 0, 0, NodeTypePickOne, L"0 1 2 3 4 "},
        {OptionsChoiceDFeatureName, 1, 0, NodeTypePickOne,
         L"ChoiceD0/str39=0 ChoiceD1/str40=1 ChoiceD2/str41=2 ChoiceD3/str42=3 "},
        {OptionsChoiceAFeatureName, 0, 0, NodeTypePickOne, L"2/2=2 3/3=3 "},
        {OptionsChoiceBFeatureName, 0, 0, NodeTypePickOne,
         L"ChoiceB0/str803=0 ChoiceB1/str804=1 ChoiceB2/str805=2 ChoiceB3/str806=3 "},
        {OptionsChoiceCFeatureName, 0, 0, NodeTypePickOne, L"ChoiceC0/str801=0 ChoiceC1/str802=1 "},
        // Plain options keep their values even where they do not count up from 0.
        {WatermarkSwitch2FeatureName, 0, 0, NodeTypePickOne, L"1 0 "},
        {FontSwitchFeatureName, 0, 0, NodeTypePickOne, L"1 0 "},
        {FontChoice4FeatureName, 0, 0, NodeTypePickOne, L"1 2 3 4 "},
        {FontChoice10FeatureName, 0, 0, NodeTypePickOne, L"0 1 2 3 4 5 6 7 8 9 "},
        // Ranges: the minimum, then the maximum.
        {NumberPanelFeatureName, 0, 0, NodeTypeRange, L"25 400 "},
        {CountFeatureName, 0, 0, NodeTypeRange, L"1 999 "},
        {OptionsNumberAFeatureName, 0, 0, NodeTypeRange, L"0 999 "},
        {RangeSwitchAFeatureName, 0, 0, NodeTypeRange, L"0 1 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.feature << " B " << c.settingB << " C " << c.settingC);
        BuilderFixture fixture(c.settingB, c.settingC);
        // Creating by name is not bound to the group lists: OptionsChoiceB and OptionsChoiceC are
        // made here with B 0, although the options group includes them only in the B 1 row.
        Feature* feature = fixture.Create(c.feature);
        // Stops the test on null, because the checks below dereference the feature.
        ASSERT_NE(feature, nullptr);
        EXPECT_EQ(feature->GetNodeType(), c.type);
        EXPECT_EQ(OptionText(feature), c.options);
        EXPECT_EQ(feature->GetNodeParent(), fixture.group);
    }
}

TEST(FeatureTreeBuilder, LabelsTagsAndFallbacks)
{
    BuilderFixture fixture(0, 0);
    // Id 88 is the orientation feature's own label and 90 that of its Landscape option. Without
    // them the feature falls back to its feature name and the option to its option name, while the
    // neighbouring options keep str89 and str91.
    fixture.context.missing = {88, 90};
    Feature* orientation = fixture.Create(OrientationFeatureName);
    EXPECT_EQ(std::wstring(orientation->GetNodeLabel()), OrientationFeatureName);
    EXPECT_EQ(OptionText(orientation), L"Portrait/str89=0 Landscape/Landscape=1 RotatedLandscape/str91=2 ");
    EXPECT_EQ(std::wstring(orientation->GetNodeTag()), BuiltInFeatureTag);
    EXPECT_EQ(std::wstring(fixture.Create(NumberPanelFeatureName)->GetNodeLabel()), L"str12117");
    EXPECT_EQ(std::wstring(fixture.Create(CountFeatureName)->GetNodeLabel()), CountLabelText);
    EXPECT_EQ(std::wstring(fixture.Create(RangeSwitchAFeatureName)->GetNodeLabel()), L"");
    Feature* watermarkSwitch = fixture.Create(WatermarkSwitch1FeatureName);
    EXPECT_EQ(std::wstring(watermarkSwitch->GetNodeLabel()), WatermarkLabelText);
    EXPECT_FALSE(watermarkSwitch->NodeHasTag(BuiltInFeatureTag));
    EXPECT_EQ(fixture.Create(WatermarkFeatureName), nullptr); // made only with its group
    EXPECT_EQ(fixture.Create(L"*NoSuchFeature"), nullptr);

    // Takes the tail because the watermark feature comes last in the full list that settings 0 and
    // 0 produce. It has to be reached through its group, as Create returns null for it.
    auto watermarkOf = [](BuilderFixture& f, const wchar_t* groupName) {
        FeatureGroup* group = f.Populate(groupName);
        return static_cast<Feature*>(group->GetGroupChildren()->ListGetTail());
    };
    // The two watermark groups contain features of the same names, so each is filled in a model of
    // its own. The same feature has an empty label in the first group and WatermarkLabelText in
    // the second.
    BuilderFixture a(0, 0);
    Feature* plain = watermarkOf(a, WatermarkGroupName);
    EXPECT_EQ(std::wstring(plain->GetNodeLabel()), L"");
    // Having no options does not change the type, which is still pick-one.
    EXPECT_EQ(plain->GetOptionCount(), 0);
    EXPECT_EQ(plain->GetNodeType(), NodeTypePickOne);
    BuilderFixture b(0, 0);
    EXPECT_EQ(std::wstring(watermarkOf(b, WatermarkGroupBName)->GetNodeLabel()), WatermarkLabelText);
}

TEST(FeatureTreeBuilder, PageExceptionFeatureIsMadeOnce)
{
    BuilderFixture fixture(0, 0);
    // Only the feature's label uses this id. The option labels below are fixed texts, as they do
    // not read "str<id>" even though no other id is missing.
    fixture.context.missing = {12159};
    Feature* feature = fixture.Create(PageExceptionFeatureName);
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(std::wstring(feature->GetNodeLabel()), PageExceptionFallbackLabelText);
    EXPECT_EQ(OptionText(feature), std::wstring(OffWord) + L"/" + OffLabelText + L"=0 " + OnWord + L"/" + OnLabelText +
                                       L"=1 ");
    // A new feature already has a current option, and its value is 0, that of the off option.
    EXPECT_EQ(feature->GetFeatureNodeValue(), 0);
    EXPECT_NE(feature->GetCurrentOption(), nullptr);
    // The limit holds per model: a second request fails both through the builder, with null, and
    // through the model, with ResultFailure.
    EXPECT_EQ(fixture.Create(PageExceptionFeatureName), nullptr);
    EXPECT_EQ(fixture.model.CreateFeatureInGroup(PageExceptionFeatureName, fixture.group), ResultFailure);
}

// The font group's version features follow the minor product version of the file named like
// the printer's driver.
class FontVersionTest : public ::testing::Test {
protected:
    // The printer environment is installed before the store is opened on that printer. A failed
    // assertion here makes GoogleTest skip the test body but still run TearDown.
    void SetUp() override
    {
        SamplePrinterEnvironment::Install();
        ASSERT_EQ(store.OpenRegistryStore(SamplePrinterName, nullptr), ResultOk);
        wchar_t path[MAX_PATH];
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        folder = path;
        // The + 1 keeps the trailing backslash, so file names can be appended directly:
        // "C:\tests\app.exe" becomes "C:\tests\".
        folder = folder.substr(0, folder.find_last_of(L'\\') + 1);
        driverFile = folder + SampleDriverName + L".dll";
    }
    void TearDown() override
    {
        // Removes the copy placed beside the test program. The result is ignored because the file
        // may already be gone, as after the last row of the test.
        DeleteFileW(driverFile.c_str());
        RemoveUserKeys(SamplePrinterName);
    }

    DialogDriver dialogs;
    // Passed by address to the models built in the test body. As a member of the test class it
    // outlives them.
    RegistryStore store;
    std::wstring folder;
    std::wstring driverFile;
};

TEST_F(FontVersionTest, MinorVersionDecides)
{
    struct Case {
        const wchar_t* library; // none: no file of the driver's name
        int minor;
        std::wstring extra;
    };
    // Feature A is absent at 30 and present at 31, which fixes its boundary. Feature B is absent
    // at 31 and present at 51, so the rows leave its exact starting point open. Without a file the
    // version reads as -1 and neither is added.
    const Case cases[] = {
        {L"Versioned30.dll", 30, L""},
        {L"Versioned31.dll", 31, Join({FontVersionSwitchAFeatureName})},
        {L"Versioned51.dll", 51, Join({FontVersionSwitchAFeatureName, FontVersionSwitchBFeatureName})},
        {nullptr, -1, L""},
    };
    const std::wstring fonts = Join({FontChoice3FeatureName, FontChoice4FeatureName, FontChoice10FeatureName,
                                     FontToggleFeatureName, FontNumberFeatureName, FontChoice5FeatureName});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library != nullptr ? c.library : L"no file");
        // Clears the previous row's copy; otherwise the row without a library would still find
        // version 51.
        DeleteFileW(driverFile.c_str());
        if (c.library != nullptr) {
            // FALSE lets the copy overwrite an existing file.
            ASSERT_TRUE(CopyFileW((folder + c.library).c_str(), driverFile.c_str(), FALSE));
        }
        BuilderFixture fixture(0, 0, &store);
        EXPECT_EQ(fixture.model.GetFeatureTreeBuilder()->ReadDriverMinorVersion(), c.minor);
        EXPECT_EQ(ChildNames(fixture.Populate(FontGroupName)), fonts + c.extra);
        // Settings C 1 and 2 have no version features.
        BuilderFixture oneTwo(0, 1, &store);
        // Runs while the row's driver file is still in place, so even version 51 must add nothing
        // at C 1.
        EXPECT_EQ(ChildNames(oneTwo.Populate(FontGroupName)), Join({FontChoiceFeatureName, FontSwitchFeatureName}));
    }
}

} // namespace
