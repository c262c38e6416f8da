#include "view/PanelDialogs.h"

#include <initializer_list>

#include "base/Assert.h"
#include "base/PtrList.h"
#include "model/Feature.h"
#include "model/OptionItem.h"
#include "model/SelectionFlags.h"
#include "model/SettingNode.h"
#include "view/ControlPlacing.h"
#include "view/OptionComboBinding.h"
#include "view/OptionItemPainter.h"
#include "view/PanelDialogBinding.h"
#include "view/PanelElement.h"
#include "view/ViewContext.h"
#include "view/ViewNames.h"

namespace {

// Radio buttons of generated controls keep the default colour inside panels too.
constexpr int RadioButtonWindowId = 10006;

// One hot or pressed button for the whole library: the cursor can be over one button only.
struct SharedHotButtons {
    HWND pressedDialog = nullptr;
    HWND hotDialog = nullptr;
    int hotId = 0;
    bool stepping = false; // a timer's step is running (it may run a dialog's message loop)
};

// Callers get a reference, so a change made for one dialog is seen by the others at once.
SharedHotButtons& HotState()
{
    static SharedHotButtons state;
    return state;
}

POINT PointInParent(HWND dialog, LPARAM lParam)
{
    // The halves are signed: a point left of the dialog arrives as 65531 and must become -5, not a
    // far position on the right.
    POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    // With the dialog at (20, 40) in its parent, a click at (5, 6) becomes (25, 46).
    MapWindowPoints(dialog, GetParent(dialog), &point, 1);
    return point;
}

// The hover timer is not among them; OnPanelTimer ends it once the cursor is off the buttons.
void KillHotTimers(HWND dialog)
{
    for (UINT_PTR timer : {HotPressTimer, HotRepeatTimer, HotPressAltTimer, HotRepeatAltTimer}) KillTimer(dialog, timer);
}

// The press is over: no timer steps any more and the dialog lets the mouse go. The pressed
// dialog is forgotten first, so the capture's release is not taken for a loss.
void EndPress(SharedHotButtons& state)
{
    HWND pressed = state.pressedDialog;
    if (pressed == nullptr) return;
    state.pressedDialog = nullptr;
    KillHotTimers(pressed);
    if (GetCapture() == pressed) ReleaseCapture();
}

bool IsPressTimer(UINT_PTR timer)
{
    return timer == HotPressTimer || timer == HotPressAltTimer || timer == HotRepeatTimer || timer == HotRepeatAltTimer;
}

// The answer is the background brush itself, which a dialog procedure returns directly for the
// colour messages. 0 leaves the control with its default colours.
INT_PTR OnPanelColour(HWND dialog, PanelDialogBinding* binding, HDC dc, HWND control)
{
    PanelElement* owner = binding != nullptr ? binding->GetOwner() : nullptr;
    if (owner == nullptr) return 0;
    int id = GetDlgCtrlID(control);
    if (id != RadioButtonWindowId && owner->IsUncolouredControl(id) == 0) SetTextColor(dc, PageLabelColour);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    ViewContext* context = owner->GetElementMainObject();
    return reinterpret_cast<INT_PTR>(context != nullptr ? context->GetUiBrush(UiBrushButtonFace) : nullptr);
}

INT_PTR OnButtonDown(HWND dialog, PanelDialogBinding* binding, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CallPanelProcedure(binding, dialog, message, wParam, lParam) != 0) {
        // The first step ran inside; one that opened a dialog took the mouse, and with it the
        // release: then there is nothing to repeat.
        SharedHotButtons& state = HotState();
        if (GetCapture() == dialog) {
            state.pressedDialog = dialog;
        } else {
            state.pressedDialog = dialog;
            EndPress(state);
            if (state.hotId != 0) DrawHotButton(dialog, state.hotId, HotButtonFlat);
        }
    } else {
        // A click beside the hot buttons belongs to the host window (a section starts a drag).
        POINT point = PointInParent(dialog, lParam);
        SendMessageW(GetParent(dialog), message, wParam, MAKELPARAM(point.x, point.y));
    }
    return 1;
}

