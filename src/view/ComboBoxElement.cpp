#include "view/ComboBoxElement.h"

#include <initializer_list>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "model/Feature.h"
#include "model/FeatureLink.h"
#include "model/ModelNames.h"
#include "model/OptionItem.h"
#include "model/SelectionFlags.h"
#include "view/OptionComboBinding.h"
#include "view/ViewContext.h"
#include "view/ViewNames.h"

namespace {

constexpr DWORD LabelStyle = WS_CHILD | WS_VISIBLE; // 0x50000000
constexpr DWORD ComboExStyle = WS_EX_CLIENTEDGE | WS_EX_NOPARENTNOTIFY; // 0x204
// 0x50210213: child, visible, vertical scroll, tab stop, strings, owner-drawn fixed, drop-down list
constexpr DWORD ComboStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_HASSTRINGS | CBS_OWNERDRAWFIXED | CBS_DROPDOWNLIST;
constexpr int ComboWidth = 214;
constexpr int DroppedListHeight = 80;
constexpr int ComboOverlap = 1; // the list starts one pixel into the label's last row
constexpr int IconTop = 2;
constexpr int OptionIconLeft = 6;
constexpr int OptionIconRightFar = 269;
constexpr int OptionIconRightNear = 224;
constexpr int StatusIconAbove = 1;
constexpr int IconRectLeft = 6;
constexpr int IconRectRight = 38;
constexpr int IconRectBelow = 34;
// Icon-kind bits: left of the control, right of it, and further right.
constexpr int OptionIconLeftOfControl = 2;
constexpr int OptionIconRightOfControl = 4;
constexpr int OptionIconFarRight = 1;

} // namespace

ComboBoxElement::ComboBoxElement(HWND hostWindow, ViewContext* context, SettingNode* node, UiElement* parent)
    : ControlElement(hostWindow, context, node, parent)
{
    SetElementTypeCode(ElementTypeComboBox);
    SetSizeForLabelAbove();
    WatchRuleFeatures();
}

ComboBoxElement::~ComboBoxElement() = default;

// A second link for the same two nodes is refused and deleted by the watched feature.
void ComboBoxElement::WatchRuleFeatures()
{
    SettingNode* node = GetElementFeature();
    ViewContext* context = GetElementMainObject();
    if (node == nullptr || context == nullptr) return;
    for (const wchar_t* name : {ComboRuleFeatureBName, ComboRuleFeatureAName}) {
        SettingNode* watched = context->ContextFindFeature(name);
        if (watched == nullptr || watched == node) continue;
        FeatureLink* link = FeatureLink::FeatureLinkForNodes(node, watched);
        if (link != nullptr) watched->AddNodeLink(link);
    }
}

int ComboBoxElement::LabelLeft() const { return x_ + ControlIndent + (HasClassTag() ? StatusIconRoom : 0); }

Result ComboBoxElement::CreateControl(const RECT* area)
{
    if (!CHECK_ARG(area != nullptr)) return ResultFailure;
    SIZE label = {};
    MeasureNodeLabel(&label);
    labelHeight_ = label.cy;
    SetElementOrigin(area->left, area->top);
    if (GetElementInstance() == nullptr || combo_ != nullptr) return ResultOk;
    ViewContext* context = GetElementMainObject();
    SettingNode* node = GetElementFeature();
    const wchar_t* text = EscapeAmpersands(node != nullptr ? node->GetNodeLabel() : nullptr);
    label_ = CreateChild(0, StaticClassName, text, LabelStyle, LabelLeft(), y_, label.cx, label.cy,
                         ComboLabelWindowId);
    if (label_ != nullptr && context != nullptr) context->SetControlFont(label_, UiFontBold);
    combo_ = CreateChild(ComboExStyle, ComboClassName, nullptr, ComboStyle, x_ + ControlIndent,
                         y_ + labelHeight_ - ComboOverlap, ComboWidth, labelHeight_ + DroppedListHeight,
                         ComboBoxWindowId);
    if (combo_ == nullptr) return ResultOk;
    if (context != nullptr) context->SetControlFont(combo_, UiFontDefault);
    FillList();
    PaintIconsNow();
    SelectCurrentEntry();
    shownLook_ = ShownLook();
    return ResultOk;
}

