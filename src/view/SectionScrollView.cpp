/*
 * Runs a child window that stacks sections vertically and shows the part of the stack starting at
 * a 32-bit scroll position. Creation goes in a fixed order: window, child elements, scroll bar,
 * stacking; the later steps need the size and the children that the earlier ones leave behind.
 * Scroll bar messages, focus following, smooth steps and content dragging meet in one routine that
 * limits the position, shifts the window and stacks the children again. Whatever changes section
 * heights has to recompute the content size before it scrolls, because the limit comes from that
 * size. The window procedure finds its element through the window's user data, which is cleared
 * when either of the two goes away.
 */
#include "view/SectionScrollView.h"

#include <algorithm>
#include <new>
#include <vector>

#include "base/Assert.h"
#include "model/FeatureGroup.h"
#include "view/PageLayout.h"
#include "view/PageServices.h"
#include "view/SectionElement.h"
#include "view/SectionGeometry.h"
#include "view/SectionNames.h"
#include "view/ViewNames.h"
#include "view/ViewContext.h"

namespace {

// The placeholder's rectangle is inset by this much on every side.
constexpr int PlaceholderInset = 2;

// The type code is tested before the cast, since the child list can hold other elements than
// sections. Null comes back for those and for a null element, so callers can pass over them with
// one test.
SectionElement* AsSection(UiElement* element)
{
    if (element == nullptr || element->GetElementTypeCode() != ElementTypeSection)
        return nullptr;
    return static_cast<SectionElement*>(element);
}

} // namespace

// Stores the settings without creating a window; CreateScrollView or CreateSectionsView has to
// follow. A null procedure selects ScrollViewProc, so the class is registered with a usable one
// either way.
SectionScrollView::SectionScrollView(HWND hostWindow, uint16_t placeholderId, WNDPROC procedure,
                                     ViewContext* context, HINSTANCE module, SettingNode* node, UiElement* parent)
    : UiContainer(node, hostWindow, context, parent), placeholderId_(placeholderId),
      procedure_(procedure != nullptr ? procedure : ScrollViewProc), module_(module)
{
    SetElementTypeCode(ElementTypeScrollView);
}

SectionScrollView::~SectionScrollView()
{
    // An element deleted while its window lives (a rebuilt page) must not be reached through it.
    if (viewWindow_ != nullptr && IsWindow(viewWindow_) &&
        GetWindowLongPtrW(viewWindow_, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this)) {
        // Clearing the user data first makes ScrollViewProc treat the window as ownerless: the
        // WM_DESTROY sent by the next call goes to DefWindowProcW and does not touch the element
        // being destroyed.
        SetWindowLongPtrW(viewWindow_, GWLP_USERDATA, 0);
        DestroyWindow(viewWindow_);
    }
}

// Unregistering fails while windows of the class exist. The registration below then reports that
// the class already exists, which counts as success, so a second view can be created beside a
// living one.
Result SectionScrollView::RegisterScrollViewClass(HINSTANCE module, WNDPROC procedure)
{
    // A class left registered by an earlier sheet may carry another procedure: register anew.
    UnregisterClassW(ScrollViewClassName, module);
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.cbClsExtra = sizeof(LONG);
    windowClass.cbWndExtra = sizeof(LONG);
    windowClass.hInstance = module;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A class background given as a system colour has to be the colour's index plus one, cast to a
    // brush handle.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_MENU + 1));
    windowClass.lpszClassName = ScrollViewClassName;
    if (RegisterClassExW(&windowClass) != 0)
        return ResultOk;
    // Still registered because views of another sheet live: their procedure is this one.
    return GetLastError() == ERROR_CLASS_ALREADY_EXISTS ? ResultOk : ResultFailure;
}

