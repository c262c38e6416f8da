// The sample driver's resource library: its lookups answer from a table that a test sets
// through the exported control functions; every call is recorded.

#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <initializer_list>
#include <vector>

#include "DoubleKit.h"
#include "DriverLibraryDouble.h"
#include "core/ExtensionRecords.h"
#include "base/CoreTexts.h"
#include "base/EntryPointNames.h"
#include "model/ModelNames.h"
#include "view/DateTexts.h"
#include "device/DeviceTexts.h"
#include "SampleDevice.h"
#include "pages/PresetPageTexts.h"
#include "pages/AboutPageTexts.h"
#include "preview/WatermarkTexts.h"
#include "SampleResourceIds.h"
#include "PaperResourceIds.h"
#include "model/PageExceptionTexts.h"
#include "pages/MainSettingsTexts.h"
#include "pages/PaperTexts.h"

namespace {

// The device pages: the device page, the status page, the network panel on the device page,
// the host-address dialog and the once notice; the device's information block words that the
// sample printer reports, translated into its installed options.
void SetDeviceAnswers(DoubleKit& kit)
{
    kit.SetAnswer(ResourceGetResourceIdEntryName, PageSetTwoGroupName, EmptyText, SAMPLE_DEVICE_PAGE);
    kit.SetAnswer(ResourceGetIconIdEntryName, PageSetTwoGroupName, nullptr, SAMPLE_DEVICE_PAGE_ICON);
    kit.SetAnswer(ResourceGetResourceIdEntryName, StatusPageKey, EmptyText, SAMPLE_STATUS_PAGE);
    kit.SetAnswer(ResourceGetIconIdEntryName, StatusPageKey, nullptr, SAMPLE_STATUS_PAGE_ICON);
    kit.SetAnswer(ResourceGetResourceIdEntryName, DeviceExtraNodeName, EmptyText, SAMPLE_NETWORK_PANEL);
    kit.SetAnswer(ResourceGetResourceIdEntryName, DevicePanelKey, EmptyText, SAMPLE_DEVICE_OPTIONS_PANEL);
    kit.SetAnswer(ResourceGetResourceIdEntryName, HostDialogKey1, EmptyText, SAMPLE_HOST_DIALOG);
    kit.SetAnswer(ResourceGetResourceIdEntryName, HostDialogKey2, EmptyText, SAMPLE_HOST_DIALOG);
    kit.SetAnswer(ResourceGetResourceIdEntryName, OnceNoticeDialogName, EmptyText, SAMPLE_ONCE_NOTICE);
    kit.SetText(ResourceTranslateDeviceValueEntryName, SampleTrayWord, SampleTrayTranslation);
    kit.SetText(ResourceTranslateDeviceValueEntryName, SampleFinisherWord, SampleFinisherTranslation);
    kit.SetText(ResourceTranslateDeviceValueEntryName, SampleMemoryWord, SampleMemoryTranslation);
}

// The layout page and its panels (the orientation switches share the orientation's panel, the
// border switch the pages-per-sheet panel), the installable options page with the panel of its
// sub-group, and the options page.
void SetLayoutAnswers(DoubleKit& kit)
{
    struct Row {
        const wchar_t* name;
        const wchar_t* container;
        int templateId;
    };
    const Row rows[] = {
        {LayoutGroupName, EmptyText, SAMPLE_LAYOUT_PAGE},
        {NumberPanelFeatureName, LayoutGroupName, SAMPLE_NUMBER_PANEL},
        {OrientationFeatureName, LayoutGroupName, SAMPLE_ORIENTATION_PANEL},
        {OrientationSwitch1FeatureName, LayoutGroupName, SAMPLE_ORIENTATION_PANEL},
        {OrientationSwitch2FeatureName, LayoutGroupName, SAMPLE_ORIENTATION_PANEL},
        {OrientationSwitch3FeatureName, LayoutGroupName, SAMPLE_ORIENTATION_PANEL},
        {PagesPerSheetFeatureName, LayoutGroupName, SAMPLE_PAGES_PANEL},
        {PagesPerSheetSwitchFeatureName, LayoutGroupName, SAMPLE_PAGES_PANEL},
        {PicturePanelFeatureName, LayoutGroupName, SAMPLE_PICTURE_PANEL},
        {EmptyPanelFeatureName, LayoutGroupName, SAMPLE_NOTE_PANEL},
        {InstalledOptionsGroupName, EmptyText, SAMPLE_INSTALLED_PAGE},
        {InstallablesGroupName, InstalledOptionsGroupName, SAMPLE_INSTALLABLES_PANEL},
        {OptionsGroupName, EmptyText, SAMPLE_OPTIONS_PAGE},
    };
    for (const Row& row : rows) kit.SetAnswer(ResourceGetResourceIdEntryName, row.name, row.container, row.templateId);
    kit.SetAnswer(ResourceGetIconIdEntryName, LayoutGroupName, nullptr, SAMPLE_LAYOUT_PAGE_ICON);
    kit.SetAnswer(ResourceGetIconIdEntryName, InstalledOptionsGroupName, nullptr, SAMPLE_INSTALLED_PAGE_ICON);
    kit.SetAnswer(ResourceGetIconIdEntryName, OptionsGroupName, nullptr, SAMPLE_OPTIONS_PAGE_ICON);
}

// The print-modes page: the mode panel (its mode feature and the features of its option
// dialogs join it), the option-tool panel and the separator-sheets panel; the option dialog of
// the mode panel's button (dialog A in setting C 1 and 2, dialog B otherwise, see below).
void SetModesAnswers(DoubleKit& kit)
{
    kit.SetAnswer(ResourceGetResourceIdEntryName, ModesGroupName, EmptyText, SAMPLE_MODES_PAGE);
    kit.SetAnswer(ResourceGetIconIdEntryName, ModesGroupName, nullptr, SAMPLE_MODES_PAGE_ICON);
    for (const wchar_t* feature :
         {ModeFeatureName, OptionDialogAFeature1Name, OptionDialogAFeature2Name, OptionDialogAFeature3Name,
          OptionDialogBList1FeatureName, MainListDFeatureName, OptionDialogBList2FeatureName,
          OptionDialogBList3FeatureName, OptionDialogBSwitch1FeatureName, OptionDialogBSwitch2FeatureName,
          OptionDialogBSwitch3FeatureName})
        kit.SetAnswer(ResourceGetResourceIdEntryName, feature, ModesGroupName, SAMPLE_MODE_PANEL);
    kit.SetAnswer(ResourceGetResourceIdEntryName, ToolPanelFeatureName, ModesGroupName, SAMPLE_TOOL_PANEL);
    kit.SetAnswer(ResourceGetResourceIdEntryName, CompositeValuePanelName, ModesGroupName, SAMPLE_COMPOSITE_PANEL);
    kit.SetAnswer(ResourceGetResourceIdEntryName, ModeDialogKey, EmptyText, SAMPLE_OPTION_B_DIALOG);
}

// What the sample driver answers before a test scripts anything: the templates and icons of
// the sample description's pages.
void SetSampleAnswers(DoubleKit& kit)
{
    kit.SetAnswer(ResourceGetResourceIdEntryName, ArrangedLayoutGroupNameA, EmptyText, SAMPLE_PAPER_PAGE);
    kit.SetAnswer(ResourceGetIconIdEntryName, ArrangedLayoutGroupNameA, nullptr, SAMPLE_PAPER_PAGE_ICON);
    kit.SetAnswer(ResourceGetResourceIdEntryName, MainGroupName, EmptyText, SAMPLE_MAIN_PAGE_TEMPLATE);
    kit.SetAnswer(ResourceGetIconIdEntryName, MainGroupName, nullptr, SAMPLE_PAGE_ICON);
    // The copy count is a panel of the main page, in the place the page keeps for it.
    kit.SetAnswer(ResourceGetResourceIdEntryName, CountFeatureName, MainGroupName, SAMPLE_COPIES_PANEL_TEMPLATE);
    kit.SetAnswer(ResourceGetValue16EntryName, CountFeatureName, MainGroupName, SAMPLE_COPIES_PLACE);
    // The font page.
    kit.SetAnswer(ResourceGetResourceIdEntryName, FontGroupName, EmptyText, SAMPLE_FONT_PAGE_TEMPLATE);
    kit.SetAnswer(ResourceGetIconIdEntryName, FontGroupName, nullptr, SAMPLE_FONT_PAGE_ICON);
    // The schedule page holds the date panel; its calendar opens from it.
    kit.SetAnswer(ResourceGetResourceIdEntryName, DatePanelGroupName, EmptyText, SAMPLE_SCHEDULE_PAGE);
    kit.SetAnswer(ResourceGetIconIdEntryName, DatePanelGroupName, nullptr, SAMPLE_SCHEDULE_PAGE_ICON);
    kit.SetAnswer(ResourceGetResourceIdEntryName, DatePanelKey, DatePanelGroupName, SAMPLE_DATE_PANEL_TEMPLATE);
    kit.SetAnswer(ResourceGetResourceIdEntryName, CalendarDialogKey, EmptyText, SAMPLE_CALENDAR_DIALOG);
    SetDeviceAnswers(kit);
    SetLayoutAnswers(kit);
    // The summary is a panel of the main page, in its place under the sections.
    kit.SetAnswer(ResourceGetResourceIdEntryName, SummaryNodeName, MainGroupName, SAMPLE_SUMMARY_PANEL_TEMPLATE);
    kit.SetAnswer(ResourceGetValue16EntryName, SummaryNodeName, MainGroupName, SAMPLE_SUMMARY_PLACE);
    // The preset selector's dialogs.
    kit.SetAnswer(ResourceGetResourceIdEntryName, PresetManagerKey, EmptyText, SAMPLE_PRESET_MANAGER_DIALOG);
    kit.SetAnswer(ResourceGetResourceIdEntryName, PresetNameDialogKey, EmptyText, SAMPLE_PRESET_NAME_DIALOG);
    SetModesAnswers(kit);
    // The about page, laid out by the library's own page procedure.
    kit.SetAnswer(ResourceGetResourceIdEntryName, AboutGroupName, EmptyText, SAMPLE_ABOUT_PAGE);
    kit.SetAnswer(ResourceGetIconIdEntryName, AboutGroupName, nullptr, SAMPLE_ABOUT_PAGE_ICON);
    // The paper page's features share one panel; the dialogs it opens by key.
    for (const wchar_t* name : SamplePaperPanelFeatures)
        kit.SetAnswer(ResourceGetResourceIdEntryName, name, ArrangedLayoutGroupNameA, SAMPLE_PAPER_PANEL_TEMPLATE);
    kit.SetAnswer(ResourceGetResourceIdEntryName, CustomSizeCodedKey, EmptyText, SAMPLE_CUSTOM_SIZE_DIALOG);
    kit.SetAnswer(ResourceGetResourceIdEntryName, PageExceptionDialogKeyA, EmptyText, SAMPLE_PAGE_EXCEPTION_DIALOG);
    kit.SetAnswer(ResourceGetResourceIdEntryName, PageExceptionDialogKeyB, EmptyText, SAMPLE_PAGE_EXCEPTION_DIALOG);
    kit.SetAnswer(ResourceGetResourceIdEntryName, PaperPanelDialogKey, EmptyText, SAMPLE_MAIN_SETTINGS_DIALOG);
    // The watermark section is one panel for the watermark feature and its three print options.
    for (const wchar_t* name : {WatermarkFeatureName, WatermarkSwitch1FeatureName, WatermarkSwitch2FeatureName,
                                WatermarkSwitch3FeatureName})
        kit.SetAnswer(ResourceGetResourceIdEntryName, name, WatermarkGroupName, SAMPLE_WATERMARK_PANEL);
    kit.SetAnswer(ResourceGetResourceIdEntryName, EditWatermarkDialogName, EmptyText, SAMPLE_WATERMARK_EDIT_DIALOG);
}

DoubleKit& Kit()
{
    // The initializer runs once, on first use, so the sample answers are in place before any entry
    // or control function reads the kit.
    static DoubleKit kit = [] {
        DoubleKit sample;
        SetSampleAnswers(sample);
        return sample;
    }();
    return kit;
}

void ResetDouble()
{
    // The icon rows are kept outside the kit and need clearing on their own; the sample answers
    // are then set again.
    IconRows().clear();
    SetSampleAnswers(Kit());
}

// "key|option" into two buffers of size characters.
int SplitPair(const wchar_t* text, wchar_t* key, wchar_t* option, int size)
{
    // A null text means that the lookup found nothing; the caller's buffers then stay untouched
    // and the result is 0.
    if (text == nullptr || key == nullptr || option == nullptr || size <= 0) {
        return 0;
    }
    FillKeyAndOption(text, key, option, size);
    return 1;
}

} // namespace

