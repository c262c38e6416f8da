/*
 * Runs the paper panel: paper size, cover and paper rows, a painted summary of the page
 * exceptions, and an extra combo, each shown where the model offers it. PaperPageProc passes
 * messages to free functions that find the panel, context, services and features anew from the
 * dialog handle. Lasting state sits in the features, the host's custom size index, the page state
 * flags, the controls and one binding slot for the summary's height. Visibility has to be settled
 * before MeasureSummary, and measuring before ArrangePaperPanel, which stacks the visible blocks
 * and resizes the panel. Measuring and painting share LayoutSummary, so the two agree on the
 * height.
 */
#include "pages/PaperPanel.h"

#include <commctrl.h>
#include <windowsx.h>

#include <new>

#include "base/BoundedText.h"
#include "base/CoreTexts.h"
#include "base/GlobalBuffers.h"
#include "base/PtrList.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/HostCallbacks.h"
#include "description/PostProcessNames.h"
#include "model/ModelNames.h"
#include "model/NamedOption.h"
#include "model/NameValueItem.h"
#include "model/OptionItem.h"
#include "model/PageExceptionHelper.h"
#include "model/PageExceptionTexts.h"
#include "model/RegistryNames.h"
#include "model/SelectionFlags.h"
#include "pages/PageExceptionDialog.h"
#include "pages/PaperPageIds.h"
#include "pages/PaperTexts.h"
#include "pages/SettingsDialogServices.h"
#include "view/PanelDialogBinding.h"
#include "view/PanelDialogs.h"
#include "view/PanelElement.h"
#include "view/UiContainer.h"
#include "view/ViewContext.h"

