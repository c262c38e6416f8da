/*
 * Turns fixed tables into the features and options of the groups the driver knows by name.
 * PopulateGroup finds the table of a group by its name, keeps the entries whose condition holds
 * for the model's settings, the host or the driver's version, makes a feature for each and appends
 * it to the group. A feature is made from its own row: the settings choose between two option
 * lists, the label comes from a string resource or a fallback, and the options are added in row
 * order. Settings B and C must be in the model before this runs. Lack of memory is noted on the
 * model.
 */
#include "model/FeatureTreeBuilder.h"

#include "model/FileVersion.h"

#include <windows.h>

#include <iterator>
#include <memory>
#include <new>

#include "base/Assert.h"
#include "base/BoundaryGuard.h"
#include "base/BoundedText.h"
#include "base/CoreTexts.h"
#include "base/TraceLog.h"
#include "model/Feature.h"
#include "model/FeatureGroup.h"
#include "model/FeatureModel.h"
#include "model/HostCallbacks.h"
#include "model/ModelContext.h"
#include "model/ModelExtensions.h"
#include "model/ModelNames.h"
#include "model/NamedOption.h"
#include "model/NodeTypes.h"
#include "model/OptionItem.h"
#include "model/RegistryNames.h"
#include "model/RegistryStore.h"
#include "model/SelectionFlags.h"

// One option: a plain option has no name and only its value; a named option takes its label
// from a string of the driver's libraries, or from a fixed text when the string id is 0.
struct FeatureTreeBuilder::BuiltInOptionRow {
    // A null name marks a plain option; AddOptions then reads neither label field.
    const wchar_t* name;
    int labelId;
    // Read only when labelId is 0. With an id, the option's name is the text that stands in for a
    // string that cannot be loaded.
    const wchar_t* labelText;
    // The number the option stands for; in the range tables it is a bound of the range.
    int32_t value;
};

