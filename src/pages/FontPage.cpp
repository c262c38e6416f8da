/*
 * Shows the values of two features as radio buttons and writes a clicked button's value back to
 * its feature at once. FontPageProc receives the page's messages: WM_INITDIALOG binds the page to
 * its element, and later messages are dropped while no element is found. A refresh carries values
 * from the features to the buttons, and a click carries them back through the same id and value
 * tables. The page keeps no state of its own, so the FontDefault attribute is looked up anew
 * whenever a refresh or the defaults button needs it.
 */
#include "pages/FontPage.h"

#include "base/BoundedText.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/ModelNames.h"
#include "model/NameValueItem.h"
#include "model/NodeTypes.h"
#include "pages/FontPageIds.h"
#include "pages/FontPageTexts.h"
#include "pages/FontSubstDialog.h"
#include "view/PageServices.h"
#include "view/PropertyPageElement.h"
#include "view/ViewContext.h"
#include "view/ViewNames.h"

namespace {

struct ValueButton {
    int id;
    int32_t value;
};
// The ids fall as the values rise, so the ranges given to CheckRadioButton run from choice 3 to
// choice 0. The first entry is also the one ButtonOfValue falls back to.
constexpr ValueButton ChoiceButtons[] = {
    {FONTPAGE_CHOICE0_RADIO, 0}, {FONTPAGE_CHOICE1_RADIO, 1}, {FONTPAGE_CHOICE2_RADIO, 2}, {FONTPAGE_CHOICE3_RADIO, 3}};
constexpr ValueButton SwitchButtons[] = {{FONTPAGE_SWITCH0_RADIO, 0}, {FONTPAGE_SWITCH1_RADIO, 1}};
constexpr short LabelIds[] = {FONTPAGE_CHOICE3_RADIO, FONTPAGE_CHOICE2_RADIO, FONTPAGE_CHOICE1_RADIO,
                              FONTPAGE_CHOICE0_RADIO, FONTPAGE_LABEL};

// The description's word for the defaults button: none, OnWord, or another value.
enum class FontDefault { None, On, Other };

// A missing group, model or attribute gives None in the same way, so the defaults button treats
// each of them as choice 0.
FontDefault ReadFontDefault(PropertyPageElement* element)
{
    SettingNode* group = element->GetElementFeature();
    FeatureModel* model = group != nullptr ? group->GetNodeModel() : nullptr;
    NameValueItem* attribute = model != nullptr ? model->FindAttribute(FontDefaultAttributeName) : nullptr;
    if (attribute == nullptr) return FontDefault::None;
    return TextEqualsNoCase(attribute->Value(), OnWord) ? FontDefault::On : FontDefault::Other;
}

int32_t FeatureValue(PropertyPageElement* element, const wchar_t* name, int32_t fallback)
{
    SettingNode* node = element->FindElementFeature(name);
    // The type is tested before the cast because a node found by name may not be a Feature; such a
    // node gives the fallback, as a missing one does.
    if (node == nullptr || (!IsOptionType(node->GetNodeType()) && !IsValueType(node->GetNodeType()))) return fallback;
    return static_cast<Feature*>(node)->GetFeatureValue();
}

// A value without a button gives the first entry: in ChoiceButtons, 2 gives FONTPAGE_CHOICE2_RADIO
// and 7 gives FONTPAGE_CHOICE0_RADIO. The table must therefore hold at least one entry.
int ButtonOfValue(const ValueButton* buttons, int count, int32_t value)
{
    for (int i = 0; i < count; ++i) {
        if (buttons[i].value == value) return buttons[i].id;
    }
    return buttons[0].id;
}

bool HostHasFontTable(PageServices* services)
{
    HostFontTableView table;
    return services != nullptr && Succeeded(services->HostGetFontTable(&table));
}

BOOL OnFontPageRefresh(PropertyPageElement* element, HWND page)
{
    if (element->GetElementFeature() == nullptr) return FALSE;
    int32_t choice = FeatureValue(element, FontChoiceFeatureName, 0);
    CheckRadioButton(page, FONTPAGE_CHOICE3_RADIO, FONTPAGE_CHOICE0_RADIO,
                     ButtonOfValue(ChoiceButtons, 4, choice));
    if (ReadFontDefault(element) == FontDefault::On) {
        // This reads the radio button checked just above, so it has to follow that
        // CheckRadioButton call. With another FontDefault the substitution button keeps the state
        // it had.
        bool enable = IsDlgButtonChecked(page, FONTPAGE_CHOICE1_RADIO) != BST_CHECKED &&
                      HostHasFontTable(element->GetPageServices());
        EnableWindow(GetDlgItem(page, FONTPAGE_SUBSTITUTION_BUTTON), enable);
    }
    int32_t fontSwitch = FeatureValue(element, FontSwitchFeatureName, 0);
    CheckRadioButton(page, FONTPAGE_SWITCH0_RADIO, FONTPAGE_SWITCH1_RADIO, fontSwitch == 1 ? FONTPAGE_SWITCH1_RADIO : FONTPAGE_SWITCH0_RADIO);
    return TRUE;
}

// CheckRadioButton sends no BN_CLICKED, so the features are set by hand next to the buttons. With
// FontDefault::Other the choice stays as it is and only the switch goes back to 0.
void OnFontDefaults(PropertyPageElement* element, HWND page)
{
    switch (ReadFontDefault(element)) {
    case FontDefault::None:
        CheckRadioButton(page, FONTPAGE_CHOICE3_RADIO, FONTPAGE_CHOICE0_RADIO, FONTPAGE_CHOICE0_RADIO);
        element->SetElementFeatureValue(FontChoiceFeatureName, 0);
        break;
    case FontDefault::On:
        CheckRadioButton(page, FONTPAGE_CHOICE3_RADIO, FONTPAGE_CHOICE0_RADIO, FONTPAGE_CHOICE1_RADIO);
        element->SetElementFeatureValue(FontChoiceFeatureName, 1);
        break;
    case FontDefault::Other:
        break;
    }
    CheckRadioButton(page, FONTPAGE_SWITCH0_RADIO, FONTPAGE_SWITCH1_RADIO, FONTPAGE_SWITCH0_RADIO);
    element->SetElementFeatureValue(FontSwitchFeatureName, 0);
}

// The dialog's state is made here and handed over as its parameter, so it belongs to this
// page's context alone.
void OpenSubstitutionDialog(PropertyPageElement* element, HWND page)
{
    PageServices* services = element->GetPageServices();
    if (services == nullptr) return;
    HMODULE module = element->GetPageModule();
    // DialogBoxParamW returns only after the dialog has ended, so this local object outlives the
    // messages that use its pointer.
    FontSubstDialog dialog(services, module);
    DialogBoxParamW(module, MAKEINTRESOURCEW(FONTSUBST_DIALOG), page, FontSubstDialog::DialogProc,
                    reinterpret_cast<LPARAM>(&dialog));
    SetFocus(page);
}

void OnFontPageCommand(PropertyPageElement* element, HWND page, int id)
{
    for (const ValueButton& button : ChoiceButtons) {
        if (button.id == id) {
            element->SetElementFeatureValue(FontChoiceFeatureName, button.value);
            return;
        }
    }
    for (const ValueButton& button : SwitchButtons) {
        if (button.id == id) {
            element->SetElementFeatureValue(FontSwitchFeatureName, button.value);
            return;
        }
    }
    if (id == FONTPAGE_DEFAULTS_BUTTON) OnFontDefaults(element, page);
    else if (id == FONTPAGE_SUBSTITUTION_BUTTON) OpenSubstitutionDialog(element, page);
}

BOOL OnFontPageInit(HWND page, LPARAM lParam)
{
    UiElement* bound = nullptr;
    if (Failed(OnPageInitDialog(page, reinterpret_cast<const PROPSHEETPAGEW*>(lParam), &bound))) return TRUE;
    auto* element = static_cast<PropertyPageElement*>(bound);
    ViewContext* context = element->GetElementMainObject();
    for (short id : LabelIds) {
        if (context != nullptr) context->SetControlFont(GetDlgItem(page, id), UiFontBold);
        element->AddColouredPageControl(id);
    }
    // Sent rather than posted, so the buttons show the features' values before the initialisation
    // returns.
    SendMessageW(page, PageRefreshMessage, 0, 0);
    return TRUE;
}

INT_PTR OnFontPageNotify(PropertyPageElement* element, HWND page, const NMHDR* header)
{
    if (header->code == PSN_HELP) {
        if (PageServices* services = element->GetPageServices()) services->ShowHelpTopic(FontPageHelpTopic);
        return TRUE;
    }
    // FALSE tells the sheet that the page may lose the activation; OnPageNotify is not asked.
    if (header->code == PSN_KILLACTIVE) return FALSE;
    return OnPageNotify(element, page, header);
}

} // namespace

INT_PTR CALLBACK FontPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) return OnFontPageInit(page, lParam);
    PropertyPageElement* element = GetPageElement(page);
    // Windows sends a dialog some messages, WM_SETFONT for one, before WM_INITDIALOG, when no
    // element is bound yet.
    if (element == nullptr) return FALSE;
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) OnFontPageCommand(element, page, LOWORD(wParam));
        return FALSE;
    case PageRefreshMessage:
        return OnFontPageRefresh(element, page);
    case WM_NOTIFY:
        return lParam != 0 ? OnFontPageNotify(element, page, reinterpret_cast<const NMHDR*>(lParam)) : FALSE;
    // For these messages the dialog manager takes the returned value itself as the brush, so the
    // handle is passed back instead of TRUE.
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<INT_PTR>(
            OnPageCtlColor(element, page, message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
    case WM_DESTROY:
        OnPageDestroy(element, page);
        return FALSE;
    default:
        return FALSE;
    }
}
