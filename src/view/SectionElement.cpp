/*
 * Runs a collapsible section: a header window filled by an owner-drawn button, and a body window
 * that holds the controls laid out for a settings node. The window procedures find the element
 * through the window's user data and pass header clicks on to toggling, header drags to
 * reordering, and body mouse and timer messages to option icons that can be hovered, pressed and
 * held. header_ and body_ are the stored rectangles; a change to them is followed by
 * SyncSectionRect, and a change of height marks the parent scroll view dirty so that the sections
 * are stacked again. CreateSection must succeed before the rest has windows to work on.
 */
#include "view/SectionElement.h"

#include <windowsx.h>

#include <algorithm>
#include <new>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "model/FeatureGroup.h"
#include "model/ModelNames.h"
#include "model/NodeTypes.h"
#include "model/SettingNode.h"
#include "view/OptionItemPainter.h"
#include "view/PageLayout.h"
#include "view/SectionNames.h"
#include "view/SectionScrollView.h"
#include "view/ViewContext.h"

namespace {

// Where a header's title and triangle are drawn, in pixels.
constexpr int TitleLeft = 17;
constexpr int ArrowLeft = 5;
constexpr int ArrowBoxHeight = 9;
constexpr int ShortHeaderHeight = 10;
constexpr int TriangleLines = 4; // of 7, 5, 3 and 1 pixels
constexpr int ViewTopMargin = 4;  // a revealed section ends this far below the view's top
constexpr int RevealBottomMargin = 9;
constexpr int ResStringSize = 64;

// The focus follower and the section both reveal controls; the icon frame states of a body.
enum IconFrameState : int { IconFrameFlat = 0, IconFrameHot = 1, IconFramePressed = 2 };

// Answers null until the user data is set. Messages sent while CreateWindowExW still runs
// therefore get default handling in the window procedures.
SectionElement* SectionOf(HWND window)
{
    return reinterpret_cast<SectionElement*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The signed macros matter while the mouse is captured: a pointer one pixel left of the window is
// -1 here, where LOWORD would give 65535.
POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// A stored handle may have been destroyed with its parent and given to another window since. The
// user data shows whether the window still belongs to this section.
bool IsOwnWindow(HWND window, const SectionElement* section)
{
    return window != nullptr && IsWindow(window) &&
           GetWindowLongPtrW(window, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(section);
}

} // namespace

SectionElement::SectionElement(HWND hostWindow, uint16_t id, HINSTANCE module, SettingNode* node,
                               ViewContext* context, UiElement* parent)
    : UiContainer(node, hostWindow, context, parent), module_(module)
{
    SetElementTypeCode(ElementTypeSection);
    SetElementId(id);
    if (node != nullptr)
        CopyText(title_, TitleSize, node->GetNodeLabel());
    // Owned by the element and used for erasing the header as well as for drawing its button; the
    // destructor deletes it after the windows are gone.
    headerBrush_ = CreateSolidBrush(SectionHeaderColour);
}

SectionElement::~SectionElement()
{
    // Comes first because the timers belong to the body window, which is destroyed below.
    StopIconTimers();
    // Windows that outlive the element (a rebuilt view) must not reach it through their data.
    for (HWND window : {headerWindow_, bodyWindow_}) {
        if (IsOwnWindow(window, this)) {
            // Cleared before DestroyWindow, whose own messages then take the default path and do
            // not enter a half-destroyed element.
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            DestroyWindow(window);
        }
    }
    if (headerBrush_ != nullptr)
        DeleteObject(headerBrush_);
}

Result SectionElement::RegisterSectionClasses(HINSTANCE module)
{
    // The header class has no brush of its own: each header paints its section's brush, so no
    // class refers to a brush that a deleted section owned.
    struct ClassSpec {
        const wchar_t* name;
        UINT style;
        WNDPROC procedure;
        HBRUSH background;
    } classes[] = {
        {SectionHeaderClassName, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, SectionHeaderProc, nullptr},
        {SectionBodyClassName, CS_HREDRAW | CS_VREDRAW, SectionBodyProc,
         reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1))},
    };
    for (const ClassSpec& spec : classes) {
        // Drops a registration left from before, so that the class gets the procedures given here.
        // This fails while windows of the class exist, and RegisterClassW then reports the class
        // as existing, which is accepted below.
        UnregisterClassW(spec.name, module);
        WNDCLASSW windowClass = {};
        windowClass.style = spec.style;
        windowClass.lpfnWndProc = spec.procedure;
        windowClass.cbClsExtra = sizeof(LONG);
        windowClass.cbWndExtra = sizeof(LONG);
        windowClass.hInstance = module;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // A system colour index plus one stands for that colour's brush. The null of the header
        // class leaves erasing to WM_ERASEBKGND in SectionHeaderProc.
        windowClass.hbrBackground = spec.background;
        windowClass.lpszClassName = spec.name;
        // Sections of another sheet still use the class: it is the same one.
        if (RegisterClassW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            return ResultFailure;
    }
    return ResultOk;
}

// The type code is checked before the cast, because a section may also sit in another kind of
// container. Callers have to cope with null.
SectionScrollView* SectionElement::GetScrollView() const
{
    UiElement* parent = GetParentElement();
    if (parent == nullptr || parent->GetElementTypeCode() != ElementTypeScrollView)
        return nullptr;
    return static_cast<SectionScrollView*>(parent);
}

int SectionElement::FontHeight() const
{
    // Measured on the host window, since CreateSection needs the height before the section has
    // windows of its own.
    ViewContext* context = GetElementMainObject();
    return context != nullptr ? context->GetFontHeight(GetElementHostWindow()) : 0;
}

// The element takes its origin from the header and its width from the body. Without this call
// after a change, the element's position and height would lag behind the rectangles.
void SectionElement::SyncSectionRect()
{
    SetElementOrigin(header_.x, header_.y);
    SetElementSize(body_.width, SectionElementHeight(header_, body_));
}

// Makes the header, its button and the body, lets the page layout fill the body, and then
// collapses the section. On failure the windows made so far stay with the element, and its
// destructor removes them.
Result SectionElement::CreateSection(RECT* area)
{
    HWND host = GetElementHostWindow();
    if (!CHECK_ARG(area != nullptr && host != nullptr))
        return ResultFailure;
    if (Failed(RegisterSectionClasses(module_)))
        return ResultFailure;
    // A copy, because the rectangle computation may advance it; area->top is set at the end, once
    // the final height is known.
    int top = area->top;
    ComputeSectionRects(area->left, &top, area->right - area->left, FontHeight(), IsSectionCollapsed(),
                        expandedHeight_, &header_, &body_);
    ViewContext* context = GetElementMainObject();

    headerWindow_ = CreateWindowExW(WS_EX_CONTROLPARENT, SectionHeaderClassName, title_,
                                    WS_CHILD | WS_VISIBLE | WS_GROUP, header_.x, header_.y, header_.width,
                                    header_.height, host,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(SectionHeaderWindowId)), module_,
                                    nullptr);
    if (headerWindow_ == nullptr)
        return ResultFailure;
    SetWindowLongPtrW(headerWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // The button is a child of the header and covers it, so its clicks and draw requests arrive at
    // SectionHeaderProc.
    headerButton_ = CreateWindowExW(0, L"BUTTON", EscapeAmpersands(title_),
                                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0, 0, header_.width,
                                    header_.height, headerWindow_,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(SectionHeaderButtonId)), module_,
                                    nullptr);
    // A missing button does not fail the section; later uses of the button that depend on it are
    // skipped here.
    if (headerButton_ != nullptr) {
        // The user data has to be there before the subclass procedure is installed, as that
        // procedure finds the section through it. Until buttonProc_ is stored, it uses default
        // handling.
        SetWindowLongPtrW(headerButton_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        buttonProc_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(headerButton_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SectionButtonSubclassProc)));
        if (context != nullptr)
            context->SetControlFont(headerButton_, UiFontDefault);
    }
    bodyWindow_ = CreateWindowExW(WS_EX_CONTROLPARENT, SectionBodyClassName, title_, WS_CHILD | WS_VISIBLE | WS_GROUP,
                                  body_.x, body_.y, body_.width, body_.height, host,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(SectionBodyWindowId)), module_,
                                  nullptr);
    if (bodyWindow_ == nullptr)
        return ResultFailure;
    SetWindowLongPtrW(bodyWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (context != nullptr)
        context->SetControlFont(bodyWindow_, UiFontDefault);
    SyncSectionRect();

    // The paper size leads the page-exception group: the exceptions are chosen per paper.
    SettingNode* node = GetElementFeature();
    if (node != nullptr && IsGroupType(node->GetNodeType()) &&
        TextEqualsNoCase(node->GetNodeName(), PageExceptionGroupName)) {
        PtrList* children = static_cast<FeatureGroup*>(node)->GetGroupChildren();
        for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;) {
            SettingNode* child = children->ListGetNextAs<SettingNode>(pos);
            if (TextEquals(child->GetNodeName(), PaperSizeFeatureName)) {
                // This moves the node in the group's own list, so the new order holds for other
                // readers of the group too. The walk stops right after, since the list has changed
                // under its position.
                children->ListMoveToIndex(child, 0);
                break;
            }
        }
    }

    if (PageLayout* layout = CreatePageLayout(this, static_cast<int16_t>(body_.width), 0)) {
        SIZE size = {};
        // Keeps LayoutSection from restacking a child list that is still being filled.
        building_ = true;
        layout->BuildLayout(&size);
        building_ = false;
        delete layout;
        // The built height is kept apart from body_.height, which goes to 0 below; expanding
        // copies it back.
        expandedHeight_ = size.cy;
    }

    // The layout needed the body window first, so the section is collapsed just now. Disabling the
    // body keeps mouse and keyboard input from controls that have no visible height.
    SetContainerCollapsed(1);
    body_.height = 0;
    ApplyBodyHeight();
    EnableWindow(bodyWindow_, FALSE);
    SyncSectionRect();
    // The next section starts here. With a collapsed body the section takes no more room than its
    // header layout calls for.
    area->top = header_.y + SectionElementHeight(header_, body_);
    return ResultOk;
}