namespace {

using BuiltInOptionRow = FeatureTreeBuilder::BuiltInOptionRow;

// When a feature takes its alternative options (or, without them, is not made at all).
enum class Variant {
    None,
    // The group's own setting C decides, which is not read from the model unless the feature is
    // made without a group.
    GroupSettingCOneOrTwo, // setting C of the group's model is 1 or 2
    SettingBOne,
    SettingCZeroBOne,
};

// String ids of the labels in the driver's libraries.
constexpr int NumberPanelLabelId = 12117;
constexpr int OrientationLabelId = 88;
constexpr int PagesPerSheetLabelId = 126;
constexpr int PagesPerSheetSwitchLabelId = 12181;
constexpr int PageExceptionLabelId = 12159;
constexpr int OrientationSwitch2LabelId = 12182;
constexpr int OrientationSwitch1LabelId = 12180;

// OffOn and OnOff hold the same two values. Only the order differs, and it is kept, because
// AddOptions adds the rows from first to last.
constexpr BuiltInOptionRow OffOn[] = {{nullptr, 0, nullptr, 0}, {nullptr, 0, nullptr, 1}};
constexpr BuiltInOptionRow OnOff[] = {{nullptr, 0, nullptr, 1}, {nullptr, 0, nullptr, 0}};
constexpr BuiltInOptionRow Values0To2[] = {{nullptr, 0, nullptr, 0}, {nullptr, 0, nullptr, 1}, {nullptr, 0, nullptr, 2}};
constexpr BuiltInOptionRow Values0To3[] = {
    {nullptr, 0, nullptr, 0}, {nullptr, 0, nullptr, 1}, {nullptr, 0, nullptr, 2}, {nullptr, 0, nullptr, 3}};
constexpr BuiltInOptionRow Values1To4[] = {
    {nullptr, 0, nullptr, 1}, {nullptr, 0, nullptr, 2}, {nullptr, 0, nullptr, 3}, {nullptr, 0, nullptr, 4}};
constexpr BuiltInOptionRow Values0To4[] = {{nullptr, 0, nullptr, 0}, {nullptr, 0, nullptr, 1}, {nullptr, 0, nullptr, 2},
                                     {nullptr, 0, nullptr, 3}, {nullptr, 0, nullptr, 4}};
constexpr BuiltInOptionRow Values0To9[] = {{nullptr, 0, nullptr, 0}, {nullptr, 0, nullptr, 1}, {nullptr, 0, nullptr, 2},
                                     {nullptr, 0, nullptr, 3}, {nullptr, 0, nullptr, 4}, {nullptr, 0, nullptr, 5},
                                     {nullptr, 0, nullptr, 6}, {nullptr, 0, nullptr, 7}, {nullptr, 0, nullptr, 8},
                                     {nullptr, 0, nullptr, 9}};

// Ranges: the minimum, then the maximum.
constexpr BuiltInOptionRow Range0To1[] = {{nullptr, 0, nullptr, 0}, {nullptr, 0, nullptr, 1}};
constexpr BuiltInOptionRow Range25To400[] = {{nullptr, 0, nullptr, 25}, {nullptr, 0, nullptr, 400}};
constexpr BuiltInOptionRow Range1To999[] = {{nullptr, 0, nullptr, 1}, {nullptr, 0, nullptr, 999}};
constexpr BuiltInOptionRow Range0To999[] = {{nullptr, 0, nullptr, 0}, {nullptr, 0, nullptr, 999}};

// The last option has the value 2 here but 3 in the list of four, where 2 belongs to
// OrientationOption2Name. A bare number therefore means nothing without knowing which list was
// used.
constexpr BuiltInOptionRow OrientationThree[] = {
    {OrientationOption0Name, 89, nullptr, 0},
    {OrientationOption1Name, 90, nullptr, 1},
    {OrientationLastOptionName, 91, nullptr, 2},
};
constexpr BuiltInOptionRow OrientationFour[] = {
    {OrientationOption0Name, 89, nullptr, 0},
    {OrientationOption1Name, 90, nullptr, 1},
    {OrientationOption2Name, 92, nullptr, 2},
    {OrientationLastOptionName, 91, nullptr, 3},
};
// The values are positions in the list: PagesPerSheetOption6Name is 3 here, while in
// PagesPerSheetCounts it is 6. Code that reads the value must know which of the two lists the
// feature took.
constexpr BuiltInOptionRow PagesPerSheetIndexes[] = {
    {SwitchOption1Name, 120, nullptr, 0},         {PagesPerSheetOption2Name, 121, nullptr, 1},
    {PagesPerSheetOption4Name, 122, nullptr, 2},  {PagesPerSheetOption6Name, 123, nullptr, 3},
    {PagesPerSheetOption9Name, 124, nullptr, 4},  {PagesPerSheetOption16Name, 125, nullptr, 5},
};
constexpr BuiltInOptionRow PagesPerSheetCounts[] = {
    {SwitchOption1Name, 120, nullptr, 1},         {PagesPerSheetOption2Name, 121, nullptr, 2},
    {PagesPerSheetOption4Name, 122, nullptr, 4},  {PagesPerSheetOption6Name, 123, nullptr, 6},
    {PagesPerSheetOption9Name, 124, nullptr, 9},  {PagesPerSheetOption16Name, 125, nullptr, 16},
};
constexpr BuiltInOptionRow SwitchOffOn[] = {{SwitchOption0Name, 128, nullptr, 0}, {SwitchOption1Name, 127, nullptr, 1}};
// Both the order and the pairing of labels differ from SwitchOffOn: there string 127 labels the
// value 1, here it labels the value 0. The names keep their values.
constexpr BuiltInOptionRow SwitchOnOffSwapped[] = {{SwitchOption1Name, 128, nullptr, 1}, {SwitchOption0Name, 127, nullptr, 0}};
// Takes the place of Values0To4 when setting B is 1. It ends at 3, so the value 4 of the plain
// list has no option then.
constexpr BuiltInOptionRow ChoiceDNamed[] = {
    {OptionsChoiceDOption0Name, 39, nullptr, 0},
    {OptionsChoiceDOption1Name, 40, nullptr, 1},
    {OptionsChoiceDOption2Name, 41, nullptr, 2},
    {OptionsChoiceDOption3Name, 42, nullptr, 3},
};
// The label id is 0, so each option shows its own name and no string is loaded.
constexpr BuiltInOptionRow ChoiceA[] = {
    {PagesPerSheetOption2Name, 0, PagesPerSheetOption2Name, 2},
    {OptionsChoiceAOption3Name, 0, OptionsChoiceAOption3Name, 3},
};
constexpr BuiltInOptionRow ChoiceB[] = {
    {OptionsChoiceBOption0Name, 803, nullptr, 0},
    {OptionsChoiceBOption1Name, 804, nullptr, 1},
    {OptionsChoiceBOption2Name, 805, nullptr, 2},
    {OptionsChoiceBOption3Name, 806, nullptr, 3},
};
constexpr BuiltInOptionRow ChoiceC[] = {{OptionsChoiceCOption0Name, 801, nullptr, 0}, {OptionsChoiceCOption1Name, 802, nullptr, 1}};

// Which entries of a group's list are made, by the settings, the host and the driver's version.
enum class When {
    Always,
    SettingCOneOrTwo,
    // Every setting C but 1 and 2, which includes the -1 of a model that is not initialised.
    SettingCOther,
    SettingCZero,
    // The host is asked about the entry's own feature name, and only when setting C is 0.
    SettingCZeroAndHostSupports,
    SettingsCZeroBZero,
    SettingsCZeroBOne,
    // Holds when either setting differs: C 0 with B 2 passes, and so does C 3 with B 1.
    NotSettingsCZeroBOne,
    // Wider than SettingsCZeroBZero: with C 0, a setting B of 2 passes here but not there.
    SettingCZeroNotBOne,
    VersionAboveA, // setting C other than 1 or 2, and the driver's minor version above A
    VersionAboveB,
};

// What an entry makes: a built-in feature by name, or the option-less watermark feature.
enum class Make {
    // The name is looked up by CreateFeature; a name it does not know adds nothing and is no
    // error.
    BuiltIn,
    // The two watermark kinds differ in the label alone: empty for this one, WatermarkLabelText
    // for the other.
    Watermark,
    LabelledWatermark,
};

} // namespace