#include "DoubleControl.inc"

extern "C" {

__declspec(dllexport) uint16_t WINAPI ResourceGetResourceId(int c, int b, const wchar_t* name, const wchar_t* second)
{
    Kit().Record(L"ResourceGetResourceId(%d,%d,%ls,%ls)", c, b, name, second);
    // The first variant's mode panel opens option dialog A.
    if ((c == 1 || c == 2) && name != nullptr && lstrcmpW(name, ModeDialogKey) == 0 &&
        Kit().Answer(ResourceGetResourceIdEntryName, name, second, 0) == SAMPLE_OPTION_B_DIALOG)
        return SAMPLE_OPTION_A_DIALOG;
    return static_cast<uint16_t>(Kit().Answer(ResourceGetResourceIdEntryName, name, second, 0));
}

__declspec(dllexport) uint16_t WINAPI ResourceGetValue16(int c, int b, const wchar_t* name, const wchar_t* second)
{
    Kit().Record(L"ResourceGetValue16(%d,%d,%ls,%ls)", c, b, name, second);
    return static_cast<uint16_t>(Kit().Answer(ResourceGetValue16EntryName, name, second, 0));
}

__declspec(dllexport) int32_t WINAPI ResourceGetFlags(int c, int b, const wchar_t* name, const wchar_t* second)
{
    Kit().Record(L"ResourceGetFlags(%d,%d,%ls,%ls)", c, b, name, second);
    // Unlike the 16-bit lookups, this passes on all 32 bits of the scripted answer.
    return Kit().Answer(ResourceGetFlagsEntryName, name, second, 0);
}

__declspec(dllexport) const wchar_t* WINAPI ResourceGetNameList(int c, int b, const wchar_t* container)
{
    Kit().Record(L"ResourceGetNameList(%d,%d,%ls)", c, b, container);
    const wchar_t* text = Kit().Text(ResourceGetNameListEntryName, container);
    // With no scripted text the caller gets null rather than a list.
    return text != nullptr ? NameList(text) : nullptr;
}

__declspec(dllexport) int32_t WINAPI ResourcePairEntry(int c, int b, int32_t first, int32_t second)
{
    Kit().Record(L"ResourcePairEntry(%d,%d,%d,%d)", c, b, first, second);
    // The two numbers appear in the record but not in the lookup, so every pair gets the same
    // scripted answer.
    return Kit().Answer(ResourcePairEntryEntryName, nullptr, nullptr, 0);
}

__declspec(dllexport) int32_t WINAPI ResourceGetIconTable(int c, int b, ExtensionIconEntry** table, uint16_t* count)
{
    Kit().Record(L"ResourceGetIconTable(%d,%d)", c, b);
    // The kit supplies only the number; filling table and count is left to AnswerIconTable.
    return AnswerIconTable(Kit().Answer(ResourceGetIconTableEntryName, nullptr, nullptr, 0), table, count);
}

__declspec(dllexport) int WINAPI ResourceTranslateDeviceValue(const wchar_t* slot, wchar_t* key, wchar_t* option)
{
    Kit().Record(L"ResourceTranslateDeviceValue(%ls)", slot);
    // The entry takes no sizes from its caller, so key and option must each have room for
    // DeviceValueTextSize characters.
    return SplitPair(Kit().Text(ResourceTranslateDeviceValueEntryName, slot), key, option,
                     static_cast<int>(DeviceValueTextSize));
}

__declspec(dllexport) uint16_t WINAPI ResourceGetIconId(const wchar_t* pageName)
{
    Kit().Record(L"ResourceGetIconId(%ls)", pageName);
    return static_cast<uint16_t>(Kit().Answer(ResourceGetIconIdEntryName, pageName, nullptr, 0));
}

} // extern "C"
