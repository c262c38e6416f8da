#include "core/DialogLookup.h"

#include <iterator>

#include "core/ExtensionModules.h"
#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/CoreTexts.h"
#include "device/DeviceTexts.h"
#include "device/DevicePage.h"
#include "device/HostSettings.h"
#include "device/NetworkPage.h"
#include "device/StatusDialog.h"
#include "model/ConflictResolver.h"
#include "model/ModelNames.h"
#include "pages/AboutPage.h"
#include "pages/AboutPageTexts.h"
#include "model/PageExceptionTexts.h"
#include "pages/ConflictDialog.h"
#include "pages/InstallableOptionsPanel.h"
#include "pages/LayoutPanels.h"
#include "pages/FontPage.h"
#include "view/DatePanel.h"
#include "view/DateTexts.h"
#include "pages/MainPropertyPage.h"
#include "pages/OptionsPage.h"
#include "pages/OrientationPanel.h"
#include "pages/PresetPageTexts.h"
#include "pages/PresetSelectorNode.h"
#include "pages/SummaryNode.h"
#include "pages/CompositeValuePanel.h"
#include "pages/ModePanel.h"
#include "pages/OptionDialogs.h"
#include "pages/OptionToolPanel.h"
#include "pages/CustomSizeDialog.h"
#include "pages/MainSettingsDialog.h"
#include "pages/MainSettingsTexts.h"
#include "pages/PageExceptionDialog.h"
#include "pages/PaperPanel.h"
#include "pages/PaperTexts.h"
#include "preview/WatermarkPanel.h"
#include "preview/WatermarkTexts.h"
#include "view/PropertyPageElement.h"

namespace {

// Settings C 1 and 2.
const BuiltInDialogRow FirstVariantDialogs[] = {
    {HostDialogKey1, HostDialogProc},
    // The mode panel's button opens option dialog A in this variant.
    {ModeDialogKey, OptionDialogAProc},
    // In this variant the fourth main list belongs to the paper panel; in the others option
    // dialog B takes it when its own first list is absent.
    {MainListDFeatureName, PaperPageProc},
    {CustomSizeCodedKey, CustomSizeDialog::CustomSizeDialogProc},
};

// Every other setting C.
const BuiltInDialogRow OtherVariantDialogs[] = {
    {HostDialogKey2, HostDialogProc},
    // The mode panel's button opens option dialog B in these variants.
    {ModeDialogKey, OptionDialogBProc},
};

// Both variants, after the variant's own rows.
const BuiltInDialogRow SharedPanelDialogs[] = {
    // The pages and dialogs both variants offer alike.
    {ConflictDialogKey, ConflictDialog::ConflictDialogProc},
    {PageSetTwoGroupName, DevicePageProc},
    {StatusPageKey, StatusDialogProc},
    {DeviceExtraNodeName, NetworkPageProc},
    {DevicePanelKey, InstallableOptionsPageProc},
    {ArrangedLayoutGroupNameA, GeneratedPageProc},
    {ArrangedLayoutGroupNameB, GeneratedPageProc},
    {MainGroupName, MainPropertyPageProc},
    {AltMainGroupName, MainPropertyPageAltProc},
    {CountFeatureName, CopiesPanelProc},
    {LayoutGroupName, GeneratedPageProc},
    {PagesPerSheetFeatureName, ComboPicturePageProc},
    {PagesPerSheetSwitchFeatureName, ComboPicturePageProc},
    {NumberPanelFeatureName, NumberPageProc},
    {PicturePanelFeatureName, PicturePageProc},
    {EmptyPanelFeatureName, EmptyPanelProc},
    {OrientationFeatureName, OrientationPageProc},
    {OrientationSwitch1FeatureName, OrientationPageProc},
    {OrientationSwitch2FeatureName, OrientationPageProc},
    {OrientationSwitch3FeatureName, OrientationPageProc},
    {InstalledOptionsGroupName, GeneratedPageProc},
    {InstallablesGroupName, InstallableOptionsPageProc},
    {OptionsGroupName, OptionsPageProc},
    {PresetManagerKey, PresetManagerProc},
    {PresetNameDialogKey, PresetNameDialogProc},
    {SummaryNodeName, SummaryPageProc},
    {FontGroupName, FontPageProc},
    {DatePanelGroupName, GeneratedPageProc},
    {DatePanelKey, DatePanelProc},
    {CalendarDialogKey, CalendarDialogProc},
    {ModesGroupName, GeneratedPageProc},
    {ModeFeatureName, ModePageProc},
    {OptionDialogAFeature1Name, ModePageProc},
    {OptionDialogAFeature2Name, ModePageProc},
    {OptionDialogAFeature3Name, ModePageProc},
    {OptionDialogBList1FeatureName, ModePageProc},
    {MainListDFeatureName, ModePageProc},
    {OptionDialogBList2FeatureName, ModePageProc},
    {OptionDialogBList3FeatureName, ModePageProc},
    {OptionDialogBSwitch1FeatureName, ModePageProc},
    {OptionDialogBSwitch2FeatureName, ModePageProc},
    {OptionDialogBSwitch3FeatureName, ModePageProc},
    {ToolPanelFeatureName, OptionToolPageProc},
    {CompositeValuePanelName, CompositeValuePanelProc},
    {AboutGroupName, AboutPageProc},
    // The paper panel (every feature it may show joins it; the fourth main list is above) and the
    // dialogs it opens; the custom size dialogs of the other variants are the customisation library's.
    {PaperSizeFeatureName, PaperPageProc},
    {PaperPageFeatureAName, PaperPageProc},
    {PaperMediaFeatureName, PaperPageProc},
    {PaperMediaAltFeatureName, PaperPageProc},
    {FrontCoverFeatureName, PaperPageProc},
    {FrontCoverSourceFeatureName, PaperPageProc},
    {FrontCoverMediaFeatureName, PaperPageProc},
    {BackCoverFeatureName, PaperPageProc},
    {BackCoverSourceFeatureName, PaperPageProc},
    {BackCoverMediaFeatureName, PaperPageProc},
    {PaperExtraFeatureName, PaperPageProc},
    {PageExceptionFeatureName, PaperPageProc},
    {MainListAFeatureName, PaperPageProc},
    {MainListBFeatureName, PaperPageProc},
    {MainListCFeatureName, PaperPageProc},
    {MainSwitchAFeatureName, PaperPageProc},
    {MainSwitchBFeatureName, PaperPageProc},
    {MainSwitchCFeatureName, PaperPageProc},
    {MainPairFeatureName, PaperPageProc},
    {MainTripleFeatureName, PaperPageProc},
    {MainCheckFeatureName, PaperPageProc},
    {MainRadioFeatureName, PaperPageProc},
    {MainListDSwapFeatureName, PaperPageProc},
    {PaperPanelDialogKey, MainSettingsDialogProc},
    {PageExceptionDialogKeyA, PageExceptionDialog::PageExceptionDialogProc},
    {PageExceptionDialogKeyB, PageExceptionDialog::PageExceptionDialogProc},
    // The watermark panel shows the watermark feature and its three print options.
    {WatermarkFeatureName, WatermarkPageProc},
    {WatermarkSwitch1FeatureName, WatermarkPageProc},
    {WatermarkSwitch2FeatureName, WatermarkPageProc},
    {WatermarkSwitch3FeatureName, WatermarkPageProc},
    {EditWatermarkDialogName, EditWatermarkDialogProc},
};

// The array comes by reference, so its length is part of the type and a new row needs no count
// changed. Keys are compared exactly.
template <size_t N>
DLGPROC FindRow(const BuiltInDialogRow (&rows)[N], const wchar_t* key)
{
    for (const BuiltInDialogRow& row : rows) {
        if (TextEquals(row.key, key)) return row.procedure;
    }
    return nullptr;
}

} // namespace

