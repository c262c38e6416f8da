// The summary panel of the main page: its rows, the hover over a label (the hand, and the full
// text of a cut label), the click that shows a row's feature in its section, and the option menu
// a right click opens.
//
// The option menu runs with TrackPopupMenu answering the chosen command directly. Its items
// carry the option's index plus one, because 0 is the answer for "nothing chosen"; a menu
// taller than the screen shows a window of the options between two arrow items, and choosing
// an arrow moves the window by one option and shows the menu again.

#include <windows.h>

#include <cwchar>

#include "base/BoundaryGuard.h"
#include "base/BoundedText.h"
#include "model/Feature.h"
#include "model/ModelNames.h"
#include "model/OptionItem.h"
#include "model/SelectionFlags.h"
#include "pages/MainPageIds.h"
#include "pages/SummaryIds.h"
#include "pages/SummaryNode.h"
#include "pages/SummaryTexts.h"
#include "view/BitmapDrawing.h"
#include "view/ControlPlacing.h"
#include "view/ElementTypes.h"
#include "view/FloatingLabel.h"
#include "view/PanelDialogs.h"
#include "view/PanelElement.h"
#include "view/SectionElement.h"
#include "view/ViewContext.h"

namespace {

// The menu of one row while it is open.
struct RowMenu {
    // Null when CreatePopupMenu failed; OnRightClick then leaves its loop with nothing chosen.
    HMENU menu = nullptr;
    // The arrow ids lie just above the option ids: with 5 options the items are 1 to 5, down is 6
    // and up is 7.
    int upId = 0;
    int downId = 0;
};

// The value of GetContextSettingB that keeps a row's menu from scrolling, however tall it gets.
constexpr int SettingBNoScroll = 2;

// Looks the node up anew through the panel's element. Null covers three cases alike: no element,
// no feature of that name, or a feature of another type, so callers test just one pointer.
SummaryNode* NodeOf(HWND panel)
{
    PanelElement* element = GetPanelFromDialog(panel);
    return element != nullptr ? dynamic_cast<SummaryNode*>(element->FindPanelFeature(SummaryNodeName)) : nullptr;
}

ViewContext* ViewOf(HWND panel)
{
    PanelElement* element = GetPanelFromDialog(panel);
    return element != nullptr ? element->GetElementMainObject() : nullptr;
}

// The point is in the panel's client coordinates. out gets the control's rectangle even when the
// point misses it, but stays untouched when the control does not exist, so callers pass in an
// empty rectangle.
bool PointInControl(HWND panel, int id, POINT point, RECT* out = nullptr)
{
    HWND control = GetDlgItem(panel, id);
    if (control == nullptr)
        return false;
    RECT rect = {};
    GetWindowRect(control, &rect);
    // Passing two points maps both corners of the RECT from the screen to the panel.
    MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&rect), 2);
    if (out != nullptr)
        *out = rect;
    return PtInRect(&rect, point) != FALSE;
}

// Takes only the top-left corner from the control; the size of the hot area is fixed. A link at
// (20, 200) answers from there up to (119, 214), because PtInRect leaves out the right and bottom
// edges.
bool PointInChooserLink(HWND panel, POINT point)
{
    RECT rect = {};
    if (GetDlgItem(panel, SUMMARY_CHOOSER_LINK) == nullptr)
        return false;
    PointInControl(panel, SUMMARY_CHOOSER_LINK, point, &rect);
    RECT hot = {rect.left, rect.top, rect.left + ChooserHotWidth, rect.top + ChooserHotHeight};
    return PtInRect(&hot, point) != FALSE;
}