// Places the window over the placeholder and lets the page layout fill it. The window has to come
// first: CreateViewWindow sets the element's width and height, which are then handed to the
// layout.
Result SectionScrollView::CreateScrollView()
{
    HWND host = GetElementHostWindow();
    if (!CHECK_ARG(host != nullptr))
        return ResultFailure;
    RECT rect = {};
    HWND placeholder = GetDlgItem(host, placeholderId_);
    if (placeholder != nullptr) {
        // The rectangle comes in screen coordinates and is mapped to the host's client area after
        // the inset. A placeholder of 200 by 100 gives a view of 196 by 96. Without a placeholder
        // the view takes the host's whole client area.
        GetWindowRect(placeholder, &rect);
        InflateRect(&rect, -PlaceholderInset, -PlaceholderInset);
        MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&rect), 2);
    } else {
        GetClientRect(host, &rect);
    }
    if (Failed(CreateViewWindow(rect)))
        return ResultFailure;
    // When no layout can be made the view stays empty, and creation still goes on to set up the
    // scroll bar and succeeds.
    if (PageLayout* layout = CreatePageLayout(this, static_cast<int16_t>(GetElementWidth()),
                                              static_cast<int16_t>(GetElementHeight()))) {
        SIZE size = {};
        layout->BuildLayout(&size);
        delete layout;
    }
    FinishScrollView();
    return ResultOk;
}

// Builds one section for each group without a page layout. The rectangle is used as given, with no
// placeholder inset.
Result SectionScrollView::CreateSectionsView(const RECT* rect, PtrList* groups)
{
    if (!CHECK_ARG(rect != nullptr && groups != nullptr && GetElementHostWindow() != nullptr))
        return ResultFailure;
    if (Failed(CreateViewWindow(*rect)))
        return ResultFailure;
    // As the ordered build places the sections of a page's scroll view.
    constexpr int RightMargin = 20, BottomMargin = 8;
    // The area is in the view's own coordinates, so it starts at the stack margin and not at the
    // rectangle's corner. In a view 400 pixels wide its right edge lies at 380.
    RECT area = {SectionStackMargin, SectionStackMargin, GetElementWidth() - RightMargin,
                 GetElementHeight() - BottomMargin};
    for (ListPosition pos = groups->ListGetHeadPosition(); pos != nullptr;) {
        // A group for which no section comes back adds neither a child nor a gap, and the loop
        // goes on with the next group.
        if (UiElement* section = CreateLayoutSection(this, groups->ListGetNextAs<SettingNode>(pos), &area)) {
            AddChildElement(section);
            area.top += SectionStackGap;
        }
    }
    FinishScrollView();
    return ResultOk;
}

// Shared by both ways of creation. Origin and size are stored before the window exists, so they
// stay set even if creating it fails.
Result SectionScrollView::CreateViewWindow(const RECT& rect)
{
    HWND host = GetElementHostWindow();
    if (Failed(RegisterScrollViewClass(module_, procedure_)))
        return ResultFailure;
    SetElementOrigin(rect.left, rect.top);
    SetElementSize(rect.right - rect.left, rect.bottom - rect.top);
    // The element travels as the creation parameter. ScrollViewProc handles WM_CREATE inside this
    // call and has set viewWindow_, the position and the focus timer before the call returns.
    viewWindow_ = CreateWindowExW(WS_EX_CONTROLPARENT, ScrollViewClassName, ScrollViewWindowName,
                                  WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, host,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(ScrollViewWindowId)), module_, this);
    if (viewWindow_ == nullptr)
        return ResultFailure;
    if (ViewContext* context = GetElementMainObject())
        context->SetControlFont(viewWindow_, UiFontDefault);
    // Stored again after creation, since the class may run a procedure passed to the constructor
    // instead of ScrollViewProc, which stores it during WM_CREATE.
    SetWindowLongPtrW(viewWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // The client rectangle is read once, here, and GetViewHeight answers from it. Code that
    // resizes the window has to refresh it, or the scroll limits keep following the old height.
    GetClientRect(viewWindow_, &client_);
    return ResultOk;
}

