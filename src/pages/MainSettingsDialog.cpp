/*
 * Runs a modal dialog whose combos, boxes and radios edit features of a shared model and whose
 * diagram is painted on the dialog itself. The panel element stored at WM_INITDIALOG is the root:
 * helpers walk from it to context, services, model and device link at each call. Two conditions
 * shape the controls: the variant read from a model attribute, and device mode, where lists show
 * the device's texts instead of the features' options. Commands copy a control's state into its
 * feature, and FillMainSettings copies features back. A change set opened at initialisation
 * encloses the edits until OK keeps it or Cancel rolls it back.
 */
#include "pages/MainSettingsDialog.h"

#include <commctrl.h>

#include <cwchar>

#include "base/BoundedText.h"
#include "base/PtrList.h"
#include "device/DeviceLink.h"
#include "device/DeviceRecords.h"
#include "device/HostSettings.h"
#include "model/EngineModule.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/NameValueItem.h"
#include "model/OptionConstraint.h"
#include "model/OptionItem.h"
#include "model/SelectionFlags.h"
#include "pages/MainSettingsIds.h"
#include "pages/MainSettingsTexts.h"
#include "pages/SettingsDialogServices.h"
#include "view/BitmapDrawing.h"
#include "view/ControlPlacing.h"
#include "view/PageServices.h"
#include "view/PanelDialogs.h"
#include "view/PanelElement.h"
#include "view/SectionNames.h"
#include "view/ViewContext.h"
#include "view/ViewNames.h"

