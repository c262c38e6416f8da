// The number panel: an edit with an up-down control for a number feature, and a click area
// that steps the number up while the left button is held and down while the right one is.
//
// Typing: a number inside the feature's range goes to the feature as it is typed; while the
// text is not such a number (a partial "4" of "400", an empty edit, a pasted word) nothing is
// written. When the edit loses the focus, a number past a limit becomes that limit and anything
// else that is not a number shows the feature's value again, so the feature never holds a
// value outside its range because of the edit.

#include "pages/LayoutPanels.h"

#include <commctrl.h>

#include <cwchar>

#include "model/Feature.h"
#include "model/ModelNames.h"
#include "model/NodeTypes.h"
#include "model/SelectionFlags.h"
#include "pages/LayoutPanelIds.h"
#include "view/PanelDialogBinding.h"
#include "view/PanelDialogs.h"
#include "view/PanelElement.h"
#include "view/ViewContext.h"

namespace {

constexpr int NumberEditLimit = 3;
constexpr int NumberTextSize = 16;
constexpr int StepUp = 1;
constexpr int StepDown = -1;

struct NumberPanel {
    HWND dialog;
    PanelElement* panel;
    ViewContext* context;

    Feature* NumberFeature() const
    {
        SettingNode* node = panel != nullptr ? panel->FindPanelFeature(NumberPanelFeatureName) : nullptr;
        return node != nullptr && IsValueType(node->GetNodeType()) ? static_cast<Feature*>(node) : nullptr;
    }
    HWND Edit() const { return GetDlgItem(dialog, NUMBER_EDIT); }
    // The feature's limits; false without a feature or with an empty range.
    bool Range(Feature* feature, int32_t* minimum, int32_t* maximum) const
    {
        return feature != nullptr && feature->GetValueRange(minimum, maximum) && *minimum <= *maximum;
    }
    HWND UpDown() const { return GetDlgItem(dialog, NUMBER_UPDOWN); }

    // The edit's text as a number; false for anything else (empty, a sign, letters, too long).
    bool ReadEdit(int32_t* number) const
    {
        wchar_t text[NumberTextSize] = {};
        GetWindowTextW(Edit(), text, NumberTextSize);
        if (text[0] == L'\0') return false;
        int32_t value = 0;
        for (const wchar_t* c = text; *c != L'\0'; ++c) {
            if (*c < L'0' || *c > L'9' || value > 100000) return false;
            value = value * 10 + (*c - L'0');
        }
        *number = value;
        return true;
    }

    void ShowValue(int32_t value)
    {
        int32_t shown = 0;
        if (ReadEdit(&shown) && shown == value) return;
        SetDlgItemInt(dialog, NUMBER_EDIT, static_cast<UINT>(value), TRUE);
    }

    BOOL Init()
    {
        if (panel == nullptr) return TRUE;
        if (context != nullptr) context->SetControlFont(GetDlgItem(dialog, NUMBER_LABEL), UiFontBold);
        panel->AddUncolouredControl(NUMBER_UNIT_LABEL);
        SendMessageW(Edit(), EM_LIMITTEXT, NumberEditLimit, 0);
        Feature* feature = NumberFeature();
        if (feature == nullptr) return TRUE;
        int32_t minimum = 0;
        int32_t maximum = 0;
        if (Range(feature, &minimum, &maximum))
            SendMessageW(UpDown(), UDM_SETRANGE, 0, MAKELPARAM(static_cast<short>(maximum), static_cast<short>(minimum)));
        ShowValue(feature->GetFeatureValue());
        return TRUE;
    }

    void Refresh()
    {
        if (Feature* feature = NumberFeature()) ShowValue(feature->GetFeatureValue());
    }

    void Typed()
    {
        Feature* feature = NumberFeature();
        int32_t number = 0;
        int32_t minimum = 0;
        int32_t maximum = 0;
        if (!ReadEdit(&number) || !Range(feature, &minimum, &maximum)) return;
        if (number < minimum || number > maximum || number == feature->GetFeatureValue()) return;
        feature->SelectOptionByValue(number, SelectUserChange);
    }