namespace {

// Custom sizes are numbered 0 to 2. FillPaperSizeCombo and OnCustomSizeButton also test this limit
// as a plain 2, so all of them have to change together.
constexpr int CustomIndexCount = 3;
constexpr size_t NameSize = 64;
constexpr size_t LabelSize = 65;
// The summary: text starts this far inside the group; cells of fixed widths.
constexpr int SummaryLeft = 6;
constexpr int SummaryTop = 26;
constexpr int SummaryBottomGap = 10;
constexpr int PagesCellWidth = 40;
constexpr int RangeCellWidth = 60;
constexpr int CellGap = 4;
constexpr int ButtonBottomGap = 6;
// Binding slot of the measured summary height.
constexpr int SummaryHeightSlot = 0;
constexpr int PageModeStringA = 12153;
constexpr int PageModeStringB = 12154;
constexpr int PageModeStringC = 12155;

// The panel's blocks, top to bottom; each hidden block gives its height back.
enum Block { BlockSize, BlockCover, BlockFront, BlockPaper, BlockBack, BlockExceptions, BlockExtra, BlockCount };
// Rows follow the order of Block, and loops over a row stop at its first 0. Six columns leave room
// for five ids and that 0; a sixth id would send the loops on into the next row.
constexpr int BlockIds[BlockCount][6] = {
    {PAPER_SIZE_LABEL, PAPER_SIZE_COMBO, PAPER_CUSTOM_SIZE_BUTTON, PAPER_DIALOG_BUTTON, 0},
    {PAPER_COVER_FRAME, PAPER_FRONT_COVER_BOX, PAPER_BACK_COVER_BOX, PAPER_COVER_PICTURE, 0},
    {PAPER_FRONT_ROWS, PAPER_FRONT_ROWS + 1, PAPER_FRONT_ROWS + 2, PAPER_FRONT_ROWS + 3, PAPER_FRONT_ROWS + 4, 0},
    {PAPER_PAPER_ROWS, PAPER_PAPER_ROWS + 1, PAPER_PAPER_ROWS + 2, PAPER_PAPER_ROWS + 3, PAPER_PAPER_ROWS + 4, 0},
    {PAPER_BACK_ROWS, PAPER_BACK_ROWS + 1, PAPER_BACK_ROWS + 2, PAPER_BACK_ROWS + 3, PAPER_BACK_ROWS + 4, 0},
    {PAPER_EXCEPTION_GROUP, PAPER_EXCEPTION_TEXT, PAPER_EXCEPTION_BUTTON, 0},
    {PAPER_EXTRA_LABEL, PAPER_EXTRA_COMBO, 0},
};
constexpr int UncolouredIds[] = {PAPER_FRONT_COVER_BOX, PAPER_BACK_COVER_BOX, PAPER_FRONT_ROWS + 1, PAPER_FRONT_ROWS + 2,
                                 PAPER_PAPER_ROWS + 1,  PAPER_PAPER_ROWS + 2, PAPER_BACK_ROWS + 1,  PAPER_BACK_ROWS + 2};

// The five controls of a group have consecutive ids: first is the caption, +1 and +2 are the field
// labels, +3 and +4 their combos. Code throughout the panel computes ids from this layout, so the
// resource ids must stay consecutive.
struct RowGroup {
    int first;
    const wchar_t* features[2];
    const wchar_t* alternative; // of the second field
};
constexpr RowGroup FrontRows = {PAPER_FRONT_ROWS, {FrontCoverSourceFeatureName, FrontCoverMediaFeatureName}, nullptr};
// The second field can come from either of two features; SecondField takes the alternative when
// the main one is absent.
constexpr RowGroup PaperRows = {PAPER_PAPER_ROWS, {PaperPageFeatureAName, PaperMediaFeatureName}, PaperMediaAltFeatureName};
constexpr RowGroup BackRows = {PAPER_BACK_ROWS, {BackCoverSourceFeatureName, BackCoverMediaFeatureName}, nullptr};

PanelElement* Panel(HWND dialog) { return GetPanelFromDialog(dialog); }

// Null when the dialog has no panel attached, which the helpers built on it pass on as null or 0.
ViewContext* ContextOf(HWND dialog)
{
    PanelElement* panel = Panel(dialog);
    return panel != nullptr ? panel->GetElementMainObject() : nullptr;
}

SettingsDialogServices* ServicesOf(HWND dialog) { return DialogServicesOf(ContextOf(dialog)); }

// Answers null for a missing panel, a null name, an unknown feature, or a node that is not a
// Feature, so callers need a single null test.
Feature* FeatureOf(HWND dialog, const wchar_t* name)
{
    PanelElement* panel = Panel(dialog);
    SettingNode* node = panel != nullptr && name != nullptr ? panel->FindPanelFeature(name) : nullptr;
    return dynamic_cast<Feature*>(node);
}

Feature* SecondField(HWND dialog, const RowGroup& rows)
{
    Feature* second = FeatureOf(dialog, rows.features[1]);
    return second != nullptr || rows.alternative == nullptr ? second : FeatureOf(dialog, rows.alternative);
}

int SettingC(HWND dialog)
{
    ViewContext* context = ContextOf(dialog);
    return context != nullptr ? context->GetContextSettingC() : 0;
}

HostCallbacks* HostOf(HWND dialog)
{
    SettingsDialogServices* services = ServicesOf(dialog);
    FeatureModel* model = services != nullptr ? services->GetFeatureModel() : nullptr;
    return model != nullptr ? model->GetHostCallbacks() : nullptr;
}

// As used here, flags 1 and 2 hold whether the front and back covers are on, and 3 and 4 whether
// the panel has front and back cover rows. Without services each flag reads 0.
int PageState(HWND dialog, int index)
{
    SettingsDialogServices* services = ServicesOf(dialog);
    return services != nullptr ? services->GetPageStateFlag(index) : 0;
}

void SetPageState(HWND dialog, int index, int value)
{
    if (SettingsDialogServices* services = ServicesOf(dialog)) (void)services->SetPageStateFlag(index, value);
}

// Reads the control's own style bit. IsWindowVisible would also be false while a parent is hidden,
// as during WM_INITDIALOG, and the layout would then treat every block as hidden. A missing
// control counts as not shown.
bool Shown(HWND dialog, int id) { return (GetWindowLongW(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0; }

void ShowControl(HWND dialog, int id, bool show) { ShowWindow(GetDlgItem(dialog, id), show ? SW_SHOW : SW_HIDE); }

// Gives the rectangle in the dialog's client coordinates, the ones SetWindowPos expects for a
// child. A missing control gives an empty rectangle at 0, 0, so callers that take minimums must
// skip it themselves.
RECT ControlRect(HWND dialog, int id)
{
    RECT rect = {};
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) return rect;
    GetWindowRect(control, &rect);
    // A null source window means screen coordinates; the two points are the rectangle's corners.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void MoveControlBy(HWND dialog, int id, int dy)
{
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr || dy == 0) return;
    RECT rect = ControlRect(dialog, id);
    SetWindowPos(control, nullptr, rect.left, rect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetLabelOf(HWND dialog, int id, Feature* feature)
{
    if (feature != nullptr) SetDlgItemTextW(dialog, id, feature->GetNodeLabel());
}

// Compares the option's name, not its number; a missing feature or option name counts as off.
bool IsOn(Feature* feature)
{
    const wchar_t* name = feature != nullptr ? feature->GetFeatureCurrentOptionName() : nullptr;
    return name != nullptr && TextEquals(name, OnWord);
}

// The flag covers a model that has the cover's source or media feature but no on/off feature.
// OnPaperPageInit sets it, so this answer is complete only after that step.
bool HasFront(HWND dialog)
{
    return FeatureOf(dialog, FrontCoverFeatureName) != nullptr || PageState(dialog, 3) != 0;
}

bool HasBack(HWND dialog) { return FeatureOf(dialog, BackCoverFeatureName) != nullptr || PageState(dialog, 4) != 0; }

bool HasPaperRow(HWND dialog)
{
    return FeatureOf(dialog, PaperRows.features[0]) != nullptr || SecondField(dialog, PaperRows) != nullptr;
}

// The name is looked up in two steps: PaperExtraFeatureName is an attribute of the model, and the
// attribute's value is the name of the feature to show. Both have to exist.
bool ExtraShown(HWND dialog)
{
    ViewContext* context = ContextOf(dialog);
    SettingsDialogServices* services = ServicesOf(dialog);
    FeatureModel* model = services != nullptr ? services->GetFeatureModel() : nullptr;
    NameValueItem* attribute = model != nullptr ? model->FindAttribute(PaperExtraFeatureName) : nullptr;
    return context != nullptr && attribute != nullptr && attribute->Value() != nullptr &&
           context->ContextFindFeature(attribute->Value()) != nullptr;
}

Feature* ExtraFeature(HWND dialog)
{
    if (!ExtraShown(dialog)) return nullptr;
    // ExtraShown has just proved the services, model, attribute and context to be present, so they
    // are used here without further tests. The result can still be null when the node is not a
    // Feature.
    FeatureModel* model = ServicesOf(dialog)->GetFeatureModel();
    return dynamic_cast<Feature*>(ContextOf(dialog)->ContextFindFeature(model->FindAttribute(PaperExtraFeatureName)->Value()));
}

// True in list mode, or when the store offers the first value feature. The helper lives just for
// this question.
bool ExceptionsShown(HWND dialog)
{
    SettingsDialogServices* services = ServicesOf(dialog);
    PageExceptionSource* store = services != nullptr ? services->GetPageExceptionStore() : nullptr;
    if (store == nullptr) return false;
    PageExceptionHelper helper(store);
    return helper.IsPageExceptionListMode() != 0 || helper.GetValueFeatureB() != nullptr;
}

// ---- Rows and covers -----------------------------------------------------------------------

void FillRowGroup(HWND dialog, const RowGroup& rows)
{
    Feature* first = FeatureOf(dialog, rows.features[0]);
    Feature* second = SecondField(dialog, rows);
    if (first != nullptr) FillChoiceCombo(dialog, first, rows.first + 3);
    if (second != nullptr) FillChoiceCombo(dialog, second, rows.first + 4);
}

// A field's label and combo appear only when the group is shown and the field's feature exists.
// The visibility of the first control also records whether the group is open: RefreshPaperPage
// compares it with the cover box to see whether anything has to change.
void ShowRowGroup(HWND dialog, const RowGroup& rows, bool show)
{
    Feature* first = FeatureOf(dialog, rows.features[0]);
    Feature* second = SecondField(dialog, rows);
    ShowControl(dialog, rows.first, show);
    EnableWindow(GetDlgItem(dialog, rows.first), show);
    ShowControl(dialog, rows.first + 1, show && first != nullptr);
    ShowControl(dialog, rows.first + 3, show && first != nullptr);
    ShowControl(dialog, rows.first + 2, show && second != nullptr);
    ShowControl(dialog, rows.first + 4, show && second != nullptr);
    // Filled on showing, so a group that opens has current choices.
    if (show) FillRowGroup(dialog, rows);
}

// A row without its first field shows the second in the first's place.
void PlaceSecondFieldFirst(HWND dialog, const RowGroup& rows)
{
    if (FeatureOf(dialog, rows.features[0]) != nullptr) return;
    // Offset 1 puts the second label in the first label's place, offset 3 does the same for the
    // combos. Each control keeps its own size, and because the target is absolute, a second call
    // changes nothing.
    for (int offset : {1, 3}) {
        RECT from = ControlRect(dialog, rows.first + offset);
        RECT to = ControlRect(dialog, rows.first + offset + 1);
        SetWindowPos(GetDlgItem(dialog, rows.first + offset + 1), nullptr, from.left, from.top, to.right - to.left,
                     to.bottom - to.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

uint16_t CoverIcon(bool front, bool back)
{
    if (front && back) return PAPER_ICON_BOTH_COVERS;
    if (front) return PAPER_ICON_FRONT_COVER;
    if (back) return PAPER_ICON_BACK_COVER;
    return PAPER_ICON_NO_COVER;
}

// The context keeps its icons: the picture shows the shared one.
void ShowCoverPicture(HWND dialog)
{
    ViewContext* context = ContextOf(dialog);
    // A tick counts only while its box is shown, since a hidden box can still hold one.
    bool front = IsDlgButtonChecked(dialog, PAPER_FRONT_COVER_BOX) == BST_CHECKED && Shown(dialog, PAPER_FRONT_COVER_BOX);
    bool back = IsDlgButtonChecked(dialog, PAPER_BACK_COVER_BOX) == BST_CHECKED && Shown(dialog, PAPER_BACK_COVER_BOX);
    HICON icon = context != nullptr ? context->LoadResIcon(CoverIcon(front, back)) : nullptr;
    SendDlgItemMessageW(dialog, PAPER_COVER_PICTURE, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
}

// The caption differs when a shown cover is ticked. It reads the boxes' visibility and ticks, so
// it must run after both are set.
void ShowPaperRowCaption(HWND dialog)
{
    ViewContext* context = ContextOf(dialog);
    bool cover = (Shown(dialog, PAPER_FRONT_COVER_BOX) && IsDlgButtonChecked(dialog, PAPER_FRONT_COVER_BOX) == BST_CHECKED) ||
                 (Shown(dialog, PAPER_BACK_COVER_BOX) && IsDlgButtonChecked(dialog, PAPER_BACK_COVER_BOX) == BST_CHECKED);
    wchar_t caption[LabelSize] = {};
    if (context != nullptr)
        context->LoadResString(cover ? PAPER_ROW_WITH_COVER_STRING : PAPER_ROW_STRING, caption, LabelSize,
                               cover ? CoverRowCoverFallbackText : CoverRowFallbackText);
    SetDlgItemTextW(dialog, PAPER_PAPER_ROWS, caption);
}

// Answers 0 before the first measurement or without a binding; the button's height then decides
// the size of the group.
int SummaryHeight(HWND dialog)
{
    PanelDialogBinding* binding = GetPanelBinding(dialog);
    int height = binding != nullptr ? binding->GetSlot(SummaryHeightSlot) : 0;
    return height > 0 ? height : 0;
}

// The elements below the panel on its page keep their distance when it grows or shrinks.
void MoveFollowingElements(PanelElement* panel, int dy)
{
    auto* parent = dynamic_cast<UiContainer*>(panel->GetParentElement());
    // Left null when the height did not change, so the loop below does nothing.
    PtrList* children = parent != nullptr && dy != 0 ? parent->GetElementChildren() : nullptr;
    bool after = false;
    for (ListPosition pos = children != nullptr ? children->ListGetHeadPosition() : nullptr; pos != nullptr;) {
        // Fetching the child also advances the position, which is why the loop header has no step.
        UiElement* child = children->ListGetNextAs<UiElement>(pos);
        if (after && child != nullptr) (void)child->MoveElementTo(child->GetElementX(), child->GetElementY() + dy);
        // Set after the move, so the panel itself stays in place and only the siblings later in
        // the list shift.
        after = after || child == panel;
    }
}

// Places the visible blocks one under another from the template's first block and fits the
// panel to them; the page-exception group grows to hold the measured summary.
void ArrangePaperPanel(HWND dialog)
{
    PanelElement* panel = Panel(dialog);
    if (panel == nullptr) return;
    RECT first = ControlRect(dialog, PAPER_SIZE_LABEL);
    int y = first.top;
    int gap = 0;
    {
        // The space between blocks is half the height of the size combo, for example 12 for a
        // combo 24 high, or 6 when it has no height.
        RECT a = ControlRect(dialog, PAPER_SIZE_COMBO);
        gap = a.bottom - a.top > 0 ? (a.bottom - a.top) / 2 : 6;
    }
    if (Shown(dialog, PAPER_EXCEPTION_GROUP)) {
        RECT group = ControlRect(dialog, PAPER_EXCEPTION_GROUP);
        RECT button = ControlRect(dialog, PAPER_EXCEPTION_BUTTON);
        // The group holds the summary or the button, whichever needs more. With a button 23 high
        // the least is 26 + 23 + 6 = 55: a summary of 16 gives 52 and is raised to 55, one of 30
        // gives 66 and stays.
        int height = SummaryTop + SummaryHeight(dialog) + SummaryBottomGap;
        int least = SummaryTop + (button.bottom - button.top) + ButtonBottomGap;
        if (height < least) height = least;
        // The resize comes before the stacking loop, which reads the group's rectangle and must
        // see the new height.
        SetWindowPos(GetDlgItem(dialog, PAPER_EXCEPTION_GROUP), nullptr, 0, 0, group.right - group.left, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Keeps the button at the group's new bottom edge, ButtonBottomGap above it.
        SetWindowPos(GetDlgItem(dialog, PAPER_EXCEPTION_BUTTON), nullptr, button.left,
                     group.top + height - ButtonBottomGap - (button.bottom - button.top), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (int block = 0; block < BlockCount; ++block) {
        int top = INT_MAX, bottom = INT_MIN;
        bool visible = false;
        // Hidden controls count towards the block's extent, so a block with one visible control
        // keeps its full height and its inner layout.
        for (int i = 0; BlockIds[block][i] != 0; ++i) {
            int id = BlockIds[block][i];
            // A missing control would report a rectangle at 0 and pull the block's top up to the
            // dialog's edge.
            if (GetDlgItem(dialog, id) == nullptr) continue;
            RECT rect = ControlRect(dialog, id);
            top = rect.top < top ? rect.top : top;
            bottom = rect.bottom > bottom ? rect.bottom : bottom;
            visible = visible || Shown(dialog, id);
        }
        // A block with nothing visible neither moves nor advances y, so the next one takes its
        // place. It is brought into line by the first arrangement after it is shown.
        if (!visible || top == INT_MAX) continue;
        int dy = y - top;
        // Hidden controls move along, which keeps their distance to the visible ones for when they
        // are shown later.
        for (int i = 0; BlockIds[block][i] != 0; ++i) MoveControlBy(dialog, BlockIds[block][i], dy);
        // Example: a block from 100 to 160, with y at 40 and a gap of 12, moves by -60 and leaves
        // y at 160 - 60 + 12 = 112.
        y = bottom + dy + gap;
    }
    RECT client = {};
    GetClientRect(dialog, &client);
    // The elements below move by the change the panel really made, taken from its height before
    // and after, not by the amount asked for.
    int before = panel->GetElementHeight();
    panel->FitPanelToWindow(dialog, client.bottom - y, 1);
    MoveFollowingElements(panel, panel->GetElementHeight() - before);
    InvalidateRect(dialog, nullptr, TRUE);
}

// Carries a cover box's tick over to the rows, the flag, the caption, the picture and the feature.
// It does not arrange the panel: RefreshPaperPage may call it for both covers and then arranges
// once, while ToggleCover arranges straight away.
void ApplyCoverBox(HWND dialog, int box)
{
    bool front = box == PAPER_FRONT_COVER_BOX;
    bool on = IsDlgButtonChecked(dialog, box) == BST_CHECKED;
    ShowRowGroup(dialog, front ? FrontRows : BackRows, on);
    // Switching the front cover off also sets its source feature to an off option. The back
    // cover's source is left as it is.
    if (front && !on) {
        if (Feature* source = FeatureOf(dialog, FrontCoverSourceFeatureName))
            (void)source->SelectOptionByName(ThirdOffWord, SelectUserChange);
    }
    // Stored even when there is a cover feature; without one the flag is the only record that
    // SetCoverBox can read the tick from.
    SetPageState(dialog, front ? 1 : 2, on ? 1 : 0);
    ShowPaperRowCaption(dialog);
    ShowCoverPicture(dialog);
    if (Feature* cover = FeatureOf(dialog, front ? FrontCoverFeatureName : BackCoverFeatureName))
        (void)cover->SelectOptionByName(on ? OnWord : OffWord, SelectUserChange);
}

void ToggleCover(HWND dialog, int box)
{
    ApplyCoverBox(dialog, box);
    ArrangePaperPanel(dialog);
}

// The cover's feature decides the tick when it exists, and the page state flag only when it does
// not, so the two cannot compete.
void SetCoverBox(HWND dialog, int box, const wchar_t* featureName, int stateIndex)
{
    Feature* cover = FeatureOf(dialog, featureName);
    bool on = cover != nullptr ? IsOn(cover) : PageState(dialog, stateIndex) != 0;
    CheckDlgButton(dialog, box, on ? BST_CHECKED : BST_UNCHECKED);
}

// The press on the picture turns the front cover over (the back cover when there is no front).
void ToggleCoverState(HWND dialog)
{
    int box = Shown(dialog, PAPER_FRONT_COVER_BOX) ? PAPER_FRONT_COVER_BOX : PAPER_BACK_COVER_BOX;
    if (!Shown(dialog, box)) return;
    // CheckDlgButton sends no click notification, so ToggleCover has to be called explicitly for
    // the change to take effect.
    CheckDlgButton(dialog, box, IsDlgButtonChecked(dialog, box) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    ToggleCover(dialog, box);
}

// ---- Paper size ----------------------------------------------------------------------------

void CustomName(wchar_t* buffer, int index)
{
    // A negative index asks for the name without a number, which is used when setting C is not 0;
    // otherwise the index becomes part of the name.
    if (index < 0)
        FormatText(buffer, NameSize, PlainSizeNameFormat, CustomSizeStemText);
    else
        FormatText(buffer, NameSize, IndexedSizeNameFormat, CustomSizeStemText, index);
}

// Rebuilds the three possible names and compares whole texts, so a name that merely begins with
// the same stem does not count.
bool IsIndexedCustom(const wchar_t* name)
{
    wchar_t custom[NameSize] = {};
    for (int i = 0; i < CustomIndexCount; ++i) {
        CustomName(custom, i);
        if (name != nullptr && TextEquals(name, custom)) return true;
    }
    return false;
}

bool IsPlainCustom(const wchar_t* name)
{
    wchar_t custom[NameSize] = {};
    CustomName(custom, -1);
    return name != nullptr && TextEquals(name, custom);
}

// Works in three steps: take over the host's names of the custom sizes, bring the button or the
// selection into line with the host's index, then fill the combo. Filling comes last so that it
// shows the new labels and the new selection.
void FillPaperSizeCombo(HWND dialog)
{
    Feature* paper = FeatureOf(dialog, PaperSizeFeatureName);
    HostCallbacks* host = HostOf(dialog);
    if (paper == nullptr) return;
    // The host's names of its custom sizes are outside input: bounded copies, empty ones ignored.
    for (int i = 0; i < CustomIndexCount && host != nullptr; ++i) {
        wchar_t name[NameSize] = {};
        CustomName(name, i);
        auto* option = dynamic_cast<NamedOption*>(paper->FindOption(name));
        wchar_t label[NameSize + 1] = {};
        int32_t unused = 0;
        // Text numbers 2200 to 2202 belong to custom sizes 0 to 2. A size the feature does not
        // offer, or a failed call, keeps its old label.
        if (option != nullptr && Succeeded(host->HostGetNumberedText(2200 + i, label, NameSize + 1, &unused, 0)) &&
            label[0] != L'\0')
            (void)option->SetOptionLabel(label);
    }
    // With setting C not 0 the index only decides whether the button is enabled. It starts at -1,
    // so a failed read or a missing host leaves the button disabled.
    if (SettingC(dialog) != 0) {
        int32_t index = -1;
        bool enabled = host != nullptr && Succeeded(host->HostGetCodedNumber(CustomSizeIndexCode, &index, 0)) && index == 1;
        EnableWindow(GetDlgItem(dialog, PAPER_CUSTOM_SIZE_BUTTON), enabled);
    } else {
        const wchar_t* current = paper->GetFeatureCurrentOptionName();
        int32_t index = -1;
        // Only a selection that is already custom follows the host's index; a standard size stays
        // selected whatever the host holds.
        if ((IsIndexedCustom(current) || (current != nullptr && TextEquals(current, PaperOptionName))) && host != nullptr &&
            Succeeded(host->HostGetNumber(CustomSizeIndexNumberId, &index, 0))) {
            wchar_t name[NameSize] = {};
            // Index 1 selects the custom size numbered 1, a negative index falls back to number 0,
            // and 3 or more selects PaperOptionName.
            if (index > 2)
                CopyText(name, NameSize, PaperOptionName);
            else
                CustomName(name, index < 0 ? 0 : index);
            (void)paper->SelectOptionByName(name, SelectUserChange);
        }
    }
    FillChoiceCombo(dialog, paper, PAPER_SIZE_COMBO);
}

// The host's index of the custom size is saved before the dialog and put back when it is not
// confirmed.
void OnCustomSizeButton(HWND dialog)
{
    Feature* paper = FeatureOf(dialog, PaperSizeFeatureName);
    HostCallbacks* host = HostOf(dialog);
    SettingsDialogServices* services = ServicesOf(dialog);
    if (paper == nullptr || host == nullptr || services == nullptr) return;
    const wchar_t* current = paper->GetFeatureCurrentOptionName();
    // Setting C chooses which pair of host calls holds the index: the coded number when it is not
    // 0, the plain number otherwise. Reading, presetting and restoring must all use the same pair.
    bool coded = SettingC(dialog) != 0;
    // Index is read only when a custom size is already selected, and saved only when it is not. In
    // the second case index keeps its 0, matching the 0 given to the host before the dialog opens.
    int32_t index = 0, saved = 0;
    bool isCustom = coded ? IsPlainCustom(current)
                          : IsIndexedCustom(current) || (current != nullptr && TextEquals(current, PaperOptionName));
    if (coded) {
        if (isCustom) {
            (void)host->HostGetCodedNumber(CustomSizeIndexCode, &index, 0);
        } else {
            (void)host->HostGetCodedNumber(CustomSizeIndexCode, &saved, 0);
            (void)host->HostSetCodedNumber(CustomSizeIndexCode, 0);
        }
    } else if (isCustom) {
        (void)host->HostGetNumber(CustomSizeIndexNumberId, &index, 0);
    } else {
        (void)host->HostGetNumber(CustomSizeIndexNumberId, &saved, 0);
        (void)host->HostSetNumber(CustomSizeIndexNumberId, 0);
    }
    // In the uncoded mode the index picks the dialog: 0 to 2 use the indexed one, anything else
    // the other. A size that was not custom has index 0 and so gets the indexed one.
    const wchar_t* key = coded ? CustomSizeCodedKey : (index < 0 || index > 2) ? CustomSizeOtherKey : CustomSizeIndexedKey;
    INT_PTR result = OpenDialogByKey(services, key, dialog, reinterpret_cast<LPARAM>(ContextOf(dialog)));
    if (result != IDOK) {
        // When a custom size was already selected the host's index was not touched before the
        // dialog, so there is nothing to put back.
        if (!isCustom) {
            if (coded)
                (void)host->HostSetCodedNumber(CustomSizeIndexCode, saved);
            else
                (void)host->HostSetNumber(CustomSizeIndexNumberId, saved);
        }
    } else if (index < CustomIndexCount && !isCustom) {
        // A standard size becomes a custom one only after the dialog was confirmed. The name's
        // form depends on the mode: plain when coded, ExtraOptionNameFormat otherwise.
        wchar_t name[NameSize] = {};
        if (coded)
            CustomName(name, -1);
        else
            FormatText(name, NameSize, ExtraOptionNameFormat, CustomSizeStemText);
        (void)paper->SelectOptionByName(name, SelectUserChange);
    }
    // Done for either result, since it reads the labels and the index from the host again.
    FillPaperSizeCombo(dialog);
}

// ---- Page exceptions -----------------------------------------------------------------------

void MeasureSummary(HWND dialog);

// Opens the page-exception editor. In list mode a feature that is off is switched on first, and
// put back to 0 if the editor is not confirmed, so Cancel leaves the panel as it was.
void OnExceptionButton(HWND dialog)
{
    SettingsDialogServices* services = ServicesOf(dialog);
    PageExceptionSource* store = services != nullptr ? services->GetPageExceptionStore() : nullptr;
    if (store == nullptr) return;
    PageExceptionHelper helper(store);
    Feature* feature = FeatureOf(dialog, PageExceptionFeatureName);
    if (feature == nullptr) feature = dynamic_cast<Feature*>(ContextOf(dialog)->ContextFindFeature(PageExceptionFeatureName));
    bool switchedOn = false;
    if (helper.IsPageExceptionListMode() != 0 && feature != nullptr && feature->GetNodeValue() == 0) {
        (void)feature->SelectOptionByValue(1, SelectUserChange);
        // The value is read back because the selection may not be accepted; the editor does not
        // open while the feature is still off.
        if (feature->GetNodeValue() == 0) return;
        // Remembers that this call made the change: a feature that was already on must stay on
        // after Cancel.
        switchedOn = true;
    }
    // The store's fields decide which of the two editor dialogs fits.
    const wchar_t* key = helper.HasLegacyPaperFields() != 0 ? PageExceptionDialogKeyA : PageExceptionDialogKeyB;
    INT_PTR result = OpenDialogByKey(services, key, dialog, reinterpret_cast<LPARAM>(Panel(dialog)));
    if (result == IDOK) {
        // The list may have grown or shrunk, and arranging reads the measured height, so measuring
        // goes first.
        MeasureSummary(dialog);
        ArrangePaperPanel(dialog);
    } else if (switchedOn && feature != nullptr) {
        (void)feature->SelectOptionByValue(0, SelectUserChange);
    }
}

// Looks in the panel first and then in the whole context, as the feature need not belong to this
// panel.
Feature* PageExceptionFeature(HWND dialog)
{
    Feature* feature = FeatureOf(dialog, PageExceptionFeatureName);
    ViewContext* context = ContextOf(dialog);
    if (feature == nullptr && context != nullptr)
        feature = dynamic_cast<Feature*>(context->ContextFindFeature(PageExceptionFeatureName));
    return feature;
}

// Which text a page-mode word shows.
int PageModeString(const std::wstring& word)
{
    if (word == PageModeWordA) return PageModeStringA;
    if (word == PageModeWordB) return PageModeStringB;
    return PageModeStringC;
}

// Measures the font selected at the time of the call, so the caller must select the right font
// first.
int SummaryTextHeight(HDC dc)
{
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    return metrics.tmHeight;
}

// Does nothing when only measuring. ETO_OPAQUE fills the cell with the current background colour,
// which wipes older text, and ETO_CLIPPED cuts off text that is too long for its column.
void Cell(HDC dc, bool draw, int x, int y, int width, int height, const std::wstring& text)
{
    if (!draw || width <= 0) return;
    RECT cell = {x, y, x + width, y + height};
    ExtTextOutW(dc, x, y, ETO_CLIPPED | ETO_OPAQUE, &cell, text.c_str(), static_cast<UINT>(text.size()), nullptr);
}

// Lays out (and with draw, paints) the summary into the area's width; answers its height.
int LayoutSummary(HWND dialog, HDC dc, const RECT& area, bool draw)
{
    ViewContext* context = ContextOf(dialog);
    SettingsDialogServices* services = ServicesOf(dialog);
    PageExceptionSource* store = services != nullptr ? services->GetPageExceptionStore() : nullptr;
    // Without a context or a store the height is 0 and nothing is painted, not even the text for
    // an empty list.
    if (context == nullptr || store == nullptr) return 0;
    PageExceptionHelper helper(store);
    // A list switched off is kept for when it is switched on again, but no range is in effect.
    Feature* switched = PageExceptionFeature(dialog);
    std::vector<PaperSummaryLine> lines;
    if (switched == nullptr || switched->GetNodeValue() != 0) lines = BuildPaperSummary(helper, Panel(dialog));
    // Selected before the line height is taken, which depends on it; the old font goes back in
    // before the function returns.
    HGDIOBJ old = SelectObject(dc, context->GetUiFont(UiFontDefault));
    int h = SummaryTextHeight(dc);
    int y = area.top;
    bool listMode = helper.IsPageExceptionListMode() != 0;
    bool noOnOff = helper.HasNoOnOffField() != 0;
    wchar_t pages[LabelSize] = {};
    context->LoadResString(PAGEX_PAGES_STRING, pages, LabelSize, PagesLabelFallbackText);
    SIZE gap = {};
    // Only the height of this text is used, as extra space after each record.
    GetTextExtentPoint32W(dc, SummaryRecordGapText, 1, &gap);
    for (const PaperSummaryLine& line : lines) {
        int x = area.left;
        Cell(dc, draw, x, y, PagesCellWidth, h, pages);
        x += PagesCellWidth + CellGap;
        Cell(dc, draw, x, y, RangeCellWidth, h, line.range);
        x += RangeCellWidth + CellGap;
        // Half of the remaining width less 2. With an area from 10 to 300, x is 10 + 44 + 64 = 118
        // and a column is 182 / 2 - 2 = 89; the second column starts at 118 + 91 = 209 and ends at
        // 298.
        int column = (area.right - x) / 2 - 2;
        const std::vector<std::wstring>& values = line.values;
        if (listMode) {
            for (size_t i = 0; i < values.size(); ++i) {
                // Two values share a line, and each even position after the first starts a new
                // one: five values take three lines. A single value gets the full width.
                if (i > 0 && i % 2 == 0) y += h + 2;
                int width = values.size() == 1 ? area.right - x : column;
                Cell(dc, draw, x + static_cast<int>(i % 2) * (column + 2), y, width, h, values[i]);
            }
        } else {
            if (!values.empty()) Cell(dc, draw, x, y, values.size() > 1 ? column : area.right - x, h, values[0]);
            if (values.size() > 1) Cell(dc, draw, x + column + 2, y, column, h, values[1]);
            // Outside list mode the third and fourth values make a second line. A record with
            // exactly three values therefore does not show its third.
            if (values.size() > 3) {
                y += h + 2;
                wchar_t mode[LabelSize] = {};
                // The stored word is passed as the fallback text for the string.
                context->LoadResString(PageModeString(values[3]), mode, LabelSize, values[3].c_str());
                // Without an on/off field the third value is left out, and the mode moves into its
                // column.
                if (noOnOff) {
                    Cell(dc, draw, x, y, column, h, mode);
                } else {
                    Cell(dc, draw, x, y, column, h, values[2]);
                    Cell(dc, draw, x + column + 2, y, column, h, mode);
                }
            }
        }
        // The gap also follows the last record, so it is part of the measured height. With a line
        // height and gap of 16 each, a one-line record takes 16 + 2 + 16 = 34.
        y += h + 2 + gap.cy;
    }
    // Also reached when the list exists but its feature is switched off, or when it holds nothing
    // besides the defaults.
    if (lines.empty()) {
        wchar_t none[LabelSize] = {};
        context->LoadResString(PAGEX_NONE_STRING, none, LabelSize, NoPageExceptionsFallbackText);
        SelectObject(dc, context->GetUiFont(UiFontItalic));
        Cell(dc, draw, area.left, y, area.right - area.left, h, none);
        y += h;
    }
    // A font must not stay selected in a device context that is about to be released.
    SelectObject(dc, old);
    return y - area.top;
}

// The text ends CellGap before the button, so the two do not overlap. LayoutSummary uses the left,
// top and right edges; the bottom does not limit it.
RECT SummaryArea(HWND dialog)
{
    RECT group = ControlRect(dialog, PAPER_EXCEPTION_GROUP);
    RECT button = ControlRect(dialog, PAPER_EXCEPTION_BUTTON);
    RECT area = {group.left + SummaryLeft, group.top + SummaryTop, button.left - CellGap, group.bottom};
    return area;
}

// Measured when the panel refreshes: painting never moves or resizes a window.
void MeasureSummary(HWND dialog)
{
    PanelDialogBinding* binding = GetPanelBinding(dialog);
    // A hidden group keeps its old slot value, so the group has to be shown before the first
    // measurement.
    if (binding == nullptr || !Shown(dialog, PAPER_EXCEPTION_GROUP)) return;
    HDC dc = GetDC(dialog);
    // With draw false the same layout code runs without output, and the result is kept for
    // ArrangePaperPanel.
    binding->SetSlot(SummaryHeightSlot, LayoutSummary(dialog, dc, SummaryArea(dialog), false));
    ReleaseDC(dialog, dc);
}

void PaintPageExceptionSummary(HWND dialog)
{
    PAINTSTRUCT paint = {};
    HDC dc = BeginPaint(dialog, &paint);
    if (Shown(dialog, PAPER_EXCEPTION_GROUP)) {
        // The cells are painted opaque, so this colour shows behind the text and has to match the
        // panel.
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        LayoutSummary(dialog, dc, SummaryArea(dialog), true);
    }
    EndPaint(dialog, &paint);
}

// ---- Panel ---------------------------------------------------------------------------------

void FillExtraCombo(HWND dialog)
{
    if (Feature* extra = ExtraFeature(dialog)) FillChoiceCombo(dialog, extra, PAPER_EXTRA_COMBO);
}

// A field without its feature keeps the text from the dialog template.
void SetFieldLabels(HWND dialog)
{
    SetLabelOf(dialog, PAPER_SIZE_LABEL, FeatureOf(dialog, PaperSizeFeatureName));
    for (const RowGroup* rows : {&FrontRows, &PaperRows, &BackRows}) {
        SetLabelOf(dialog, rows->first + 1, FeatureOf(dialog, rows->features[0]));
        SetLabelOf(dialog, rows->first + 2, SecondField(dialog, *rows));
    }
    SetLabelOf(dialog, PAPER_EXTRA_LABEL, ExtraFeature(dialog));
}

// Builds the panel in an order that matters: flags for existing covers, then boxes and rows, then
// the captions and picture that read them, and at the end measuring and arranging.
BOOL OnPaperPageInit(HWND dialog, LPARAM lParam)
{
    // The helpers find everything through the attached panel, so this comes before any of them.
    PanelElement* panel = AttachPanelDialog(dialog, reinterpret_cast<PanelDialogBinding*>(lParam));
    if (panel == nullptr) return FALSE;
    ViewContext* context = panel->GetElementMainObject();
    SettingsDialogServices* services = DialogServicesOf(context);

    // The cover rows exist where the description has their features.
    Feature* frontSource = FeatureOf(dialog, FrontCoverSourceFeatureName);
    Feature* frontMedia = FeatureOf(dialog, FrontCoverMediaFeatureName);
    if (frontSource != nullptr || frontMedia != nullptr) {
        // Flag 3 lets HasFront answer true without a cover feature. Flag 1 is set when the source
        // or media differs from its default, so the box starts ticked for a cover that is already
        // in use.
        SetPageState(dialog, 3, 1);
        if ((frontSource != nullptr && !frontSource->IsFeatureAtDefault()) ||
            (frontMedia != nullptr && !frontMedia->IsFeatureAtDefault()))
            SetPageState(dialog, 1, 1);
    }
    // The same for the back cover, with flags 4 and 2.
    Feature* backSource = FeatureOf(dialog, BackCoverSourceFeatureName);
    Feature* backMedia = FeatureOf(dialog, BackCoverMediaFeatureName);
    if (backSource != nullptr || backMedia != nullptr) {
        SetPageState(dialog, 4, 1);
        if ((backSource != nullptr && !backSource->IsFeatureAtDefault()) ||
            (backMedia != nullptr && !backMedia->IsFeatureAtDefault()))
            SetPageState(dialog, 2, 1);
    }

    int settingA = services != nullptr ? services->GetContextSettingA() : 0;
    int settingB = context->GetContextSettingB();
    int settingC = context->GetContextSettingC();
    // Shown when setting A is not 0, setting C is neither 1 nor 2, and settings C and B are not 0
    // and 1 together. For example A 1, B 2, C 0 shows it, while A 1, B 1, C 0 does not.
    bool dialogButton = !(settingC == 1 || settingC == 2 || settingA == 0 || (settingC == 0 && settingB == 1));
    ShowControl(dialog, PAPER_DIALOG_BUTTON, dialogButton);

    // Asked only now, because both answers depend on the flags set above.
    bool front = HasFront(dialog);
    bool back = HasBack(dialog);
    if (front) {
        SetLabelOf(dialog, PAPER_FRONT_COVER_BOX, FeatureOf(dialog, FrontCoverFeatureName));
        // The tick is set before the row group is shown, because the group's visibility is taken
        // from it.
        SetCoverBox(dialog, PAPER_FRONT_COVER_BOX, FrontCoverFeatureName, 1);
    }
    ShowControl(dialog, PAPER_FRONT_COVER_BOX, front);
    ShowRowGroup(dialog, FrontRows, front && IsDlgButtonChecked(dialog, PAPER_FRONT_COVER_BOX) == BST_CHECKED);
    if (back) {
        SetLabelOf(dialog, PAPER_BACK_COVER_BOX, FeatureOf(dialog, BackCoverFeatureName));
        // Without a front cover the back box takes the front box's place, which leaves no hole in
        // the frame.
        if (!front) {
            RECT place = ControlRect(dialog, PAPER_FRONT_COVER_BOX);
            SetWindowPos(GetDlgItem(dialog, PAPER_BACK_COVER_BOX), nullptr, place.left, place.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        SetCoverBox(dialog, PAPER_BACK_COVER_BOX, BackCoverFeatureName, 2);
    }
    ShowControl(dialog, PAPER_BACK_COVER_BOX, back);
    ShowRowGroup(dialog, BackRows, back && IsDlgButtonChecked(dialog, PAPER_BACK_COVER_BOX) == BST_CHECKED);
    ShowControl(dialog, PAPER_COVER_FRAME, front || back);
    ShowControl(dialog, PAPER_COVER_PICTURE, front || back);

    bool paperRow = HasPaperRow(dialog);
    // Needed when only the second field exists; otherwise its label and combo would stand below an
    // empty row.
    PlaceSecondFieldFirst(dialog, PaperRows);
    ShowRowGroup(dialog, PaperRows, paperRow);
    ShowPaperRowCaption(dialog);
    ShowCoverPicture(dialog);

    // Without the extra option the custom size button is hidden and the other button moves into
    // its place.
    if (services == nullptr || services->IsExtraOptionAvailable() == 0) {
        RECT place = ControlRect(dialog, PAPER_CUSTOM_SIZE_BUTTON);
        SetWindowPos(GetDlgItem(dialog, PAPER_DIALOG_BUTTON), nullptr, place.left, place.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ShowControl(dialog, PAPER_CUSTOM_SIZE_BUTTON, false);
    }
    FillPaperSizeCombo(dialog);
    for (int id : {PAPER_SIZE_LABEL, PAPER_COVER_FRAME, PAPER_FRONT_ROWS, PAPER_PAPER_ROWS, PAPER_BACK_ROWS})
        context->SetControlFont(GetDlgItem(dialog, id), UiFontBold);
    for (int id : UncolouredIds) (void)panel->AddUncolouredControl(id);

    bool exceptions = ExceptionsShown(dialog);
    if (exceptions) context->SetControlFont(GetDlgItem(dialog, PAPER_EXCEPTION_GROUP), UiFontBold);
    // Done before MeasureSummary, which skips a hidden group.
    for (int i = 0; BlockIds[BlockExceptions][i] != 0; ++i) ShowControl(dialog, BlockIds[BlockExceptions][i], exceptions);
    bool extra = ExtraShown(dialog);
    ShowControl(dialog, PAPER_EXTRA_LABEL, extra);
    ShowControl(dialog, PAPER_EXTRA_COMBO, extra);
    FillExtraCombo(dialog);
    SetFieldLabels(dialog);
    MeasureSummary(dialog);
    ArrangePaperPanel(dialog);
    return TRUE;
}

// Brings the controls back in line with the features after a change made anywhere. The layout is
// redone only when a row group opened or closed or the summary's height changed.
void RefreshPaperPage(HWND dialog)
{
    for (const RowGroup* rows : {&FrontRows, &PaperRows, &BackRows}) FillRowGroup(dialog, *rows);
    bool changed = false;
    const struct {
        int box;
        const wchar_t* feature;
        int state;
        int firstRow;
    } covers[] = {{PAPER_FRONT_COVER_BOX, FrontCoverFeatureName, 1, PAPER_FRONT_ROWS},
                  {PAPER_BACK_COVER_BOX, BackCoverFeatureName, 2, PAPER_BACK_ROWS}};
    for (const auto& cover : covers) {
        // A hidden box means the panel has no such cover, and its rows must stay hidden.
        if (!Shown(dialog, cover.box)) continue;
        SetCoverBox(dialog, cover.box, cover.feature, cover.state);
        bool on = IsDlgButtonChecked(dialog, cover.box) == BST_CHECKED;
        // Compares the tick with what is on screen, so the rows, flag and picture are updated only
        // after a real change.
        if (on != Shown(dialog, cover.firstRow)) {
            ApplyCoverBox(dialog, cover.box);
            changed = true;
        }
    }
    FillPaperSizeCombo(dialog);
    FillExtraCombo(dialog);
    // The old height is read before measuring overwrites the slot.
    int before = SummaryHeight(dialog);
    MeasureSummary(dialog);
    if (changed || before != SummaryHeight(dialog)) ArrangePaperPanel(dialog);
    // The summary's text can change while its height stays the same, so a repaint is asked for in
    // either case.
    InvalidateRect(dialog, nullptr, TRUE);
}

// Clears the two cover flags and puts the page-exception feature back to its default, then
// refreshes. The flags go first because the refresh takes a box's tick from them when there is no
// cover feature.
void ResetPaperPage(HWND dialog)
{
    SetPageState(dialog, 1, 0);
    SetPageState(dialog, 2, 0);
    if (Feature* feature = PageExceptionFeature(dialog))
        (void)feature->SelectOptionByValue(feature->GetDefaultNodeValue(), SelectUserChange);
    RefreshPaperPage(dialog);
}

void SelectComboOption(HWND dialog, int id)
{
    HWND combo = GetDlgItem(dialog, id);
    LRESULT entry = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL answers -1 when nothing is selected.
    if (entry < 0) return;
    auto* option = reinterpret_cast<OptionItem*>(SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(entry), 0));
    // CB_GETITEMDATA reports failure as CB_ERR, which becomes a pointer that is not null, so it
    // needs its own test before the option is used.
    if (option == nullptr || reinterpret_cast<LRESULT>(option) == CB_ERR) return;
    Feature* feature = nullptr;
    if (id == PAPER_EXTRA_COMBO) {
        feature = ExtraFeature(dialog);
    } else {
        // The combo's id gives the field: +3 is the first of its group, +4 the second. An id that
        // fits no group leaves the feature null and nothing is selected.
        for (const RowGroup* rows : {&FrontRows, &PaperRows, &BackRows}) {
            if (id == rows->first + 3) feature = FeatureOf(dialog, rows->features[0]);
            if (id == rows->first + 4) feature = SecondField(dialog, *rows);
        }
    }
    if (feature != nullptr) (void)feature->SelectOptionByValue(option->GetOptionValue(), SelectUserChange);
}

void OnPaperPageCommand(HWND dialog, int id, int notification)
{
    switch (id) {
    case PAPER_FRONT_COVER_BOX:
    case PAPER_BACK_COVER_BOX:
        ToggleCover(dialog, id);
        return;
    case PAPER_DIALOG_BUTTON:
        if (notification == BN_CLICKED)
            // The dialog this key names finds its features among the panel's: it gets the element.
            (void)OpenDialogByKey(ServicesOf(dialog), PaperPanelDialogKey, dialog, reinterpret_cast<LPARAM>(Panel(dialog)));
        return;
    case PAPER_CUSTOM_SIZE_BUTTON:
        if (notification == BN_CLICKED) OnCustomSizeButton(dialog);
        return;
    case PAPER_EXCEPTION_BUTTON:
        if (notification == BN_CLICKED) OnExceptionButton(dialog);
        return;
    default:
        break;
    }
    // What is left are combos, and of their notifications only a new selection changes a feature.
    if (notification != CBN_SELCHANGE) return;
    OutputDebugStringW(PaperDebugText);
    // The paper size goes through ApplyChoiceCombo, the counterpart of the FillChoiceCombo call
    // that filled it, and not through SelectComboOption, which does not know this id.
    if (id == PAPER_SIZE_COMBO) {
        if (Feature* paper = FeatureOf(dialog, PaperSizeFeatureName)) (void)ApplyChoiceCombo(dialog, paper, id);
        return;
    }
    SelectComboOption(dialog, id);
}

} // namespace

// Turns the stored exception text into lines ready to show, leaving out the record for all other
// pages and records without a range. A missing panel, context or text gives an empty list.
std::vector<PaperSummaryLine> BuildPaperSummary(PageExceptionHelper& helper, PanelElement* panel)
{
    std::vector<PaperSummaryLine> lines;
    ViewContext* context = panel != nullptr ? panel->GetElementMainObject() : nullptr;
    // The text belongs to this function, so each way out has to free it with FreeGlobalBuffer.
    wchar_t* text = helper.LoadPageExceptionText();
    if (text == nullptr || context == nullptr) {
        if (text != nullptr) FreeGlobalBuffer(text);
        return lines;
    }
    bool listMode = helper.IsPageExceptionListMode() != 0;
    Feature* columns[2] = {helper.GetValueFeatureB(), helper.GetValueFeatureA()};
    for (const PageExceptionRecord& record : SplitPageExceptionText(text)) {
        // In list mode the marker may stand anywhere in the range; otherwise the range has to
        // equal it exactly.
        bool defaults = listMode ? record.range.find(DefaultPagesMarker) != std::wstring::npos
                                 : record.range == DefaultPagesMarker;
        if (defaults || record.range.empty()) continue;
        PaperSummaryLine line;
        line.range = record.range;
        std::vector<std::wstring> values = SplitPageExceptionLine(record.values);
        for (size_t i = 0; i < values.size(); ++i) {
            if (listMode) {
                // In list mode a value carries its feature's name before the separator: for F\V
                // the feature F is looked up and V is turned into its label. Without a separator
                // or a known feature the stored text is shown as it is.
                size_t slash = values[i].find(BackslashText[0]);
                Feature* feature = slash != std::wstring::npos
                                       ? dynamic_cast<Feature*>(context->ContextFindFeature(values[i].substr(0, slash).c_str()))
                                       : nullptr;
                line.values.push_back(feature != nullptr ? PageExceptionShownLabel(feature, values[i].substr(slash + 1)) : values[i]);
            } else {
                // Outside list mode the position tells the feature, and only the first two have
                // one. Later values stay raw, so LayoutSummary can still recognise the page-mode
                // word.
                line.values.push_back(i < 2 ? PageExceptionShownLabel(columns[i], values[i]) : values[i]);
            }
        }
        lines.push_back(line);
    }
    FreeGlobalBuffer(text);
    return lines;
}

// Moves the focus to the control that shows the given node. Only a null node fails; a name that is
// not in the table answers ResultOk and leaves the focus alone.
Result FocusPaperPageControl(HWND dialog, SettingNode* node)
{
    if (node == nullptr) return ResultFailure;
    // Both media names lead to the same combo, because the paper row shows whichever of the two
    // features exists.
    const struct {
        const wchar_t* name;
        int id;
    } places[] = {{PaperSizeFeatureName, PAPER_SIZE_COMBO},
                  {PaperPageFeatureAName, PAPER_PAPER_ROWS + 3},
                  {PaperMediaFeatureName, PAPER_PAPER_ROWS + 4},
                  {PaperMediaAltFeatureName, PAPER_PAPER_ROWS + 4},
                  {FrontCoverSourceFeatureName, PAPER_FRONT_ROWS + 3},
                  {FrontCoverMediaFeatureName, PAPER_FRONT_ROWS + 4},
                  {BackCoverSourceFeatureName, PAPER_BACK_ROWS + 3},
                  {BackCoverMediaFeatureName, PAPER_BACK_ROWS + 4},
                  {FrontCoverFeatureName, PAPER_FRONT_COVER_BOX},
                  {BackCoverFeatureName, PAPER_BACK_COVER_BOX},
                  {PaperExtraFeatureName, PAPER_EXTRA_COMBO}};
    for (const auto& place : places) {
        if (TextEquals(node->GetNodeName(), place.name)) SetFocus(GetDlgItem(dialog, place.id));
    }
    return ResultOk;
}

INT_PTR CALLBACK PaperPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnPaperPageInit(dialog, lParam);
    case WM_COMMAND:
        OnPaperPageCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        return FALSE;
    case WM_PAINT:
        PaintPageExceptionSummary(dialog);
        return TRUE;
    case WM_DRAWITEM:
        return DrawChoiceComboItem(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (item == nullptr || item->CtlType != ODT_COMBOBOX) return FALSE;
        HDC dc = GetDC(dialog);
        // Measures with the dialog's own font, without the panel: Windows can send WM_MEASUREITEM
        // for an owner-drawn combo before WM_INITDIALOG, when no panel is attached yet.
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
        item->itemHeight = static_cast<UINT>(SummaryTextHeight(dc));
        SelectObject(dc, old);
        ReleaseDC(dialog, dc);
        return TRUE;
    }
    case WM_LBUTTONDOWN:
        // A hidden picture still has a rectangle, so its visibility is checked before the press is
        // tested against it.
        if (Shown(dialog, PAPER_COVER_PICTURE) &&
            PressHotButton(dialog, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), PAPER_COVER_PICTURE) != 0) {
            ToggleCoverState(dialog);
            return TRUE;
        }
        return FALSE;
    case WM_TIMER:
        // While the picture is held down, each timer step that StepHotButtonTimer reports turns
        // the cover over again.
        if (StepHotButtonTimer(dialog, wParam) != 0) ToggleCoverState(dialog);
        return FALSE;
    case WM_MOUSEMOVE:
        return Shown(dialog, PAPER_COVER_PICTURE)
                   ? HitDialogItem(dialog, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), PAPER_COVER_PICTURE)
                   : 0;
    case PanelResetMessage:
        ResetPaperPage(dialog);
        return TRUE;
    case PanelRefreshMessage:
        RefreshPaperPage(dialog);
        return TRUE;
    case PanelFocusMessage:
        return FocusPaperPageControl(dialog, reinterpret_cast<SettingNode*>(lParam)) == ResultOk ? FALSE : FALSE;
    default:
        return FALSE;
    }
}