INT_PTR OnButtonUp(HWND dialog, PanelDialogBinding* binding, UINT message, WPARAM wParam, LPARAM lParam)
{
    SharedHotButtons& state = HotState();
    if (state.pressedDialog != nullptr) {
        bool left = message == WM_LBUTTONUP;
        HWND pressed = state.pressedDialog;
        KillTimer(pressed, left ? HotPressTimer : HotPressAltTimer);
        KillTimer(pressed, left ? HotRepeatTimer : HotRepeatAltTimer);
        DrawHotButton(pressed, state.hotId, HotButtonFlat);
        state.pressedDialog = nullptr;
        state.hotId = 0;
        if (GetCapture() == pressed) ReleaseCapture();
        POINT point = PointInParent(dialog, lParam);
        SendMessageW(dialog, WM_MOUSEMOVE, wParam, MAKELPARAM(point.x, point.y));
    }
    return CallPanelProcedure(binding, dialog, message, wParam, lParam);
}

INT_PTR OnMouseMove(HWND dialog, PanelDialogBinding* binding, WPARAM wParam, LPARAM lParam)
{
    SharedHotButtons& state = HotState();
    int hot = static_cast<int>(CallPanelProcedure(binding, dialog, WM_MOUSEMOVE, wParam, lParam));
    if (state.pressedDialog != nullptr && (state.pressedDialog != dialog || hot == 0)) EndPress(state);
    if (hot == state.hotId) return 1;
    if (state.hotId != 0 && state.hotDialog != nullptr) DrawHotButton(state.hotDialog, state.hotId, HotButtonFlat);
    if (hot != 0 && state.pressedDialog == nullptr) {
        SetTimer(dialog, HotHoverTimer, HotRepeatMs, nullptr);
        DrawHotButton(dialog, hot, HotButtonHot);
    }
    state.hotDialog = dialog;
    state.hotId = hot;
    return 1;
}

INT_PTR Step(SharedHotButtons& state, PanelDialogBinding* binding, HWND dialog, WPARAM wParam, LPARAM lParam)
{
    bool outer = !state.stepping;
    state.stepping = true;
    INT_PTR answer = CallPanelProcedure(binding, dialog, WM_TIMER, wParam, lParam);
    if (outer) state.stepping = false;
    return answer;
}

INT_PTR OnPanelTimer(HWND dialog, PanelDialogBinding* binding, WPARAM wParam, LPARAM lParam)
{
    UINT_PTR timer = wParam;
    SharedHotButtons& state = HotState();
    if (IsPressTimer(timer)) {
        // A step repeats only while this dialog holds the mouse from the press: a release it
        // never saw (a dialog a step opened took the mouse) ends the press here.
        if (state.pressedDialog != dialog || GetCapture() != dialog) {
            KillHotTimers(dialog);
            if (state.pressedDialog == dialog) EndPress(state);
            return 1;
        }
        // A step that runs a dialog's message loop sees the repeat timer again: it waits.
        if (state.stepping) return 1;
    }
    if (timer != HotRepeatTimer && timer != HotRepeatAltTimer && timer != HotHoverTimer)
        return IsPressTimer(timer) ? Step(state, binding, dialog, wParam, lParam)
                                   : CallPanelProcedure(binding, dialog, WM_TIMER, wParam, lParam);
    POINT cursor = {};
    GetCursorPos(&cursor);
    ScreenToClient(dialog, &cursor);
    LPARAM at = MAKELPARAM(cursor.x, cursor.y);
    if (CallPanelProcedure(binding, dialog, WM_MOUSEMOVE, 0, at) == 0) {
        // The cursor left the button: the repetition stops there.
        KillTimer(dialog, timer);
        SendMessageW(dialog, WM_MOUSEMOVE, 0, at);
        HotState().hotId = 0;
    } else if (timer != HotHoverTimer) {
        Step(state, binding, dialog, wParam, lParam);
    }
    return 1;
}

// A lost capture (another window took the mouse) while a button is held ends the press.
void OnCaptureLost(HWND dialog)
{
    SharedHotButtons& state = HotState();
    if (state.pressedDialog != dialog) return;
    EndPress(state);
    if (state.hotId != 0) DrawHotButton(dialog, state.hotId, HotButtonFlat);
    state.hotId = 0;
}

} // namespace