// Needs the body window as the button's parent. A node with the tag gets no button: the answer is
// ResultOk, and the area stays as it was.
Result SectionElement::CreateDefaultsButton(RECT* area)
{
    if (!CHECK_ARG(area != nullptr))
        return ResultFailure;
    SettingNode* node = GetElementFeature();
    if (node != nullptr && node->NodeHasTag(NoDefaultsButtonTag))
        return ResultOk;
    wchar_t title[ResStringSize] = {};
    ViewContext* context = GetElementMainObject();
    if (context != nullptr)
        context->LoadResString(DefaultsButtonStringId, title, ResStringSize, L"");
    int height = header_.height + 2;
    // The division comes first and drops the remainder: a width of 203 counts as four quarters of
    // 50. LayoutSection uses the same order, so the button keeps its column when it is moved.
    int x = ((area->right - area->left) / 4) * DefaultsButtonFactor;
    defaultsButton_ = CreateWindowExW(0, L"BUTTON", title, WS_CHILD | WS_VISIBLE | WS_TABSTOP, x, area->top,
                                      DefaultsButtonWidth, height, bodyWindow_,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(SectionDefaultsButtonId)),
                                      GetElementInstance(), nullptr);
    if (defaultsButton_ == nullptr)
        return ResultFailure;
    if (context != nullptr)
        context->SetControlFont(defaultsButton_, UiFontDefault);
    // The same gap of 10 that LayoutSection leaves after the button.
    area->top += height + 10;
    return ResultOk;
}