// A stock object, so no caller deletes it. Measuring and drawing must use this same font, or the
// item sizes would not match their text.
HFONT MenuFont()
{
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// --- Hover ----------------------------------------------------------------------------------------

void HighlightLabel(HWND panel, SummaryNode* node, int id, bool on)
{
    ViewContext* view = ViewOf(panel);
    // An id of 0 means that no label is hovered and makes the call do nothing; OnRightClick relies
    // on that when it passes the hovered id unchecked.
    if (view != nullptr && id != 0)
        view->SetControlFont(GetDlgItem(panel, id), on ? UiFontBoldUnderline : UiFontBold);
    if (id != 0)
        InvalidateRect(GetDlgItem(panel, id), nullptr, TRUE);
    (void)node;
}

void HideFullLabel(HWND panel, SummaryNode* node)
{
    // Peeks instead of asking for the label, so that hiding does not create a window just to hide
    // it. The timer ends too, since it serves only a visible label.
    if (FloatingLabel* label = node->PeekFullLabel())
        label->ShowFloatingLabel(SW_HIDE);
    KillTimer(panel, SummaryHoverTimerId);
}

// Returns the control id under the point, or 0. The link counts only while the chooser is enabled,
// so a disabled one gets neither hand nor highlight.
int HitLabel(HWND panel, SummaryNode* node, POINT point)
{
    for (int n = 0; n < node->GetRowCount(); ++n) {
        if (PointInControl(panel, SUMMARY_FIRST_LABEL + n, point))
            return SUMMARY_FIRST_LABEL + n;
    }
    if (node->IsChooserEnabled() && PointInChooserLink(panel, point))
        return SUMMARY_CHOOSER_LINK;
    return 0;
}

void ShowFullLabelIfCut(HWND panel, SummaryNode* node, int id)
{
    // Only a row label leads to a feature, and the floating label is requested only then. While it
    // is visible, further moves over the same row stop here without measuring again; OnHover hides
    // it before a different label comes up.
    Feature* feature = node->FindRowFeature(id);
    FloatingLabel* label = feature != nullptr ? node->GetFullLabel(panel) : nullptr;
    if (label == nullptr || label->IsFloatingLabelVisible())
        return;
    ViewContext* view = ViewOf(panel);
    RECT rect = {};
    // The bold font is measured although the hovered label is drawn bold and underlined. rect
    // comes back in screen coordinates, which is what the move below passes on.
    if (SummaryNode::TextFitsControl(GetDlgItem(panel, id), view != nullptr ? view->GetUiFont(UiFontBold) : nullptr,
                                     feature->GetNodeLabel(), &rect))
        return;
    label->SetFloatingLabelText(feature->GetNodeLabel());
    label->MoveFloatingLabel(rect.left - SummaryLabelShift, rect.top, nullptr);
    label->ShowFloatingLabel(SW_SHOWNOACTIVATE);
    // The panel gets no mouse move once the cursor has left it, so a timer has to notice that.
    // Setting it again under the same id replaces the running one.
    SetTimer(panel, SummaryHoverTimerId, SummaryHoverMs, nullptr);
}

// Runs for a mouse move and once more after an option menu closes. The hovered id kept in the node
// tells entering a label from staying on it, so the fonts change only at a transition.
void OnHover(HWND panel, SummaryNode* node, POINT point)
{
    int hit = HitLabel(panel, node, point);
    int hovered = node->GetHoveredId();
    if (hit != 0) {
        if (hit != hovered) {
            if (hovered != 0) {
                HighlightLabel(panel, node, hovered, false);
                HideFullLabel(panel, node);
            }
            HighlightLabel(panel, node, hit, true);
            node->SetHoveredId(hit);
        }
        // Set on every move over a label, because the system's own cursor handling may put the
        // class cursor back between moves.
        HCURSOR previous = SetCursor(node->GetHandCursor());
        // Keeps only the first cursor that is not the hand. Without the comparison a later move
        // could save the hand itself, and leaving the label would then restore the wrong cursor.
        if (node->GetSavedCursor() == nullptr && previous != node->GetHandCursor())
            node->SetSavedCursor(previous);
        if (hit != SUMMARY_CHOOSER_LINK)
            ShowFullLabelIfCut(panel, node, hit);
        return;
    }
    if (hovered != 0)
        HighlightLabel(panel, node, hovered, false);
    node->SetHoveredId(0);
    // Clearing the saved cursor after restoring it lets the next label save afresh.
    if (node->GetSavedCursor() != nullptr) {
        SetCursor(node->GetSavedCursor());
        node->SetSavedCursor(nullptr);
    }
    HideFullLabel(panel, node);
}

// Compares in screen coordinates, as GetCursorPos and GetWindowRect both give them. The test is
// against the row's label control, not the floating label, so leaving the control is what hides
// the text.
void OnHoverTimer(HWND panel, SummaryNode* node)
{
    POINT cursor = {};
    GetCursorPos(&cursor);
    HWND hovered = node->GetHoveredId() != 0 ? GetDlgItem(panel, node->GetHoveredId()) : nullptr;
    RECT rect = {};
    if (hovered != nullptr)
        GetWindowRect(hovered, &rect);
    if (hovered == nullptr || !PtInRect(&rect, cursor))
        HideFullLabel(panel, node);
}

// --- Clicks -----------------------------------------------------------------------------------------

// A feature without an element on this page, or one outside a section, is not shown anywhere.
void RevealRowFeature(Feature* feature)
{
    auto* element = dynamic_cast<UiElement*>(feature->GetNodeBinding());
    UiElement* parent = element != nullptr ? element->GetParentElement() : nullptr;
    // This check also makes the static_cast below valid: the type code stands in for a
    // dynamic_cast.
    if (parent == nullptr || parent->GetElementTypeCode() != ElementTypeSection)
        return;
    auto* section = static_cast<SectionElement*>(parent);
    section->RefreshElement();
    section->RevealSectionChild(feature);
    UiElement* view = section->GetParentElement();
    // The button is looked up in the window that hosts the section's parent, not in the summary
    // panel.
    if (view != nullptr)
        EnableWindow(GetDlgItem(view->GetElementHostWindow(), MAINPAGE_COLLAPSE_ALL_BUTTON), TRUE);
}

// Supplies the module that holds the chooser's dialog template and the arrow bitmaps.
HMODULE PageModuleOf(HWND panel)
{
    PanelElement* element = GetPanelFromDialog(panel);
    return element != nullptr ? element->GetPanelModule() : nullptr;
}

// Row labels are tested before the link, and a hit on one ends the click even if its row cannot be
// fetched. The chooser therefore opens only for a point outside the row labels.
void OnLeftClick(HWND panel, SummaryNode* node, POINT point)
{
    for (int n = 0; n < node->GetRowCount() && n < SummaryRowCount; ++n) {
        if (!PointInControl(panel, SUMMARY_FIRST_LABEL + n, point))
            continue;
        if (SummaryRow* row = node->GetRowAt(n))
            RevealRowFeature(row->feature);
        return;
    }
    if (!node->IsChooserEnabled() || !PointInChooserLink(panel, point))
        return;
    // The call returns only once the chooser has closed. Cancelling, or a failure to open (0 or
    // -1), differs from IDOK and leaves the panel and the stored rows as they are.
    INT_PTR answer = DialogBoxParamW(PageModuleOf(panel), MAKEINTRESOURCEW(SUMMARY_CHOOSER_TEMPLATE), panel,
                                     SummaryChooserProc, reinterpret_cast<LPARAM>(node));
    if (answer == IDOK) {
        node->FillSummaryRows(panel);
        node->StoreSummaryRows();
    }
}

// --- The option menu -----------------------------------------------------------------------------------

void PrepareRowMenu(HWND panel, SummaryNode* node, SummaryRow* row)
{
    // Marks the row as active before the menu opens, because OnMeasureMenuItem has only the node
    // to find out which row's menu it is measuring.
    node->SetActiveRow(row->valueId);
    ViewContext* view = ViewOf(panel);
    // Without a view the menu may scroll.
    row->scrolls = view == nullptr || view->GetContextSettingB() != SettingBNoScroll ? 1 : 0;
    int markWidth = MeasureTextWidth(panel, MenuMarkSpaceText, MenuFont());
    // The row is reused from one opening to the next, so sums and scroll position start again at
    // zero; otherwise the heights would add up.
    row->totalHeight = 0;
    row->widestWidth = 0;
    row->firstOption = 0;
    row->optionCount = row->feature->GetOptionCount();
    HDC dc = GetDC(panel);
    // Text extents depend on the font selected in the DC, so the menu's font goes in before the
    // loop and the old one returns before the DC is released.
    HGDIOBJ old = SelectObject(dc, MenuFont());
    for (int i = 0; i < row->optionCount; ++i) {
        OptionItem* option = row->feature->GetOptionByIndex(static_cast<uint16_t>(i));
        const wchar_t* label = option != nullptr ? option->GetOptionLabel() : L"";
        SIZE size = {};
        GetTextExtentPoint32W(dc, label, static_cast<int>(TextLength(label)), &size);
        // The same height per item as in OnMeasureMenuItem. With text 13 pixels high an item takes
        // 21, so 60 options need 1260 and pass a screen of 1080.
        row->totalHeight += size.cy + SummaryItemExtraHeight;
        if (size.cx + markWidth > row->widestWidth)
            row->widestWidth = size.cx + markWidth;
    }
    SelectObject(dc, old);
    ReleaseDC(panel, dc);
}

// Builds the menu for the current firstOption; the caller owns the handle and destroys it. Called
// once per showing, since a scroll step changes both the options and the greyed arrows.
RowMenu BuildOptionMenu(HWND panel, SummaryRow* row)
{
    RowMenu built;
    built.menu = CreatePopupMenu();
    if (built.menu == nullptr)
        return built;
    built.downId = row->optionCount + 1;
    built.upId = row->optionCount + 2;
    int screen = GetSystemMetrics(SM_CYSCREEN);
    bool scrolled = row->scrolls != 0 && row->totalHeight > screen;
    // Starts with the height of both arrow items. On a screen of 1080 with text 13 high that is
    // 26, and with 21 per option 50 options fit (1076); the 51st would reach 1097 and ends the
    // loop.
    int used = 2 * MeasureTextHeight(panel, MenuMarkSpaceText, MenuFont());
    int first = scrolled ? row->firstOption : 0;
    // An arrow carries null as its item data, which is how measuring and drawing tell it from an
    // option. Greyed at the first option, it cannot be chosen.
    if (scrolled)
        AppendMenuW(built.menu, MF_OWNERDRAW | (first == 0 ? MF_GRAYED : 0), built.upId, nullptr);
    Feature* feature = row->feature;
    OptionItem* current = feature->GetCurrentOption();
    int i = first;
    for (; i < row->optionCount; ++i) {
        OptionItem* option = feature->GetOptionByIndex(static_cast<uint16_t>(i));
        // A missing option is skipped, but the ids of the others still follow their index, so the
        // choice maps back correctly.
        if (option == nullptr)
            continue;
        if (scrolled) {
            used += MeasureTextHeight(panel, option->GetOptionLabel(), MenuFont()) + SummaryItemExtraHeight;
            if (used > screen)
                break;
        }
        // The menu keeps only the pointer to the option, so the option must live as long as the
        // menu. The current option is marked by flag alone; OnDrawMenuItem paints the tick.
        AppendMenuW(built.menu, MF_OWNERDRAW | (option == current ? MF_CHECKED : 0), i + 1,
                    reinterpret_cast<const wchar_t*>(option));
    }
    // An index short of the count means that the loop broke off at the screen's height, so options
    // remain below and the arrow stays usable.
    if (scrolled)
        AppendMenuW(built.menu, MF_OWNERDRAW | (i >= row->optionCount ? MF_GRAYED : 0), built.downId, nullptr);
    return built;
}

void OnRightClick(HWND panel, SummaryNode* node, POINT point)
{
    SummaryRow* row = nullptr;
    for (int n = 0; n < node->GetRowCount() && row == nullptr; ++n) {
        // Empty again for each row: a missing control adds nothing to the union. The union also
        // covers the gap, so with a label over x 10 to 100 and a value over 110 to 200, a click at
        // 105 still finds the row.
        RECT label = {}, value = {}, both = {};
        PointInControl(panel, SUMMARY_FIRST_LABEL + n, point, &label);
        PointInControl(panel, SUMMARY_FIRST_VALUE + n, point, &value);
        UnionRect(&both, &label, &value);
        if (PtInRect(&both, point))
            row = node->GetRowAt(n);
    }
    if (row == nullptr)
        return;
    // A click on the value leaves another label, or none, hovered, so the highlight moves to the
    // row whose menu opens.
    if (node->GetHoveredId() != row->labelId) {
        HighlightLabel(panel, node, node->GetHoveredId(), false);
        HighlightLabel(panel, node, row->labelId, true);
        node->SetHoveredId(row->labelId);
    }
    HideFullLabel(panel, node);
    PrepareRowMenu(panel, node, row);
    POINT screen = point;
    ClientToScreen(panel, &screen);
    int chosen = 0;
    // Each pass shows a new menu at the same place and destroys it before looking at the answer.
    // Only a permitted scroll step repeats the loop; an option, a dismissal or an arrow at its
    // limit ends it.
    for (;;) {
        RowMenu menu = BuildOptionMenu(panel, row);
        if (menu.menu == nullptr)
            break;
        chosen = static_cast<int>(TrackPopupMenu(menu.menu, TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, screen.x,
                                                 screen.y, 0, panel, nullptr));
        DestroyMenu(menu.menu);
        // At least one option stays in view: with 60 options firstOption stops at 59.
        if (chosen == menu.downId && row->firstOption < row->optionCount - 1) {
            ++row->firstOption;
            continue;
        }
        if (chosen == menu.upId && row->firstOption > 0) {
            --row->firstOption;
            continue;
        }
        break;
    }
    // The user's own choice, never an arrow: an option's index.
    if (chosen >= 1 && chosen <= row->optionCount && node->GetActiveRow() == row)
        row->feature->SelectOptionAtIndex(chosen - 1, SelectUserChange);
    // Cleared only after the choice was applied, since that condition needs the row to be still
    // active.
    node->SetActiveRow(0);
    // The menu took the mouse while it was open, so the hover state is brought up to date from
    // where the cursor is now.
    POINT cursor = {};
    GetCursorPos(&cursor);
    ScreenToClient(panel, &cursor);
    OnHover(panel, node, cursor);
}

void OnMeasureMenuItem(HWND panel, SummaryNode* node, MEASUREITEMSTRUCT* item)
{
    // The size of an arrow item, and the result when no row is active. An option replaces it below
    // with the width of the widest option, so the whole column is equally wide.
    item->itemWidth = MeasureTextWidth(panel, MenuMarkSpaceText, MenuFont());
    item->itemHeight = MeasureTextHeight(panel, MenuMarkSpaceText, MenuFont());
    auto* option = reinterpret_cast<OptionItem*>(item->itemData);
    SummaryRow* row = node->GetActiveRow();
    if (option == nullptr || row == nullptr)
        return;
    item->itemWidth = row->widestWidth;
    item->itemHeight = MeasureTextHeight(panel, option->GetOptionLabel(), MenuFont()) + SummaryItemExtraHeight;
}

// Draws a short falling and a longer rising stroke around the middle of the item. For a rectangle
// with left 0, top 20 and bottom 41 they run from (4, 28) to (6, 30) and from (6, 31) to (12, 25).
void DrawCheckMark(HDC dc, const RECT& rect, bool selected)
{
    HPEN pen = CreatePen(PS_SOLID, 2, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    HGDIOBJ old = SelectObject(dc, pen);
    int x = rect.left + 3;
    int y = (rect.top + rect.bottom) / 2 - 3;
    MoveToEx(dc, x + 1, y + 1, nullptr);
    LineTo(dc, x + 3, y + 3);
    MoveToEx(dc, x + 3, y + 4, nullptr);
    LineTo(dc, x + 9, y - 2);
    // A pen must be out of the DC before it is deleted.
    SelectObject(dc, old);
    DeleteObject(pen);
}

void OnDrawMenuItem(HWND panel, const DRAWITEMSTRUCT* item)
{
    int markWidth = MeasureTextWidth(panel, MenuMarkSpaceText, MenuFont());
    HDC dc = item->hDC;
    RECT rect = item->rcItem;
    auto* option = reinterpret_cast<OptionItem*>(item->itemData);
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    if (option == nullptr) {
        // An arrow item: up when it is the first item of the menu.
        bool up = rect.top < 11;
        bool disabled = (item->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
        // Four bitmaps with consecutive ids: the first is down, plus 1 is up, plus 2 is disabled,
        // so a greyed up arrow is the first id plus 3.
        WORD bitmap = static_cast<WORD>(SUMMARY_ARROW_DOWN_BITMAP + (up ? 1 : 0) + (disabled ? 2 : 0));
        FillRect(dc, &rect, GetSysColorBrush(COLOR_MENU));
        RECT at = {rect.left + markWidth - 4, rect.top, rect.right, rect.bottom};
        DrawTransparentBitmap(PageModuleOf(panel), dc, at, bitmap, SummaryArrowKeyColour);
        return;
    }
    OptionConstraint* active = nullptr;
    // An option under an active constraint stays in the menu and can be chosen; only its text
    // colour and the absent tick show its state.
    bool blocked = option->FindActiveConstraint(&active);
    COLORREF text = GetSysColor(COLOR_MENUTEXT);
    COLORREF back = GetSysColor(COLOR_MENU);
    if (selected) {
        back = GetSysColor(COLOR_HIGHLIGHT);
        text = blocked ? static_cast<COLORREF>((static_cast<uint32_t>(GetSysColor(COLOR_HIGHLIGHTTEXT)) +
                                                static_cast<uint32_t>(GetSysColor(COLOR_GRAYTEXT))) / 2)
                       : GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else if (blocked) {
        text = GetSysColor(COLOR_GRAYTEXT);
    }
    COLORREF oldText = SetTextColor(dc, text);
    COLORREF oldBack = SetBkColor(dc, back);
    HGDIOBJ oldFont = SelectObject(dc, MenuFont());
    const wchar_t* label = option->GetOptionLabel();
    // ETO_OPAQUE paints the full item rectangle in the back colour, so an option needs no separate
    // fill. The tick must follow, or this fill would cover it.
    ExtTextOutW(dc, rect.left + markWidth, rect.top + SummaryItemTextTop, ETO_CLIPPED | ETO_OPAQUE, &rect, label,
                static_cast<UINT>(TextLength(label)), nullptr);
    if (!blocked && (item->itemState & ODS_CHECKED) != 0)
        DrawCheckMark(dc, rect, selected);
    // The DC belongs to the system and goes back with its font and colours as they came.
    SelectObject(dc, oldFont);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
}

// --- The procedure ------------------------------------------------------------------------------------

void OnSummaryInit(HWND panel, LPARAM lParam)
{
    // Attaching comes first, because NodeOf below reaches the node only through the panel's
    // element.
    PanelElement* element = AttachPanelDialog(panel, reinterpret_cast<PanelDialogBinding*>(lParam));
    ViewContext* view = element != nullptr ? element->GetElementMainObject() : nullptr;
    if (view != nullptr) {
        view->SetControlFont(GetDlgItem(panel, SUMMARY_CHOOSER_LINK), UiFontBold);
        // Sets up all six rows, whatever number is used later, since the rows are not built yet at
        // this point.
        for (int n = 0; n < SummaryRowCount; ++n) {
            view->SetControlFont(GetDlgItem(panel, SUMMARY_FIRST_LABEL + n), UiFontBold);
            view->SetControlFont(GetDlgItem(panel, SUMMARY_FIRST_VALUE + n), UiFontPlain);
        }
    }
    if (element != nullptr) {
        for (int n = 0; n < SummaryRowCount; ++n)
            element->AddUncolouredControl(SUMMARY_FIRST_VALUE + n);
    }
    SummaryNode* node = NodeOf(panel);
    if (node == nullptr)
        return;
    // The order matters: the rows must exist before they can be stored, linked to their features
    // and shown.
    node->BuildSummaryRows();
    node->StoreSummaryRows();
    node->LinkSummaryRows();
    node->FillSummaryRows(panel);
    // The link offers the chooser only where the description does.
    ShowWindow(GetDlgItem(panel, SUMMARY_CHOOSER_LINK), node->IsChooserEnabled() ? SW_SHOW : SW_HIDE);
}

INT_PTR HandleSummaryMessage(HWND panel, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handled ahead of the node lookup, which would end the message with FALSE while the panel has
    // no element yet.
    if (message == WM_INITDIALOG) {
        OnSummaryInit(panel, lParam);
        return TRUE;
    }
    SummaryNode* node = NodeOf(panel);
    if (node == nullptr)
        return FALSE;
    // The casts to short keep the sign: 0xFFFB is -5, a point left of or above the panel, and not
    // 65531. Only the mouse messages use the point.
    POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (message) {
    case PanelRefreshMessage:
        node->FillSummaryRows(panel);
        return TRUE;
    case WM_MOUSEMOVE:
        OnHover(panel, node, point);
        return FALSE;
    case WM_TIMER:
        if (wParam == SummaryHoverTimerId)
            OnHoverTimer(panel, node);
        return FALSE;
    case WM_LBUTTONDOWN:
        OnLeftClick(panel, node, point);
        return FALSE;
    case WM_RBUTTONDOWN:
        OnRightClick(panel, node, point);
        return FALSE;
    case WM_COMMAND:
        // The link as a control reports it: a click on it opens the chooser like the mouse does.
        if (LOWORD(wParam) == SUMMARY_CHOOSER_LINK && HIWORD(wParam) == STN_CLICKED) {
            RECT rect = {};
            // Only the rectangle is wanted, so the point is a dummy. One pixel inside its corner
            // lies within the hot area, which lets OnLeftClick treat the notification like a real
            // click.
            PointInControl(panel, SUMMARY_CHOOSER_LINK, POINT{}, &rect);
            OnLeftClick(panel, node, POINT{rect.left + 1, rect.top + 1});
        }
        return FALSE;
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (item != nullptr && item->CtlType == ODT_MENU)
            OnMeasureMenuItem(panel, node, item);
        return TRUE;
    }
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // For a menu item CtlID is unused and zero.
        if (item != nullptr && item->CtlType == ODT_MENU && item->CtlID == 0 &&
            (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT | ODA_FOCUS)) != 0)
            OnDrawMenuItem(panel, item);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

} // namespace

// The system calls this directly and a C++ exception must not unwind through its frames, so all
// handling runs inside the guard.
INT_PTR CALLBACK SummaryPageProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam)
{
    return GuardBoundary("SummaryPageProc", static_cast<INT_PTR>(FALSE),
                         [&] { return HandleSummaryMessage(panel, message, wParam, lParam); });
}