INT_PTR CALLBACK PanelDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* binding = reinterpret_cast<PanelDialogBinding*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(binding));
        HotState() = SharedHotButtons{};
        return CallPanelProcedure(binding, dialog, message, wParam, lParam);
    }
    PanelDialogBinding* binding = GetPanelBinding(dialog);
    switch (message) {
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        return OnPanelColour(dialog, binding, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return OnButtonDown(dialog, binding, WM_LBUTTONDOWN, wParam, lParam);
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        return OnButtonDown(dialog, binding, WM_RBUTTONDOWN, wParam, lParam);
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        return OnButtonUp(dialog, binding, message, wParam, lParam);
    case WM_MOUSEMOVE:
        return OnMouseMove(dialog, binding, wParam, lParam);
    case WM_TIMER:
        return OnPanelTimer(dialog, binding, wParam, lParam);
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != dialog) OnCaptureLost(dialog);
        return CallPanelProcedure(binding, dialog, message, wParam, lParam);
    case WM_DESTROY: {
        // A dialog that goes while pressed or hot leaves no handle behind in the shared state.
        SharedHotButtons& state = HotState();
        if (state.pressedDialog == dialog) state.pressedDialog = nullptr;
        if (state.hotDialog == dialog) state = SharedHotButtons{};
        return CallPanelProcedure(binding, dialog, message, wParam, lParam);
    }
    default:
        return CallPanelProcedure(binding, dialog, message, wParam, lParam);
    }
}

INT_PTR CALLBACK MeasureDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == PanelRefreshMessage ? TRUE : FALSE; }

PanelElement* AttachPanelDialog(HWND dialog, PanelDialogBinding* binding)
{
    // Under PanelDialogProc the same pointer is already stored, so the write matters only for a
    // dialog that runs under another procedure.
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(binding));
    return binding != nullptr ? binding->GetOwner() : nullptr;
}

PanelDialogBinding* GetPanelBinding(HWND dialog)
{
    return reinterpret_cast<PanelDialogBinding*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

PanelElement* GetPanelFromDialog(HWND dialog)
{
    PanelDialogBinding* binding = GetPanelBinding(dialog);
    return binding != nullptr ? binding->GetOwner() : nullptr;
}

// Without a binding or a procedure the answer is 0, which means not handled, so default processing
// goes on.
INT_PTR CallPanelProcedure(PanelDialogBinding* binding, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DLGPROC procedure = binding != nullptr ? binding->GetProcedure() : nullptr;
    return procedure != nullptr ? procedure(dialog, message, wParam, lParam) : 0;
}

// ---- Hot buttons ------------------------------------------------------------------------------

int HitDialogItem(HWND dialog, int x, int y, int id)
{
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) return 0;
    RECT rect = {};
    GetWindowRect(item, &rect);
    // Two points convert the whole rectangle from screen to client coordinates.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    POINT point = {x, y};
    // The right and bottom edges are outside: an item from 10 to 30 is hit at 29 but not at 30.
    // The answer is 1, not the id, so a WM_MOUSEMOVE handler has to turn it into the id itself.
    return PtInRect(&rect, point) ? 1 : 0;
}

namespace {

int Press(HWND dialog, int x, int y, int id, UINT_PTR timer)
{
    if (HitDialogItem(dialog, x, y, id) == 0) return 0;
    // The dialog holds the mouse while the button is held: the release reaches it wherever it
    // happens, and losing the mouse ends the repetition.
    SetCapture(dialog);
    SetTimer(dialog, timer, HotFirstDelayMs, nullptr);
    DrawHotButton(dialog, id, HotButtonPressed);
    return 1;
}

} // namespace

int PressHotButton(HWND dialog, int x, int y, int id) { return Press(dialog, x, y, id, HotPressTimer); }

int PressHotButtonAlt(HWND dialog, int x, int y, int id) { return Press(dialog, x, y, id, HotPressAltTimer); }

// The first tick replaces the one-second timer by the fast one. A button held for 1.5 seconds
// gives the step of the click, one at 1000 ms and five from 1100 to 1500 ms, seven in all.
int StepHotButtonTimer(HWND dialog, UINT_PTR timer)
{
    switch (timer) {
    case HotPressTimer:
        KillTimer(dialog, HotPressTimer);
        SetTimer(dialog, HotRepeatTimer, HotRepeatMs, nullptr);
        return 1;
    case HotPressAltTimer:
        KillTimer(dialog, HotPressAltTimer);
        SetTimer(dialog, HotRepeatAltTimer, HotRepeatMs, nullptr);
        return -1;
    case HotRepeatTimer:
        return 1;
    // Any other timer id also answers -1, so a panel with timers of its own must sort them out
    // before calling.
    default:
        return -1;
    }
}

