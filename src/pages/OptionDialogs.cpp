/*
 * Runs two modal option dialogs through one shared procedure, with a flag telling them apart and
 * tables of rows tying control ids to feature names. The panel arrives with WM_INITDIALOG and
 * stays in the dialog's user data, where the other handlers find it. Initialisation fills the
 * controls and opens a change set under the dialog's window handle; OK, Cancel or destruction
 * closes that set. Between the two, each selection is applied to a feature at once and the
 * controls are then filled again from the features.
 */
#include "pages/OptionDialogs.h"

#include "base/BoundedText.h"

#include <initializer_list>
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/ModelNames.h"
#include "model/NodeTypes.h"
#include "model/OptionItem.h"
#include "model/SelectionFlags.h"
#include "model/SettingNode.h"
#include "pages/SettingsPanelIds.h"
#include "view/PanelDialogs.h"
#include "view/PanelElement.h"
#include "view/PanelServices.h"
#include "view/ViewContext.h"
#include "view/ViewNames.h"

namespace {

// A row of dialog A: a caption that takes the node's label, and a combo box with the choices of
// the named feature.
struct ComboRow {
    int label;
    int combo;
    const wchar_t* feature;
};

const ComboRow DialogARows[] = {
    {OPTION_A_LABEL_1, OPTION_A_COMBO_1, OptionDialogAFeature1Name},
    {OPTION_A_LABEL_2, OPTION_A_COMBO_2, OptionDialogAFeature2Name},
    {OPTION_A_LABEL_3, OPTION_A_COMBO_3, OptionDialogAFeature3Name},
};
// These captions get the bold font and the label colour; both InitOptionDialog and OnLabelColour
// reach them through LabelsOf, so a new row needs its label here as well.
const int DialogALabels[] = {OPTION_A_LABEL_1, OPTION_A_LABEL_2, OPTION_A_LABEL_3};

// A row of dialog B joins two features: a list shown in a combo box, and a switch with two options
// shown as a pair of radio buttons, first and second.
struct SwitchRow {
    int label;
    int combo;
    const wchar_t* list;
    const wchar_t* fallbackList; // the list of row 1 when the first is absent
    int first;
    int second;
    const wchar_t* switchFeature;
};

// The order matters: FillDialogB goes through the rows by index and treats the one at
// LastSwitchRow differently.
const SwitchRow DialogBRows[] = {
    {OPTION_B_LABEL_1, OPTION_B_COMBO_1, OptionDialogBList1FeatureName, MainListDFeatureName, OPTION_B_FIRST_1,
     OPTION_B_SECOND_1, OptionDialogBSwitch1FeatureName},
    {OPTION_B_LABEL_2, OPTION_B_COMBO_2, OptionDialogBList2FeatureName, nullptr, OPTION_B_FIRST_2, OPTION_B_SECOND_2,
     OptionDialogBSwitch2FeatureName},
    {OPTION_B_LABEL_3, OPTION_B_COMBO_3, OptionDialogBList3FeatureName, nullptr, OPTION_B_FIRST_3, OPTION_B_SECOND_3,
     OptionDialogBSwitch3FeatureName},
};
// The heading belongs to no row but is drawn like the row captions.
const int DialogBLabels[] = {OPTION_B_HEADING, OPTION_B_LABEL_1, OPTION_B_LABEL_2, OPTION_B_LABEL_3};
constexpr int LastSwitchRow = 2; // its pair is filled only when its list is there

// Null before WM_INITDIALOG and again once the dialog has closed its change set; the handlers take
// that as nothing to do.
PanelElement* PanelOf(HWND dialog) { return reinterpret_cast<PanelElement*>(GetWindowLongPtrW(dialog, DWLP_USER)); }

ViewContext* ContextOf(PanelElement* panel) { return panel != nullptr ? panel->GetElementMainObject() : nullptr; }

FeatureModel* ModelOf(PanelElement* panel)
{
    ViewContext* context = ContextOf(panel);
    PanelServices* services = context != nullptr ? context->GetPanelServices() : nullptr;
    return services != nullptr ? services->GetPanelModel() : nullptr;
}

// Turns a node into a Feature only when its type allows the cast; a null or another type of node
// gives null.
Feature* AsFeature(SettingNode* node)
{
    return node != nullptr && (IsOptionType(node->GetNodeType()) || IsValueType(node->GetNodeType()))
               ? static_cast<Feature*>(node)
               : nullptr;
}

// The list of a row of B: its own feature, or for row 1 the fallback when the panel has no
// feature of the first name (a failed selection never switches to the fallback).
SettingNode* RowList(PanelElement* panel, const SwitchRow& row)
{
    SettingNode* node = panel->FindPanelFeature(row.list);
    if (node == nullptr && row.fallbackList != nullptr) node = panel->FindPanelFeature(row.fallbackList);
    return node;
}

const int* LabelsOf(bool dialogB, int* count)
{
    *count = dialogB ? static_cast<int>(sizeof DialogBLabels / sizeof DialogBLabels[0])
                     : static_cast<int>(sizeof DialogALabels / sizeof DialogALabels[0]);
    return dialogB ? DialogBLabels : DialogALabels;
}

bool IsLabel(bool dialogB, int id)
{
    int count = 0;
    const int* labels = LabelsOf(dialogB, &count);
    for (int i = 0; i < count; ++i) {
        if (labels[i] == id) return true;
    }
    return false;
}

void FillDialogA(HWND dialog, PanelElement* panel)
{
    for (const ComboRow& row : DialogARows) {
        SettingNode* node = panel->FindPanelFeature(row.feature);
        // Without the feature the row keeps the texts of the dialog template and its combo is not
        // filled.
        if (node == nullptr) continue;
        SetDlgItemTextW(dialog, row.label, node->GetNodeLabel() != nullptr ? node->GetNodeLabel() : L"");
        FillChoiceCombo(dialog, node, row.combo);
    }
}

// Whatever is not the first option checks the second radio, a feature without a current option
// included.
void FillSwitch(HWND dialog, Feature* feature, const SwitchRow& row)
{
    const wchar_t* current = feature->GetFeatureCurrentOptionName();
    bool first = current != nullptr && TextEqualsNoCase(current, OptionDialogBFirstOptionName);
    CheckRadioButton(dialog, row.first, row.second, first ? row.first : row.second);
    // A radio whose option the feature lacks keeps its present caption; an option without a label
    // clears it.
    if (OptionItem* option = feature->FindOption(OptionDialogBFirstOptionName))
        SetDlgItemTextW(dialog, row.first, option->GetOptionLabel() != nullptr ? option->GetOptionLabel() : L"");
    if (OptionItem* option = feature->FindOption(OptionDialogBSecondOptionName))
        SetDlgItemTextW(dialog, row.second, option->GetOptionLabel() != nullptr ? option->GetOptionLabel() : L"");
}

// Runs at the start and again after each selection or reset, so it has to give the same picture
// when repeated.
void FillDialogB(HWND dialog, PanelElement* panel)
{
    for (int index = 0; index <= LastSwitchRow; ++index) {
        const SwitchRow& row = DialogBRows[index];
        SettingNode* list = RowList(panel, row);
        if (list != nullptr) {
            FillChoiceCombo(dialog, list, row.combo);
        } else {
            // A row without its list disappears whole, radios included, even if its switch feature
            // exists.
            for (int id : {row.label, row.combo, row.first, row.second}) ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
        }
        Feature* pair = AsFeature(panel->FindPanelFeature(row.switchFeature));
        // For index 2 with no list the pair is skipped; for index 0 or 1 the switch is still
        // filled, though its radios have just been hidden.
        if (pair != nullptr && (index != LastSwitchRow || list != nullptr)) FillSwitch(dialog, pair, row);
    }
}

void FillDialog(HWND dialog, PanelElement* panel, bool dialogB)
{
    if (dialogB)
        FillDialogB(dialog, panel);
    else
        FillDialogA(dialog, panel);
}

BOOL InitOptionDialog(HWND dialog, PanelElement* panel, bool dialogB)
{
    // Stored before anything else, since the handlers for commands, colours and closing find the
    // panel here.
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(panel));
    // The dialog still opens without a panel, but with no set and nothing filled; OK and Cancel
    // can close it.
    if (panel == nullptr) return TRUE;
    FillDialog(dialog, panel, dialogB);
    // The window handle is the key of the set, and the same handle must be passed when the set is
    // ended. Opening it here, before the user can select anything, puts each later choice inside
    // it.
    if (FeatureModel* model = ModelOf(panel)) model->BeginChangeSet(dialog);
    if (ViewContext* context = ContextOf(panel)) {
        int count = 0;
        const int* labels = LabelsOf(dialogB, &count);
        for (int i = 0; i < count; ++i) context->SetControlFont(GetDlgItem(dialog, labels[i]), UiFontBold);
    }
    return TRUE;
}

