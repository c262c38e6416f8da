/*
 * Builds a group box with radio buttons for a feature's options and keeps marks, icons and focus
 * in step with the feature. The methods share one window array: entry 0 is the group box and entry
 * n the button of option n - 1, with count_ bounding the walks over it. CreateControl fills the
 * array; until then updating, moving and focusing leave the windows alone. A click travels from
 * OnControlCommand through the entry number to the option list, and the refresh it asks for lets
 * UpdateElement copy the current option back to the buttons.
 */
#include "view/RadioGroupElement.h"

#include "base/Assert.h"
#include "model/Feature.h"
#include "model/OptionItem.h"
#include "model/SelectionFlags.h"
#include "view/OptionItemPainter.h"
#include "view/ViewContext.h"
#include "view/ViewNames.h"

namespace {

constexpr DWORD GroupBoxStyle = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;  // 0x50000007
// BS_RADIOBUTTON, unlike BS_AUTORADIOBUTTON, leaves the check mark alone when clicked;
// UpdateElement sets it from the feature, so a refused selection does not show as chosen.
constexpr DWORD ButtonStyle = WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON; // 0x50000004
constexpr int GroupWidth = 214;
constexpr int ButtonWidth = 173;
constexpr int ButtonIndentInGroup = 9;
// Rows are a little taller than the font; the group keeps room for its caption and its frame,
// so ten rows still fit: (n + 1) + 2 rows of label height hold n rows of pitch 1.15.
constexpr int RadioRowFactorPercent = 115;
constexpr int ScaleAddendPercent = 200;
constexpr int PercentBase = 100;
constexpr int OptionIconSize = 32;
constexpr int OptionIconLeft = 6;
constexpr int IconRectLeft = 5;
constexpr int IconRectRight = 37;
constexpr int OptionStatusIconOffset = 26;
constexpr int OptionIconLeftOfControl = 2; // icon-kind bit
constexpr uint32_t OptionClassFlags = 0x7;
constexpr int GroupBoxEntry = 0;
constexpr int FirstButtonEntry = 1;

} // namespace

RadioGroupElement::RadioGroupElement(HWND hostWindow, ViewContext* context, SettingNode* node, UiElement* parent)
    : ControlElement(hostWindow, context, node, parent)
{
    SetElementTypeCode(ElementTypeRadioGroup);
    Feature* feature = GetBoundFeature();
    int options = feature != nullptr ? feature->GetOptionCount() : 0;
    // Twelve options give 10 + 1 = 11 entries, no feature gives 1. Until CreateControl has run,
    // this counts slots whose windows are still null, so readers of the array must allow for null.
    count_ = (options < MaxButtons ? options : MaxButtons) + 1;
    // A group without a label takes the height of the host window's font for it.
    SIZE label = {};
    MeasureNodeLabel(&label);
    SetElementSize(GroupWidth, GroupHeight(count_ - 1, label.cy));
}

// Three options with a label 13 high give 4 * 13 + 26 + 1 = 79.
int RadioGroupElement::GroupHeight(int optionCount, int labelHeight)
{
    return (optionCount + 1) * labelHeight + labelHeight * ScaleAddendPercent / PercentBase + 1;
}

HWND RadioGroupElement::GetRadioWindow(int entry) const
{
    // An entry inside the count may still answer null, before the controls are made.
    return entry >= 0 && entry < count_ ? windows_[entry] : nullptr;
}

// The distance from one button's top to the next. The division drops the fraction: a font height
// of 13 gives 1495 / 100 = 14. Without a context the pitch is 0.
int RadioGroupElement::RowPitch(HWND window) const
{
    ViewContext* context = GetElementMainObject();
    return context != nullptr ? context->GetFontHeight(window) * RadioRowFactorPercent / PercentBase : 0;
}

// Options with a status class get room for their icon before the button.
int RadioGroupElement::ButtonIndent(int entry) const
{
    // Entries count from 1 and options from 0. Callers must not pass the group box: entry 0 would
    // wrap to option index 65535.
    Feature* feature = GetBoundFeature();
    OptionItem* option = feature != nullptr ? feature->GetOptionByIndex(static_cast<uint16_t>(entry - 1)) : nullptr;
    return option != nullptr && (option->GetOptionFlagBits() & OptionClassFlags) != 0 ? StatusIconRoom : 0;
}