// One built-in feature. The initialisers are positional and partly written by the OPTIONS and
// NO_VARIANT macros, so a field that is added or moved here must be matched in both macros and in
// every row.
struct FeatureTreeBuilder::BuiltInFeatureRow {
    const wchar_t* name;
    int labelId;               // 0: labelText
    // Used when labelId is 0. Otherwise the feature's name is the fallback for the string.
    const wchar_t* labelText;
    NodeTypeCode type;
    // True gives the feature an empty tag in place of BuiltInFeatureTag.
    bool emptyTag;
    const BuiltInOptionRow* options;
    // For a range this is 2, as its two rows are the minimum and the maximum.
    int count;
    Variant variant;
    const BuiltInOptionRow* variantOptions; // none with a variant: the feature is not made
    int variantCount;
};

// One line of a group's list. The lines are worked through in order, so their order is the order
// in which the features are appended to the group.
struct FeatureTreeBuilder::GroupEntry {
    const wchar_t* feature;
    When when;
    Make make;
};

namespace {

using BuiltInFeatureRow = FeatureTreeBuilder::BuiltInFeatureRow;
using GroupEntry = FeatureTreeBuilder::GroupEntry;

// Takes the length from the array type, so a table can grow without a count being kept by hand; a
// plain pointer would not compile.
template <size_t N>
constexpr int Count(const BuiltInOptionRow (&)[N])
{
    return static_cast<int>(N);
}

// Fills two neighbouring fields at once, the list and its length, so that they cannot disagree. It
// serves the normal options as well as the variant ones.
#define OPTIONS(list) list, Count(list)
// Fills the last three fields of a row whose options do not depend on the settings.
#define NO_VARIANT Variant::None, nullptr, 0

constexpr NodeTypeCode O = NodeTypePickOne;
constexpr NodeTypeCode R = NodeTypeRange;

// The page-exception feature is made apart: it exists once per model.
const BuiltInFeatureRow BuiltInFeatures[] = {
    {WatermarkSwitch3FeatureName, 0, WatermarkLabelText, O, true, OPTIONS(OffOn), NO_VARIANT},
    {WatermarkSwitch2FeatureName, 0, WatermarkLabelText, O, true, OPTIONS(OnOff), NO_VARIANT},
    {RangeSwitchAFeatureName, 0, EmptyText, R, false, OPTIONS(Range0To1), NO_VARIANT},
    {NumberPanelFeatureName, NumberPanelLabelId, nullptr, R, false, OPTIONS(Range25To400), NO_VARIANT},
    {WatermarkSwitch1FeatureName, 0, WatermarkLabelText, O, true, OPTIONS(OffOn), NO_VARIANT},
    {FontSwitchFeatureName, 0, FontSwitchLabelText, O, false, OPTIONS(OnOff), NO_VARIANT},
    {OrientationFeatureName, OrientationLabelId, nullptr, O, false, OPTIONS(OrientationThree),
     Variant::GroupSettingCOneOrTwo, OPTIONS(OrientationFour)},
    {PagesPerSheetFeatureName, PagesPerSheetLabelId, nullptr, O, false, OPTIONS(PagesPerSheetIndexes),
     Variant::GroupSettingCOneOrTwo, OPTIONS(PagesPerSheetCounts)},
    {PagesPerSheetSwitchFeatureName, PagesPerSheetSwitchLabelId, nullptr, O, false, OPTIONS(SwitchOffOn),
     Variant::SettingCZeroBOne, nullptr, 0},
    {CountFeatureName, 0, CountLabelText, R, false, OPTIONS(Range1To999), NO_VARIANT},
    {ExtraChoiceFeatureName, 0, ExtraChoiceLabelText, O, false, OPTIONS(Values0To3), NO_VARIANT},
    {FontChoiceFeatureName, 0, FontChoiceLabelText, O, false, OPTIONS(Values0To3), NO_VARIANT},
    {OrientationSwitch2FeatureName, OrientationSwitch2LabelId, nullptr, O, false, OPTIONS(SwitchOffOn), NO_VARIANT},
    {OrientationSwitch1FeatureName, OrientationSwitch1LabelId, nullptr, O, false, OPTIONS(SwitchOffOn),
     Variant::SettingCZeroBOne, OPTIONS(SwitchOnOffSwapped)},
    {OptionsChoiceDFeatureName, 0, OptionsChoiceDLabelText, O, false, OPTIONS(Values0To4), Variant::SettingBOne,
     OPTIONS(ChoiceDNamed)},
    {OptionsSwitchFeatureName, 0, OptionsSwitchLabelText, O, false, OPTIONS(OffOn), NO_VARIANT},
    {OptionsNumberAFeatureName, 0, OptionsNumberALabelText, R, false, OPTIONS(Range0To999), NO_VARIANT},
    {OptionsNumberBFeatureName, 0, OptionsNumberBLabelText, R, false, OPTIONS(Range0To999), NO_VARIANT},
    {OptionsToggleFeatureName, 0, OptionsToggleLabelText, O, false, OPTIONS(OffOn), NO_VARIANT},
    {OptionsChoiceAFeatureName, 0, OptionsChoiceALabelText, O, false, OPTIONS(ChoiceA), NO_VARIANT},
    {OptionsChoiceEFeatureName, 0, OptionsChoiceELabelText, O, false, OPTIONS(Values0To3), NO_VARIANT},
    {OptionsRangeAFeatureName, 0, OptionsRangeALabelText, R, false, OPTIONS(Range0To1), NO_VARIANT},
    {OptionsRangeBFeatureName, 0, OptionsRangeBLabelText, R, false, OPTIONS(Range0To1), NO_VARIANT},
    {OptionsRangeCFeatureName, 0, OptionsRangeCLabelText, R, false, OPTIONS(Range0To1), NO_VARIANT},
    {FontChoice3FeatureName, 0, FontChoice3LabelText, O, false, OPTIONS(Values0To2), NO_VARIANT},
    {FontChoice4FeatureName, 0, FontChoice4LabelText, O, false, OPTIONS(Values1To4), NO_VARIANT},
    {FontChoice10FeatureName, 0, FontChoice10LabelText, O, false, OPTIONS(Values0To9), NO_VARIANT},
    {FontChoice5FeatureName, 0, FontChoice5LabelText, O, false, OPTIONS(Values0To4), NO_VARIANT},
    {FontToggleFeatureName, 0, FontToggleLabelText, O, false, OPTIONS(OffOn), NO_VARIANT},
    {FontNumberFeatureName, 0, FontNumberLabelText, R, false, OPTIONS(Range0To999), NO_VARIANT},
    {FontVersionSwitchAFeatureName, 0, FontVersionSwitchALabelText, O, false, OPTIONS(OffOn), NO_VARIANT},
    {FontVersionSwitchBFeatureName, 0, FontVersionSwitchBLabelText, O, false, OPTIONS(OffOn), NO_VARIANT},
    {OptionsChoiceBFeatureName, 0, OptionsChoiceBLabelText, O, false, OPTIONS(ChoiceB), NO_VARIANT},
    {OptionsChoiceCFeatureName, 0, OptionsChoiceCLabelText, O, false, OPTIONS(ChoiceC), NO_VARIANT},
    {RangeSwitchBFeatureName, 0, RangeSwitchBLabelText, R, false, OPTIONS(Range0To1), NO_VARIANT},
};

#undef OPTIONS
#undef NO_VARIANT

// Setting C splits this list in two: with 1 or 2 the first two features are made, with any other
// value the next six, followed by the version features where the driver is new enough.
const GroupEntry FontEntries[] = {
    {FontChoiceFeatureName, When::SettingCOneOrTwo, Make::BuiltIn},
    {FontSwitchFeatureName, When::SettingCOneOrTwo, Make::BuiltIn},
    {FontChoice3FeatureName, When::SettingCOther, Make::BuiltIn},
    {FontChoice4FeatureName, When::SettingCOther, Make::BuiltIn},
    {FontChoice10FeatureName, When::SettingCOther, Make::BuiltIn},
    {FontToggleFeatureName, When::SettingCOther, Make::BuiltIn},
    {FontNumberFeatureName, When::SettingCOther, Make::BuiltIn},
    {FontChoice5FeatureName, When::SettingCOther, Make::BuiltIn},
    {FontVersionSwitchAFeatureName, When::VersionAboveA, Make::BuiltIn},
    {FontVersionSwitchBFeatureName, When::VersionAboveB, Make::BuiltIn},
};
const GroupEntry SwitchAEntries[] = {{RangeSwitchAFeatureName, When::Always, Make::BuiltIn}};
// The summary node is asked for but is no built-in feature: nothing is added for it.
const GroupEntry MainEntries[] = {
    {CountFeatureName, When::Always, Make::BuiltIn},
    {SummaryNodeName, When::Always, Make::BuiltIn},
};
// The condition here is not the last word: PagesPerSheetSwitchFeatureName is listed as Always, yet
// CreateFromRow makes none with C 0 and B 1, because its row has a variant without options.
const GroupEntry LayoutEntries[] = {
    {NumberPanelFeatureName, When::SettingCZero, Make::BuiltIn},
    {OrientationFeatureName, When::Always, Make::BuiltIn},
    {OrientationSwitch1FeatureName, When::SettingCZeroAndHostSupports, Make::BuiltIn},
    {OrientationSwitch2FeatureName, When::SettingsCZeroBZero, Make::BuiltIn},
    {PagesPerSheetFeatureName, When::Always, Make::BuiltIn},
    {PagesPerSheetSwitchFeatureName, When::Always, Make::BuiltIn},
};
const GroupEntry SwitchBEntries[] = {{RangeSwitchBFeatureName, When::Always, Make::BuiltIn}};
// With C 0 and B 1 no line applies and the table adds nothing. With C 1 only the first and the
// last line apply, since the two in the middle also need C to be 0.
const GroupEntry WatermarkEntries[] = {
    {WatermarkSwitch1FeatureName, When::NotSettingsCZeroBOne, Make::BuiltIn},
    {WatermarkSwitch2FeatureName, When::SettingCZeroNotBOne, Make::BuiltIn},
    {WatermarkSwitch3FeatureName, When::SettingCZeroNotBOne, Make::BuiltIn},
    {WatermarkFeatureName, When::NotSettingsCZeroBOne, Make::Watermark},
};
// Has the conditions of WatermarkEntries and differs only in the label of the watermark feature,
// so a change to one list usually concerns the other.
const GroupEntry WatermarkBEntries[] = {
    {WatermarkSwitch1FeatureName, When::NotSettingsCZeroBOne, Make::BuiltIn},
    {WatermarkSwitch2FeatureName, When::SettingCZeroNotBOne, Make::BuiltIn},
    {WatermarkSwitch3FeatureName, When::SettingCZeroNotBOne, Make::BuiltIn},
    {WatermarkFeatureName, When::NotSettingsCZeroBOne, Make::LabelledWatermark},
};
// Two separate lists for C 0, the first for B 0 and the second for B 1. Names that stand in both
// are still made once, since B cannot be both. With any other B, or another C, nothing is made.
const GroupEntry OptionsEntries[] = {
    {OptionsChoiceDFeatureName, When::SettingsCZeroBZero, Make::BuiltIn},
    {OptionsToggleFeatureName, When::SettingsCZeroBZero, Make::BuiltIn},
    {OptionsSwitchFeatureName, When::SettingsCZeroBZero, Make::BuiltIn},
    {OptionsNumberAFeatureName, When::SettingsCZeroBZero, Make::BuiltIn},
    {OptionsNumberBFeatureName, When::SettingsCZeroBZero, Make::BuiltIn},
    {OptionsChoiceAFeatureName, When::SettingsCZeroBZero, Make::BuiltIn},
    {OptionsChoiceEFeatureName, When::SettingsCZeroBZero, Make::BuiltIn},
    {OptionsRangeAFeatureName, When::SettingsCZeroBZero, Make::BuiltIn},
    {OptionsRangeBFeatureName, When::SettingsCZeroBZero, Make::BuiltIn},
    {OptionsRangeCFeatureName, When::SettingsCZeroBZero, Make::BuiltIn},
    {OptionsChoiceDFeatureName, When::SettingsCZeroBOne, Make::BuiltIn},
    {OptionsSwitchFeatureName, When::SettingsCZeroBOne, Make::BuiltIn},
    {OptionsChoiceAFeatureName, When::SettingsCZeroBOne, Make::BuiltIn},
    {OptionsChoiceCFeatureName, When::SettingsCZeroBOne, Make::BuiltIn},
    {OptionsChoiceBFeatureName, When::SettingsCZeroBOne, Make::BuiltIn},
};

// Ties a group name, and possibly a second one, to its list of entries.
struct GroupRow {
    const wchar_t* name;
    const wchar_t* alternateName; // may be none
    const GroupEntry* entries;
    int count;
};

// Takes the entry count from the array type, as Count does for options.
template <size_t N>
constexpr GroupRow Row(const wchar_t* name, const wchar_t* alternateName, const GroupEntry (&entries)[N])
{
    return {name, alternateName, entries, static_cast<int>(N)};
}

// In the order of the comparison: the first row whose name matches decides.
const GroupRow GroupRows[] = {
    Row(FontGroupName, nullptr, FontEntries),
    Row(SwitchGroupAName, nullptr, SwitchAEntries),
    Row(AltMainGroupName, MainGroupName, MainEntries),
    Row(LayoutGroupName, AltLayoutGroupName, LayoutEntries),
    Row(SwitchGroupBName, nullptr, SwitchBEntries),
    Row(WatermarkGroupName, nullptr, WatermarkEntries),
    Row(WatermarkGroupBName, nullptr, WatermarkBEntries),
    Row(OptionsGroupName, nullptr, OptionsEntries),
};

// Answers none for a group without built-in features, which PopulateGroup treats as success.
const GroupRow* FindGroupRow(const wchar_t* groupName)
{
    for (const GroupRow& row : GroupRows) {
        if (TextEquals(groupName, row.name)) return &row;
        // The null test comes first because most rows have no second name to compare.
        if (row.alternateName != nullptr && TextEquals(groupName, row.alternateName)) return &row;
    }
    return nullptr;
}

// The first row of that name, or none. The page-exception and watermark features have no row and
// are made by functions of their own.
const BuiltInFeatureRow* FindBuiltInFeatureRow(const wchar_t* name)
{
    for (const BuiltInFeatureRow& row : BuiltInFeatures)
        if (TextEquals(name, row.name)) return &row;
    return nullptr;
}

// Means "not read yet" and must differ from the -1 that ReadDriverMinorVersion answers on failure;
// with equal values a failed read would be repeated at the next version entry.
constexpr int UnknownVersion = -2;

} // namespace

