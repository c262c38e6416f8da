#include "pages/OptionsPage.h"

#include <commctrl.h>

#include <initializer_list>
#include <prsht.h>

#include "model/Feature.h"
#include "model/ModelNames.h"
#include "model/NodeTypes.h"
#include "model/SelectionFlags.h"
#include "pages/LayoutPanelIds.h"
#include "view/OptionComboBinding.h"
#include "view/PageServices.h"
#include "view/PanelElement.h"
#include "view/PropertyPageElement.h"
#include "view/ViewContext.h"

namespace {

constexpr int OptionsHelpTopic = 387;
// The switch's values: the box is ticked for 0.
constexpr int SwitchTickedValue = 0;
constexpr int SwitchClearedValue = 1;

struct ComboRow {
    int id;
    const wchar_t* feature;
};
constexpr ComboRow OptionCombos[] = {
    {OPTIONS_CHOICE_A_COMBO, OptionsChoiceAFeatureName},
    {OPTIONS_CHOICE_B_COMBO, OptionsChoiceBFeatureName},
    {OPTIONS_CHOICE_C_COMBO, OptionsChoiceCFeatureName},
    {OPTIONS_CHOICE_D_COMBO, OptionsChoiceDFeatureName},
};
constexpr int BoldLabels[] = {OPTIONS_LABEL_A, OPTIONS_SWITCH_BOX, OPTIONS_LABEL_B, OPTIONS_LABEL_C};

Feature* PageFeature(PropertyPageElement* element, const wchar_t* name)
{
    SettingNode* node = element->FindElementFeature(name);
    return node != nullptr && (IsOptionType(node->GetNodeType()) || IsValueType(node->GetNodeType()))
               ? static_cast<Feature*>(node)
               : nullptr;
}

void LoadOptionsPage(PropertyPageElement* element, HWND page)
{
    if (Feature* toggle = PageFeature(element, OptionsSwitchFeatureName)) {
        int value = toggle->GetNodeValue();
        bool ticked = value != SwitchClearedValue;
        // A switch without a current option starts ticked, and says so to the host.
        if (value != SwitchTickedValue && value != SwitchClearedValue) toggle->SelectOptionByValue(SwitchTickedValue, SelectUserChange);
        CheckDlgButton(page, OPTIONS_SWITCH_BOX, ticked ? BST_CHECKED : BST_UNCHECKED);
    }
    for (const ComboRow& row : OptionCombos) {
        if (Feature* feature = PageFeature(element, row.feature)) FillOptionComboAll(page, feature, row.id);
    }
}

void ResetOptionsPage(PropertyPageElement* element)
{
    // Every default comes back, even one a rule would refuse: the reset skips the check.
    for (const wchar_t* name : {OptionsSwitchFeatureName, OptionsChoiceAFeatureName, OptionsChoiceBFeatureName,
                                OptionsChoiceCFeatureName, OptionsChoiceDFeatureName}) {
        if (Feature* feature = PageFeature(element, name)) feature->ResetToDefault(1);
    }
    element->RefreshElement();
}

void OnOptionsCommand(PropertyPageElement* element, HWND page, int id, int code)
{
    if (id == OPTIONS_SWITCH_BOX && code == BN_CLICKED) {
        if (Feature* toggle = PageFeature(element, OptionsSwitchFeatureName))
            toggle->SelectOptionByValue(IsDlgButtonChecked(page, id) == BST_CHECKED ? SwitchTickedValue : SwitchClearedValue,
                                        SelectUserChange);
        return;
    }
    if (id == OPTIONS_DEFAULTS_BUTTON && code == BN_CLICKED) {
        ResetOptionsPage(element);
        return;
    }
    if (code != CBN_SELCHANGE) return;
    for (const ComboRow& row : OptionCombos) {
        if (row.id != id) continue;
        if (Feature* feature = PageFeature(element, row.feature)) ApplyOptionComboPlain(page, feature, id);
    }
}

BOOL OnOptionsInit(HWND page, LPARAM lParam)
{
    UiElement* bound = nullptr;
    if (Failed(OnPageInitDialog(page, reinterpret_cast<const PROPSHEETPAGEW*>(lParam), &bound))) return FALSE;
    auto* element = static_cast<PropertyPageElement*>(bound);
    ViewContext* context = element->GetElementMainObject();
    for (int id : BoldLabels) {
        if (context != nullptr) context->SetControlFont(GetDlgItem(page, id), UiFontBold);
        element->AddColouredPageControl(static_cast<short>(id));
    }
    element->RefreshElement();
    return TRUE;
}

} // namespace

INT_PTR CALLBACK OptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) return OnOptionsInit(page, lParam);
    PropertyPageElement* element = GetPageElement(page);
    if (element == nullptr) return FALSE;
    switch (message) {
    case PageRefreshMessage:
        LoadOptionsPage(element, page);
        return TRUE;
    case WM_COMMAND:
        OnOptionsCommand(element, page, LOWORD(wParam), HIWORD(wParam));
        return FALSE;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<INT_PTR>(
            OnPageCtlColor(element, page, message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header == nullptr) return FALSE;
        if (header->code == PSN_HELP) {
            if (PageServices* services = element->GetPageServices()) services->ShowHelpTopic(OptionsHelpTopic);
            return TRUE;
        }
        return OnPageNotify(element, page, header);
    }
    case WM_DESTROY:
        OnPageDestroy(element, page);
        return FALSE;
    default:
        return FALSE;
    }
}