// Stacks the children again from their present heights. Two children of 20 and 30 get the tops 2
// and 32, and without a defaults button the expanded height becomes 32 + 30 + 10 = 72.
void SectionElement::LayoutSection()
{
    // Every child gets back the origin its controls were created at; each element applies its
    // own offsets from there.
    constexpr int LayoutLeft = 2, LayoutTop = 2, LayoutGap = 10;
    if (building_)
        return;
    int y = LayoutTop;
    PtrList* children = GetElementChildren();
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;) {
        UiElement* child = children->ListGetNextAs<UiElement>(pos);
        child->MoveElementTo(LayoutLeft, y);
        y += child->GetElementHeight() + LayoutGap;
    }
    if (defaultsButton_ != nullptr) {
        RECT rect = {};
        // Screen coordinates are fine here, because nothing but the height is taken from the
        // rectangle.
        GetWindowRect(defaultsButton_, &rect);
        SetWindowPos(defaultsButton_, nullptr, (body_.width / 4) * DefaultsButtonFactor, y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        y += (rect.bottom - rect.top) + LayoutGap;
    }
    expandedHeight_ = y;
    // A collapsed section keeps its body at height 0; the new height waits in expandedHeight_ for
    // the next expansion.
    if (IsSectionCollapsed())
        return;
    body_.height = expandedHeight_;
    ApplyBodyHeight();
    SyncSectionRect();
    if (SectionScrollView* view = GetScrollView()) {
        // The sections below have to move when this one changes its height, and the view does
        // that.
        view->SetElementDirty(1);
        view->RefreshElement();
    }
}

void SectionElement::ApplyBodyHeight()
{
    // Resizes without moving; the body's position is the business of MoveElementTo.
    if (bodyWindow_ != nullptr)
        SetWindowPos(bodyWindow_, nullptr, 0, 0, body_.width, body_.height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool SectionElement::LiesWithinView() const
{
    SectionScrollView* view = GetScrollView();
    // Tests the header's top against the lower edge alone, so a header above the view counts as
    // within it.
    return view != nullptr && header_.y < view->GetViewHeight();
}

void SectionElement::RefreshViewWhenVisible()
{
    SectionScrollView* view = GetScrollView();
    if (view == nullptr)
        return;
    view->SetElementDirty(1);
    // Sections below the view move too, and the scroll range must follow them: refresh always.
    view->RefreshElement();
}

// With scroll false the view is marked dirty but not refreshed. The caller then refreshes it, once
// for several sections if it expands more than one.
void SectionElement::ExpandSection(bool scroll)
{
    SetContainerCollapsed(0);
    body_.height = expandedHeight_;
    ApplyBodyHeight();
    EnableWindow(bodyWindow_, TRUE);
    SyncSectionRect();
    // Must follow the change of state: UpdateElement skips the children of a collapsed section, so
    // their controls may be out of date until now.
    RefreshElement();
    SectionScrollView* view = GetScrollView();
    if (view == nullptr)
        return;
    view->SetElementDirty(1);
    // Expand-all places every section once at its end; a single expand restacks now.
    if (scroll) {
        RefreshViewWhenVisible();
        // Runs after the refresh, when the scroll range includes the new body. A header at 120
        // scrolls by 116 and ends 4 pixels below the view's top.
        view->SmoothScroll(header_.y - ViewTopMargin);
    }
}

// Leaves the view's refresh to the caller, as ToggleSection does right afterwards. expandedHeight_
// is untouched, so expanding needs no new layout.
void SectionElement::CollapseSection()
{
    SetContainerCollapsed(1);
    body_.height = 0;
    ApplyBodyHeight();
    EnableWindow(bodyWindow_, FALSE);
    SyncSectionRect();
    if (SectionScrollView* view = GetScrollView())
        view->SetElementDirty(1);
}

// After a collapse there is something to expand again, so that button is enabled; the collapse
// button is disabled once no section is left open. Expanding mirrors this.
void SectionElement::SetPageButtonsAfterToggle()
{
    SectionScrollView* view = GetScrollView();
    if (view == nullptr)
        return;
    HWND page = view->GetElementHostWindow();
    if (IsSectionCollapsed()) {
        if (view->AllSectionsCollapsed())
            EnableWindow(GetDlgItem(page, CollapseAllButtonId), FALSE);
        EnableWindow(GetDlgItem(page, ExpandAllButtonId), TRUE);
    } else {
        if (view->AllSectionsExpanded())
            EnableWindow(GetDlgItem(page, ExpandAllButtonId), FALSE);
        EnableWindow(GetDlgItem(page, CollapseAllButtonId), TRUE);
    }
}

void SectionElement::ToggleSection()
{
    // A drag that ends on the button also reports a click. The flag swallows that one click, which
    // would otherwise open the section just moved.
    if (dragMoved_) {
        dragMoved_ = false;
        return;
    }
    if (IsSectionCollapsed()) {
        ExpandSection(true);
    } else {
        CollapseSection();
        RefreshViewWhenVisible();
    }
    SetPageButtonsAfterToggle();
}

Result SectionElement::UpdateElement(BoundElement*)
{
    // The children of a collapsed section are left out of date on purpose; ExpandSection refreshes
    // them before they are seen.
    if (!IsSectionCollapsed()) {
        PtrList* children = GetElementChildren();
        for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;)
            children->ListGetNextAs<UiElement>(pos)->RefreshElement();
    }
    // The answer is the collapsed state of the container, so a caller should not read it as the
    // outcome of the update.
    return GetContainerCollapsed();
}

// Stores the given position and hands the windows the top that WindowTopFor makes of it. Reading a
// window's position back into header_ or body_ would mix the two.
Result SectionElement::MoveElementTo(int x, int y)
{
    header_.x = body_.x = x;
    header_.y = y;
    body_.y = y + header_.height;
    // SWP_NOREDRAW leaves the repainting of the moved windows to the caller.
    constexpr UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;
    if (headerWindow_ != nullptr)
        SetWindowPos(headerWindow_, nullptr, header_.x, WindowTopFor(header_.y), 0, 0, flags);
    if (bodyWindow_ != nullptr)
        SetWindowPos(bodyWindow_, nullptr, body_.x, WindowTopFor(body_.y), 0, 0, flags);
    SyncSectionRect();
    return ResultOk;
}

// Destroys just the defaults button; the header and body windows remain until the destructor.
Result SectionElement::DestroyControls()
{
    if (defaultsButton_ != nullptr) {
        DestroyWindow(defaultsButton_);
        defaultsButton_ = nullptr;
    }
    return ResultOk;
}

Result SectionElement::PaintIcons(HDC dc)
{
    PtrList* children = GetElementChildren();
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;)
        children->ListGetNextAs<UiElement>(pos)->PaintIcons(dc);
    // The icons were just painted over the frame, so it is drawn again after them.
    if (hotElement_ != nullptr)
        hotElement_->DrawElementIconFrame(bodyWindow_, IconFramePressed);
    return ResultOk;
}