// The scroll bar is computed before stacking because it may limit or reset position_, from which
// the first child's top is derived.
void SectionScrollView::FinishScrollView()
{
    ComputeScrollBar(0);
    PtrList* children = GetElementChildren();
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;)
        children->ListGetNextAs<UiElement>(pos)->RefreshElement();
    StackSections();
}

// The origin is kept even without a window. With one, only its place changes: size, z-order and
// activation stay as they are.
Result SectionScrollView::MoveElementTo(int x, int y)
{
    SetElementOrigin(x, y);
    if (viewWindow_ != nullptr)
        SetWindowPos(viewWindow_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return ResultOk;
}

// Content size and scroll bar are recomputed only when the element is dirty, as expanding or
// collapsing all sections leaves it. Stacking and drawing happen on every call, and RDW_UPDATENOW
// has the window painted before the call returns.
Result SectionScrollView::RefreshElement()
{
    if (viewWindow_ == nullptr)
        return ResultOk;
    if (IsElementDirty()) {
        ComputeScrollBar(0);
        SetElementDirty(0);
    }
    StackSections();
    RedrawWindow(viewWindow_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return ResultOk;
}

// Places the children in list order from the scroll position. Each top is the previous one plus
// that child's height and the gap: after a child at 8 with height 30, the next stands at 38 plus
// the gap. As the tops are absolute, calling it twice gives the same result.
void SectionScrollView::StackSections()
{
    int top = StackFirstTop(position_);
    PtrList* children = GetElementChildren();
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;) {
        UiElement* child = children->ListGetNextAs<UiElement>(pos);
        // Each child keeps the left edge it was created at, so the first stacking moves nothing
        // sideways; every child is placed, as scrolling moved the windows of all of them.
        child->MoveElementTo(child->GetElementX(), top);
        top += child->GetElementHeight() + SectionStackGap;
    }
}

// Measures the children, then sets the bar's range and page. The extra height widens the range
// beyond the content, as SmoothScroll needs; a negative value counts as zero. The natural height
// is kept apart so that growth can be measured from it. Without a window only the sizes are
// updated.
void SectionScrollView::ComputeScrollBar(int extra)
{
    PtrList* children = GetElementChildren();
    std::vector<StackedChild> stacked;
    stacked.reserve(static_cast<size_t>(children->ListGetCount()));
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;) {
        UiElement* child = children->ListGetNextAs<UiElement>(pos);
        SectionElement* section = AsSection(child);
        stacked.push_back({child->GetElementX(), child->GetElementWidth(), child->GetElementHeight(),
                           section != nullptr && !section->IsSectionCollapsed()});
    }
    int viewHeight = GetViewHeight();
    ContentSize size = ComputeContentSize(stacked.data(), static_cast<int>(stacked.size()), viewHeight);
    naturalHeight_ = size.height;
    contentHeight_ = size.height + std::max(0, extra);
    contentWidth_ = size.width;
    if (viewWindow_ == nullptr)
        return;

    // The page is the view's height: the thumb shows how much of the content is in view, and
    // the largest position is content height - view height.
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = minimum_;
    if (viewHeight < contentHeight_) {
        position_ = LimitScrollPosition(position_, contentHeight_, viewHeight);
        // The range's end is inclusive, hence the minus one. With content of 900 and a view of
        // 400, nMax is 899 and nPage 400, and the bar allows positions up to 899 - 400 + 1 = 500,
        // which is 900 - 400.
        info.nMax = contentHeight_ - 1;
        info.nPage = static_cast<UINT>(std::max(0, viewHeight));
        info.nPos = position_;
        SetScrollInfo(viewWindow_, SB_VERT, &info, TRUE);
        EnableScrollBar(viewWindow_, SB_VERT, ESB_ENABLE_BOTH);
    } else {
        // The sections take their places at the next stacking.
        position_ = 0;
        positionChanged_ = false;
        info.nMax = 0;
        info.nPage = 1;
        info.nPos = 0;
        SetScrollInfo(viewWindow_, SB_VERT, &info, TRUE);
        EnableScrollBar(viewWindow_, SB_VERT, ESB_DISABLE_BOTH);
    }
}