// The model is only pointed at, not owned, and has to outlive the builder's use of it.
FeatureTreeBuilder::FeatureTreeBuilder(FeatureModel* model) : model_(model)
{
    TRACE_HERE();
    Trace(TraceLevelDetail, L"feature tree builder created");
}

FeatureTreeBuilder::~FeatureTreeBuilder()
{
    TRACE_HERE();
    Trace(TraceLevelDetail, L"feature tree builder deleted");
}

// Answers ResultOk even when a feature could not be made or added: that failure is only noted on
// the model, and the remaining entries are still tried. A failure result means a null group or a
// builder without a model.
Result FeatureTreeBuilder::PopulateGroup(FeatureGroup* group)
{
    if (!CHECK_ARG(group != nullptr) || !CHECK_ARG(model_ != nullptr)) return ResultFailure;
    ModelExtensions* extensions = model_->GetModelExtensions();
    // Runs before the table lookup, so the extensions also get groups that have no row, and what
    // they append stands before the built-in features.
    if (extensions != nullptr) extensions->ExtendFeatureGroup(group);
    const GroupRow* row = FindGroupRow(group->GetNodeName());
    if (row == nullptr) return ResultOk;
    int minorVersion = UnknownVersion;
    for (int i = 0; i < row->count; ++i) {
        const GroupEntry& entry = row->entries[i];
        // The driver's file is read once, and only where a version feature may be made.
        bool versionEntry = entry.when == When::VersionAboveA || entry.when == When::VersionAboveB;
        // Tests the model's setting C, as EntryApplies does, so the file is not opened where the
        // version rule would refuse anyway. With C 0 the first version entry reads it, say as 4,
        // and the second finds 4 and reads nothing.
        if (versionEntry && minorVersion == UnknownVersion && !IsSettingCOneOrTwo(nullptr))
            minorVersion = ReadDriverMinorVersion();
        if (!EntryApplies(entry, minorVersion)) continue;
        // Reset for each entry, so that an entry that makes nothing cannot add the feature of the
        // one before.
        Feature* feature = nullptr;
        switch (entry.make) {
        case Make::BuiltIn: feature = CreateFeature(entry.feature, group); break;
        case Make::Watermark: feature = CreateWatermarkFeature(group, EmptyText); break;
        case Make::LabelledWatermark: feature = CreateWatermarkFeature(group, WatermarkLabelText); break;
        }
        // A null feature is not an error here: the name may be unknown, or the settings may rule
        // it out, and lack of memory has already been noted. The group owns the feature only once
        // it was added, so after a failed add it is deleted here.
        if (feature != nullptr && Failed(group->AddGroupChild(feature))) {
            delete feature;
            model_->NoteAllocationFailure();
        }
    }
    return ResultOk;
}

