/*
 * Runs a dialog page whose three radio buttons decide where a panel's features get their values,
 * and keeps that decision as page state. ModePageProc routes the messages: initialisation derives
 * the state from the features, a click goes through OnModeCommand to ApplyModeChoice, and a
 * refresh lets RefreshRadios show what the panel holds. The special choice goes on to
 * ApplySpecialMode, which opens a change set before it resets anything so that a refusal can be
 * rolled back. A command gate in the view context, 0 for closed and 1 for open, filters the clicks
 * that follow a conflict dialog.
 */
#include "pages/ModePanel.h"

#include "base/BoundedText.h"
#include "base/PtrList.h"
#include "model/EngineModule.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/ModelNames.h"
#include "model/NameValueItem.h"
#include "model/NodeTypes.h"
#include "model/SettingNode.h"
#include "pages/SettingsPanelIds.h"
#include "pages/SettingsPanelTexts.h"
#include "view/BitmapDrawing.h"
#include "view/ControlPlacing.h"
#include "view/OptionComboBinding.h"
#include "view/PageServices.h"
#include "view/PanelDialogBinding.h"
#include "view/PanelDialogs.h"
#include "view/PanelElement.h"
#include "view/PanelServices.h"
#include "view/ViewContext.h"

namespace {

// This helper and the two below hand a null on from a missing link, so a caller needs to test only
// the last pointer.
ViewContext* ContextOf(PanelElement* panel) { return panel != nullptr ? panel->GetElementMainObject() : nullptr; }

PanelServices* ServicesOf(PanelElement* panel)
{
    ViewContext* context = ContextOf(panel);
    return context != nullptr ? context->GetPanelServices() : nullptr;
}

FeatureModel* ModelOf(PanelElement* panel)
{
    PanelServices* services = ServicesOf(panel);
    return services != nullptr ? services->GetPanelModel() : nullptr;
}

// Without services the answer is 0, which is ModeDefaults.
int ModeState(PanelElement* panel)
{
    PanelServices* services = ServicesOf(panel);
    return services != nullptr ? services->GetPageStateFlag(ModePageStateIndex) : 0;
}

void SetModeState(PanelElement* panel, int mode)
{
    if (PanelServices* services = ServicesOf(panel)) services->SetPageStateFlag(ModePageStateIndex, mode);
}

// A missing model, attribute or value means the full layout. Both initialisation and painting ask,
// and they need the same answer for pictures and controls to line up.
bool IsReducedLayout(PanelElement* panel)
{
    FeatureModel* model = ModelOf(panel);
    NameValueItem* variant = model != nullptr ? model->FindAttribute(ModelAttributeName) : nullptr;
    return variant != nullptr && variant->Value() != nullptr && TextEqualsNoCase(variant->Value(), ModelVariantFValue);
}

// The mode feature is left out, since its special option would otherwise count as one of the
// user's own settings.
bool IsOffDefault(SettingNode* node)
{
    if (node == nullptr || TextEqualsNoCase(node->GetNodeName(), ModeFeatureName)) return false;
    // The cast below is valid only for option and value nodes, so the type is tested first; a node
    // of another type counts as unchanged.
    if (!IsOptionType(node->GetNodeType()) && !IsValueType(node->GetNodeType())) return false;
    return !static_cast<Feature*>(node)->IsFeatureAtDefault();
}

void ShowModeMessage(const wchar_t* text, const wchar_t* caption) { MessageBoxW(nullptr, text, caption, MB_OK); }

// The mode feature's option outranks the page state: with ModeOption2Name selected the special
// radio is checked even when the state is 1. Next comes state 1 for the own radio, and what is
// left, a null panel included, shows the defaults radio.
void RefreshRadios(HWND dialog, PanelElement* panel)
{
    wchar_t option[64] = {};
    int checked = MODE_RADIO_DEFAULTS;
    if (panel != nullptr && Succeeded(panel->GetPanelFeatureText(ModeFeatureName, option, 64)) &&
        TextEqualsNoCase(option, ModeOption2Name))
        checked = MODE_RADIO_SPECIAL;
    else if (ModeState(panel) == ModeOwnSettings)
        checked = MODE_RADIO_OWN;
    // Unchecks the other buttons in the id range from the first to the last, so the id of the own
    // radio has to lie between these two.
    CheckRadioButton(dialog, MODE_RADIO_DEFAULTS, MODE_RADIO_SPECIAL, checked);
}

// Takes the own-settings choice off the page: its controls are hidden and the special radio and
// picture move into the freed places.
void ApplyReducedLayout(HWND dialog, PanelElement* panel)
{
    ShowWindow(GetDlgItem(dialog, MODE_RADIO_OWN), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, MODE_OPTIONS_BUTTON), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, MODE_PICTURE_OWN), SW_HIDE);
    MoveControlToPlaceOf(dialog, MODE_RADIO_SPECIAL, MODE_RADIO_OWN);
    MoveControlToPlaceOf(dialog, MODE_PICTURE_SPECIAL, MODE_PICTURE_OWN);
    RECT box = {};
    if (GetDialogItemRect(dialog, MODE_GROUP_BOX, &box) != 0) {
        HWND group = GetDlgItem(dialog, MODE_GROUP_BOX);
        // Left, top and width stay; the height drops by the same amount that FitPanelToWindow is
        // given below.
        MoveWindow(group, box.left, box.top, box.right - box.left, box.bottom - box.top - ModeReducedLayoutHeight, TRUE);
    }
    panel->FitPanelToWindow(dialog, ModeReducedLayoutHeight, 1);
}

