/*
 * Keeps one auto check box in step with a feature that has two options. A click or AdvanceOption
 * goes to the model through SelectCheckState or the view context, and RefreshElement then brings
 * the box back to whatever option the model holds, so the model decides and the window only shows
 * it. Which option counts as checked is settled by name when both on/off words exist, otherwise by
 * position. The window exists between CreateControl and DestroyControls; outside that span
 * checkBox_ is null. Positions start from an origin that CreateControl and MoveElementTo must
 * offset in the same way.
 */
#include "view/CheckBoxElement.h"

#include "base/Assert.h"
#include "base/TraceLog.h"
#include "model/Feature.h"
#include "model/ModelNames.h"
#include "model/OptionItem.h"
#include "model/SelectionFlags.h"
#include "view/ViewContext.h"
#include "view/ViewNames.h"

namespace {

constexpr DWORD CheckBoxStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX; // 0x50010003
constexpr int UnlabelledWidth = 100;
constexpr int LabelExtraWidth = 10;
constexpr int LabelExtraHeight = 3;
constexpr int CheckTopOffset = 3;
constexpr int OptionIconLeft = 6;
constexpr int OptionIconAbove = 7;
constexpr int StatusIconBelow = 1;
constexpr int IconRectLeft = 6;
constexpr int IconRectRight = 38;
constexpr int IconRectAbove = 6;
constexpr int IconRectBelow = 26;
// The option icon reaches above the box: the repainted area starts this far above it.
constexpr int CheckAreaMargin = 7;
constexpr int OptionIconLeftOfControl = 2; // icon-kind bit: drawn left of the control
constexpr int OffIndex = 0;
constexpr int OnIndex = 1;

} // namespace

CheckBoxElement::CheckBoxElement(HWND hostWindow, ViewContext* context, SettingNode* node, UiElement* parent)
    : ControlElement(hostWindow, context, node, parent)
{
    SetElementTypeCode(ElementTypeCheckBox);
    // Without a context nothing is measured and the element keeps the size its base gave it.
    if (context == nullptr) return;
    SIZE size = {};
    if (MeasureNodeLabel(&size)) {
        // The extra width and height leave room round the text: a label of 80 by 13 gives an
        // element of 90 by 16.
        SetElementSize(size.cx + LabelExtraWidth, size.cy + LabelExtraHeight);
    } else {
        SetElementSize(UnlabelledWidth, size.cy);
    }
}

CheckBoxElement::~CheckBoxElement() = default;

// An area without a size (right or bottom 0) leaves the measured size alone: a zero limit
// would make the box invisible.
Result CheckBoxElement::CreateControl(const RECT* area)
{
    if (!CHECK_ARG(area != nullptr)) return ResultFailure;
    SetElementOrigin(area->left + ControlIndent, area->top + CheckTopOffset);
    // The limits only ever shrink the element: with a measured width of 90, an area of 60 gives 60
    // and one of 200 leaves 90.
    if (area->right > 0 && width_ > area->right) width_ = area->right;
    if (area->bottom > 0 && height_ > area->bottom) height_ = area->bottom;
    // The origin and size above are stored even when no window is made. A second call creates no
    // second window.
    if (GetElementInstance() == nullptr || checkBox_ != nullptr) return ResultOk;
    SettingNode* node = GetElementFeature();
    const wchar_t* text = EscapeAmpersands(node != nullptr ? node->GetNodeLabel() : nullptr);
    // A feature with a class tag has its status icon at x_, so the box moves right to make room.
    int left = x_ + (HasClassTag() ? StatusIconRoom : 0);
    checkBox_ = CreateChild(0, ButtonClassName, text, CheckBoxStyle, left, y_, width_, height_, CheckBoxWindowId);
    if (checkBox_ == nullptr) return ResultOk;
    if (ViewContext* context = GetElementMainObject()) context->SetControlFont(checkBox_, UiFontBold);
    PaintIconsNow();
    return ResultOk;
}

Result CheckBoxElement::DestroyControls()
{
    if (checkBox_ != nullptr) DestroyWindow(checkBox_);
    // Cleared so that a repeated call does nothing and CreateControl can make the box anew.
    checkBox_ = nullptr;
    return ResultOk;
}

bool CheckBoxElement::UsesOnOffWords(Feature* feature) const
{
    // Both words must name options: with one alone, clearing would ask for a missing option.
    return feature->LookUpOptionByName(OnWord) != nullptr && feature->LookUpOptionByName(OffWord) != nullptr;
}

bool CheckBoxElement::IsCheckedOption(Feature* feature) const
{
    OptionItem* current = feature->GetCurrentOption();
    if (current == nullptr) return false;
    if (UsesOnOffWords(feature)) return current->OptionNameEquals(OnWord);
    // Without the words the second option is the checked one. A list of three options never shows
    // as checked.
    return feature->GetOptionCount() == 2 && feature->GetCurrentOptionIndex() == OnIndex;
}