// An open combo box list is a popup of its own that does not move along with a scrolled control,
// so it is closed before the content shifts.
void SectionScrollView::CloseFocusedDropDown()
{
    HWND focus = GetFocus();
    if (focus != nullptr && SendMessageW(focus, CB_GETDROPPEDSTATE, 0, 0) != 0)
        SendMessageW(focus, CB_SHOWDROPDOWN, FALSE, 0);
}

void SectionScrollView::OnVScroll(int command, int thumb16)
{
    // A position of 70000 arrives in the message as 4464, its low 16 bits. The bar's track
    // position of 70000 has the same low bits and replaces it. If the low bits differ, the
    // message's value stands.
    int thumb = thumb16;
    if (command == SB_THUMBTRACK || command == SB_THUMBPOSITION) {
        // The message carries 16 bits; the scroll bar holds the whole position. A sender other
        // than the scroll bar (its track position then differs) is taken at its word.
        SCROLLINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = SIF_TRACKPOS;
        if (GetScrollInfo(viewWindow_, SB_VERT, &info) && (info.nTrackPos & 0xFFFF) == (thumb16 & 0xFFFF))
            thumb = info.nTrackPos;
    }
    ApplyScrollCommand(command, thumb);
}

// The one place where a scroll changes position_. An unchanged target returns early, without
// stacking, so callers that altered section heights cannot count on this call to place the
// children.
void SectionScrollView::ApplyScrollCommand(int command, int thumbPosition)
{
    CloseFocusedDropDown();
    int target = ScrollPositionForCommand(command, position_, thumbPosition, contentHeight_, GetViewHeight());
    if (target == position_)
        return;
    // Going from 300 to 340 gives -40, which moves the content up. The difference is taken in 64
    // bits so that it cannot overflow before the range test below.
    int64_t shift = static_cast<int64_t>(position_) - target;
    // Far jumps move the children by stacking alone; ScrollWindowEx takes an int shift.
    if (viewWindow_ != nullptr && shift > INT32_MIN && shift < INT32_MAX)
        ScrollWindowEx(viewWindow_, 0, static_cast<int>(shift), nullptr, nullptr, nullptr, nullptr,
                       SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    // Set before stacking, which reads it. StackSections then gives each child its exact top,
    // whether or not ScrollWindowEx has moved the windows.
    position_ = target;
    if (viewWindow_ != nullptr) {
        SCROLLINFO info = {};
        info.cbSize = sizeof(info);
        // Only the position is written; the range and page from the last ComputeScrollBar stay in
        // force.
        info.fMask = SIF_POS;
        info.nPos = position_;
        SetScrollInfo(viewWindow_, SB_VERT, &info, TRUE);
    }
    positionChanged_ = position_ != 0;
    StackSections();
    // The sections were moved without drawing: what now lies in the view is drawn anew.
    if (viewWindow_ != nullptr)
        RedrawWindow(viewWindow_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Goes past OnVScroll, so the full 32-bit value is used without being compared with the bar's
// track position.
void SectionScrollView::ScrollToPosition(int position) { ApplyScrollCommand(SB_THUMBPOSITION, position); }

// Scrolls by the distance in steps and paints after each one, so the movement is seen. It runs to
// its end before returning; a step of zero does nothing.
void SectionScrollView::SmoothScroll(int distance)
{
    int step = SmoothScrollStep(distance);
    if (step == 0)
        return;
    // The target cannot lie above the content: from position 50, a distance of -200 gives target 0
    // and 50 pixels to go.
    int target = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(position_) + distance, 0, INT32_MAX));
    int viewHeight = GetViewHeight();
    int remaining = target - position_;
    while (remaining != 0) {
        // The last step is cut to what remains. A distance of 100 with a step of 30 moves 30, 30,
        // 30 and 10; upward, both values are negative and the larger one is the shorter move.
        int move = step > 0 ? std::min(step, remaining) : std::max(step, remaining);
        // With a natural height of 900, a view of 400 and a next position of 560, the growth is
        // 560 - 500 = 60. The content becomes 960 and its largest position exactly 560.
        int next = position_ + move;
        // The content may have to grow so that the position is allowed. The growth is measured
        // from the content's own height: measured from a content already grown for the last
        // step, it would shrink the content again and hold the position back.
        if (next > contentHeight_ - viewHeight)
            ComputeScrollBar(next - (naturalHeight_ - viewHeight));
        int before = position_;
        ScrollToPosition(next);
        if (viewWindow_ != nullptr)
            UpdateWindow(viewWindow_);
        if (position_ == before)
            break; // limited: no further step can move
        remaining = target - position_;
    }
}

// Gives the focused control's place in view coordinates. For a control inside a section only top
// and bottom are in those terms, the sides staying relative to the section's window; FollowFocus
// uses just the vertical edges.
RECT SectionScrollView::FocusRectInView(HWND focus)
{
    RECT rect = {};
    GetWindowRect(focus, &rect);
    // Inside a section, from the section's own place: its windows may be parked at the edge of
    // the window coordinate range while the section lies further out.
    for (HWND window = GetParent(focus); window != nullptr && window != viewWindow_; window = GetParent(window)) {
        SectionElement* section = FindSectionOfWindow(window);
        if (section == nullptr)
            continue;
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        // Header and body are separate windows, each with its own top. A control at 50 to 70 in a
        // body whose box starts at 1200 comes out at 1250 to 1270.
        int top = window == section->GetBodyWindow() ? section->GetBodyBox().y : section->GetHeaderBox().y;
        OffsetRect(&rect, 0, top);
        return rect;
    }
    MapWindowPoints(nullptr, viewWindow_, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Runs on each tick of the focus timer. A control is brought into view once, when it is first seen
// with the focus; remembering it lets the user scroll away afterwards without being pulled back.
void SectionScrollView::FollowFocus()
{
    HWND focus = GetFocus();
    if (focus == nullptr || focus == followed_ || !IsChild(viewWindow_, focus))
        return;
    RECT focusRect = FocusRectInView(focus);
    int target = FocusFollowPosition(position_, focusRect.top, focusRect.bottom, 0, GetViewHeight());
    if (target != position_)
        ScrollToPosition(target);
    followed_ = focus;
}

// Includes children that are not sections, so that an index into the result is also an index into
// the child list.
static std::vector<int> SectionHeightsOf(PtrList* children)
{
    std::vector<int> heights;
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;)
        heights.push_back(children->ListGetNextAs<UiElement>(pos)->GetElementHeight());
    return heights;
}

// Opens every collapsed section while keeping the visible place. If the section at index 2 was
// scrolled 12 pixels in, it is still 12 pixels in afterwards, however much the ones above it grew.
// Fails when nothing was collapsed.
Result SectionScrollView::ExpandAllSections()
{
    PtrList* children = GetElementChildren();
    std::vector<int> before = SectionHeightsOf(children);
    int offset = 0;
    int top = FindTopSection(before.data(), static_cast<int>(before.size()), position_, &offset);
    bool expanded = false;
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;) {
        SectionElement* section = AsSection(children->ListGetNextAs<UiElement>(pos));
        if (section != nullptr && section->IsSectionCollapsed()) {
            section->ExpandSection(false);
            expanded = true;
        }
    }
    if (!expanded)
        return ResultFailure;
    std::vector<int> after = SectionHeightsOf(children);
    // Has to come before the scroll: the position is limited by the content height, and the old,
    // shorter one could hold it back.
    ComputeScrollBar(0);
    // The section that was at the top stays there, as far into it as before.
    ScrollToPosition(PositionOfSection(after.data(), top, offset));
    SetElementDirty(1);
    return ResultOk;
}

// Unlike expanding, this returns to the start of the content. Fails when every section was
// collapsed already.
Result SectionScrollView::CollapseAllSections()
{
    PtrList* children = GetElementChildren();
    bool collapsed = false;
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;) {
        SectionElement* section = AsSection(children->ListGetNextAs<UiElement>(pos));
        if (section != nullptr && !section->IsSectionCollapsed()) {
            section->CollapseSection();
            collapsed = true;
        }
    }
    if (!collapsed)
        return ResultFailure;
    ComputeScrollBar(0);
    ScrollToPosition(0);
    // Needed when the position was already 0: the scroll then returns early, and the shrunken
    // sections would keep their old places.
    StackSections();
    SetElementDirty(1);
    return ResultOk;
}