void InitModePanel(HWND dialog, PanelElement* panel)
{
    if (panel == nullptr) return;
    if (ViewContext* context = ContextOf(panel)) context->SetControlFont(GetDlgItem(dialog, MODE_GROUP_BOX), UiFontBold);
    panel->AddUncolouredControl(MODE_RADIO_DEFAULTS);
    panel->AddUncolouredControl(MODE_RADIO_OWN);
    panel->AddUncolouredControl(MODE_RADIO_SPECIAL);
    if (IsReducedLayout(panel)) ApplyReducedLayout(dialog, panel);
    // Flag 0 looks at the features themselves; flag 1 would only read back the state that is being
    // set here. The special mode is not stored at this point, as RefreshRadios recognises it from
    // the mode feature.
    SetModeState(panel, IsModePanelCustomised(panel, 0) != 0 ? ModeOwnSettings : ModeDefaults);
}

// The bitmaps beside the radios, drawn into the rectangles of their placeholders.
void PaintModePictures(HWND dialog, HDC dc, PanelElement* panel)
{
    ViewContext* context = ContextOf(panel);
    PageServices* services = context != nullptr ? context->GetPageServices() : nullptr;
    HMODULE module = services != nullptr ? services->GetResourceLibrary() : nullptr;
    if (module == nullptr) return;
    struct Picture {
        int place;
        WORD bitmap;
    };
    const Picture pictures[] = {
        {MODE_PICTURE_DEFAULTS, MODE_BITMAP_DEFAULTS},
        {MODE_PICTURE_OWN, MODE_BITMAP_OWN},
        {MODE_PICTURE_SPECIAL, MODE_BITMAP_SPECIAL},
    };
    bool reduced = IsReducedLayout(panel);
    for (const Picture& picture : pictures) {
        // The hidden placeholder still has a rectangle, and the special picture has been moved
        // onto it, so drawing this one too would put two bitmaps in one place.
        if (reduced && picture.place == MODE_PICTURE_OWN) continue;
        RECT rect = {};
        if (GetDialogItemRect(dialog, picture.place, &rect) != 0)
            DrawTransparentBitmap(module, dc, rect, picture.bitmap, ModeBitmapKeyColour);
    }
}

void OpenModeDialog(HWND dialog, PanelElement* panel)
{
    PanelServices* services = ServicesOf(panel);
    if (services == nullptr) return;
    HMODULE module = nullptr;
    uint16_t templateId = 0;
    DLGPROC procedure = nullptr;
    HWND owner = nullptr;
    if (Failed(services->FindDialogResource(ModeDialogKey, &module, &templateId, &procedure, &owner))) return;
    // The panel pointer reaches the dialog's procedure as the lParam of WM_INITDIALOG. The call is
    // modal, so the panel must stay alive until it returns.
    DialogBoxParamW(module, MAKEINTRESOURCEW(templateId), owner != nullptr ? owner : GetParent(dialog), procedure,
                    reinterpret_cast<LPARAM>(panel));
}