// The label goes with the list: a label left behind would stand twice once the controls are
// created again.
Result ComboBoxElement::DestroyControls()
{
    if (combo_ != nullptr) DestroyWindow(combo_);
    if (label_ != nullptr) DestroyWindow(label_);
    combo_ = nullptr;
    label_ = nullptr;
    return ResultOk;
}

bool ComboBoxElement::IsShownOption(OptionItem* option) { return option != nullptr && !IsLeftOutOfChoiceList(option); }

// Redraw stays off while the entries go in, and the list reserves room for them first: a list
// that redraws and grows entry by entry costs the window system a round trip for each.
void ComboBoxElement::FillList()
{
    SendMessageW(combo_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(combo_, CB_RESETCONTENT, 0, 0);
    Feature* feature = GetBoundFeature();
    PtrList* options = feature != nullptr ? feature->GetOptionList() : nullptr;
    if (options != nullptr) {
        size_t entries = 0;
        size_t textBytes = 0;
        for (ListPosition pos = options->ListGetHeadPosition(); pos != nullptr;) {
            OptionItem* option = options->ListGetNextAs<OptionItem>(pos);
            if (!IsShownOption(option)) continue;
            ++entries;
            textBytes += (TextLength(option->GetOptionLabel()) + 1) * sizeof(wchar_t);
        }
        SendMessageW(combo_, CB_INITSTORAGE, entries, static_cast<LPARAM>(textBytes));
        for (ListPosition pos = options->ListGetHeadPosition(); pos != nullptr;) {
            OptionItem* option = options->ListGetNextAs<OptionItem>(pos);
            if (IsShownOption(option)) AddOptionComboEntry(combo_, option);
        }
    }
    SendMessageW(combo_, WM_SETREDRAW, TRUE, 0);
}

// The entries are those a fill would make, in its order: the options are compared by the item
// data, which reads the list without drawing anything.
bool ComboBoxElement::ListHoldsShownOptions() const
{
    Feature* feature = GetBoundFeature();
    PtrList* options = feature != nullptr ? feature->GetOptionList() : nullptr;
    LRESULT count = SendMessageW(combo_, CB_GETCOUNT, 0, 0);
    if (options == nullptr) return count == 0;
    LRESULT entry = 0;
    for (ListPosition pos = options->ListGetHeadPosition(); pos != nullptr;) {
        OptionItem* option = options->ListGetNextAs<OptionItem>(pos);
        if (!IsShownOption(option)) continue;
        if (entry >= count ||
            SendMessageW(combo_, CB_GETITEMDATA, static_cast<WPARAM>(entry), 0) != reinterpret_cast<LRESULT>(option))
            return false;
        ++entry;
    }
    return entry == count;
}

// By the entry's option, not its text: options may share a label. An excluded current option
// has no entry, so nothing is selected.
void ComboBoxElement::SelectCurrentEntry()
{
    Feature* feature = GetBoundFeature();
    shownOption_ = feature != nullptr ? feature->GetCurrentOption() : nullptr;
    int entry = FindComboEntryOfOption(combo_, shownOption_);
    SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
}

// A refresh that would leave the same entries, the same selection and the same current option
// (whose icon the area shows) changes nothing on screen and leaves the list alone: the page's
// build and its first activation both refresh what the creation has just filled.
Result ComboBoxElement::UpdateElement(BoundElement*)
{
    if (combo_ == nullptr) return ResultOk;
    bool sameEntries = ListHoldsShownOptions();
    uint64_t look = ShownLook();
    if (sameEntries) {
        Feature* feature = GetBoundFeature();
        OptionItem* current = feature != nullptr ? feature->GetCurrentOption() : nullptr;
        LRESULT selected = SendMessageW(combo_, CB_GETCURSEL, 0, 0);
        bool sameSelection = current == shownOption_ && selected == FindComboEntryOfOption(combo_, current);
        if (sameSelection && look == shownLook_) return ResultOk;
        // The same entries drawn otherwise: a constraint greys or frees one, or the current
        // option's icon follows a condition.
        if (look != shownLook_) InvalidateRect(combo_, nullptr, TRUE);
    } else {
        FillList();
        InvalidateRect(combo_, nullptr, TRUE); // the list drew nothing while it was filled
    }
    SelectCurrentEntry();
    shownLook_ = look;
    InvalidateComboArea();
    return ResultOk;
}

// A fingerprint of what the entries and the area show beyond the entries themselves: which
// listed options an active constraint greys, and the current option's icon with its place.
uint64_t ComboBoxElement::ShownLook()
{
    constexpr uint64_t Basis = 14695981039346656037ull, Prime = 1099511628211ull;
    uint64_t look = Basis;
    auto mix = [&look](uint64_t value) { look = (look ^ value) * Prime; };
    Feature* feature = GetBoundFeature();
    PtrList* options = feature != nullptr ? feature->GetOptionList() : nullptr;
    for (ListPosition pos = options != nullptr ? options->ListGetHeadPosition() : nullptr; pos != nullptr;) {
        OptionItem* option = options->ListGetNextAs<OptionItem>(pos);
        if (!IsShownOption(option)) continue;
        OptionConstraint* constraint = nullptr;
        mix(option->FindActiveConstraint(&constraint) ? 1 : 0);
    }
    int kind = 0;
    HICON icon = LoadCurrentOptionIcon(&kind);
    mix(reinterpret_cast<uintptr_t>(icon));
    mix(static_cast<uint32_t>(kind));
    return look;
}

void ComboBoxElement::InvalidateComboArea()
{
    RECT combo = ClientRectInHost(combo_);
    RECT both = combo;
    if (label_ != nullptr) {
        RECT label = ClientRectInHost(label_);
        UnionRect(&both, &combo, &label);
    }
    RECT area = {0, both.top, both.right + both.left, 2 * both.bottom - both.top};
    InvalidateRect(GetElementHostWindow(), &area, TRUE);
}

Result ComboBoxElement::MoveElementTo(int x, int y)
{
    if (combo_ == nullptr || label_ == nullptr) return ResultOk;
    SetElementOrigin(x, y);
    MoveWindowTo(label_, LabelLeft(), y_);
    MoveWindowTo(combo_, x_ + ControlIndent, y_ + labelHeight_ - ComboOverlap);
    return ResultOk;
}

UiElement* ComboBoxElement::FindElementByWindow(HWND window)
{
    return window != nullptr && (window == combo_ || window == label_) ? this : nullptr;
}

Result ComboBoxElement::OnControlCommand(HWND, HWND control, int)
{
    Feature* feature = GetBoundFeature();
    if (feature == nullptr || control == nullptr) return ResultFailure;
    LRESULT entry = SendMessageW(control, CB_GETCURSEL, 0, 0);
    if (entry < 0) return ResultOk;
    LRESULT data = SendMessageW(control, CB_GETITEMDATA, static_cast<WPARAM>(entry), 0);
    if (data == CB_ERR || data == 0) return ResultFailure;
    feature->SelectOptionItem(reinterpret_cast<OptionItem*>(data), SelectUserChange);
    // A refused choice puts the list back on the current option.
    return RefreshElement();
}

Result ComboBoxElement::AdvanceOption()
{
    Feature* feature = GetBoundFeature();
    ViewContext* context = GetElementMainObject();
    if (feature == nullptr || context == nullptr || combo_ == nullptr) return ResultFailure;
    context->SelectNextComboOption(combo_, feature);
    return RefreshElement();
}

Result ComboBoxElement::PaintIcons(HDC dc)
{
    if (dc == nullptr) return ResultFailure;
    int kind = 0;
    HICON icon = LoadCurrentOptionIcon(&kind);
    if (icon != nullptr) {
        if ((kind & OptionIconLeftOfControl) != 0) {
            DrawOptionIcon(dc, icon, OptionIconLeft, y_ + IconTop);
        } else if ((kind & OptionIconRightOfControl) != 0) {
            int left = (kind & OptionIconFarRight) != 0 ? OptionIconRightFar : OptionIconRightNear;
            DrawOptionIcon(dc, icon, left, y_ + IconTop);
        }
    }
    DrawStatusIcon(dc, GetClassTagIcon(), x_ + ControlIndent, y_ - StatusIconAbove);
    return ResultOk;
}

Result ComboBoxElement::FocusNode(SettingNode*)
{
    if (combo_ == nullptr) return ResultFailure;
    SetFocus(combo_);
    return ResultOk;
}

Result ComboBoxElement::GetIconRect(RECT* out)
{
    if (!CHECK_ARG(out != nullptr)) return ResultFailure;
    *out = {IconRectLeft, y_ + IconTop, IconRectRight, y_ + IconRectBelow};
    return ResultOk;
}