Result CheckBoxElement::UpdateElement(BoundElement*)
{
    Feature* feature = GetBoundFeature();
    if (feature == nullptr || checkBox_ == nullptr) return ResultOk;
    // With no current option the box keeps its last state. BM_SETCHECK sends no click
    // notification, so this does not come back through OnControlCommand.
    if (feature->GetCurrentOption() != nullptr) {
        SendMessageW(checkBox_, BM_SETCHECK, IsCheckedOption(feature) ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    InvalidateCheckArea();
    return ResultOk;
}

// The icons at the host window's left edge are repainted with the box.
void CheckBoxElement::InvalidateCheckArea()
{
    RECT box = ClientRectInHost(checkBox_);
    // A box from 24,50 to 124,66 repaints 0,43 to 148,89: from the host's left edge to as far past
    // the box as it is indented, and below it by its own height plus the margin.
    RECT area = {0, box.top - CheckAreaMargin, box.right + box.left, 2 * box.bottom - box.top + CheckAreaMargin};
    InvalidateRect(GetElementHostWindow(), &area, TRUE);
}

Result CheckBoxElement::MoveElementTo(int x, int y)
{
    // The same offsets as in CreateControl, the icon room included; a difference would make the
    // box jump on its first move.
    SetElementOrigin(x + ControlIndent, y + CheckTopOffset);
    MoveWindowTo(checkBox_, x_ + (HasClassTag() ? StatusIconRoom : 0), y_);
    return ResultOk;
}

UiElement* CheckBoxElement::FindElementByWindow(HWND window)
{
    // Before creation checkBox_ is null, and without the first test a null window would match it.
    return window != nullptr && window == checkBox_ ? this : nullptr;
}

// A list whose options are not both named with the on/off words still changes: the first option is
// the cleared state and the second the checked one.
Result CheckBoxElement::SelectCheckState(Feature* feature, bool checked)
{
    if (UsesOnOffWords(feature)) return feature->SelectOptionByName(checked ? OnWord : OffWord, SelectUserChange);
    if (feature->GetOptionCount() != 2) {
        TRACE_HERE();
        Trace(TraceLevelWarning, L"check box of %ls: not a list of two options", feature->GetNodeName());
        return ResultFailure;
    }
    return feature->SelectOptionAtIndex(checked ? OnIndex : OffIndex, SelectUserChange);
}

Result CheckBoxElement::OnControlCommand(HWND, HWND control, int)
{
    Feature* feature = GetBoundFeature();
    if (feature == nullptr || control == nullptr) return ResultFailure;
    // An auto check box has already toggled itself when the command arrives, so this reads the
    // state the user wants.
    bool checked = SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
    SelectCheckState(feature, checked);
    // A refused choice (a conflict the user cancelled) puts the box back.
    return RefreshElement();
}

Result CheckBoxElement::AdvanceOption()
{
    Feature* feature = GetBoundFeature();
    ViewContext* context = GetElementMainObject();
    if (feature == nullptr || context == nullptr || checkBox_ == nullptr) return ResultFailure;
    if (UsesOnOffWords(feature)) {
        context->ToggleCheckOption(checkBox_, feature);
    } else {
        // Here no click has toggled the box, so the new state is the opposite of the model's
        // current one.
        SelectCheckState(feature, !IsCheckedOption(feature));
    }
    return RefreshElement();
}

Result CheckBoxElement::PaintIcons(HDC dc)
{
    if (dc == nullptr) return ResultFailure;
    int kind = 0;
    HICON icon = LoadCurrentOptionIcon(&kind);
    // An option icon of another kind is not drawn by this element.
    if (icon != nullptr && (kind & OptionIconLeftOfControl) != 0) {
        DrawOptionIcon(dc, icon, OptionIconLeft, y_ - OptionIconAbove);
    }
    DrawStatusIcon(dc, GetClassTagIcon(), x_, y_ + StatusIconBelow);
    return ResultOk;
}

Result CheckBoxElement::FocusNode(SettingNode*)
{
    if (checkBox_ == nullptr) return ResultFailure;
    SetFocus(checkBox_);
    return ResultOk;
}

Result CheckBoxElement::GetIconRect(RECT* out)
{
    // The rectangle is 32 pixels square: for y_ = 50 it runs from 6,44 to 38,76.
    if (!CHECK_ARG(out != nullptr)) return ResultFailure;
    *out = {IconRectLeft, y_ - IconRectAbove, IconRectRight, y_ + IconRectBelow};
    return ResultOk;
}