// Writes both values even if the first write fails, and reports the first failure. Children beyond
// ViewStateMaxSections are left out.
Result SectionScrollView::SaveViewState(PageServices* store)
{
    if (store == nullptr)
        return ResultFailure;
    bool expanded[ViewStateMaxSections] = {};
    int index = 0;
    PtrList* children = GetElementChildren();
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr && index < ViewStateMaxSections; ++index) {
        SectionElement* section = AsSection(children->ListGetNextAs<UiElement>(pos));
        // A child that is not a section still uses up an index and is stored as not expanded, so
        // the flags follow positions in the child list.
        expanded[index] = section != nullptr && !section->IsSectionCollapsed();
    }
    uint32_t mask = ExpandedSectionsMask(expanded, index);
    Result result = store->WriteUserNumber(ViewSectionsValueName, static_cast<int>(mask));
    Result scroll = store->WriteUserNumber(ViewScrollValueName, ViewScrollValue(position_));
    return Failed(result) ? result : scroll;
}

// A null window matches nothing, even if a section's own header or body handle is null.
SectionElement* SectionScrollView::FindSectionOfWindow(HWND window)
{
    PtrList* children = GetElementChildren();
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;) {
        SectionElement* section = AsSection(children->ListGetNextAs<UiElement>(pos));
        if (section != nullptr && window != nullptr &&
            (section->GetHeaderWindow() == window || section->GetBodyWindow() == window))
            return section;
    }
    return nullptr;
}