void OnModeCommand(HWND dialog, int id, int code)
{
    if (code != BN_CLICKED) return;
    PanelElement* panel = GetPanelFromDialog(dialog);
    ViewContext* context = ContextOf(panel);
    switch (id) {
    case IDOK:
    case IDCANCEL:
        EndDialog(dialog, id);
        return;
    case MODE_RADIO_DEFAULTS:
    case MODE_RADIO_OWN:
    case MODE_RADIO_SPECIAL: {
        // The gate lives in the context, so without one no choice is made.
        if (context == nullptr) return;
        // A radio that gets the focus while unchecked (back from a conflict dialog) reports a
        // click it never had; a real click or arrow key checks the radio before it reports.
        if (IsDlgButtonChecked(dialog, id) != BST_CHECKED) return;
        // The click that follows a conflict dialog is the radio's own echo: it is swallowed.
        if (context->GetCommandGate() == 0) {
            // With the gate at 0 this click only sets it to 1; the next click on a checked radio
            // passes, sets it back to 0 and applies its mode.
            context->SetCommandGate(1);
            return;
        }
        // Closed before the choice is applied, because the selection itself may raise the conflict
        // dialog whose echo the gate has to catch.
        context->SetCommandGate(0);
        int mode = id == MODE_RADIO_DEFAULTS ? ModeDefaults : id == MODE_RADIO_OWN ? ModeOwnSettings : ModeSpecial;
        if (Failed(ApplyModeChoice(panel, mode))) {
            // Nothing was selected that would open the gate again, and the clicked radio must
            // not show a mode the panel is not in.
            context->SetCommandGate(1);
            RefreshRadios(dialog, panel);
        }
        return;
    }
    case MODE_OPTIONS_BUTTON:
        if (panel == nullptr) return;
        // The mode changes before the dialog opens, so what the user sets there already belongs to
        // the own settings.
        ApplyModeChoice(panel, ModeOwnSettings);
        panel->RefreshElement();
        OpenModeDialog(dialog, panel);
        return;
    default:
        return;
    }
}

// Mode 2 resets the panel before it selects the special option, so that option's conflicts are
// judged against the defaults. The whole choice is one change set: when the selection is refused
// (the conflict dialog cancelled, or no way to resolve it), the reset is undone as well, and the
// user's own settings, the engine's number and the mode are what they were.
Result ApplySpecialMode(PanelElement* panel)
{
    FeatureModel* model = ModelOf(panel);
    ViewContext* context = ContextOf(panel);
    // Without its undo set a refusal could not be taken back: the choice is not made.
    if (model == nullptr || Failed(model->BeginChangeSet(panel))) return ResultFailure;
    EngineModule* engine = model->GetEngineModule();
    // Read before the reset, which writes 0 to this number. EngineNumberMissing means there is
    // nothing to put back later.
    int32_t engineNumber = engine != nullptr ? engine->GetEngineNumber(ModeResetEngineNumberId) : EngineNumberMissing;
    int modeBefore = ModeState(panel);

    ResetModePanelFeatures(panel);
    if (context != nullptr) context->SetCommandGate(0);
    Result selected = panel->SelectPanelFeatureOption(ModeFeatureName, ModeOption2Name);
    // A resolved conflict has its own result code and is tested by name: the option stands in that
    // case too, so the set is kept.
    if (Succeeded(selected) || selected == ResultConflictResolved) {
        model->EndChangeSet(panel, ChangeSetKeep);
        SetModeState(panel, ModeSpecial);
        return ResultOk;
    }

    // The rollback covers the features; the engine number and the mode are then written back by
    // hand. With number 3 and mode 1 before the call, the reset writes 0, the rollback returns the
    // features, and 3 and 1 are stored again.
    model->EndChangeSet(panel, ChangeSetRollBack);
    if (engine != nullptr && engineNumber != EngineNumberMissing)
        engine->SetEngineNumber(ModeResetEngineNumberId, engineNumber);
    SetModeState(panel, modeBefore);
    // The gate was closed for the echo of a radio that gets the focus back unchecked; the panel
    // ignores that echo itself (OnModeCommand), so the user's next click must not be swallowed.
    if (context != nullptr) context->SetCommandGate(1);
    panel->RefreshElement();
    return Failed(selected) ? selected : ResultFailure;
}

} // namespace