// --- Revealing a child --------------------------------------------------------------------

Result SectionElement::FocusNode(SettingNode* node)
{
    Result result = RevealSectionChild(node);
    return result;
}

// Finds the child that shows the node, opens the section, scrolls it into view and then passes the
// focus on. A node without a binding, or one shown by no child, is a failure and changes nothing.
Result SectionElement::RevealSectionChild(SettingNode* node)
{
    if (node == nullptr || node->GetNodeBinding() == nullptr)
        return ResultFailure;
    UiElement* element = nullptr;
    PtrList* children = GetElementChildren();
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr && element == nullptr;) {
        UiElement* child = children->ListGetNextAs<UiElement>(pos);
        // Either the node is bound to the child itself, or the child contains the node further
        // down. Comparing the found node rules out another one of the same name.
        if (static_cast<BoundElement*>(child) == node->GetNodeBinding() || child->FindElementFeature(node->GetNodeName()) == node)
            element = child;
    }
    if (element == nullptr)
        return ResultFailure;
    bool wasCollapsed = IsSectionCollapsed();
    // No scrolling yet: the distance depends on the element, not just on the header, and is worked
    // out below.
    if (wasCollapsed)
        ExpandSection(false);
    if (SectionScrollView* view = GetScrollView()) {
        // The view must take in the grown body before the scroll, or its range would still be that
        // of the collapsed section.
        if (wasCollapsed)
            RefreshViewWhenVisible();
        int viewHeight = view->GetViewHeight();
        // The element's y counts from the body's top, so the header's top and height are added to
        // get a position in the view.
        int elementTop = header_.y + header_.height + element->GetElementY();
        int elementBottom = elementTop + element->GetElementHeight();
        bool inside = elementBottom + ViewTopMargin < viewHeight && elementTop >= 0;
        if (!inside) {
            // With a header at 100 that is 20 high, an element at 300 that is 30 high and a view
            // of 150, the bottom is 450. The header alone asks for 96 and the element for 450 + 9
            // - 150 = 309, so 309 is used.
            int distance = header_.y - ViewTopMargin;
            // Further, when the element's bottom would still be below the view.
            distance = std::max(distance, elementBottom + RevealBottomMargin - viewHeight);
            view->SmoothScroll(distance);
        }
    }
    // Comes last because a control in a disabled body could not take the focus; ExpandSection has
    // enabled it by now.
    return element->FocusNode(node);
}

// --- Header drawing ------------------------------------------------------------------------

void SectionElement::PaintHeaderBackground(HDC dc, const RECT* rect) { FillRect(dc, rect, headerBrush_); }