// Decides by the model's settings, not the group's, unlike the choice of options in CreateFromRow.
// minorVersion matters only to the two version conditions; PopulateGroup passes UnknownVersion
// where it has not read the file.
bool FeatureTreeBuilder::EntryApplies(const GroupEntry& entry, int minorVersion)
{
    int b = model_->GetModelSettingB();
    int c = model_->GetModelSettingC();
    bool cOneOrTwo = c == 1 || c == 2;
    switch (entry.when) {
    case When::Always: return true;
    case When::SettingCOneOrTwo: return cOneOrTwo;
    case When::SettingCOther: return !cOneOrTwo;
    case When::SettingCZero: return c == 0;
    case When::SettingCZeroAndHostSupports:
        // Without host callbacks the feature counts as not supported. The test of C stands first,
        // so the host is not called for other settings.
        return c == 0 && model_->GetHostCallbacks() != nullptr
            && model_->GetHostCallbacks()->HostSupportsFeature(entry.feature) != 0;
    case When::SettingsCZeroBZero: return c == 0 && b == 0;
    case When::SettingsCZeroBOne: return c == 0 && b == 1;
    case When::NotSettingsCZeroBOne: return !(c == 0 && b == 1);
    case When::SettingCZeroNotBOne: return c == 0 && b != 1;
    // Strictly above: a driver whose minor version equals the constant does not get the feature.
    case When::VersionAboveA: return !cOneOrTwo && minorVersion > FontVersionSwitchAMinor;
    case When::VersionAboveB: return !cOneOrTwo && minorVersion > FontVersionSwitchBMinor;
    }
    // Reached only by a value outside the enumeration, as each condition returns above.
    return false;
}