namespace {

// VariantNone stands for a missing attribute as well as for a value that matches none of the five
// texts. The tests below name the variants they restrict, so VariantNone gets the full set of
// controls.
enum Variant { VariantNone, VariantA, VariantB, VariantC, VariantD, VariantE };

// The terminator counts, so the longest entry SelectedText can return has 255 characters.
constexpr size_t EntryTextSize = 256;
constexpr size_t CaptionSize = 40;
constexpr size_t EngineTextSize = 256;
constexpr int CaptionX = 5;
constexpr int CaptionFontHeight = 14;
constexpr int CaptionWeight = 700;
constexpr int LabelFontHeight = 12;
constexpr int LabelWeight = 500;
// In tenths of a degree, counterclockwise, as CreateFontW takes it: 900 turns the text by 90
// degrees so that it runs upwards.
constexpr int Escapement = 900;
// The odd width gives the band a middle row for the arrow's tip: a band at 50 covers rows 50 to
// 54, and 50 + 5 / 2 is 52.
constexpr int BandWidth = 5;
constexpr int ArrowLength = 5;

// A device combo: its feature and the engine's ids of its choice.
struct DeviceCombo {
    int combo;
    const wchar_t* feature;
    // The display text of the choice is stored under this id, and FillComboFromDevice reads it
    // back to restore the choice.
    int textId;
    // The device's key for that text, written only when it differs from the text itself.
    int keyId;
    // Set to 1 whenever the list's choice is stored.
    int numberId;
};
// Storing a choice of list A writes its text under 2, its key under 5 if key and text differ, and
// the number 1 under 18. The numbers must stay the engine's own ids, since the stored text is
// looked up again by the same number.
constexpr DeviceCombo DeviceCombos[] = {
    {MAINSET_LIST_A_COMBO, MainListAFeatureName, 2, 5, 18},
    {MAINSET_LIST_B_COMBO, MainListBFeatureName, 1, 4, 17},
    {MAINSET_LIST_C_COMBO, MainListCFeatureName, 3, 6, 19},
    {MAINSET_LIST_D_COMBO, MainListDFeatureName, 7, 8, 20},
};

// The features of the dialog, for the check of a device switch's constraints.
constexpr const wchar_t* DialogFeatures[] = {
    MainListAFeatureName, MainListBFeatureName,   MainListCFeatureName,  MainListDFeatureName,
    MainSwitchAFeatureName, MainSwitchBFeatureName, MainSwitchCFeatureName, MainPairFeatureName,
    MainTripleFeatureName, MainCheckFeatureName,   MainRadioFeatureName,
};

// The combo of each option feature outside device mode.
struct OptionCombo {
    int combo;
    const wchar_t* feature;
};
// ComboFeature searches this table, and the command handler ignores selection changes of a combo
// that has no row here. The first four combos also stand in DeviceCombos, which takes precedence
// in device mode.
constexpr OptionCombo OptionCombos[] = {
    {MAINSET_LIST_A_COMBO, MainListAFeatureName},   {MAINSET_LIST_B_COMBO, MainListBFeatureName},
    {MAINSET_LIST_C_COMBO, MainListCFeatureName},   {MAINSET_LIST_D_COMBO, MainListDFeatureName},
    {MAINSET_SWITCH_A_COMBO, MainSwitchAFeatureName}, {MAINSET_SWITCH_B_COMBO, MainSwitchBFeatureName},
    {MAINSET_SWITCH_C_COMBO, MainSwitchCFeatureName}, {MAINSET_PAIR_COMBO, MainPairFeatureName},
    {MAINSET_TRIPLE_COMBO, MainTripleFeatureName},
};

// These controls get the bold font once, at initialisation. A switch box is listed beside its
// label because in device mode the box itself carries the feature's label.
constexpr int LabelledControls[] = {MAINSET_LIST_A_LABEL, MAINSET_SWITCH_A_LABEL, MAINSET_SWITCH_C_LABEL,
                                    MAINSET_LIST_D_LABEL, MAINSET_LIST_C_LABEL,   MAINSET_LIST_B_LABEL,
                                    MAINSET_TRIPLE_LABEL, MAINSET_SWITCH_A_BOX,   MAINSET_PAIR_LABEL,
                                    MAINSET_SWITCH_C_BOX, MAINSET_SWITCH_B_BOX,   MAINSET_SWITCH_B_LABEL,
                                    MAINSET_CHECK_BOX,    MAINSET_RADIO_LABEL};
// OnControlColour leaves the text colour of these radios alone; their background is the same as
// that of the other controls.
constexpr int PlainBackgroundRadios[] = {MAINSET_PAIR_RADIO_1,   MAINSET_PAIR_RADIO_2, MAINSET_TRIPLE_RADIO_B,
                                         MAINSET_TRIPLE_RADIO_A, MAINSET_TRIPLE_RADIO_C, MAINSET_RADIO_1,
                                         MAINSET_RADIO_2};

// Null until WM_INITDIALOG has stored the element, and the dialog can receive messages before
// that. The lookups below therefore pass a null on instead of assuming an element.
PanelElement* ElementOf(HWND dialog) { return reinterpret_cast<PanelElement*>(GetWindowLongPtrW(dialog, DWLP_USER)); }

ViewContext* ContextOf(HWND dialog)
{
    PanelElement* element = ElementOf(dialog);
    return element != nullptr ? element->GetElementMainObject() : nullptr;
}

SettingsDialogServices* ServicesOf(HWND dialog) { return DialogServicesOf(ContextOf(dialog)); }

FeatureModel* ModelOf(HWND dialog)
{
    SettingsDialogServices* services = ServicesOf(dialog);
    return services != nullptr ? services->GetFeatureModel() : nullptr;
}

// Null when the name is not found and also when the node found is not a Feature, since
// dynamic_cast gives null in both cases. Callers take null as "this model does not have the
// setting" and hide or skip its controls.
Feature* FeatureOf(HWND dialog, const wchar_t* name)
{
    PanelElement* element = ElementOf(dialog);
    return element != nullptr ? dynamic_cast<Feature*>(element->FindPanelFeature(name)) : nullptr;
}

// Reads the model's attribute anew at each call, so callers that need the variant several times
// keep it in a local.
Variant VariantOf(HWND dialog)
{
    FeatureModel* model = ModelOf(dialog);
    NameValueItem* attribute = model != nullptr ? model->FindAttribute(ModelAttributeName) : nullptr;
    const wchar_t* value = attribute != nullptr ? attribute->Value() : nullptr;
    if (value == nullptr) return VariantNone;
    const struct {
        const wchar_t* text;
        Variant variant;
    } variants[] = {{ModelVariantAValue, VariantA}, {ModelVariantBValue, VariantB}, {ModelVariantCValue, VariantC},
                    {ModelVariantDValue, VariantD}, {ModelVariantEValue, VariantE}};
    for (const auto& v : variants) {
        if (TextEquals(value, v.text)) return v.variant;
    }
    return VariantNone;
}

DeviceLink* LinkOf(HWND dialog)
{
    SettingsDialogServices* services = ServicesOf(dialog);
    return services != nullptr ? services->GetDeviceLink() : nullptr;
}

// Variant C stays out of device mode even when the link has option lists. The answer can change
// while the dialog is open, because a query may bring lists, so it is asked again at each fill and
// command.
bool DeviceMode(HWND dialog)
{
    DeviceLink* link = LinkOf(dialog);
    return VariantOf(dialog) != VariantC && link != nullptr && link->HasOptionLists() != 0;
}

// A failed search and a missing link both come back as null. Nothing in this dialog frees the
// list.
DeviceOptionList* DeviceList(HWND dialog, const wchar_t* name)
{
    DeviceLink* link = LinkOf(dialog);
    DeviceOptionList* list = nullptr;
    if (link == nullptr || Failed(link->FindOptionList(name, &list))) return nullptr;
    return list;
}

void Show(HWND dialog, int id, bool show) { ShowWindow(GetDlgItem(dialog, id), show ? SW_SHOW : SW_HIDE); }

// Reads the control's own style bit. IsWindowVisible would also ask the parent, and so report a
// shown control as hidden while the dialog itself is not visible yet. A control that does not
// exist counts as hidden.
bool IsShown(HWND dialog, int id) { return (GetWindowLongW(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0; }

void HideAll(HWND dialog, std::initializer_list<int> ids)
{
    for (int id : ids) Show(dialog, id, false);
}

// False for an absent feature, one without a current option and a null name. A negated test is
// therefore true for an absent feature, which the painting code relies on for its active
// connectors.
bool IsOption(Feature* feature, const wchar_t* name)
{
    const wchar_t* current = feature != nullptr ? feature->GetFeatureCurrentOptionName() : nullptr;
    return current != nullptr && name != nullptr && TextEquals(current, name);
}

// The device's text fields have a fixed length and may be filled to the last character, without a
// terminator. The count stops at whichever comes first, so the copy does not read past the field.
std::wstring BoundedCopy(const wchar_t* text, size_t length)
{
    size_t n = 0;
    while (n < length && text[n] != L'\0') ++n;
    return std::wstring(text, n);
}

// Empty when nothing is selected, and when the entry does not fit the buffer.
std::wstring SelectedText(HWND dialog, int combo)
{
    wchar_t text[EntryTextSize] = {};
    LRESULT entry = SendDlgItemMessageW(dialog, combo, CB_GETCURSEL, 0, 0);
    LRESULT length = entry >= 0 ? SendDlgItemMessageW(dialog, combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(entry), 0) : -1;
    // CB_GETLBTEXT copies without knowing the buffer's size, so the length must be checked first.
    // CB_GETLBTEXTLEN leaves out the terminator: 255 still fits, 256 does not.
    if (length < 0 || static_cast<size_t>(length) >= EntryTextSize) return std::wstring();
    SendDlgItemMessageW(dialog, combo, CB_GETLBTEXT, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(text));
    return text;
}

// ---- Filling ---------------------------------------------------------------------------------

void FillComboFromDevice(HWND dialog, const DeviceCombo& combo, bool fromDevice)
{
    // Without a list from the device the combo keeps what it shows. Otherwise its entries are the
    // device's display texts, not option names, and they have to be translated back through
    // DeviceKeyForDisplayText before a feature can use them.
    DeviceOptionList* list = DeviceList(dialog, combo.feature);
    if (list == nullptr) return;
    HWND window = GetDlgItem(dialog, combo.combo);
    SendMessageW(window, CB_RESETCONTENT, 0, 0);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    int widest = 0;
    std::wstring key, display;
    for (int i = 0; DeviceValueTexts(*list, i, &key, &display); ++i) {
        SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(display.c_str()));
        int width = MeasureTextWidth(window, display.c_str(), font);
        if (width > widest) widest = width;
    }
    // FitComboDroppedWidth may change the measured width; the combo takes it over only on the
    // answer 1.
    if (FitComboDroppedWidth(window, &widest) == 1) SendMessageW(window, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(widest), 0);
    std::wstring current, currentDisplay;
    DeviceCurrentTexts(*list, &current, &currentDisplay);
    // The device's current value is the starting choice. The text stored in the engine replaces it
    // only when the fill does not follow a query and the text is still among the entries, so a
    // stored choice the device no longer offers is dropped.
    std::wstring wanted = currentDisplay;
    FeatureModel* model = ModelOf(dialog);
    EngineModule* engine = model != nullptr ? model->GetEngineModule() : nullptr;
    wchar_t held[EngineTextSize] = {};
    int32_t count = 0;
    if (!fromDevice && engine != nullptr && Succeeded(engine->GetEngineList(combo.textId, held, EngineTextSize, &count)) &&
        held[0] != L'\0' && SendMessageW(window, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(held)) >= 0)
        wanted = held;
    // The entry is found by text rather than by the device's index, and -1 makes the search start
    // at the top of the list.
    LRESULT entry = SendMessageW(window, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(wanted.c_str()));
    // Falls back to the first entry when the text is not in the list. CB_SETCURSEL sends no
    // CBN_SELCHANGE, so filling does not come back as a user's command.
    SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(entry >= 0 ? entry : 0), 0);
}

// The combo's feature gets the device's choice by name, through the constraint check: the
// device's texts choose among the feature's own options only.
Result SelectDeviceChoice(HWND dialog, const DeviceCombo& combo)
{
    DeviceOptionList* list = DeviceList(dialog, combo.feature);
    Feature* feature = FeatureOf(dialog, combo.feature);
    if (list == nullptr || feature == nullptr) return ResultOk;
    // The combo holds display texts while options are named by keys, so the selected text is
    // translated first. The combo must be filled and selected before this call.
    std::wstring key = DeviceKeyForDisplayText(*list, SelectedText(dialog, combo.combo));
    // A device value the feature has no option for is no error: the feature keeps its current
    // option. OnListAChanged handles the custom value of list A, which may be such a case.
    if (feature->FindOption(key.c_str()) == nullptr) return ResultOk;
    return feature->SelectOptionByName(key.c_str(), SelectUserChange);
}

// True only if the device's current key equals the checked option's name exactly; a missing list
// counts as off.
bool DeviceSwitchState(HWND dialog, const wchar_t* name)
{
    DeviceOptionList* list = DeviceList(dialog, name);
    std::wstring key, display;
    return list != nullptr && DeviceCurrentTexts(*list, &key, &display) && key == CheckedOptionName;
}

// Takes the state from the box, so callers set the box first and then call this. A missing feature
// gives ResultOk, which keeps the command handler from refilling the dialog.
Result ApplySwitchBox(HWND dialog, const wchar_t* name, int box)
{
    Feature* feature = FeatureOf(dialog, name);
    if (feature == nullptr) return ResultOk;
    bool checked = IsDlgButtonChecked(dialog, box) == BST_CHECKED;
    // The constraint check stays on: a device state is outside input like any other choice.
    return feature->SelectOptionByName(checked ? CheckedOptionName : UncheckedOptionName, SelectUserChange);
}

// The feature decides as long as its current option is one of the two switch options. With
// neither, the device's state decides and is written back, so that box and feature agree
// afterwards.
void ShowSwitchBox(HWND dialog, const wchar_t* name, int box)
{
    Feature* feature = FeatureOf(dialog, name);
    if (IsOption(feature, CheckedOptionName)) {
        CheckDlgButton(dialog, box, BST_CHECKED);
    } else if (IsOption(feature, UncheckedOptionName)) {
        CheckDlgButton(dialog, box, BST_UNCHECKED);
    } else {
        CheckDlgButton(dialog, box, DeviceSwitchState(dialog, name) ? BST_CHECKED : BST_UNCHECKED);
        ApplySwitchBox(dialog, name, box);
    }
}

void SetLabel(HWND dialog, int id, Feature* feature)
{
    if (feature != nullptr) SetDlgItemTextW(dialog, id, feature->GetNodeLabel());
}

// Outside device mode the combo is filled from the feature's options, whichever flag is set. In
// device mode at least one flag must be set, else the combo is left untouched.
void FillList(HWND dialog, int label, int combo, const wchar_t* name, bool fill, bool fromDevice)
{
    Feature* feature = FeatureOf(dialog, name);
    if (feature == nullptr) return;
    if (fill) SetLabel(dialog, label, feature);
    if (DeviceMode(dialog)) {
        for (const DeviceCombo& device : DeviceCombos) {
            // SelectDeviceChoice below reads the combo's selected text, so it has to come after
            // the combo has been filled.
            if (device.combo != combo || !(fill || fromDevice)) continue;
            FillComboFromDevice(dialog, device, fromDevice);
            // After a query the feature takes the device's current value.
            if (fromDevice) (void)SelectDeviceChoice(dialog, device);
        }
    } else {
        FillChoiceCombo(dialog, feature, combo);
    }
}

// A switch has two forms: one check box in device mode, a label with a combo otherwise. Both are
// shown or hidden explicitly at each call, because a query can change the mode while the dialog is
// open.
void FillSwitch(HWND dialog, const wchar_t* name, int box, int label, int combo, bool fromDevice, bool present)
{
    Feature* feature = FeatureOf(dialog, name);
    // The caller can rule the switch out for a variant with present, even if the model has the
    // feature.
    if (feature == nullptr || !present) {
        HideAll(dialog, {box, label, combo});
        return;
    }
    if (DeviceMode(dialog)) {
        SetDlgItemTextW(dialog, box, feature->GetNodeLabel());
        HideAll(dialog, {label, combo});
        Show(dialog, box, true);
        // After a query the device's state goes into the box first and from there into the
        // feature. Otherwise the feature's own option comes first.
        if (fromDevice) {
            CheckDlgButton(dialog, box, DeviceSwitchState(dialog, name) ? BST_CHECKED : BST_UNCHECKED);
            ApplySwitchBox(dialog, name, box);
        } else {
            ShowSwitchBox(dialog, name, box);
        }
    } else {
        SetLabel(dialog, label, feature);
        Show(dialog, box, false);
        Show(dialog, label, true);
        Show(dialog, combo, true);
        FillChoiceCombo(dialog, feature, combo);
    }
}

// A radio whose option the feature lacks, or whose option has no label, is hidden. Callers can
// therefore pass an option name without checking that it exists.
void SetRadioLabel(HWND dialog, int radio, Feature* feature, const wchar_t* option)
{
    OptionItem* item = feature != nullptr ? feature->FindOption(option) : nullptr;
    const wchar_t* label = item != nullptr ? item->GetOptionLabel() : nullptr;
    if (label != nullptr) SetDlgItemTextW(dialog, radio, label);
    Show(dialog, radio, label != nullptr);
}

// Radio B stands for a different option in variant B. Filling, reading and selecting all take the
// name from here, so that they mean the same option.
const wchar_t* TripleOptionB(HWND dialog)
{
    return VariantOf(dialog) == VariantB ? MainTripleOptionB2Name : MainTripleOptionBName;
}

// Radio 560's option: the first of the two the feature has, else the third candidate.
const wchar_t* TripleOptionC(Feature* triple)
{
    // The last candidate is returned without a check, so the result may name an option the feature
    // does not have; SetRadioLabel then hides the radio.
    if (triple != nullptr && triple->FindOption(MainTripleOptionCName) != nullptr) return MainTripleOptionCName;
    if (triple != nullptr && triple->FindOption(MainTripleOptionB2Name) != nullptr) return MainTripleOptionB2Name;
    return MainTripleOptionC2Name;
}

// After a query the device decides. Otherwise the feature does, and the device only if the feature
// has neither pair option. Whenever the device decides, anything but the first option's key
// selects the second radio.
void ShowPairRadios(HWND dialog, bool fromDevice)
{
    Feature* pair = FeatureOf(dialog, MainPairFeatureName);
    DeviceOptionList* list = DeviceList(dialog, MainPairFeatureName);
    std::wstring key, display;
    bool deviceFirst = list != nullptr && DeviceCurrentTexts(*list, &key, &display) && key == MainPairOption1Name;
    bool first = fromDevice ? deviceFirst
                 : IsOption(pair, MainPairOption1Name) ? true
                 : IsOption(pair, MainPairOption2Name) ? false
                                                       : deviceFirst;
    // CheckRadioButton clears the radios between the two ids and checks one. Like CheckDlgButton,
    // it sends no click notification.
    CheckRadioButton(dialog, MAINSET_PAIR_RADIO_1, MAINSET_PAIR_RADIO_2, first ? MAINSET_PAIR_RADIO_1 : MAINSET_PAIR_RADIO_2);
}

// Radio A is the fallback for a missing feature and for an option that belongs to neither of the
// other radios.
void ShowTripleRadios(HWND dialog)
{
    Feature* triple = FeatureOf(dialog, MainTripleFeatureName);
    int radio = MAINSET_TRIPLE_RADIO_A;
    // Radio B must be tested first. In variant B its option is MainTripleOptionB2Name, which is
    // also among radio C's names below; in the other variants the same option belongs to radio C.
    if (IsOption(triple, TripleOptionB(dialog)))
        radio = MAINSET_TRIPLE_RADIO_B;
    else if (IsOption(triple, MainTripleOptionC2Name) || IsOption(triple, MainTripleOptionB2Name) ||
             IsOption(triple, MainTripleOptionCName) || IsOption(triple, MainTripleOptionC3Name))
        radio = MAINSET_TRIPLE_RADIO_C;
    CheckDlgButton(dialog, MAINSET_TRIPLE_RADIO_A, radio == MAINSET_TRIPLE_RADIO_A ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, MAINSET_TRIPLE_RADIO_B, radio == MAINSET_TRIPLE_RADIO_B ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, MAINSET_TRIPLE_RADIO_C, radio == MAINSET_TRIPLE_RADIO_C ? BST_CHECKED : BST_UNCHECKED);
}

// The inverse of ShowTripleRadios, but not one to one: several options share radio C, and the
// selection made here is the one that TripleOptionC names. No checked radio means option A.
void SelectTripleFromRadios(HWND dialog)
{
    Feature* triple = FeatureOf(dialog, MainTripleFeatureName);
    if (triple == nullptr) return;
    const wchar_t* option = IsDlgButtonChecked(dialog, MAINSET_TRIPLE_RADIO_B) == BST_CHECKED   ? TripleOptionB(dialog)
                            : IsDlgButtonChecked(dialog, MAINSET_TRIPLE_RADIO_C) == BST_CHECKED ? TripleOptionC(triple)
                                                                                               : MainTripleOptionAName;
    (void)triple->SelectOptionByName(option, SelectUserChange);
}

// The check box depends on the triple's choice. A caller that has just selected an option passes
// it as chosen; null makes the function read the feature's current state.
void UpdateCheckAvailability(HWND dialog, OptionItem* chosen)
{
    Feature* triple = FeatureOf(dialog, MainTripleFeatureName);
    Feature* check = FeatureOf(dialog, MainCheckFeatureName);
    bool enabled;
    if (chosen != nullptr) {
        const wchar_t* name = chosen->GetOptionName();
        enabled = (name != nullptr && TextEquals(name, MainTripleOptionC2Name)) || chosen->GetOptionValue() == 3;
    } else {
        // The value -1 for a missing feature matches neither 0 nor 3, so without the triple the
        // box is disabled.
        int32_t value = triple != nullptr ? triple->GetNodeValue() : -1;
        enabled = IsOption(triple, MainTripleOptionC2Name) || value == 0 || value == 3;
    }
    EnableWindow(GetDlgItem(dialog, MAINSET_CHECK_BOX), enabled);
    // A disabled box must not leave its feature on, since the user could no longer turn it off
    // here. Box and feature are both cleared.
    if (!enabled) {
        CheckDlgButton(dialog, MAINSET_CHECK_BOX, BST_UNCHECKED);
        if (check != nullptr) (void)check->SelectOptionByValue(0, SelectUserChange);
    }
}

// Asks the controls, not the feature, so the second switch's box or combo must be up to date
// before a call.
bool SwitchBOn(HWND dialog)
{
    if (DeviceMode(dialog)) return IsDlgButtonChecked(dialog, MAINSET_SWITCH_B_BOX) == BST_CHECKED;
    // Entry 1 is the off entry, the same index OnComboChoice selects to turn the switch off. An
    // empty combo answers -1 and so counts as on.
    return SendDlgItemMessageW(dialog, MAINSET_SWITCH_B_COMBO, CB_GETCURSEL, 0, 0) != 1;
}

// The two radios depend on the second switch. When it is off, the feature goes to value 0 and the
// radios are set from the feature afterwards, so they show what it really took; only then are they
// disabled.
void UpdateRadioAvailability(HWND dialog)
{
    Feature* radio = FeatureOf(dialog, MainRadioFeatureName);
    if (radio == nullptr) return;
    bool on = SwitchBOn(dialog);
    if (!on) {
        (void)radio->SelectOptionByValue(0, SelectUserChange);
        CheckRadioButton(dialog, MAINSET_RADIO_1, MAINSET_RADIO_2,
                         IsOption(radio, MainRadioOption1Name) ? MAINSET_RADIO_1 : MAINSET_RADIO_2);
    }
    EnableWindow(GetDlgItem(dialog, MAINSET_RADIO_1), on);
    EnableWindow(GetDlgItem(dialog, MAINSET_RADIO_2), on);
}

// The diagram lies under the controls: they are drawn again with it.
void RedrawDiagram(HWND dialog) { RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN); }