// Draws in layers, background, title, triangle and frame, with the focus rectangle on top. A
// pressed header shifts its title and triangle one pixel right and two down.
void SectionElement::DrawSectionHeader(const DRAWITEMSTRUCT* item)
{
    HDC dc = item->hDC;
    RECT rect = item->rcItem;
    bool raised = (item->itemState & ODS_SELECTED) == 0;
    int press = raised ? 0 : 1;
    int height = rect.bottom - rect.top;
    PaintHeaderBackground(dc, &rect);

    ViewContext* context = GetElementMainObject();
    HFONT font = context != nullptr ? context->GetUiFont(UiFontDefault) : nullptr;
    HGDIOBJ oldFont = font != nullptr ? SelectObject(dc, font) : nullptr;
    SetBkColor(dc, SectionHeaderColour);
    SetTextColor(dc, SectionHeaderTextColour);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    int fontHeight = metrics.tmHeight;

    int titleX = TitleLeft + press;
    wchar_t units[ResStringSize] = {};
    if (context != nullptr) {
        context->LoadResString(UnitsStringId, units, ResStringSize, L"");
        if (TextEquals(units, UnitsCompareText))
            titleX += 2;
    }
    // A header 20 high with a font of 13 puts the title at 3 + 1 = 4, or at 6 when pressed.
    int titleY = (height - fontHeight) / 2 + 1 + 2 * press;
    TextOutW(dc, rect.left + titleX, rect.top + titleY, title_, static_cast<int>(TextLength(title_)));

    int arrowX = rect.left + ArrowLeft + press;
    int arrowY = rect.top + (height <= ShortHeaderHeight ? 2 + 2 * press : (height - ArrowBoxHeight) / 2 + 2 * press);
    TextOutW(dc, arrowX, arrowY, SectionArrowText, 3);
    HPEN pen = CreatePen(PS_SOLID, 1, SectionHeaderTextColour);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    for (int i = 0; i < TriangleLines; ++i) {
        // The lengths are 7, 5, 3 and 1. LineTo leaves out its end point, so a stroke from arrowY
        // + 1 to arrowY + 6 paints exactly five pixels.
        int length = 7 - 2 * i;
        if (IsSectionCollapsed()) {
            // Pointing right: vertical strokes, each one further right and one lower.
            MoveToEx(dc, arrowX + i, arrowY + i, nullptr);
            LineTo(dc, arrowX + i, arrowY + i + length);
        } else {
            // Pointing down: horizontal strokes, each one lower and further right.
            MoveToEx(dc, arrowX + i, arrowY + i, nullptr);
            LineTo(dc, arrowX + i + length, arrowY + i);
        }
    }

    // The frame: grey top-left, black inset, white bottom-right, and navy inside when pressed.
    HPEN grey = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HPEN navy = CreatePen(PS_SOLID, 1, RGB(0, 0, 128));
    SelectObject(dc, grey);
    MoveToEx(dc, rect.left, rect.bottom - 1, nullptr);
    LineTo(dc, rect.left, rect.top);
    LineTo(dc, rect.right, rect.top);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    // Rectangle fills its inside with the current brush; the null brush keeps the title and
    // triangle visible.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
    SelectObject(dc, oldBrush);
    SelectObject(dc, white);
    MoveToEx(dc, rect.left, rect.bottom - 1, nullptr);
    LineTo(dc, rect.right - 1, rect.bottom - 1);
    // The end point is not painted, so aiming one pixel above the top edge is what colours the
    // corner itself.
    LineTo(dc, rect.right - 1, rect.top - 1);
    if (!raised) {
        SelectObject(dc, navy);
        MoveToEx(dc, rect.left + 2, rect.bottom - 3, nullptr);
        LineTo(dc, rect.left + 2, rect.top + 2);
        LineTo(dc, rect.right - 2, rect.top + 2);
    }
    // A pen must not be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    DeleteObject(grey);
    DeleteObject(white);
    DeleteObject(navy);
    if (oldFont != nullptr)
        SelectObject(dc, oldFont);
    // DrawFocusRect inverts the pixels it meets, which is why it follows the finished picture.
    if (item->itemState & ODS_FOCUS) {
        RECT focus = rect;
        InflateRect(&focus, -2, -2);
        DrawFocusRect(dc, &focus);
    }
}

// --- Header drag ---------------------------------------------------------------------------