// Makes the feature but does not append it: the caller owns the result and adds it to the group.
// None is answered for an unknown name, for a feature the settings rule out and for lack of
// memory; only the last is noted on the model.
Feature* FeatureTreeBuilder::CreateFeature(const wchar_t* name, FeatureGroup* group)
{
    if (!CHECK_ARG(name != nullptr) || !CHECK_ARG(model_ != nullptr)) return nullptr;
    // Must come before the table lookup, which has no row for this name.
    if (TextEquals(name, PageExceptionFeatureName)) return CreatePageExceptionFeature(group);
    const BuiltInFeatureRow* row = FindBuiltInFeatureRow(name);
    if (row == nullptr) return nullptr;
    return CreateFromRow(*row, group);
}

// With a group its own setting C counts, without one the model's. PopulateGroup passes null to get
// the model's.
bool FeatureTreeBuilder::IsSettingCOneOrTwo(FeatureGroup* group) const
{
    int c = group != nullptr ? group->GetNodeSettingC() : model_->GetModelSettingC();
    return c == 1 || c == 2;
}

// Picks the option list, resolves the label, then builds the feature with all its options or
// answers none. For example, PagesPerSheetFeatureName in a group with setting C 2 takes
// PagesPerSheetCounts, so nine pages have the value 9; with C 0 it takes PagesPerSheetIndexes,
// where they have the value 4.
Feature* FeatureTreeBuilder::CreateFromRow(const BuiltInFeatureRow& row, FeatureGroup* group)
{
    const BuiltInOptionRow* options = row.options;
    int count = row.count;
    bool variant = false;
    switch (row.variant) {
    case Variant::None: break;
    case Variant::GroupSettingCOneOrTwo: variant = IsSettingCOneOrTwo(group); break;
    case Variant::SettingBOne: variant = model_->GetModelSettingB() == 1; break;
    case Variant::SettingCZeroBOne: variant = model_->GetModelSettingC() == 0 && model_->GetModelSettingB() == 1; break;
    }
    if (variant) {
        // The settings ask for a variant and the row has none: the feature is left out on purpose,
        // so no allocation failure is noted.
        if (row.variantOptions == nullptr) return nullptr;
        options = row.variantOptions;
        count = row.variantCount;
    }
    wchar_t label[LabelSize];
    // A row with a string id has no labelText, so its name serves as the fallback.
    LoadLabel(row.labelId, row.labelId == 0 ? row.labelText : row.name, label, LabelSize);
    // Held by a unique_ptr until the options are in, so that a feature with only some of its
    // options is deleted and not handed out.
    std::unique_ptr<Feature> feature(
        Made(NewOrNull<Feature>(row.name, label, row.type, row.emptyTag ? EmptyText : BuiltInFeatureTag, model_,
                                group, nullptr)));
    // Only the option labels of this feature get the longer limit; its own label above is still
    // bounded by LabelSize.
    bool longLabels = TextEquals(row.name, OptionsChoiceDFeatureName);
    if (feature == nullptr || !AddOptions(feature.get(), options, count, longLabels ? LongLabelSize : LabelSize))
        return nullptr;
    return feature.release();
}