// Ends a header drag: the drop place follows from where the headers stand now, and both the view's
// list and the setting group are reordered. Fails if the window belongs to no section.
Result SectionScrollView::MoveSectionToIndex(HWND header)
{
    SectionElement* dragged = FindSectionOfWindow(header);
    if (dragged == nullptr)
        return ResultFailure;
    PtrList* children = GetElementChildren();
    std::vector<int> tops;
    int draggedIndex = -1;
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;) {
        UiElement* child = children->ListGetNextAs<UiElement>(pos);
        SectionElement* section = AsSection(child);
        if (section == dragged)
            draggedIndex = static_cast<int>(tops.size());
        tops.push_back(section != nullptr ? section->GetHeaderTop() : child->GetElementY());
    }
    int target = SectionDropIndex(tops.data(), static_cast<int>(tops.size()), draggedIndex);
    children->ListMoveToIndex(dragged, target);

    // The model follows by node identity: the group also holds features and sub-groups that
    // have no section, so list indexes of the view and of the group do not correspond.
    SettingNode* group = GetElementFeature();
    // Without a group behind the view only the order of the sections on screen changes, and that
    // counts as success.
    if (group == nullptr || !IsGroupType(group->GetNodeType()))
        return ResultOk;
    // The neighbours are read after the move, so they are those of the new place. When C of A, B,
    // C is dropped first, its next neighbour is A and its previous one null.
    ListPosition own = children->ListFind(dragged);
    ListPosition nextPos = own, previousPos = own;
    children->ListGetNext(nextPos);
    children->ListGetPrev(previousPos);
    auto nodeAt = [children](ListPosition pos) -> SettingNode* {
        if (pos == nullptr)
            return nullptr;
        return children->ListGetAtAs<UiElement>(pos)->GetElementFeature();
    };
    return MoveNodeBeside(static_cast<FeatureGroup*>(group)->GetGroupChildren(), dragged->GetElementFeature(),
                          nodeAt(nextPos), nodeAt(previousPos));
}