int IsModePanelCustomised(PanelElement* panel, int flag)
{
    if (panel == nullptr) return 0;
    if (flag == 1) return ModeState(panel) == ModeOwnSettings ? 1 : 0;
    PtrList* nodes = panel->GetPanelFeatureList();
    // ListGetNextAs moves pos on, so the loop header has no step of its own. The scan ends at the
    // first node off its default, and a missing list gives 0.
    for (ListPosition pos = nodes != nullptr ? nodes->ListGetHeadPosition() : nullptr; pos != nullptr;) {
        if (IsOffDefault(nodes->ListGetNextAs<SettingNode>(pos))) return 1;
    }
    return 0;
}

// Fails only for a null panel; without a model or engine the features are still reset and just the
// engine number is left out.
Result ResetModePanelFeatures(PanelElement* panel)
{
    if (panel == nullptr) return ResultFailure;
    panel->ResetElement(1);
    FeatureModel* model = ModelOf(panel);
    EngineModule* engine = model != nullptr ? model->GetEngineModule() : nullptr;
    if (engine != nullptr) engine->SetEngineNumber(ModeResetEngineNumberId, 0);
    return ResultOk;
}

Result ApplyModeChoice(PanelElement* panel, int mode)
{
    int32_t value = 0;
    // The value itself is not used: the read shows that the panel has the mode feature before
    // anything is changed.
    if (panel == nullptr || Failed(panel->GetPanelFeatureInt(ModeFeatureName, &value))) {
        ShowModeMessage(ModeMissingText, ModeMissingCaption);
        return ResultFailure;
    }
    switch (mode) {
    case ModeDefaults:
        // The state is written ahead of the selection, so a refresh that runs meanwhile already
        // reads the new mode.
        SetModeState(panel, ModeDefaults);
        panel->SelectPanelFeatureOption(ModeFeatureName, MainCaptionCFallbackText);
        ResetModePanelFeatures(panel);
        break;
    case ModeOwnSettings:
        SetModeState(panel, ModeOwnSettings);
        panel->SelectPanelFeatureOption(ModeFeatureName, MainCaptionCFallbackText);
        break;
    case ModeSpecial:
        // Unlike the two cases above, the state is not written first, because this selection may
        // be refused and the old mode must then still hold.
        return ApplySpecialMode(panel);
    default:
        // The message box is the only sign of an unknown mode; the result does not tell the
        // caller, and no setting has changed.
        ShowModeMessage(ModeInvalidText, ModeInvalidCaption);
        break;
    }
    return ResultOk;
}

INT_PTR CALLBACK ModePageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        InitModePanel(dialog, AttachPanelDialog(dialog, reinterpret_cast<PanelDialogBinding*>(lParam)));
        return TRUE;
    case WM_COMMAND:
        OnModeCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        return FALSE;
    case WM_PAINT: {
        PAINTSTRUCT paint = {};
        // BeginPaint also validates the update region, so it and EndPaint run even when no picture
        // can be drawn; otherwise Windows would keep sending WM_PAINT.
        HDC dc = BeginPaint(dialog, &paint);
        if (dc != nullptr) PaintModePictures(dialog, dc, GetPanelFromDialog(dialog));
        EndPaint(dialog, &paint);
        return FALSE;
    }
    case PanelRefreshMessage:
        RefreshRadios(dialog, GetPanelFromDialog(dialog));
        return TRUE;
    case PanelResetMessage: {
        PanelElement* panel = GetPanelFromDialog(dialog);
        // Written before the radios are refreshed, because RefreshRadios reads it.
        SetModeState(panel, ModeDefaults);
        RefreshRadios(dialog, panel);
        return TRUE;
    }
    case PanelFocusMessage: {
        auto* node = reinterpret_cast<SettingNode*>(lParam);
        // The defaults radio takes the focus whichever mode is set. If it is unchecked, the click
        // it may report is dropped by OnModeCommand.
        if (node != nullptr && TextEqualsNoCase(node->GetNodeName(), ModeFeatureName))
            SetFocus(GetDlgItem(dialog, MODE_RADIO_DEFAULTS));
        return TRUE;
    }
    default:
        return FALSE;
    }
}
