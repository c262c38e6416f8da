#pragma once
// Fixed names that the post-processing of a description looks for.

#include <cstddef>
#include <cstdint>

#include "model/ModelNames.h"

// The three indexed custom sizes a constraint on the custom-size keyword stands for; they
// equal IndexedSizeNameFormat applied to CustomSizeStemText and 0, 1, 2.
inline constexpr wchar_t CustomSizeOptionNameA[] = L"Custom0";
inline constexpr wchar_t CustomSizeOptionNameB[] = L"Custom1";
inline constexpr wchar_t CustomSizeOptionNameC[] = L"Custom2";

// The built-in links are added when a node of one of these names exists.
inline constexpr wchar_t LinkTriggerFeatureName[] = L"*LinkTrigger";

// Target and source of each built-in link.
struct BuiltInLinkRow {
    const wchar_t* target;
    const wchar_t* source;
};
inline constexpr BuiltInLinkRow BuiltInLinkTable[] = {
    {ValueMapTargetFeatureName, ValueMapSourceFeatureName},
    {OptionNameTargetFeatureName, OrientationFeatureName},
    {OrientationSwitch1FeatureName, OrientationFeatureName},
    {OrientationSwitch2FeatureName, OrientationFeatureName},
    {PagesPerSheetSwitchFeatureName, PagesPerSheetFeatureName},
    {WatermarkSwitch1FeatureName, WatermarkFeatureName},
    {WatermarkSwitch2FeatureName, WatermarkFeatureName},
    {WatermarkSwitch3FeatureName, WatermarkFeatureName},
    {RangeSwitchBFeatureName, RangeSwitchAFeatureName},
    {FontSwitchFeatureName, FontChoiceFeatureName},
    {FontChoice3FeatureName, FontChoiceFeatureName},
    {FontToggleFeatureName, FontSwitchFeatureName},
    {OptionsSwitchFeatureName, OptionsChoiceAFeatureName},
    {OptionsToggleFeatureName, OptionsSwitchFeatureName},
};
static_assert(sizeof BuiltInLinkTable / sizeof BuiltInLinkTable[0] == 14);

// ---- Adjustments to the host and to stored user data ----

// Custom paper sizes the host offers: host number 567 says whether it has any (0xFFFF: none);
// numbered texts 2200 + i label the indexed sizes; host number CustomSizeIndexNumberId equal to
// 3 adds the paper option, labelled with its string resource.
constexpr int CustomSizeHostNumberId = 567;
constexpr int32_t CustomSizeNoneNumber = 0xFFFF;
constexpr int CustomSizeLabelTextId = 2200;
constexpr int32_t PaperOptionIndexNumber = 3;
constexpr int PaperOptionLabelId = 93;
inline constexpr wchar_t PaperOptionName[] = L"CustomPaper";
inline constexpr wchar_t PaperOptionFallbackLabelText[] = L"Custom paper";

// Labels that a stored paper order may give a custom size; an option made for one of them (or
// for an empty label) is named CustomSizeStemText. Compared ignoring case.
inline constexpr wchar_t CustomSizeLabelText1[] = L"Custom";
inline constexpr wchar_t CustomSizeLabelText2[] = L"Custom size";
inline constexpr wchar_t CustomSizeLabelText3[] = L"Custom paper size";
inline constexpr wchar_t CustomSizeLabelText4[] = L"Custom page size";
inline constexpr wchar_t CustomSizeLabelText5[] = L"User defined";
inline constexpr wchar_t CustomSizeLabelText6[] = L"User defined size";

// The user's order of the paper sizes, in the user's driver key: option labels joined by the
// separator. The length value (characters) only says that an order is stored.
inline constexpr wchar_t StoredOrderLengthValueName[] = L"PaperOrderLength";
inline constexpr wchar_t StoredOrderValueName[] = L"PaperOrder";
inline constexpr wchar_t StoredOrderSeparatorText[] = L"$";
// A stored order longer than this is not one the library wrote.
constexpr size_t StoredOrderMaxChars = 64 * 1024;

// Classification by label fragments; the description turns it on with this attribute (value
// OnWord). The fragment and all that follows it leave the label; the class shows as a tag of
// the node or as a flag bit of the option (status icons 620, 621 and 622).
inline constexpr wchar_t ClassifyAttributeName[] = L"Classify";
// Every class fragment begins with this text, so a label without it holds none of them.
inline constexpr wchar_t ClassFragmentLead[] = L" (";
inline constexpr wchar_t ClassFragmentC1[] = L" (!)";
inline constexpr wchar_t ClassFragmentC2[] = L" (required)";
inline constexpr wchar_t ClassFragmentC3[] = L" (not installed)";
inline constexpr wchar_t ClassFragmentC4[] = L" (unavailable)";
inline constexpr wchar_t ClassFragmentC5[] = L" (error)";
inline constexpr wchar_t ClassFragmentB1[] = L" (+)";
inline constexpr wchar_t ClassFragmentB2[] = L" (optional)";
inline constexpr wchar_t ClassFragmentB3[] = L" (recommended)";
inline constexpr wchar_t ClassFragmentB4[] = L" (new)";
inline constexpr wchar_t ClassFragmentA1[] = L" (i)";
inline constexpr wchar_t ClassFragmentA2[] = L" (info)";
inline constexpr wchar_t ClassFragmentA3[] = L" (advanced)";
inline constexpr wchar_t ClassFragmentA4[] = L" (expert)";
// The class tags and flag bits are in model/ModelNames.h: the view draws their status icons.

// The group that gets the built-in page-exception feature (it also holds the paper size).
inline constexpr wchar_t AltPageExceptionGroupName[] = L"PaperHandling";

// The feature whose options the host supplies (setting C 1), and the host's list.
inline constexpr wchar_t HostListFeatureName[] = L"*HostOptions";
inline constexpr wchar_t HostListName[] = L"HostOptions";
// A host that reports more entries than this is answered with this many.
constexpr int MaxHostListOptions = 1024;
// Name and label buffers of the host's list entries.
constexpr size_t HostListTextSize = 64;