// Works in two passes, first finding the drop place and then shifting the headers around it. The
// child list stays as it is; only MoveSectionToIndex changes the order.
void SectionScrollView::PreviewSectionDrop(SectionElement* dragged)
{
    if (dragged == nullptr)
        return;
    // The slots as the view stacks them, in list order: the drop goes before the first other
    // section whose slot lies below the dragged header's top (as MoveSectionToIndex decides).
    PtrList* children = GetElementChildren();
    int slot = StackFirstTop(position_);
    int insertBefore = -1;
    int index = 0;
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr; ++index) {
        UiElement* child = children->ListGetNextAs<UiElement>(pos);
        if (child != dragged && insertBefore < 0 && slot > dragged->GetHeaderTop())
            insertBefore = index;
        slot += child->GetElementHeight() + SectionStackGap;
    }
    // Take heights of 30, a gap of 10 and a first top of 0: A, B and C have slots 0, 40 and 80.
    // With C dragged to 20, B is the first slot below it. A stays at 0, B goes to 80, and 40 is
    // left open. If no slot lies below, the others simply close up.
    int top = StackFirstTop(position_);
    index = 0;
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr; ++index) {
        UiElement* child = children->ListGetNextAs<UiElement>(pos);
        if (index == insertBefore)
            top += dragged->GetElementHeight() + SectionStackGap;
        if (child == dragged)
            continue;
        if (SectionElement* section = AsSection(child))
            section->ShiftHeaderTo(top);
        top += child->GetElementHeight() + SectionStackGap;
    }
}

// True as well for a view without any section, as is AllSectionsExpanded, so the two do not
// exclude each other.
bool SectionScrollView::AllSectionsCollapsed()
{
    PtrList* children = GetElementChildren();
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;) {
        SectionElement* section = AsSection(children->ListGetNextAs<UiElement>(pos));
        if (section != nullptr && !section->IsSectionCollapsed())
            return false;
    }
    return true;
}

bool SectionScrollView::AllSectionsExpanded()
{
    PtrList* children = GetElementChildren();
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;) {
        SectionElement* section = AsSection(children->ListGetNextAs<UiElement>(pos));
        if (section != nullptr && section->IsSectionCollapsed())
            return false;
    }
    return true;
}

void SectionScrollView::RestoreHeaderTops(bool restore)
{
    PtrList* children = GetElementChildren();
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;) {
        if (SectionElement* section = AsSection(children->ListGetNextAs<UiElement>(pos)))
            section->ForgetStartingTop(restore);
    }
}

// The pointer has to be in the view's client coordinates, as later moves from WM_MOUSEMOVE are
// subtracted from it. Capturing the mouse keeps those moves coming when the pointer leaves the
// window.
void SectionScrollView::StartDragScroll(POINT pointer)
{
    if (viewWindow_ == nullptr)
        return;
    SetCapture(viewWindow_);
    dragAnchor_ = pointer;
    dragStartPosition_ = position_;
    dragScrolling_ = true;
    HCURSOR cursor = GetElementMainObject() != nullptr ? GetElementMainObject()->GetUiCursor(DragScrollCursorId) : nullptr;
    previousCursor_ = SetCursor(cursor != nullptr ? cursor : LoadCursorW(nullptr, IDC_SIZENS));
}

void SectionScrollView::DragScroll(POINT pointer)
{
    if (!dragScrolling_)
        return;
    // The content follows the pointer: at position 100, moving up from 200 to 185 gives 115. The
    // anchor then moves along, so each call adds just the latest movement, and turning round at
    // the end of the content scrolls back at once.
    int64_t target = static_cast<int64_t>(position_) + (dragAnchor_.y - pointer.y);
    dragAnchor_ = pointer;
    ScrollToPosition(static_cast<int>(std::clamp<int64_t>(target, 0, contentHeight_)));
}