// Makes the group box first and then the buttons from top to bottom, because the rows start from
// the group box's font. A missing area or option list is a failure; a group box that cannot be
// made still answers ResultOk and leaves the array empty.
Result RadioGroupElement::CreateControl(const RECT* area)
{
    if (!CHECK_ARG(area != nullptr)) return ResultFailure;
    SetElementOrigin(area->left + ControlIndent, area->top);
    Feature* feature = GetBoundFeature();
    PtrList* options = feature != nullptr ? feature->GetOptionList() : nullptr;
    if (options == nullptr) return ResultFailure;
    // With the group box already there, a repeated call stores the new origin and leaves the
    // existing windows where they are.
    if (GetElementInstance() == nullptr || windows_[GroupBoxEntry] != nullptr) return ResultOk;
    ViewContext* context = GetElementMainObject();
    // The option labels below go through the same escape buffer, so the caption has to reach the
    // group box before the loop overwrites it.
    const wchar_t* caption = EscapeAmpersands(feature->GetNodeLabel());
    int groupLeft = x_ + (HasClassTag() ? StatusIconRoom : 0);
    HWND group = CreateChild(0, ButtonClassName, caption, GroupBoxStyle, groupLeft, y_, GroupWidth, height_,
                             RadioGroupBoxWindowId);
    if (group == nullptr) return ResultOk;
    windows_[GroupBoxEntry] = group;
    if (context != nullptr) context->SetControlFont(group, UiFontBold);

    // Buttons are as high as the font while their tops are a pitch apart, so a height of 13 leaves
    // one pixel between rows.
    int buttonHeight = context != nullptr ? context->GetFontHeight(group) : 0;
    int top = y_ + RowPitch(group);
    int entry = FirstButtonEntry;
    for (ListPosition pos = options->ListGetHeadPosition(); pos != nullptr && entry < count_;) {
        OptionItem* option = options->ListGetNextAs<OptionItem>(pos);
        if (option == nullptr) continue;
        const wchar_t* label = option->GetOptionLabel();
        HWND button = CreateChild(0, ButtonClassName, EscapeAmpersands(label), ButtonStyle,
                                  groupLeft + ButtonIndentInGroup + ButtonIndent(entry), top, ButtonWidth,
                                  buttonHeight, RadioButtonWindowId);
        // Stopping here keeps the entries without a gap; skipping one button would shift the link
        // between later entries and their option indexes.
        if (button == nullptr) break;
        if (context != nullptr) context->SetControlFont(button, UiFontDefault);
        windows_[entry++] = button;
        top += RowPitch(button);
    }
    count_ = entry; // fewer buttons when options went away since the element was made
    EscapeAmpersands(feature->GetNodeLabel()); // the buffer holds the element's own label again
    PaintIconsNow();
    return ResultOk;
}