void SectionElement::MoveHeaderToTop(int top)
{
    // The header moves without its body, which is enough during a drag because sections are
    // dragged while collapsed. HWND_TOP keeps the moved header above those it passes.
    header_.y = top;
    SyncSectionRect();
    if (headerWindow_ != nullptr)
        SetWindowPos(headerWindow_, HWND_TOP, header_.x, WindowTopFor(top), 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

void SectionElement::StartSectionDrag(int y)
{
    // A drag released outside the button left no click behind to clear the flag.
    dragMoved_ = false;
    SectionScrollView* view = GetScrollView();
    // Dragging needs all sections collapsed, so that the headers form a plain stack without bodies
    // in between.
    dragging_ = view != nullptr && view->AllSectionsCollapsed();
    if (!dragging_)
        return;
    dragStartY = y;
    dragTop_ = header_.y;
    // Kept so that a cancelled drag, or a click without movement, can put the header back.
    startingTop_ = header_.y;
    hasStartingTop_ = true;
}

void SectionElement::DragSection(int y, WPARAM keys)
{
    if (!dragging_ || (keys & MK_LBUTTON) == 0)
        return;
    // y is relative to the button, which moves along with the header. Grabbed at 5 with the
    // pointer now at 8, the header moves by 3 and the pointer is at 5 again; dragStartY therefore
    // stays unchanged.
    int delta = y - dragStartY;
    if (delta == 0)
        return;
    // Within the content: a header dragged far outside would leave its place unknowable.
    SectionScrollView* view = GetScrollView();
    // One header height above the first place, so that a header can be dropped in front of the
    // first section. With a first top of 4, a header of 20 and a content height of 200, the range
    // is -16 to 204.
    int lowest = StackFirstTop(view != nullptr ? view->GetScrollPosition() : 0) - header_.height;
    int highest = view != nullptr ? lowest + view->GetContentHeight() + header_.height : header_.y + delta;
    // std::clamp requires a lower bound not above the upper one, which the inner maximum
    // guarantees.
    MoveHeaderToTop(std::clamp(header_.y + delta, lowest, std::max(lowest, highest)));
    dragMoved_ = true;
    InvalidateRect(headerButton_, nullptr, FALSE);
    // The other headers make room where the dragged one would drop.
    if (view != nullptr)
        view->PreviewSectionDrop(this);
}

void SectionElement::EndSectionDrag()
{
    if (!dragging_)
        return;
    // Cleared before anything else: when the button releases the mouse afterwards,
    // CancelSectionDrag finds no drag and leaves the new order alone.
    dragging_ = false;
    SectionScrollView* view = GetScrollView();
    if (view != nullptr && dragMoved_) {
        // The section goes where its header now lies, in the view and in the group.
        PtrList* sections = view->GetElementChildren();
        // Taken before the move, since the comparison afterwards is what tells a real reordering
        // from a drop at the old place.
        int before = sections->ListIndexOf(sections->ListFind(this));
        view->MoveSectionToIndex(headerWindow_);
        bool reordered = sections->ListIndexOf(sections->ListFind(this)) != before;
        // False drops the remembered tops without going back to them, as the refresh places the
        // headers in their new order. The branch without movement passes true instead.
        view->RestoreHeaderTops(false);
        view->SetElementDirty(1);
        RefreshElement();
        view->RefreshElement();
        // A drag that left the order as it was changed nothing the sheet could apply.
        ViewContext* context = GetElementMainObject();
        if (reordered && context != nullptr)
            context->NotifyFeatureChanged(nullptr, 0);
    } else if (view != nullptr) {
        view->RestoreHeaderTops(true);
    }
    startingTop_ = header_.y;
}

void SectionElement::CancelSectionDrag()
{
    if (!dragging_)
        return;
    dragging_ = false;
    // A cancelled drag must not leave the flag set, or the next click on the header would be
    // swallowed.
    dragMoved_ = false;
    if (SectionScrollView* view = GetScrollView()) {
        view->RestoreHeaderTops(true);
        view->RefreshElement();
    }
}

void SectionElement::ShiftHeaderTo(int top)
{
    // Only the first shift of a preview records the top. Later ones keep it, so restoring leads
    // back to the place before the drag and not to an intermediate one.
    if (!hasStartingTop_) {
        startingTop_ = header_.y;
        hasStartingTop_ = true;
    }
    if (top == header_.y)
        return;
    MoveHeaderToTop(top);
    InvalidateRect(headerButton_, nullptr, FALSE);
}

// Ends the preview for this header. Without a recorded top nothing happens, so a second call does
// no harm.
void SectionElement::ForgetStartingTop(bool restore)
{
    if (!hasStartingTop_)
        return;
    if (restore) {
        MoveHeaderToTop(startingTop_);
        InvalidateRect(headerButton_, nullptr, FALSE);
    }
    hasStartingTop_ = false;
}

// --- Body: colours, combo items, commands ---------------------------------------------------

LRESULT SectionElement::OnBodyColour(HDC dc, HWND control)
{
    int id = GetDlgCtrlID(control);
    // Radio buttons and range labels keep the text colour already set in the device context.
    if (id != RadioButtonWindowId && id != RangeLabelWindowId)
        SetTextColor(dc, SectionLabelColour);
    // The text background and the returned brush are both the button face, so labels show no box
    // around their text.
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    ViewContext* context = GetElementMainObject();
    return reinterpret_cast<LRESULT>(context != nullptr ? context->GetUiBrush(UiBrushButtonFace)
                                                        : GetSysColorBrush(COLOR_BTNFACE));
}

void SectionElement::DrawComboItem(const DRAWITEMSTRUCT* item)
{
    // An item number of -1 means that the combo box has no item to draw.
    if (item->itemID == static_cast<UINT>(-1))
        return;
    // A request that reports just a change of focus is ignored.
    if ((item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0)
        return;
    DrawOptionComboItem(GetElementMainObject(), item);
}

void SectionElement::OnSectionCommand(int id, HWND control, int code)
{
    if (id == SectionDefaultsButtonId && code == BN_CLICKED) {
        ResetElement(1);
        ResetElement(0);
        RefreshElement();
        return;
    }
    // An element with several windows answers for each of them, as a radio group does for its
    // buttons; the element then works out which control was meant.
    UiElement* owner = FindElementByWindow(control);
    if (owner == nullptr)
        return;
    if (code == EN_KILLFOCUS) {
        owner->OnFocusLost(bodyWindow_, control, id);
        return;
    }
    constexpr int CustomNotification = 0x400;
    if (code != BN_CLICKED && code != CBN_SELCHANGE && code != CustomNotification)
        return;
    SettingNode* node = owner->GetElementFeature();
    ViewContext* context = GetElementMainObject();
    // Clicks on pick-one features pass the gate. An open gate (1) is closed to 0, the command
    // runs, and the gate goes back to 1. A click that arrives in between finds 0, sets 1 and
    // returns without selecting anything.
    bool gated = code == BN_CLICKED && node != nullptr && node->GetNodeType() == NodeTypePickOne && context != nullptr;
    if (gated) {
        // A click after a conflict dialog (which closed the gate) only reopens it.
        bool open = context->GetCommandGate() != 0;
        context->SetCommandGate(open ? 0 : 1);
        if (!open)
            return;
    }
    owner->OnControlCommand(bodyWindow_, control, id);
    // The click a radio reports when a closing conflict dialog hands it the focus back arrives
    // while the selection still runs, and the closed gate has met it by now. A refused selection
    // opens nothing, and a platform that reports no such click would leave the gate shut: the
    // user's next click must not be swallowed.
    if (gated)
        context->SetCommandGate(1);
}

// --- Body: option icons held and hovered -----------------------------------------------------

UiElement* SectionElement::ElementWithIconAt(HWND window, int x, int y)
{
    PtrList* children = GetElementChildren();
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;) {
        UiElement* child = children->ListGetNextAs<UiElement>(pos);
        // Children are asked in list order and the first hit wins.
        if (child->HitElementIcon(window, x, y))
            return child;
    }
    return nullptr;
}

void SectionElement::StopIconTimers()
{
    if (bodyWindow_ == nullptr)
        return;
    // The hover timer is not among these: HoverElementIcon starts it just before it calls this
    // method.
    for (UINT_PTR id : {IconPressTimerId, IconPressTimerBId, IconRepeatTimerId, IconRepeatTimerBId})
        KillTimer(bodyWindow_, id);
}

void SectionElement::ClearHotElement()
{
    // The frame has to be removed in the window it was drawn in, and before the two pointers are
    // cleared.
    if (hotElement_ != nullptr)
        hotElement_->DrawElementIconFrame(hotWindow_ != nullptr ? hotWindow_ : bodyWindow_, IconFrameFlat);
    hotElement_ = nullptr;
    hotWindow_ = nullptr;
}

void SectionElement::HoverElementIcon(HWND window, int x, int y)
{
    UiElement* hit = ElementWithIconAt(window, x, y);
    // Mouse moves within one icon end here, which avoids redrawing the frame each time.
    if (hit == hotElement_)
        return;
    if (hit == nullptr) {
        ClearHotElement();
        return;
    }
    hit->DrawElementIconFrame(window, IconFrameHot);
    // No mouse move reaches the body once the pointer has left it. The timer looks up the
    // pointer's position instead, so that the frame can be cleared.
    SetTimer(bodyWindow_, IconHoverTimerId, IconHoverMs, nullptr);
    if (hotElement_ != nullptr) {
        hotElement_->DrawElementIconFrame(hotWindow_, IconFrameFlat);
        StopIconTimers();
    }
    hotElement_ = hit;
    hotWindow_ = window;
}

// Answers 1 when an icon was hit and 0 otherwise; on 0 the body starts a drag scroll instead. The
// first step happens at once, the next after IconPressDelayMs, and further ones at IconRepeatMs.
int SectionElement::PressElementIcon(HWND window, int x, int y)
{
    UiElement* hit = ElementWithIconAt(window, x, y);
    if (hit == nullptr)
        return 0;
    // The body holds the mouse while the icon is held: the release reaches it wherever it
    // happens, and losing the capture stops the repeat.
    SetCapture(bodyWindow_);
    hotElement_ = hit;
    hotWindow_ = window;
    heldPointer_ = {x, y};
    StepHotElement();
    // Checked again because the step may have opened a dialog that took the mouse; the hold is
    // over then and no repeat may start.
    if (hotElement_ != nullptr && GetCapture() == bodyWindow_) {
        SetTimer(bodyWindow_, IconPressTimerId, IconPressDelayMs, nullptr);
        hotElement_->DrawElementIconFrame(window, IconFramePressed);
    }
    return 1;
}

void SectionElement::ReleaseElementIcon(HWND window, int x, int y)
{
    StopIconTimers();
    KillTimer(bodyWindow_, IconHoverTimerId);
    // Timers and hot element go before the capture. Releasing it sends WM_CAPTURECHANGED, and
    // OnCaptureLost then finds nothing left to undo.
    ClearHotElement();
    if (GetCapture() == bodyWindow_)
        ReleaseCapture();
    if (UiElement* hit = ElementWithIconAt(window, x, y))
        hit->DrawElementIconFrame(window, IconFrameHot);
}

void SectionElement::OnCaptureLost()
{
    bool held = false;
    // KillTimer answers nonzero for a timer that was running, which shows that an icon was held.
    // It stands left of the ||, so the second timer is killed even when the first was running.
    for (UINT_PTR id : {IconPressTimerId, IconRepeatTimerId})
        held = KillTimer(bodyWindow_, id) || held;
    // During a step the timers are already stopped, so stepping_ stands in for them as the sign of
    // a held icon.
    if (held || stepping_)
        ClearHotElement();
    StopIconTimers();
}

bool SectionElement::PointerOnHotIcon()
{
    if (hotElement_ == nullptr)
        return false;
    // WM_MOUSEMOVE updates heldPointer_ while the body has the capture, so this tests the latest
    // reported position and not that of the press.
    return hotElement_->HitElementIcon(hotWindow_, heldPointer_.x, heldPointer_.y) != 0;
}

void SectionElement::StepHotElement()
{
    if (hotElement_ == nullptr || stepping_)
        return;
    // The step may open the conflict dialog, whose message loop would deliver the repeat timer
    // again: no timer runs during the step, and a second step waits for this one.
    StopIconTimers();
    stepping_ = true;
    UiElement* element = hotElement_;
    // Losing the capture during this call clears hotElement_, so callers test it again afterwards.
    element->AdvanceOption();
    stepping_ = false;
}

void SectionElement::OnSectionTimer(UINT_PTR id)
{
    if (id == IconHoverTimerId) {
        POINT pointer = {};
        GetCursorPos(&pointer);
        ScreenToClient(bodyWindow_, &pointer);
        UiElement* before = hotElement_;
        // While an icon is held, the capture decides about the hot element and hovering must not
        // replace it.
        if (GetCapture() != bodyWindow_)
            HoverElementIcon(bodyWindow_, pointer.x, pointer.y);
        if (hotElement_ != before || hotElement_ == nullptr)
            KillTimer(bodyWindow_, IconHoverTimerId);
        return;
    }
    bool press = id == IconPressTimerId || id == IconPressTimerBId;
    bool repeat = id == IconRepeatTimerId || id == IconRepeatTimerBId;
    if (!press && !repeat)
        return;
    if (stepping_)
        return;
    UINT_PTR repeatId = (id == IconPressTimerBId || id == IconRepeatTimerBId) ? IconRepeatTimerBId : IconRepeatTimerId;
    // The repeat runs only while the button is held on the icon: the body has the capture
    // from the press until the release or until something else takes the mouse.
    if (GetCapture() != bodyWindow_ || !PointerOnHotIcon()) {
        StopIconTimers();
        ClearHotElement();
        return;
    }
    StepHotElement();
    // StepHotElement has stopped the timers, so the repeat is started anew after a step. A slow
    // step therefore delays the next one and does not pile up ticks.
    if (hotElement_ != nullptr && GetCapture() == bodyWindow_)
        SetTimer(bodyWindow_, repeatId, IconRepeatMs, nullptr);
    else
        ClearHotElement();
}

// --- Window procedures ----------------------------------------------------------------------

LRESULT CALLBACK SectionElement::SectionHeaderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    SectionElement* section = SectionOf(window);
    if (section == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND: {
        RECT rect;
        GetClientRect(window, &rect);
        section->PaintHeaderBackground(reinterpret_cast<HDC>(wParam), &rect);
        // Nonzero tells the system that the background is done.
        return 1;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == SectionHeaderButtonId && HIWORD(wParam) == BN_CLICKED)
            section->ToggleSection();
        return 0;
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item != nullptr && item->CtlID == SectionHeaderButtonId) {
            section->DrawSectionHeader(item);
            return TRUE;
        }
        break;
    }
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK SectionElement::SectionButtonSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    SectionElement* section = SectionOf(window);
    if (section == nullptr || section->buttonProc_ == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
        section->StartSectionDrag(GET_Y_LPARAM(lParam));
        break;
    case WM_MOUSEMOVE:
        section->DragSection(GET_Y_LPARAM(lParam), wParam);
        break;
    case WM_LBUTTONUP:
        // The drag ends before the button sees the release. The button then reports its click, and
        // ToggleSection finds dragMoved_ already final.
        section->EndSectionDrag();
        section->DragSection(GET_Y_LPARAM(lParam), wParam);
        break;
    case WM_CAPTURECHANGED:
        // Released nowhere we can see (another window took the mouse): nothing is reordered.
        section->CancelSectionDrag();
        break;
    default:
        break;
    }
    // The button gets the messages as well; without them it would neither look pressed nor report
    // clicks.
    return CallWindowProcW(section->buttonProc_, window, message, wParam, lParam);
}