// Can be reached from the button release, a lost capture and the window's destruction; the flag
// makes any later call do nothing.
void SectionScrollView::EndDragScroll()
{
    if (!dragScrolling_)
        return;
    // Cleared first: releasing the capture sends WM_CAPTURECHANGED, which ends a drag too.
    dragScrolling_ = false;
    dragAnchor_ = {};
    // After a lost capture the mouse may belong to another window, whose capture must not be
    // released.
    if (GetCapture() == viewWindow_)
        ReleaseCapture();
    SetCursor(previousCursor_);
    previousCursor_ = nullptr;
}

LRESULT CALLBACK SectionScrollView::ScrollViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* view = static_cast<SectionScrollView*>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
        if (view != nullptr) {
            view->viewWindow_ = window;
            view->minimum_ = 0;
            view->position_ = 0;
            view->contentHeight_ = 0;
        }
        SetTimer(window, FocusFollowerTimerId, FocusFollowerMs, nullptr);
        return 0;
    }
    // Messages that arrive before WM_CREATE or after WM_DESTROY find no element here and get the
    // default handling.
    auto* view = reinterpret_cast<SectionScrollView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (view == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
        KillTimer(window, FocusFollowerTimerId);
        // Ends the drag while viewWindow_ is still set, as the capture is compared with it.
        view->EndDragScroll();
        view->viewWindow_ = nullptr;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    case ScrollViewComputeMessage:
        view->ComputeScrollBar(static_cast<int>(wParam));
        return 0;
    case WM_VSCROLL:
        view->OnVScroll(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_TIMER:
        if (wParam == FocusFollowerTimerId) {
            view->FollowFocus();
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
        view->CloseFocusedDropDown();
        return 0;
    case WM_MOUSEMOVE:
        // With the mouse captured the coordinates can be negative. The cast to short keeps the
        // sign: 65531 in the low word's 16 bits means -5.
        view->DragScroll(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    case WM_LBUTTONUP:
        view->EndDragScroll();
        return 0;
    case WM_CAPTURECHANGED:
        // A release outside the window, or a dialog that took the mouse, ends the drag too.
        if (reinterpret_cast<HWND>(lParam) != window)
            view->EndDragScroll();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The page layouts' hook: a sub-group of a page becomes a scroll view over the page's
// placeholder, built at once.
UiElement* CreateLayoutScrollView(UiContainer* container, SettingNode* group)
{
    if (!CHECK_ARG(container != nullptr && group != nullptr))
        return nullptr;
    // The module of the page's window: a page element has no host window of its own.
    HWND content = container->GetContentWindow();
    auto* module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(content, GWLP_HINSTANCE));
    auto* view = new (std::nothrow) SectionScrollView(content, ScrollViewPlaceholderId, SectionScrollView::ScrollViewProc,
                                                      container->GetElementMainObject(), module, group, container);
    if (view == nullptr)
        return nullptr;
    // On failure the view is deleted here, and its destructor also removes a window that was
    // already created. On success the caller receives the element.
    if (Failed(view->CreateScrollView())) {
        delete view;
        return nullptr;
    }
    return view;
}

// A page that places its own elements shows its sub-groups of the section kind in a scroll
// view below them, where they stack and scroll as on the main page.
UiElement* CreateLayoutSectionsView(UiContainer* container, PtrList* groups, const RECT* rect)
{
    if (!CHECK_ARG(container != nullptr && groups != nullptr && rect != nullptr))
        return nullptr;
    HWND content = container->GetContentWindow();
    auto* module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(content, GWLP_HINSTANCE));
    // The placeholder id is 0 because CreateSectionsView takes its place from the rectangle. The
    // node is the container's own, so a section dropped elsewhere is reordered in that node's
    // group.
    auto* view = new (std::nothrow) SectionScrollView(content, 0, SectionScrollView::ScrollViewProc,
                                                      container->GetElementMainObject(), module,
                                                      container->GetElementFeature(), container);
    if (view == nullptr)
        return nullptr;
    if (Failed(view->CreateSectionsView(rect, groups))) {
        delete view;
        return nullptr;
    }
    return view;
}