    void Left()
    {
        Feature* feature = NumberFeature();
        int32_t minimum = 0;
        int32_t maximum = 0;
        if (!Range(feature, &minimum, &maximum)) return;
        int32_t number = 0;
        if (!ReadEdit(&number)) {
            ShowValue(feature->GetFeatureValue());
            return;
        }
        int32_t kept = number < minimum ? minimum : (number > maximum ? maximum : number);
        if (kept != feature->GetFeatureValue()) feature->SelectOptionByValue(kept, SelectUserChange);
        if (kept != number) SetDlgItemInt(dialog, NUMBER_EDIT, static_cast<UINT>(kept), TRUE);
    }

    void Step(int step)
    {
        Feature* feature = NumberFeature();
        int32_t minimum = 0;
        int32_t maximum = 0;
        if (context == nullptr || !Range(feature, &minimum, &maximum)) return;
        // The up-down control starts from the value the feature holds, not from a half-typed text.
        SendMessageW(UpDown(), UDM_SETPOS, 0, MAKELPARAM(static_cast<short>(feature->GetFeatureValue()), 0));
        context->StepSpinValue(UpDown(), feature, step);
        ShowValue(feature->GetFeatureValue());
    }

    void Focus(SettingNode* node)
    {
        if (node == nullptr || node != NumberFeature()) return;
        SetFocus(Edit());
        SendMessageW(Edit(), EM_SETSEL, 0, -1);
    }
};

NumberPanel PanelOf(HWND dialog)
{
    PanelElement* panel = GetPanelFromDialog(dialog);
    return {dialog, panel, panel != nullptr ? panel->GetElementMainObject() : nullptr};
}

int X(LPARAM lParam) { return static_cast<short>(LOWORD(lParam)); }
int Y(LPARAM lParam) { return static_cast<short>(HIWORD(lParam)); }

} // namespace

INT_PTR CALLBACK NumberPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        AttachPanelDialog(dialog, reinterpret_cast<PanelDialogBinding*>(lParam));
        return PanelOf(dialog).Init();
    }
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) != NUMBER_EDIT) return FALSE;
        if (HIWORD(wParam) == EN_UPDATE) PanelOf(dialog).Typed();
        else if (HIWORD(wParam) == EN_KILLFOCUS) PanelOf(dialog).Left();
        return FALSE;
    case WM_MOUSEMOVE:
        return HitDialogItem(dialog, X(lParam), Y(lParam), NUMBER_CLICK_AREA) != 0 ? NUMBER_CLICK_AREA : 0;
    case WM_LBUTTONDOWN:
        if (PressHotButton(dialog, X(lParam), Y(lParam), NUMBER_CLICK_AREA) == 0) return FALSE;
        PanelOf(dialog).Step(StepUp);
        return TRUE;
    case WM_RBUTTONDOWN:
        if (PressHotButtonAlt(dialog, X(lParam), Y(lParam), NUMBER_CLICK_AREA) == 0) return FALSE;
        PanelOf(dialog).Step(StepDown);
        DrawHotButton(dialog, NUMBER_UPDOWN, HotButtonPressed);
        return TRUE;
    case WM_TIMER:
        if (wParam != HotPressTimer && wParam != HotPressAltTimer && wParam != HotRepeatTimer && wParam != HotRepeatAltTimer)
            return FALSE;
        PanelOf(dialog).Step(StepHotButtonTimer(dialog, wParam));
        DrawHotButton(dialog, NUMBER_UPDOWN, HotButtonPressed);
        return TRUE;
    case PanelRefreshMessage:
    case PanelResetMessage:
        PanelOf(dialog).Refresh();
        return TRUE;
    case PanelFocusMessage:
        PanelOf(dialog).Focus(reinterpret_cast<SettingNode*>(lParam));
        return TRUE;
    default:
        return FALSE;
    }
}
