#pragma once
// Fixed names that the post-processing of a description looks for.

#include "model/ModelNames.h"

// The option an empty option name of a constraint leaves out ("every option but off").
inline constexpr wchar_t AltOffWord[] = L"None";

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