// The page-exception feature exists once: a second request makes none.
Feature* FeatureTreeBuilder::CreatePageExceptionFeature(FeatureGroup* group)
{
    // Nothing is noted on the model here: an existing feature is a normal reason to make none.
    if (model_->FindFeature(PageExceptionFeatureName) != nullptr) return nullptr;
    wchar_t label[LabelSize];
    LoadLabel(PageExceptionLabelId, PageExceptionFallbackLabelText, label, LabelSize);
    std::unique_ptr<Feature> feature(Made(
        NewOrNull<Feature>(PageExceptionFeatureName, label, NodeTypePickOne, BuiltInFeatureTag, model_, group, nullptr)));
    // The ids are 0, so these labels are fixed texts and do not depend on the driver's libraries.
    const BuiltInOptionRow options[] = {{OffWord, 0, OffLabelText, 0}, {OnWord, 0, OnLabelText, 1}};
    if (feature == nullptr || !AddOptions(feature.get(), options, static_cast<int>(std::size(options)), LabelSize))
        return nullptr;
    // Selects the Off option by its value. It has to follow AddOptions, as before that there is no
    // option to select.
    feature->SelectOptionByValue(0, SelectUserChange);
    return feature.release();
}

// Filled later by the watermark store.
Feature* FeatureTreeBuilder::CreateWatermarkFeature(FeatureGroup* group, const wchar_t* label)
{
    // Has no options yet, so code that runs before they are filled in must cope with an empty
    // list.
    return Made(NewOrNull<Feature>(WatermarkFeatureName, label, NodeTypePickOne, EmptyText, model_, group, nullptr));
}