// OK keeps the dialog's changes (the enclosing set takes its records), Cancel undoes them.
void CloseOptionDialog(HWND dialog, int id)
{
    PanelElement* panel = PanelOf(dialog);
    if (FeatureModel* model = ModelOf(panel)) model->EndChangeSet(dialog, id == IDOK ? ChangeSetKeep : ChangeSetRollBack);
    // Clearing the pointer tells WM_DESTROY that the set is already closed. After OK the set ends
    // with ChangeSetKeep, the pointer becomes 0, and the destruction that follows finds no panel
    // and rolls nothing back.
    SetWindowLongPtrW(dialog, DWLP_USER, 0);
    EndDialog(dialog, id);
}

// The dialog shows what the features hold after every selection: a conflict's resolution may
// change another row's feature even when the selection answers success. A negative answer (a
// conflict resolved or refused, or a failed selection) also takes the focus back to the dialog.
void AfterSelection(HWND dialog, PanelElement* panel, Result result, bool dialogB)
{
    FillDialog(dialog, panel, dialogB);
    if (Failed(result)) SetFocus(dialog);
}

void OnDialogACommand(HWND dialog, PanelElement* panel, int id, int code)
{
    if (code != CBN_SELCHANGE) return;
    for (const ComboRow& row : DialogARows) {
        if (row.combo == id) AfterSelection(dialog, panel, panel->ApplyPanelChoiceCombo(dialog, row.feature, id), false);
    }
}