// Keeps the second key button in step with list A: it is enabled only while the custom value is
// chosen. In device mode the selected text is translated to its key and the feature follows the
// combo.
void OnListAChanged(HWND dialog)
{
    Feature* listA = FeatureOf(dialog, MainListAFeatureName);
    if (DeviceMode(dialog)) {
        DeviceOptionList* list = DeviceList(dialog, MainListAFeatureName);
        std::wstring key = list != nullptr ? DeviceKeyForDisplayText(*list, SelectedText(dialog, MAINSET_LIST_A_COMBO)) : L"";
        // SelectDeviceChoice looks for an option named like the device's key. The custom value is
        // selected here under its own option name, so it does not depend on that search.
        if (key == MainListACustomValue) {
            if (listA != nullptr) (void)listA->SelectOptionByName(MainListACustomOptionName, SelectUserChange);
            EnableWindow(GetDlgItem(dialog, MAINSET_KEY_B_BUTTON), TRUE);
        } else {
            EnableWindow(GetDlgItem(dialog, MAINSET_KEY_B_BUTTON), FALSE);
            // SelectDeviceChoice leaves the feature alone when it has no option for the new key. A
            // feature still on the custom value is moved to its first option here, so it does not
            // contradict the disabled button.
            if (IsOption(listA, MainListACustomValue)) (void)listA->SelectOptionAtIndex(0, SelectUserChange);
        }
    } else {
        EnableWindow(GetDlgItem(dialog, MAINSET_KEY_B_BUTTON), IsOption(listA, MainListACustomValue));
    }
    RedrawDiagram(dialog);
}