Result RadioGroupElement::UpdateElement(BoundElement*)
{
    Feature* feature = GetBoundFeature();
    if (feature == nullptr || windows_[GroupBoxEntry] == nullptr) return ResultOk;
    // An index that matches no entry, such as a negative one, leaves the buttons all unchecked.
    int current = feature->GetCurrentOptionIndex();
    for (int entry = FirstButtonEntry; entry < count_; ++entry) {
        SendMessageW(windows_[entry], BM_SETCHECK, entry - 1 == current ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    InvalidateRadioArea();
    return ResultOk;
}

void RadioGroupElement::InvalidateRadioArea()
{
    RECT box = ClientRectInHost(windows_[GroupBoxEntry]);
    // Wider than the group box, since the icons lie to its left, and one box height deeper. A box
    // of 40, 20, 254, 100 gives the area 0, 20, 294, 180. Erasing the background removes icons
    // that no longer apply.
    RECT area = {0, box.top, box.right + box.left, 2 * box.bottom - box.top};
    InvalidateRect(GetElementHostWindow(), &area, TRUE);
}

// Repeats the placement arithmetic of CreateControl. The two must change together, or a moved
// group would lay its buttons out differently from a new one.
void RadioGroupElement::PlaceButtons()
{
    HWND group = windows_[GroupBoxEntry];
    int groupLeft = x_ + (HasClassTag() ? StatusIconRoom : 0);
    MoveWindowTo(group, groupLeft, y_);
    int top = y_ + RowPitch(group);
    for (int entry = FirstButtonEntry; entry < count_; ++entry) {
        MoveWindowTo(windows_[entry], groupLeft + ButtonIndentInGroup + ButtonIndent(entry), top);
        top += RowPitch(windows_[entry]);
    }
}

Result RadioGroupElement::MoveElementTo(int x, int y)
{
    SetElementOrigin(x + ControlIndent, y);
    if (windows_[GroupBoxEntry] != nullptr) PlaceButtons();
    return ResultOk;
}

UiElement* RadioGroupElement::FindElementByWindow(HWND window)
{
    // Slots without a window hold null, so a null argument would otherwise match one of them.
    if (window == nullptr) return nullptr;
    for (int entry = 0; entry < count_; ++entry) {
        if (windows_[entry] == window) return this;
    }
    return nullptr;
}

// A click on the group box names no option.
Result RadioGroupElement::OnControlCommand(HWND, HWND control, int)
{
    Feature* feature = GetBoundFeature();
    PtrList* options = feature != nullptr ? feature->GetOptionList() : nullptr;
    if (options == nullptr || control == nullptr) return ResultFailure;
    for (int entry = FirstButtonEntry; entry < count_; ++entry) {
        if (windows_[entry] != control) continue;
        // The third button is entry 3 and selects the option at list index 2.
        ListPosition position = options->ListFindIndex(entry - 1);
        if (position != nullptr) feature->SelectOptionAtPosition(position, SelectUserChange);
        break;
    }
    // The refresh is also asked for when no button matched or the selection did not happen, which
    // brings the marks back to the feature's state.
    return RefreshElement();
}

Result RadioGroupElement::AdvanceOption()
{
    Feature* feature = GetBoundFeature();
    ViewContext* context = GetElementMainObject();
    if (feature == nullptr || context == nullptr) return ResultFailure;
    // The cycle is given the number of buttons, not of options, so it counts just what the group
    // shows.
    context->SelectNextOptionCyclic(count_ - 1, feature);
    return RefreshElement();
}

Result RadioGroupElement::PaintIcons(HDC dc)
{
    if (dc == nullptr) return ResultFailure;
    int kind = 0;
    HICON icon = LoadCurrentOptionIcon(&kind);
    if (icon != nullptr && (kind & OptionIconLeftOfControl) != 0) {
        // Centred on the element's height: with a height of 79 the icon starts (79 - 32) / 2 = 23
        // below y_. GetIconRect uses the same formula, and both must agree for hits to land on the
        // icon.
        DrawOptionIcon(dc, icon, OptionIconLeft, (height_ - OptionIconSize) / 2 + y_);
    }
    DrawStatusIcon(dc, GetClassTagIcon(), x_, y_);
    Feature* feature = GetBoundFeature();
    if (feature == nullptr || count_ <= FirstButtonEntry) return ResultOk;
    // Steps by the same pitch as the buttons, so that a status icon stays beside its option.
    int top = y_ + RowPitch(windows_[FirstButtonEntry]);
    for (int entry = FirstButtonEntry; entry < count_; ++entry) {
        OptionItem* option = feature->GetOptionByIndex(static_cast<uint16_t>(entry - 1));
        if (option != nullptr) {
            DrawStatusIcon(dc, StatusIconForFlags(option->GetOptionFlagBits()), x_ + OptionStatusIconOffset, top);
        }
        top += RowPitch(windows_[entry]);
    }
    return ResultOk;
}

// The focus goes to the button of the current option: a radio button that gets the focus
// unchecked reports a click, which would select its option. Without a current option the
// first button gets the focus with the command gate closed, so that click selects nothing.
Result RadioGroupElement::FocusNode(SettingNode*)
{
    Feature* feature = GetBoundFeature();
    ViewContext* context = GetElementMainObject();
    // Without its buttons (no controls made yet) there is nothing to focus: the focus stays.
    if (feature == nullptr || feature->GetOptionList() == nullptr || count_ <= FirstButtonEntry ||
        windows_[FirstButtonEntry] == nullptr)
        return ResultFailure;
    int current = feature->GetCurrentOptionIndex();
    // An option beyond the buttons falls through as well: with ten buttons count_ is 11, and index
    // 10 fails 11 < 11.
    if (current >= 0 && current + 1 < count_ && windows_[current + 1] != nullptr) {
        SetFocus(windows_[current + 1]);
        return ResultOk;
    }
    // The former gate value is put back instead of a plain 1, so a gate that was closed before
    // stays closed.
    int gate = context != nullptr ? context->GetCommandGate() : 1;
    if (context != nullptr) context->SetCommandGate(0);
    SetFocus(windows_[FirstButtonEntry]);
    if (context != nullptr) context->SetCommandGate(gate);
    return ResultOk;
}

Result RadioGroupElement::GetIconRect(RECT* out)
{
    if (!CHECK_ARG(out != nullptr)) return ResultFailure;
    // With a height of 79 and y_ at 10 the rectangle runs from 33 to 65, and its width is likewise
    // 32.
    int top = (height_ - OptionIconSize) / 2 + y_;
    *out = {IconRectLeft, top, IconRectRight, top + OptionIconSize};
    return ResultOk;
}