void DrawHotButton(HWND dialog, int id, int state)
{
    HWND item = GetDlgItem(dialog, id);
    PanelElement* owner = GetPanelFromDialog(dialog);
    ViewContext* context = owner != nullptr ? owner->GetElementMainObject() : nullptr;
    if (item == nullptr || context == nullptr) return;
    RECT rect = {};
    GetClientRect(item, &rect);
    // The frame lies just outside the rectangle: one pixel in keeps it inside the button's DC.
    InflateRect(&rect, -1, -1);
    // Drawn straight onto the item, outside its painting, so the frame lasts only until the item
    // next repaints.
    HDC dc = GetDC(item);
    context->DrawRectFrame(dc, &rect, state);
    ReleaseDC(item, dc);
}

void ResetHotButtonState() { HotState() = SharedHotButtons{}; }
HWND GetPressedHotDialog() { return HotState().pressedDialog; }
HWND GetHotDialog() { return HotState().hotDialog; }
int GetHotControlId() { return HotState().hotId; }

// ---- Choice combo boxes -----------------------------------------------------------------------

int FillChoiceCombo(HWND dialog, SettingNode* node, int id)
{
    if (!CHECK_ARG(node != nullptr)) return 0;
    HWND combo = GetDlgItem(dialog, id);
    if (combo == nullptr) return 1;
    // Emptied before the type check, so a node without options leaves an empty combo rather than
    // old entries.
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    if (!IsOptionType(node->GetNodeType()) && !IsValueType(node->GetNodeType())) return 1;
    auto* feature = static_cast<Feature*>(node);
    PtrList* options = feature->GetOptionList();
    int widest = 0;
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(combo, WM_GETFONT, 0, 0));
    for (ListPosition pos = options != nullptr ? options->ListGetHeadPosition() : nullptr; pos != nullptr;) {
        auto* option = options->ListGetNextAs<OptionItem>(pos);
        if (option == nullptr || IsLeftOutOfChoiceList(option)) continue;
        AddOptionComboEntry(combo, option);
        int width = MeasureTextWidth(combo, option->GetOptionLabel(), font);
        if (width > widest) widest = width;
    }
    // By the entry's option, not its text: the text search ignores case and takes the first of
    // equal labels.
    int selected = FindComboEntryOfOption(combo, feature->GetCurrentOption());
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    // The width is passed by address and read again afterwards, so the helper's value is the one
    // set.
    if (FitComboDroppedWidth(combo, &widest) == 1) SendMessageW(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(widest), 0);
    return 1;
}

// The panel's entries look like the sections' entries: one painter draws both.
int DrawChoiceComboItem(HWND dialog, const DRAWITEMSTRUCT* item)
{
    PanelElement* owner = GetPanelFromDialog(dialog);
    ViewContext* context = owner != nullptr ? owner->GetElementMainObject() : nullptr;
    return context != nullptr && item != nullptr ? DrawOptionComboItem(context, item) : 0;
}

// Relies on the entry data being the option pointers put there by FillChoiceCombo; the combo must
// be filled again if those options are replaced.
Result ApplyChoiceCombo(HWND dialog, SettingNode* node, int id)
{
    if (!CHECK_ARG(node != nullptr)) return ResultFailure;
    if (!IsOptionType(node->GetNodeType()) && !IsValueType(node->GetNodeType())) return ResultFailure;
    HWND combo = GetDlgItem(dialog, id);
    LRESULT entry = combo != nullptr ? SendMessageW(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
    LRESULT data = entry >= 0 ? SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(entry), 0) : CB_ERR;
    // No selection and an entry without data both stop here, before the value is used as a
    // pointer.
    if (data == CB_ERR || data == 0) return ResultFailure;
    return static_cast<Feature*>(node)->SelectOptionItem(reinterpret_cast<OptionItem*>(data), SelectUserChange);
}