// Called in three ways. At initialisation fill is set: labels and lists are built and the features
// decide. After a query both flags are set, and the device's values are also written into the
// features. After defaults or a conflict neither is set, and the controls read their features
// again.
void FillMainSettings(HWND dialog, bool fill, bool fromDevice)
{
    Variant variant = VariantOf(dialog);
    bool device = DeviceMode(dialog);
    // Refreshing only: the option combos show their features' options again.
    if (!fill) {
        for (const OptionCombo& combo : OptionCombos) {
            Feature* feature = FeatureOf(dialog, combo.feature);
            // In device mode these four combos hold the device's display texts. FillChoiceCombo
            // would replace them with the feature's options, and the texts could not be translated
            // back to keys.
            bool deviceCombo = device && (combo.combo == MAINSET_LIST_A_COMBO || combo.combo == MAINSET_LIST_B_COMBO ||
                                          combo.combo == MAINSET_LIST_C_COMBO || combo.combo == MAINSET_LIST_D_COMBO);
            if (feature != nullptr && !deviceCombo && IsShown(dialog, combo.combo)) FillChoiceCombo(dialog, feature, combo.combo);
        }
    }
    if (fill || fromDevice) {
        FillList(dialog, MAINSET_LIST_A_LABEL, MAINSET_LIST_A_COMBO, MainListAFeatureName, fill, fromDevice);
        FillList(dialog, MAINSET_LIST_B_LABEL, MAINSET_LIST_B_COMBO, MainListBFeatureName, fill, fromDevice);
    }
    // Variant C has no third list and no switches; they are hidden at each fill, whatever the
    // flags say.
    if (variant == VariantC) {
        HideAll(dialog, {MAINSET_LIST_C_LABEL, MAINSET_LIST_C_COMBO, MAINSET_SWITCH_A_LABEL, MAINSET_SWITCH_A_COMBO,
                         MAINSET_SWITCH_A_BOX, MAINSET_SWITCH_B_BOX, MAINSET_SWITCH_B_COMBO, MAINSET_SWITCH_B_LABEL,
                         MAINSET_SWITCH_C_LABEL, MAINSET_SWITCH_C_COMBO, MAINSET_SWITCH_C_BOX});
    } else if (fill || fromDevice) {
        FillList(dialog, MAINSET_LIST_C_LABEL, MAINSET_LIST_C_COMBO, MainListCFeatureName, fill, fromDevice);
        // FillSwitch shows the controls it fills, so calling it for variant A would bring back
        // what the initialisation has hidden.
        if (variant != VariantA) {
            FillSwitch(dialog, MainSwitchAFeatureName, MAINSET_SWITCH_A_BOX, MAINSET_SWITCH_A_LABEL, MAINSET_SWITCH_A_COMBO,
                       fromDevice, true);
            FillSwitch(dialog, MainSwitchBFeatureName, MAINSET_SWITCH_B_BOX, MAINSET_SWITCH_B_LABEL, MAINSET_SWITCH_B_COMBO,
                       fromDevice, variant != VariantD && variant != VariantE && variant != VariantB);
            FillSwitch(dialog, MainSwitchCFeatureName, MAINSET_SWITCH_C_BOX, MAINSET_SWITCH_C_LABEL, MAINSET_SWITCH_C_COMBO,
                       fromDevice, true);
        }
    }

    Feature* pair = FeatureOf(dialog, MainPairFeatureName);
    // These variants do without the pair even when the model has the feature.
    if (pair == nullptr || variant == VariantC || variant == VariantA || variant == VariantB) {
        HideAll(dialog, {MAINSET_PAIR_COMBO, MAINSET_PAIR_RADIO_1, MAINSET_PAIR_RADIO_2, MAINSET_PAIR_LABEL});
    } else if (device) {
        SetLabel(dialog, MAINSET_PAIR_LABEL, pair);
        Show(dialog, MAINSET_PAIR_COMBO, false);
        SetRadioLabel(dialog, MAINSET_PAIR_RADIO_1, pair, MainPairOption1Name);
        SetRadioLabel(dialog, MAINSET_PAIR_RADIO_2, pair, MainPairOption2Name);
        // Runs on a plain refresh too, so a pair choice changed by a conflict reaches its radios.
        // After a query the device sets the radios, and the selection below carries that state
        // into the feature.
        ShowPairRadios(dialog, fromDevice);
        if (fromDevice)
            (void)pair->SelectOptionByName(IsDlgButtonChecked(dialog, MAINSET_PAIR_RADIO_1) == BST_CHECKED ? MainPairOption1Name
                                                                                                          : MainPairOption2Name,
                                           SelectUserChange);
    } else if (fill) {
        SetLabel(dialog, MAINSET_PAIR_LABEL, pair);
        HideAll(dialog, {MAINSET_PAIR_RADIO_1, MAINSET_PAIR_RADIO_2});
        FillChoiceCombo(dialog, pair, MAINSET_PAIR_COMBO);
    }

    Feature* triple = FeatureOf(dialog, MainTripleFeatureName);
    if (triple == nullptr || variant == VariantA) {
        HideAll(dialog, {MAINSET_TRIPLE_COMBO, MAINSET_TRIPLE_LABEL, MAINSET_TRIPLE_RADIO_A, MAINSET_TRIPLE_RADIO_B,
                         MAINSET_TRIPLE_RADIO_C});
    } else if (device) {
        HideAll(dialog, {MAINSET_TRIPLE_COMBO, MAINSET_TRIPLE_LABEL});
        // The device's value must reach the feature before the radios are set, because
        // ShowTripleRadios reads the feature and not the device. A value without a matching option
        // is skipped.
        if (fromDevice) {
            DeviceOptionList* list = DeviceList(dialog, MainTripleFeatureName);
            std::wstring key, display;
            if (list != nullptr && DeviceCurrentTexts(*list, &key, &display) && triple->FindOption(key.c_str()) != nullptr)
                (void)triple->SelectOptionByName(key.c_str(), SelectUserChange);
        }
        SetRadioLabel(dialog, MAINSET_TRIPLE_RADIO_A, triple, MainTripleOptionAName);
        SetRadioLabel(dialog, MAINSET_TRIPLE_RADIO_B, triple, TripleOptionB(dialog));
        SetRadioLabel(dialog, MAINSET_TRIPLE_RADIO_C, triple, TripleOptionC(triple));
        if (fill && triple->FindOption(MainTripleOptionAName) == nullptr) {
            MoveControlToPlaceOf(dialog, MAINSET_TRIPLE_RADIO_C, MAINSET_TRIPLE_RADIO_B);
            MoveControlToPlaceOf(dialog, MAINSET_TRIPLE_RADIO_B, MAINSET_TRIPLE_RADIO_A);
        }
        ShowTripleRadios(dialog);
        // Leaves the feature on an option that one of the radios stands for, even if the device
        // reported none of them.
        if (fromDevice) SelectTripleFromRadios(dialog);
    } else {
        HideAll(dialog, {MAINSET_TRIPLE_RADIO_A, MAINSET_TRIPLE_RADIO_B, MAINSET_TRIPLE_RADIO_C});
        SetLabel(dialog, MAINSET_TRIPLE_LABEL, triple);
        FillChoiceCombo(dialog, triple, MAINSET_TRIPLE_COMBO);
    }

    // The fourth list and the first key button exclude each other: a checked swap feature hides
    // the list, otherwise the button is hidden. Variant C counts as swapped whatever the feature
    // says.
    Feature* swap = FeatureOf(dialog, MainListDSwapFeatureName);
    bool swapped = variant == VariantC || IsOption(swap, CheckedOptionName);
    if (swapped) {
        HideAll(dialog, {MAINSET_LIST_D_LABEL, MAINSET_LIST_D_COMBO});
    } else {
        Show(dialog, MAINSET_KEY_A_BUTTON, false);
        if (fill || fromDevice) FillList(dialog, MAINSET_LIST_D_LABEL, MAINSET_LIST_D_COMBO, MainListDFeatureName, fill, fromDevice);
    }
    if (variant != VariantA) OnListAChanged(dialog);
    // This may set the check feature back to 0, so it comes before the box is shown from that
    // feature.
    UpdateCheckAvailability(dialog, nullptr);

    if (Feature* check = FeatureOf(dialog, MainCheckFeatureName)) {
        SetDlgItemTextW(dialog, MAINSET_CHECK_BOX, check->GetNodeLabel());
        ShowSwitchBox(dialog, MainCheckFeatureName, MAINSET_CHECK_BOX);
        Show(dialog, MAINSET_CHECK_BOX, true);
        if (fromDevice) ApplySwitchBox(dialog, MainCheckFeatureName, MAINSET_CHECK_BOX);
    }
    if (Feature* radio = FeatureOf(dialog, MainRadioFeatureName)) {
        SetLabel(dialog, MAINSET_RADIO_LABEL, radio);
        SetRadioLabel(dialog, MAINSET_RADIO_1, radio, MainRadioOption1Name);
        SetRadioLabel(dialog, MAINSET_RADIO_2, radio, MainRadioOption2Name);
        CheckRadioButton(dialog, MAINSET_RADIO_1, MAINSET_RADIO_2,
                         IsOption(radio, MainRadioOption1Name) ? MAINSET_RADIO_1 : MAINSET_RADIO_2);
        // Reads the second switch's control, so the switches must have been filled further up
        // before this point.
        UpdateRadioAvailability(dialog);
        if (fromDevice && pair != nullptr)
            (void)pair->SelectOptionByName(IsDlgButtonChecked(dialog, MAINSET_PAIR_RADIO_1) == BST_CHECKED ? MainPairOption1Name
                                                                                                          : MainPairOption2Name,
                                           SelectUserChange);
    }
}