DLGPROC LookUpBuiltInDialogProc(int settingB, int settingC, const wchar_t* key, const wchar_t*)
{
    if (!CHECK_ARG(key != nullptr)) return nullptr;
    if (settingB == 0) return nullptr;
    DLGPROC procedure = settingC == 1 || settingC == 2 ? FindRow(FirstVariantDialogs, key) : FindRow(OtherVariantDialogs, key);
    return procedure != nullptr ? procedure : FindRow(SharedPanelDialogs, key);
}

// The template's module is kept even when the customisation library gives the procedure: the
// dialog is made from the module that holds its template.
Result FindDialogResource(ExtensionModules* modules, HWND activePage, int settingB, int settingC, const wchar_t* name,
                          HMODULE* module, uint16_t* templateId, DLGPROC* procedure, HWND* owner)
{
    if (!CHECK_ARG(module != nullptr && templateId != nullptr && procedure != nullptr && owner != nullptr))
        return ResultFailure;
    *module = nullptr;
    *templateId = 0;
    *procedure = nullptr;
    *owner = nullptr;
    if (!CHECK_ARG(modules != nullptr && name != nullptr)) return ResultFailure;

    *owner = activePage;
    Result result = modules->LookUpResourceId(name, EmptyText, templateId, module);
    // Without a template there is nothing to show, so no procedure is looked up. The owner is
    // already set by then.
    if (Failed(result)) return result;

    HMODULE procedureModule = nullptr;
    if (Failed(modules->LookUpDialogProc(name, EmptyText, procedure, &procedureModule)))
        *procedure = LookUpBuiltInDialogProc(settingB, settingC, name);
    // A template without a procedure is a failure although the module and template id are filled
    // in, so callers must go by the result.
    return *procedure != nullptr ? ResultOk : ResultFailure;
}