void OnDialogBCommand(HWND dialog, PanelElement* panel, int id, int code)
{
    if (id == OPTION_B_DEFAULTS_BUTTON && code == BN_CLICKED) {
        // The reset runs inside the dialog's open set, like a selection made by hand. It does not
        // touch the controls, so they are filled afterwards.
        ResetOptionDefaults(dialog);
        FillDialogB(dialog, panel);
        return;
    }
    for (const SwitchRow& row : DialogBRows) {
        if (row.combo == id && code == CBN_SELCHANGE) {
            // Looked up through RowList just as when the combo was filled, so the choice goes to
            // the feature whose options are on show, the fallback included.
            SettingNode* list = RowList(panel, row);
            // A list that is no longer found counts as a failed selection: the dialog is filled
            // again and takes the focus.
            Result result = list != nullptr ? ApplyChoiceCombo(dialog, list, id) : ResultFailure;
            AfterSelection(dialog, panel, result, true);
            return;
        }
        if ((row.first == id || row.second == id) && code == BN_CLICKED) {
            Feature* pair = AsFeature(panel->FindPanelFeature(row.switchFeature));
            if (pair == nullptr) return;
            // The radio's place in the row picks the option name; the same two names serve the
            // switches of all three rows.
            const wchar_t* name = row.first == id ? OptionDialogBFirstOptionName : OptionDialogBSecondOptionName;
            AfterSelection(dialog, panel, pair->SelectOptionByName(name, SelectUserChange), true);
            return;
        }
    }
}

// Without a context the answer is 0, which leaves the control its default colours. Otherwise only
// the listed captions get the label colour, while the background applies to each control that
// asks.
INT_PTR OnLabelColour(HWND dialog, HDC dc, HWND control, bool dialogB)
{
    ViewContext* context = ContextOf(PanelOf(dialog));
    if (context == nullptr) return 0;
    if (IsLabel(dialogB, GetDlgCtrlID(control))) SetTextColor(dc, PageLabelColour);
    // Matches the brush returned below, so the text does not stand on a patch of another colour.
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<INT_PTR>(context->GetUiBrush(UiBrushButtonFace));
}

INT_PTR OptionDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, bool dialogB)
{
    switch (message) {
    case WM_INITDIALOG:
        return InitOptionDialog(dialog, reinterpret_cast<PanelElement*>(lParam), dialogB);
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        // Handled before the test for a panel, so that a dialog opened without one can still be
        // closed.
        if (id == IDOK || id == IDCANCEL) {
            CloseOptionDialog(dialog, id);
            return FALSE;
        }
        PanelElement* panel = PanelOf(dialog);
        if (panel == nullptr) return FALSE;
        if (dialogB)
            OnDialogBCommand(dialog, panel, id, HIWORD(wParam));
        else
            OnDialogACommand(dialog, panel, id, HIWORD(wParam));
        return FALSE;
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        // The colour messages are among those whose answer a dialog procedure returns directly,
        // here a brush handle and not TRUE or FALSE.
        return OnLabelColour(dialog, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), dialogB);
    case WM_DESTROY:
        // A dialog that goes without OK or Cancel (its owner closed) keeps none of its changes
        // and leaves no set open.
        if (PanelOf(dialog) != nullptr) {
            // Reached with a panel only when CloseOptionDialog has not run, as that clears the
            // pointer.
            if (FeatureModel* model = ModelOf(PanelOf(dialog))) model->EndChangeSet(dialog, ChangeSetRollBack);
            SetWindowLongPtrW(dialog, DWLP_USER, 0);
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

Result ResetOptionDefaults(HWND dialog)
{
    PanelElement* panel = PanelOf(dialog);
    if (panel == nullptr) return ResultFailure;
    for (const SwitchRow& row : DialogBRows) {
        // RowList decides here too: row 1 resets the fallback list when the panel lacks the first
        // one. Missing features are passed over and the result is still ResultOk.
        if (SettingNode* list = RowList(panel, row)) list->ResetToDefault(1);
        if (SettingNode* pair = panel->FindPanelFeature(row.switchFeature)) pair->ResetToDefault(1);
    }
    return ResultOk;
}

INT_PTR CALLBACK OptionDialogAProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return OptionDialogProc(dialog, message, wParam, lParam, false);
}

INT_PTR CALLBACK OptionDialogBProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return OptionDialogProc(dialog, message, wParam, lParam, true);
}