// ---- Initialisation --------------------------------------------------------------------------

void ShrinkMainSettings(HWND dialog, int dw, int dxCancel, int dxOk, int dh)
{
    // The window loses dw in width and dh in height. The four bottom buttons move up by dh, and
    // Cancel and OK also move left by their own amounts. For variant C, with 165, 180, 185 and
    // 150, Cancel goes 180 left and 150 up, while the defaults button only goes up.
    RECT window = {};
    GetWindowRect(dialog, &window);
    SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left - dw, window.bottom - window.top - dh,
                 SWP_NOMOVE | SWP_NOZORDER);
    const struct {
        int id;
        int dx;
    } moves[] = {{IDCANCEL, dxCancel}, {IDOK, dxOk}, {MAINSET_DEFAULTS_BUTTON, 0}, {MAINSET_HELP_BUTTON, 0}};
    for (const auto& move : moves) {
        HWND control = GetDlgItem(dialog, move.id);
        RECT rect = {};
        GetWindowRect(control, &rect);
        // GetWindowRect answers in screen coordinates but SetWindowPos places a child in its
        // parent's client area, so both corners of the rectangle are converted first.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        SetWindowPos(control, nullptr, rect.left - move.dx, rect.top - dh, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
}

// The element comes in as the dialog's creation parameter. Without one nothing is set up, and the
// dialog procedure then reacts to no command but Cancel.
void OnMainSettingsInit(HWND dialog, LPARAM lParam)
{
    auto* element = reinterpret_cast<PanelElement*>(lParam);
    if (element == nullptr) return;
    // Must come first: ModelOf, VariantOf and FeatureOf used below find everything through this
    // pointer.
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(element));
    // Opened before the first fill, because filling can already select options. Cancel then takes
    // those back together with the user's choices.
    if (FeatureModel* model = ModelOf(dialog)) (void)model->BeginChangeSet(dialog);
    ViewContext* context = element->GetElementMainObject();
    for (int id : LabelledControls) context->SetControlFont(GetDlgItem(dialog, id), UiFontBold);
    Variant variant = VariantOf(dialog);
    if (variant == VariantC) {
        ShrinkMainSettings(dialog, 165, 180, 185, 150);
    } else if (FeatureOf(dialog, MainSwitchAFeatureName) == nullptr) {
        ShrinkMainSettings(dialog, 0, 0, 0, 80);
    }
    if (variant == VariantB) {
        HWND radioB = GetDlgItem(dialog, MAINSET_TRIPLE_RADIO_B);
        RECT rect = {};
        GetWindowRect(radioB, &rect);
        // Radio B becomes 30 wider and radio A moves 10 to the right. The width comes straight
        // from the screen rectangle, since only positions need converting.
        SetWindowPos(radioB, nullptr, 0, 0, rect.right - rect.left + 30, rect.bottom - rect.top, SWP_NOMOVE | SWP_NOZORDER);
        HWND radioA = GetDlgItem(dialog, MAINSET_TRIPLE_RADIO_A);
        GetWindowRect(radioA, &rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        SetWindowPos(radioA, nullptr, rect.left + 10, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        HideAll(dialog, {MAINSET_PAIR_LABEL, MAINSET_PAIR_RADIO_1, MAINSET_PAIR_RADIO_2, MAINSET_PAIR_COMBO,
                         MAINSET_SWITCH_B_LABEL, MAINSET_SWITCH_B_COMBO, MAINSET_SWITCH_B_BOX});
    } else if (variant == VariantA) {
        HideAll(dialog, {MAINSET_LIST_A_LABEL, MAINSET_LIST_A_COMBO, MAINSET_KEY_A_BUTTON, MAINSET_KEY_B_BUTTON,
                         MAINSET_PAIR_LABEL, MAINSET_PAIR_COMBO, MAINSET_PAIR_RADIO_1, MAINSET_PAIR_RADIO_2,
                         MAINSET_LIST_C_LABEL, MAINSET_LIST_C_COMBO, MAINSET_TRIPLE_RADIO_B, MAINSET_TRIPLE_RADIO_A,
                         MAINSET_TRIPLE_LABEL, MAINSET_TRIPLE_COMBO, MAINSET_SWITCH_C_LABEL, MAINSET_SWITCH_C_COMBO,
                         MAINSET_SWITCH_C_BOX, MAINSET_SWITCH_A_LABEL, MAINSET_SWITCH_A_BOX, MAINSET_SWITCH_B_LABEL,
                         MAINSET_SWITCH_B_COMBO, MAINSET_SWITCH_B_BOX, MAINSET_SWITCH_A_COMBO});
        ShrinkMainSettings(dialog, 165, 180, 185, 150);
        // The fourth list takes the place of the first, whose controls were hidden just above.
        MoveControlToPlaceOf(dialog, MAINSET_LIST_D_LABEL, MAINSET_LIST_A_LABEL);
        MoveControlToPlaceOf(dialog, MAINSET_LIST_D_COMBO, MAINSET_LIST_A_COMBO);
    }
    // Comes after the variant's layout, and decides which form of the switches, the pair and the
    // triple is shown.
    FillMainSettings(dialog, true, false);
    PageServices* pages = context->GetPageServices();
    Show(dialog, MAINSET_HELP_BUTTON, pages != nullptr && pages->HasHelpFile() != 0);
    SettingsDialogServices* services = ServicesOf(dialog);
    HostSettings* host = services != nullptr ? services->GetHostSettings() : nullptr;
    Show(dialog, MAINSET_QUERY_BUTTON, host != nullptr && host->GetHostEnabledFlag() != 0);
    bool radio = FeatureOf(dialog, MainRadioFeatureName) != nullptr;
    for (int id : {MAINSET_RADIO_LABEL, MAINSET_RADIO_1, MAINSET_RADIO_2}) Show(dialog, id, radio);
}

// ---- Commands --------------------------------------------------------------------------------

void StoreDeviceChoicesToEngine(HWND dialog)
{
    // Without an engine module there is nowhere to store the choices, and OK goes on without them.
    FeatureModel* model = ModelOf(dialog);
    EngineModule* engine = model != nullptr ? model->GetEngineModule() : nullptr;
    if (engine == nullptr) return;
    bool device = DeviceMode(dialog);
    (void)engine->SetEngineNumber(EngineDeviceModeNumberId, device ? 1 : 0);
    // The engine has already been told that device mode is off; there are no device texts to store
    // then.
    if (!device) return;
    for (const DeviceCombo& combo : DeviceCombos) {
        DeviceOptionList* list = DeviceList(dialog, combo.feature);
        if (list == nullptr) continue;
        // The combo is the source here, not the feature: the device may offer a value that the
        // feature has no option for, and its text would otherwise be lost.
        std::wstring text = SelectedText(dialog, combo.combo);
        (void)engine->SetEngineIdText(combo.textId, text.c_str());
        (void)engine->SetEngineNumber(combo.numberId, 1);
        std::wstring key = DeviceKeyForDisplayText(*list, text);
        // The key equals the text when the device uses the same word for both, and also when the
        // text is not in the list. The key id is left unwritten in both cases.
        if (key != text) (void)engine->SetEngineIdText(combo.keyId, key.c_str());
    }
    (void)engine->CommitEngine();
}

// Changes the features but few of the controls, so the caller refills the dialog afterwards.
// "Default" means the device's current value where the device reports one the feature knows, and
// the feature's own default otherwise.
void ResetMainSettings(HWND dialog)
{
    Variant variant = VariantOf(dialog);
    bool device = DeviceMode(dialog);
    const wchar_t* order[] = {MainListAFeatureName,   MainListBFeatureName,   MainListCFeatureName,  MainSwitchAFeatureName,
                              MainSwitchBFeatureName, MainSwitchCFeatureName, MainPairFeatureName,   MainTripleFeatureName,
                              MainListDFeatureName};
    for (const wchar_t* name : order) {
        // These comparisons are of addresses, not of text. They hold as long as the array above is
        // built from the same constants that are named here.
        bool skip = (variant == VariantC && (name == MainListCFeatureName || name == MainSwitchAFeatureName ||
                                             name == MainSwitchBFeatureName || name == MainSwitchCFeatureName ||
                                             name == MainPairFeatureName)) ||
                    ((variant == VariantD || variant == VariantE) && name == MainSwitchBFeatureName);
        Feature* feature = FeatureOf(dialog, name);
        if (skip || feature == nullptr) continue;
        DeviceOptionList* list = device ? DeviceList(dialog, name) : nullptr;
        std::wstring key, display;
        if (list != nullptr && DeviceCurrentTexts(*list, &key, &display) && feature->FindOption(key.c_str()) != nullptr)
            (void)feature->SelectOptionByName(key.c_str(), SelectUserChange);
        else
            (void)feature->ResetToDefault(1);
    }
    // The check and the radio feature are not asked of the device: they get fixed values, off and
    // the second option.
    if (Feature* check = FeatureOf(dialog, MainCheckFeatureName)) (void)check->SelectOptionByValue(0, SelectUserChange);
    CheckDlgButton(dialog, MAINSET_CHECK_BOX, BST_UNCHECKED);
    if (Feature* radio = FeatureOf(dialog, MainRadioFeatureName))
        (void)radio->SelectOptionByName(MainRadioOption2Name, SelectUserChange);
    CheckRadioButton(dialog, MAINSET_RADIO_1, MAINSET_RADIO_2, MAINSET_RADIO_2);
    RedrawDiagram(dialog);
}

// The sub-dialog gets this dialog's own panel element as its parameter and this dialog as its
// parent; the result is not used.
void OpenSubDialog(HWND dialog, const wchar_t* key)
{
    (void)OpenDialogByKey(ServicesOf(dialog), key, dialog, reinterpret_cast<LPARAM>(ElementOf(dialog)));
}

// Null for an id that is not one of the option combos, which the command handler uses to sort out
// foreign notifications.
const wchar_t* ComboFeature(int id)
{
    for (const OptionCombo& combo : OptionCombos) {
        if (combo.combo == id) return combo.feature;
    }
    return nullptr;
}

// Returns the result of the user's own selection. What happens to dependent settings as a
// consequence is not reported to the caller.
Result OnComboChoice(HWND dialog, int id)
{
    // In device mode the four lists hold device texts and need translating. Other combos fall
    // through to the option-based path below.
    if (DeviceMode(dialog)) {
        for (const DeviceCombo& combo : DeviceCombos) {
            if (combo.combo == id) return SelectDeviceChoice(dialog, combo);
        }
    }
    Feature* feature = FeatureOf(dialog, ComboFeature(id));
    if (feature == nullptr) return ResultOk;
    Result result = ApplyChoiceCombo(dialog, feature, id);
    // Tests the feature after the selection, not the combo. If the choice was refused, the feature
    // is not on the unchecked option because of it, and the second switch stays as it was.
    if (id == MAINSET_SWITCH_A_COMBO && IsOption(feature, UncheckedOptionName)) {
        // Without the first switch the second has nothing to act on.
        SendDlgItemMessageW(dialog, MAINSET_SWITCH_B_COMBO, CB_SETCURSEL, 1, 0);
        if (Feature* second = FeatureOf(dialog, MainSwitchBFeatureName)) {
            (void)second->SelectOptionByName(UncheckedOptionName, SelectUserChange);
            // Filled again from the feature, so the combo shows what the second switch really has,
            // even if the selection above was refused.
            FillChoiceCombo(dialog, second, MAINSET_SWITCH_B_COMBO);
        }
        UpdateRadioAvailability(dialog);
    }
    if (id == MAINSET_SWITCH_B_COMBO) UpdateRadioAvailability(dialog);
    // Passes the option the feature now has, which need not be the entry the user picked.
    if (id == MAINSET_TRIPLE_COMBO) UpdateCheckAvailability(dialog, feature->GetCurrentOption());
    return result;
}

// A radio click passes the command gate once (then closed while its selection runs). The
// radios are automatic: a real click or an arrow key checks one before it reports, so a report
// from an unchecked radio is the one it makes when it gets the focus back (after a conflict
// dialog that refilled the radios), never a choice.
bool PassGate(HWND dialog, int radio)
{
    ViewContext* context = ContextOf(dialog);
    // Checked before the gate is touched, so a report from an unchecked radio leaves the gate as
    // it was.
    if (context == nullptr || IsDlgButtonChecked(dialog, radio) != BST_CHECKED) return false;
    // A click that finds the gate closed is swallowed but opens it, so the next one gets through.
    if (context->GetCommandGate() != 1) {
        context->SetCommandGate(1);
        return false;
    }
    context->SetCommandGate(0);
    return true;
}

// The resolution of a conflict tries the forbidding feature's options in list order. While the
// radio's option is forbidden by the other feature's current option, that feature's first option
// goes behind its second, so that the resolution proposes the second before the first; the list
// is in its own order again once the selection returns, whatever the answer.
Result SelectRadioOption(Feature* feature, const wchar_t* option, Feature* other)
{
    OptionItem* item = feature->FindOption(option);
    PtrList* options = other != nullptr ? other->GetOptionList() : nullptr;
    const void* moved = nullptr;
    // Reordering needs two options at least, and is done only when the radio's option conflicts
    // with the other feature's current one. The feature itself must not be null; the other may be.
    if (item != nullptr && options != nullptr && options->ListGetCount() > 1 &&
        item->HasConstraint(other, other->GetCurrentPosition())) {
        // Index 2 counts the places before the move: first, second, third becomes second, first,
        // third. The pointer is kept because the index of the option has changed by the time it
        // goes back.
        moved = options->ListGetHead();
        options->ListMoveToIndex(moved, 2);
    }
    Result result = feature->SelectOptionByName(option, SelectUserChange);
    // Runs after a refused selection too. Other code reads options by index, as OnListAChanged
    // does with 0, so the order must not stay changed.
    if (moved != nullptr) options->ListMoveToIndex(moved, 0);
    return result;
}

// An accepted selection has opened the gate again; a refused one opens nothing, and the user's
// next click must not be swallowed.
void ReopenGate(HWND dialog)
{
    if (ViewContext* context = ContextOf(dialog)) context->SetCommandGate(1);
}

// Cases that end with return skip the refill at the bottom; those that end with break get it if a
// selection they noted calls for it.
void OnMainSettingsCommand(HWND dialog, int id, int notification)
{
    FeatureModel* model = ModelOf(dialog);
    Result status = ResultOk;
    // Keeps the last failing result, and a later success does not erase it. If turning off the
    // second switch fails and the first then succeeds, the failure still reaches the check at the
    // end.
    auto note = [&status](Result result) {
        if (Failed(result)) status = result;
    };
    switch (id) {
    case IDOK:
        // The texts are read from the combos, so this has to happen while the dialog still has
        // them. The change set is closed before the dialog ends.
        StoreDeviceChoicesToEngine(dialog);
        if (model != nullptr) (void)model->EndChangeSet(dialog, ChangeSetKeep);
        EndDialog(dialog, IDOK);
        return;
    case IDCANCEL:
        if (model != nullptr) (void)model->EndChangeSet(dialog, ChangeSetRollBack);
        EndDialog(dialog, IDCANCEL);
        return;
    case MAINSET_DEFAULTS_BUTTON:
        ResetMainSettings(dialog);
        FillMainSettings(dialog, false, false);
        return;
    case MAINSET_QUERY_BUTTON:
        // The button is disabled while the query runs, so that it cannot be started a second time
        // from here. The refill follows whatever the query returned, and uses both flags because
        // lists and values may be new.
        EnableWindow(GetDlgItem(dialog, id), FALSE);
        (void)PushHostAndQuery(ServicesOf(dialog), 1);
        EnableWindow(GetDlgItem(dialog, id), TRUE);
        FillMainSettings(dialog, true, true);
        RedrawDiagram(dialog);
        return;
    case MAINSET_HELP_BUTTON:
        if (ViewContext* context = ContextOf(dialog)) {
            if (PageServices* pages = context->GetPageServices()) (void)pages->ShowHelpTopic(MainSettingsHelpTopic);
        }
        return;
    case MAINSET_KEY_A_BUTTON:
        OpenSubDialog(dialog, MainSettingsKeyA);
        return;
    case MAINSET_KEY_B_BUTTON:
        OpenSubDialog(dialog, MainSettingsKeyB);
        return;
    case MAINSET_SWITCH_A_BOX:
        // The second switch depends on the first. When the first is turned off while the second is
        // on, the second goes off before the first is applied, so the constraint check does not
        // meet a lone second switch. Variants D and E do not show the second switch.
        if (VariantOf(dialog) != VariantD && VariantOf(dialog) != VariantE &&
            IsDlgButtonChecked(dialog, MAINSET_SWITCH_B_BOX) == BST_CHECKED &&
            IsDlgButtonChecked(dialog, MAINSET_SWITCH_A_BOX) != BST_CHECKED) {
            CheckDlgButton(dialog, MAINSET_SWITCH_B_BOX, BST_UNCHECKED);
            note(ApplySwitchBox(dialog, MainSwitchBFeatureName, MAINSET_SWITCH_B_BOX));
        }
        note(ApplySwitchBox(dialog, MainSwitchAFeatureName, MAINSET_SWITCH_A_BOX));
        UpdateRadioAvailability(dialog);
        RedrawDiagram(dialog);
        break;
    case MAINSET_SWITCH_B_BOX:
        note(ApplySwitchBox(dialog, MainSwitchBFeatureName, MAINSET_SWITCH_B_BOX));
        UpdateRadioAvailability(dialog);
        RedrawDiagram(dialog);
        break;
    case MAINSET_SWITCH_C_BOX:
        note(ApplySwitchBox(dialog, MainSwitchCFeatureName, MAINSET_SWITCH_C_BOX));
        RedrawDiagram(dialog);
        break;
    case MAINSET_PAIR_RADIO_1:
    case MAINSET_PAIR_RADIO_2:
        if (notification == BN_CLICKED && PassGate(dialog, id)) {
            // Option 1 is selected with the triple as the feature that may forbid it, option 2
            // directly. The triple's case below mirrors this for its radio C and the pair.
            if (Feature* pair = FeatureOf(dialog, MainPairFeatureName))
                note(id == MAINSET_PAIR_RADIO_1
                         ? SelectRadioOption(pair, MainPairOption1Name, FeatureOf(dialog, MainTripleFeatureName))
                         : pair->SelectOptionByName(MainPairOption2Name, SelectUserChange));
            ReopenGate(dialog);
            RedrawDiagram(dialog);
        }
        break;
    case MAINSET_TRIPLE_RADIO_A:
    case MAINSET_TRIPLE_RADIO_B:
    case MAINSET_TRIPLE_RADIO_C:
        if (notification == BN_CLICKED && PassGate(dialog, id)) {
            if (Feature* triple = FeatureOf(dialog, MainTripleFeatureName)) {
                const wchar_t* option = id == MAINSET_TRIPLE_RADIO_B   ? TripleOptionB(dialog)
                                        : id == MAINSET_TRIPLE_RADIO_C ? TripleOptionC(triple)
                                                                       : MainTripleOptionAName;
                note(id == MAINSET_TRIPLE_RADIO_C
                         ? SelectRadioOption(triple, option, FeatureOf(dialog, MainPairFeatureName))
                         : triple->SelectOptionByName(option, SelectUserChange));
            }
            ReopenGate(dialog);
            // The selection may have been refused, so the feature's current state is read instead
            // of assuming the clicked option.
            UpdateCheckAvailability(dialog, nullptr);
            RedrawDiagram(dialog);
        }
        break;
    case MAINSET_CHECK_BOX:
        if (notification == BN_CLICKED) {
            Feature* check = FeatureOf(dialog, MainCheckFeatureName);
            if (check == nullptr) break;
            // After turning the feature on, its value is read again from the host. If it is no
            // longer checked then, the box is cleared and the feature set to 0, so the box does
            // not promise what the host did not accept.
            if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) {
                (void)check->SelectOptionByName(CheckedOptionName, SelectUserChange);
                if (model != nullptr) (void)model->PullFeatureFromHost(check, SelectRereadOne);
                if (!IsOption(check, CheckedOptionName)) {
                    CheckDlgButton(dialog, id, BST_UNCHECKED);
                    (void)check->SelectOptionByValue(0, SelectUserChange);
                }
            } else {
                (void)check->SelectOptionByValue(0, SelectUserChange);
            }
        }
        return;
    case MAINSET_RADIO_1:
    case MAINSET_RADIO_2:
        if (notification == BN_CLICKED) {
            if (Feature* radio = FeatureOf(dialog, MainRadioFeatureName))
                note(radio->SelectOptionByName(id == MAINSET_RADIO_1 ? MainRadioOption1Name : MainRadioOption2Name,
                                               SelectUserChange));
        }
        break;
    default:
        // Notifications other than a changed selection, such as opening the list, are ignored.
        // List A is followed by OnListAChanged, which must see the new choice already applied.
        if (notification == CBN_SELCHANGE && ComboFeature(id) != nullptr) {
            note(OnComboChoice(dialog, id));
            if (id == MAINSET_LIST_A_COMBO) OnListAChanged(dialog);
            RedrawDiagram(dialog);
        }
        break;
    }
    // A refused or resolved conflict may have changed other choices: every control reads again.
    if (status == ResultConflictResolved || status == ResultConflictRejected || Failed(status))
        FillMainSettings(dialog, false, false);
}