LRESULT CALLBACK SectionElement::SectionBodyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    SectionElement* section = SectionOf(window);
    if (section == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        section->PaintIcons(dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_CLOSE:
        // Default handling would destroy the body window while the element still uses it.
        return 0;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        return section->OnBodyColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item != nullptr && item->CtlType == ODT_COMBOBOX) {
            section->DrawComboItem(item);
            return TRUE;
        }
        break;
    }
    case WM_COMMAND:
        section->OnSectionCommand(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        return 0;
    case WM_TIMER:
        section->OnSectionTimer(wParam);
        return 0;
    case WM_MOUSEMOVE: {
        POINT point = PointOf(lParam);
        if (GetCapture() == window)
            section->heldPointer_ = point; // an icon is held: the repeat follows the pointer
        else if (!((wParam & MK_LBUTTON) != 0 && section->IsSectionCollapsed()))
            section->HoverElementIcon(window, point.x, point.y);
        return 0;
    }
    case WM_LBUTTONDOWN: {
        HWND focus = GetFocus();
        // A click on the body does not move the focus, so an open drop-down list would stay open
        // without this.
        if (focus != nullptr && SendMessageW(focus, CB_GETDROPPEDSTATE, 0, 0) != 0)
            SendMessageW(focus, CB_SHOWDROPDOWN, FALSE, 0);
        POINT point = PointOf(lParam);
        if (!section->PressElementIcon(window, point.x, point.y)) {
            if (SectionScrollView* view = section->GetScrollView()) {
                // The drag scroll works in the view's coordinates, and the point arrives in those
                // of the body.
                MapWindowPoints(window, view->GetContentWindow(), &point, 1);
                view->StartDragScroll(point);
            }
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        POINT point = PointOf(lParam);
        section->ReleaseElementIcon(window, point.x, point.y);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // lParam names the window that gains the mouse. When the body captures it again itself,
        // nothing is lost and the hold goes on.
        if (reinterpret_cast<HWND>(lParam) != window)
            section->OnCaptureLost();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The page layouts' hook: one section of a scroll view, placed in the area (edges in the view's
// window), whose top then moves below it.
UiElement* CreateLayoutSection(UiContainer* container, SettingNode* group, RECT* area)
{
    if (!CHECK_ARG(container != nullptr && group != nullptr && area != nullptr))
        return nullptr;
    // The module of the window the section goes into: a page element has no host window of its
    // own, and controls made without a module would not be made at all.
    HWND content = container->GetContentWindow();
    auto* module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(content, GWLP_HINSTANCE));
    auto* section = new (std::nothrow) SectionElement(content, 0, module, group, container->GetElementMainObject(),
                                                      container);
    if (section == nullptr)
        return nullptr;
    // Deleting the section also destroys the windows that were made before the failure.
    if (Failed(section->CreateSection(area))) {
        delete section;
        return nullptr;
    }
    return section;
}