// Adds the rows in order and stops at the first failure. The options added up to then stay in the
// feature, so a caller that gets false must drop the whole feature, as both callers do. A count of
// 0 succeeds without adding any.
bool FeatureTreeBuilder::AddOptions(Feature* feature, const BuiltInOptionRow* options, int count, int labelSize)
{
    // One buffer for all rows, sized for the longest limit; labelSize must not exceed
    // LongLabelSize, or LoadLabel would be told of more room than there is.
    wchar_t label[LongLabelSize];
    for (int i = 0; i < count; ++i) {
        const BuiltInOptionRow& row = options[i];
        OptionItem* option = nullptr;
        if (row.name == nullptr) {
            option = Made(NewOrNull<OptionItem>(row.value));
        } else {
            LoadLabel(row.labelId, row.labelId == 0 ? row.labelText : row.name, label, labelSize);
            option = Made(NewOrNull<NamedOption>(row.name, label, row.value));
        }
        if (option == nullptr) return false;
        // The feature takes the option over only when the call succeeds; otherwise it still
        // belongs to this function.
        if (Failed(feature->AddOption(option))) {
            delete option;
            model_->NoteAllocationFailure();
            return false;
        }
    }
    return true;
}

// A built-in feature that cannot be made for want of memory fails the load that asked for it.
template <class T>
T* FeatureTreeBuilder::Made(T* made)
{
    // The null is passed on after it is noted, so callers still have to test the result.
    if (made == nullptr) model_->NoteAllocationFailure();
    return made;
}

// Without the string (or without a context to load it) the fallback stands.
void FeatureTreeBuilder::LoadLabel(int stringId, const wchar_t* fallback, wchar_t* buffer, int size)
{
    const wchar_t* text = fallback != nullptr ? fallback : EmptyText;
    // The fallback goes in before the first return, so the buffer holds a text on every path, even
    // with id 0 or no context. A null fallback gives an empty text.
    CopyText(buffer, static_cast<size_t>(size), text);
    if (stringId == 0) return;
    ModelContext* context = model_->GetModelContext();
    if (context != nullptr) context->LoadResString(stringId, buffer, static_cast<size_t>(size), text);
}

// Answers -1 when there is no registry store, no driver name or no readable version.
int FeatureTreeBuilder::ReadDriverMinorVersion()
{
    RegistryStore* store = model_ != nullptr ? model_->GetModelRegistryStore() : nullptr;
    if (store == nullptr) return -1;
    wchar_t fileName[DriverNameSize];
    if (Failed(store->GetDriverNamePart(fileName, DriverNameSize)) || fileName[0] == 0) return -1;
    VS_FIXEDFILEINFO info = {};
    // Uses the product version, not the file version. Its upper half holds the major number in the
    // high word and the minor in the low word: 6.3 is stored as 0x00060003, and LOWORD gives 3.
    // The major number is not looked at.
    int minor = ReadFixedFileVersion(fileName, &info) ? static_cast<int>(LOWORD(info.dwProductVersionMS)) : -1;
    return minor;
}