// ---- Painting --------------------------------------------------------------------------------

RECT ControlRect(HWND dialog, int id)
{
    // The rectangle is converted as two points, from the screen to the dialog's client area, where
    // the painting takes place.
    RECT rect = {};
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The caller owns the font and deletes it. A positive height means the height of the character
// cell, not of the characters alone.
HFONT CaptionFont(HWND dialog, int height, int weight, int escapement)
{
    wchar_t units[CaptionSize] = {};
    if (ViewContext* context = ContextOf(dialog)) context->LoadResString(78, units, CaptionSize, L"");
    // One resource string decides the character set: if it equals the comparison text, the font is
    // asked for with the Japanese set, otherwise with the default one.
    BYTE charset = TextEquals(units, UnitsCompareText) ? SHIFTJIS_CHARSET : DEFAULT_CHARSET;
    return CreateFontW(height, 0, escapement, escapement, weight, FALSE, FALSE, FALSE, charset, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH, FallbackFaceName);
}

// The caption belongs to its anchor control and disappears with it, so callers need not repeat the
// variant tests for hidden controls.
void DrawVerticalCaption(HWND dialog, HDC dc, int anchor, int offset, int stringId, const wchar_t* fallback)
{
    if (!IsShown(dialog, anchor)) return;
    wchar_t text[CaptionSize] = {};
    if (ViewContext* context = ContextOf(dialog)) context->LoadResString(stringId, text, CaptionSize, fallback);
    size_t length = TextLength(text);
    HFONT font = CaptionFont(dialog, CaptionFontHeight, CaptionWeight, Escapement);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PageLabelColour);
    RECT rect = ControlRect(dialog, anchor);
    // Rotated text runs upwards from its starting point, so a longer caption has to start lower.
    // With the anchor's top at 100, an offset of 20 and 10 characters, it starts at 100 + 20 + 18
    // = 138.
    TextOutW(dc, CaptionX, rect.top + offset + VerticalCaptionShift(length), text, static_cast<int>(length));
    // The font must be out of the device context before it is deleted.
    SelectObject(dc, old);
    DeleteObject(font);
}

// Sets no text colour of its own. The labels are drawn while list A's combo is shown, and that
// combo's vertical caption, drawn earlier, has left its colour in the device context.
void DrawDimensionLabel(HWND dialog, HDC dc, int x, int y, int stringId, const wchar_t* fallback)
{
    wchar_t text[CaptionSize] = {};
    if (ViewContext* context = ContextOf(dialog)) context->LoadResString(stringId, text, CaptionSize, fallback);
    HFONT font = CaptionFont(dialog, LabelFontHeight, LabelWeight, 0);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, x, y, text, static_cast<int>(TextLength(text)));
    SelectObject(dc, old);
    DeleteObject(font);
}

// A connector along one axis in client coordinates: active a filled band, inactive its outline;
// with an arrow the band ends in a head.
void DrawDimensionLine(HDC dc, int from, int to, int at, bool vertical, bool active, bool arrow)
{
    HPEN pen = CreatePen(PS_SOLID, 1, active ? DiagramActiveColour : DiagramInactiveColour);
    HGDIOBJ old = SelectObject(dc, pen);
    // The head takes its length from the line. Going from 100 to 160 the band ends at 155 and the
    // head fills the rest; going backwards the sign turns, and 160 to 100 ends at 105.
    int end = arrow ? to - ArrowLength * (to >= from ? 1 : -1) : to;
    // Lets the rest of the function count along and across the line; the two are swapped once,
    // here, for a vertical one.
    auto point = [vertical](int along, int across) { return vertical ? POINT{across, along} : POINT{along, across}; };
    if (active) {
        for (int i = 0; i < BandWidth; ++i) {
            POINT line[2] = {point(from, at + i), point(end, at + i)};
            Polyline(dc, line, 2);
        }
    } else {
        // The first point is repeated at the end, because Polyline does not close a figure.
        POINT outline[5] = {point(from, at), point(end, at), point(end, at + BandWidth - 1), point(from, at + BandWidth - 1),
                            point(from, at)};
        Polyline(dc, outline, 5);
    }
    if (arrow) {
        HBRUSH brush = CreateSolidBrush(active ? DiagramActiveColour : DiagramInactiveColour);
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        int mid = at + BandWidth / 2;
        // For a band at 50 that ends at 155 with its target at 160, the corners are (155, 48),
        // (160, 52) and (155, 56), so the head stands out two rows above and below the band.
        POINT head[3] = {point(end, mid - 4), point(to, mid), point(end, mid + 4)};
        Polygon(dc, head, 3);
        SelectObject(dc, oldBrush);
        DeleteObject(brush);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

// Draws an arrow from the right edge of one control to 3 before the left edge of another.
void Connect(HWND dialog, HDC dc, int fromId, int toId, bool active)
{
    // The starting control only has to exist, as it merely marks a place. The target must also be
    // shown, so a connector disappears together with the setting it leads to.
    if (GetDlgItem(dialog, fromId) == nullptr || GetDlgItem(dialog, toId) == nullptr || !IsShown(dialog, toId)) return;
    RECT from = ControlRect(dialog, fromId);
    RECT to = ControlRect(dialog, toId);
    // Centres the band on the starting control: from 10 to 30 the middle is 20, and the band
    // covers rows 18 to 22.
    int y = (from.top + from.bottom) / 2 - BandWidth / 2;
    DrawDimensionLine(dc, from.right, to.left - 3, y, false, active, true);
}

void PaintMainSettings(HWND dialog)
{
    PAINTSTRUCT paint = {};
    HDC dc = BeginPaint(dialog, &paint);
    PanelElement* element = ElementOf(dialog);
    Variant variant = VariantOf(dialog);
    // The pictures come from the module that holds the dialog's template.
    HMODULE module = reinterpret_cast<HMODULE>(GetWindowLongPtrW(dialog, GWLP_HINSTANCE));
    bool switchA = FeatureOf(dialog, MainSwitchAFeatureName) != nullptr;
    bool full = variant != VariantC && variant != VariantA;
    // EndPaint is needed on this path as well, since BeginPaint has already run.
    if (element == nullptr) {
        EndPaint(dialog, &paint);
        return;
    }
    // The picture statics only mark places: everything is drawn on the dialog itself.
    auto picture = [&](int id, WORD bitmap) {
        // The frame goes first and the picture over it, both with the same key colour left
        // transparent.
        RECT place = ControlRect(dialog, id);
        DrawTransparentBitmap(module, dc, place, MAINSET_BITMAP_FRAME, DiagramBitmapKey);
        DrawTransparentBitmap(module, dc, place, bitmap, DiagramBitmapKey);
    };
    if (full && switchA) picture(MAINSET_PICTURE_1, MAINSET_BITMAP_FINISHER);
    picture(MAINSET_PICTURE_2, MAINSET_BITMAP_PRINTER);
    picture(MAINSET_PICTURE_3, MAINSET_BITMAP_TRAYS);
    if (full) picture(MAINSET_PICTURE_4, MAINSET_BITMAP_OUTPUT);

    HDC window = dc;
    // The caption's anchor is whichever form of the switch is in use, the box or the combo.
    if (full && switchA)
        DrawVerticalCaption(dialog, window, IsShown(dialog, MAINSET_SWITCH_A_BOX) ? MAINSET_SWITCH_A_BOX : MAINSET_SWITCH_A_COMBO,
                            20, MAINSET_CAPTION_A_STRING, MainCaptionAFallbackText);
    DrawVerticalCaption(dialog, window, MAINSET_LIST_A_COMBO, 33, MAINSET_CAPTION_B_STRING, MainCaptionBFallbackText);
    DrawVerticalCaption(dialog, window, MAINSET_LIST_B_COMBO, 26, MAINSET_CAPTION_C_STRING, MainCaptionCFallbackText);
    if (full)
        DrawVerticalCaption(dialog, window, IsShown(dialog, MAINSET_SWITCH_C_BOX) ? MAINSET_SWITCH_C_BOX : MAINSET_SWITCH_C_COMBO,
                            20, MAINSET_CAPTION_D_STRING, MainCaptionDFallbackText);
    if (variant != VariantA) {
        Feature* pair = FeatureOf(dialog, MainPairFeatureName);
        Feature* switchAFeature = FeatureOf(dialog, MainSwitchAFeatureName);
        Feature* switchCFeature = FeatureOf(dialog, MainSwitchCFeatureName);
        Feature* triple = FeatureOf(dialog, MainTripleFeatureName);
        RECT entry = ControlRect(dialog, MAINSET_ANCHOR_ENTRY);
        DrawDimensionLine(window, entry.left, entry.right, (entry.top + entry.bottom) / 2, false, true, true);
        Connect(dialog, window, MAINSET_ANCHOR_LIST_A, MAINSET_LIST_A_COMBO, true);
        if (IsShown(dialog, MAINSET_LIST_A_COMBO)) {
            RECT anchor = ControlRect(dialog, MAINSET_ANCHOR_LIST_A);
            DrawDimensionLabel(dialog, window, anchor.left, anchor.top - 10 - LabelFontHeight, MAINSET_DIMENSION_A_STRING,
                               DimensionLabelFallbackText);
            DrawDimensionLabel(dialog, window, anchor.left, anchor.bottom + 2, MAINSET_DIMENSION_B_STRING,
                               DimensionLabelBFallbackText);
        }
        // The connectors to the fourth list and to the pair show the pair's choice. With option 1
        // current, this one is an outline and the pair's is filled; with option 2 it is the
        // reverse. Without the pair feature this one counts as active.
        Connect(dialog, window, MAINSET_ANCHOR_LIST_D,
                IsShown(dialog, MAINSET_LIST_D_COMBO) ? MAINSET_LIST_D_COMBO : MAINSET_KEY_A_BUTTON, !IsOption(pair, MainPairOption1Name));
        if (variant != VariantC && switchAFeature != nullptr)
            Connect(dialog, window, MAINSET_ANCHOR_SWITCH_A,
                    IsShown(dialog, MAINSET_SWITCH_A_BOX) ? MAINSET_SWITCH_A_BOX : MAINSET_SWITCH_A_COMBO,
                    IsOption(switchAFeature, CheckedOptionName));
        if (pair != nullptr)
            Connect(dialog, window, MAINSET_ANCHOR_PAIR,
                    IsShown(dialog, MAINSET_PAIR_RADIO_1) ? MAINSET_PAIR_RADIO_1 : MAINSET_PAIR_COMBO,
                    !IsOption(pair, MainPairOption2Name));
        if (switchCFeature != nullptr)
            Connect(dialog, window, MAINSET_ANCHOR_SWITCH_C,
                    IsShown(dialog, MAINSET_SWITCH_C_BOX) ? MAINSET_SWITCH_C_BOX : MAINSET_SWITCH_C_COMBO,
                    IsOption(switchCFeature, CheckedOptionName));
        // The connector to the triple is filled only if there is a pair feature and the triple is
        // not on MainTripleOptionB2Name.
        bool mainPath = !(IsOption(triple, MainTripleOptionB2Name) || pair == nullptr);
        Connect(dialog, window, MAINSET_ANCHOR_TRIPLE,
                IsShown(dialog, MAINSET_TRIPLE_COMBO) ? MAINSET_TRIPLE_COMBO : MAINSET_TRIPLE_RADIO_A, mainPath);
    }
    EndPaint(dialog, &paint);
}

// For the WM_CTLCOLOR messages a dialog procedure returns the brush itself as its result; 0 leaves
// the colours to the system.
INT_PTR OnControlColour(HWND dialog, HDC dc, HWND control)
{
    ViewContext* context = ContextOf(dialog);
    if (context == nullptr) return 0;
    int id = GetDlgCtrlID(control);
    bool plain = false;
    for (int radio : PlainBackgroundRadios) plain = plain || radio == id;
    // The colour behind the text has to match the returned brush, or the text would stand in a box
    // of another colour.
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    if (!plain) SetTextColor(dc, PageLabelColour);
    return reinterpret_cast<INT_PTR>(context->GetUiBrush(UiBrushButtonFace));
}

} // namespace

// The link keeps the second text as one terminated text, so its second half may be empty: the
// current display text is then the one of the value with the current key.
bool DeviceCurrentTexts(const DeviceOptionList& list, std::wstring* key, std::wstring* display)
{
    *key = BoundedCopy(list.secondText, DeviceValueTextLength);
    *display = BoundedCopy(list.secondText + DeviceValueTextLength, DeviceValueTextLength);
    // A display text missing from the second half is looked up among the values, and the first
    // non-empty match ends the loop. If there is none, the key stands in, so the display text is
    // empty only when the key is empty too.
    std::wstring valueKey, valueDisplay;
    for (int i = 0; display->empty() && DeviceValueTexts(list, i, &valueKey, &valueDisplay); ++i) {
        if (valueKey == *key) *display = valueDisplay;
    }
    if (display->empty()) *display = *key;
    return true;
}

// Works as the condition of a loop over the values: n counts up from 0 until the answer is false.
// The outputs are left unchanged then.
bool DeviceValueTexts(const DeviceOptionList& list, int n, std::wstring* key, std::wstring* display)
{
    int count = list.valueCount < MaxDeviceOptionValues ? list.valueCount : MaxDeviceOptionValues;
    // A null value ends such a loop early, and values behind it are not reached.
    if (n < 0 || n >= count || list.values[n] == nullptr) return false;
    *key = BoundedCopy(list.values[n]->keyText, DeviceValueTextLength);
    *display = BoundedCopy(list.values[n]->displayText, DeviceValueTextLength);
    return true;
}

// The first value with this text wins if two share it. An unknown text comes back unchanged, so
// callers can use the result as a key without a separate test for failure.
std::wstring DeviceKeyForDisplayText(const DeviceOptionList& list, const std::wstring& display)
{
    std::wstring key, shown;
    for (int i = 0; DeviceValueTexts(list, i, &key, &shown); ++i) {
        if (shown == display) return key;
    }
    return display;
}

// Grows by 3 for each character from the fifth on: 4 gives 0, 5 gives 3 and 10 gives 18. Below 4
// the formula would turn negative, so short captions stay at 0.
int VerticalCaptionShift(size_t length) { return length < 5 ? 0 : 3 * static_cast<int>(length) - 12; }

INT_PTR CALLBACK MainSettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        OnMainSettingsInit(dialog, lParam);
        return TRUE;
    case WM_COMMAND:
        // Without an element the handler has nothing to work on, but Cancel must still be able to
        // close the dialog.
        if (ElementOf(dialog) != nullptr)
            OnMainSettingsCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        else if (LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, IDCANCEL);
        return FALSE;
    case WM_PAINT:
        PaintMainSettings(dialog);
        return TRUE;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        return OnControlColour(dialog, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    default:
        return FALSE;
    }
}
