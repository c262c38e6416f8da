/*
 * Drives a section scroll view in real windows and checks where its sections, controls and scroll
 * position end up after clicks, drags, focus changes, resizes and timers. The tests build their
 * sections through AddSection, which hangs a group node under viewGroup_, makes the section for it
 * and fills it with probes, elements that count the steps and commands reaching them. Input is
 * mostly sent straight to the window that would receive it, so its handler has finished before the
 * next check; one test pumps messages in real time instead. Later steps of a test often depend on
 * what the earlier ones left open, scrolled or counted.
 */
#include "view/SectionElement.h"
#include "view/SectionScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TestWindow.h"
#include "ViewFixture.h"
#include "model/Feature.h"
#include "model/NamedOption.h"
#include "model/SelectionFlags.h"
#include "support/MessagePump.h"
#include "view/ControlElement.h"
#include "ViewTestResources.h"
#include "view/PageLayout.h"
#include "view/PanelDialogs.h"
#include "view/PanelElement.h"
#include "view/SectionNames.h"
#include "view/ViewNames.h"

namespace {

// Shared by the edits of all probes, so an edit is told from its neighbours by its window handle,
// not by this id.
constexpr int ProbeEditId = 10008;
constexpr int ProbeWidth = 150;

// A control element with one edit of a chosen height that counts its option steps.
class Probe : public ControlElement {
public:
    Probe(HWND host, ViewContext* context, SettingNode* node, UiElement* parent, int height)
        : ControlElement(host, context, node, parent), height_(height) {}
    Result CreateControl(const RECT* area) override
    {
        // The base goes first: the edit is placed from x_ and y_, which this method does not set
        // itself.
        ControlElement::CreateControl(area);
        // The element is wider than its edit by ControlIndent, the strip left of the edit.
        SetElementSize(ControlIndent + ProbeWidth, height_);
        edit = CreateWindowExW(0, EditClassName, GetElementFeatureKey(), WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP,
                               x_ + ControlIndent, y_, ProbeWidth, height_, GetElementHostWindow(),
                               reinterpret_cast<HMENU>(ProbeEditId), GetElementInstance(), nullptr);
        return ResultOk;
    }
    Result MoveElementTo(int x, int y) override
    {
        SetElementOrigin(x, y);
        // The zero size is ignored because of SWP_NOSIZE. The indent is added again as in
        // CreateControl, so the edit keeps its distance from the element's origin.
        SetWindowPos(edit, nullptr, x + ControlIndent, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        return ResultOk;
    }
    UiElement* FindElementByWindow(HWND window) override { return window == edit ? this : nullptr; }
    Result FocusNode(SettingNode*) override
    {
        SetFocus(edit);
        return ResultOk;
    }
    Result AdvanceOption() override
    {
        ++steps;
        // Runs inside the step and after the count, so a hook can read from steps which step it is
        // in.
        if (onStep) onStep();
        return ResultOk;
    }
    Result OnControlCommand(HWND, HWND, int) override
    {
        ++commands;
        return ResultOk;
    }
    Result GetIconRect(RECT* out) override
    {
        // The base's rectangle is the normal answer; HeldIcon aims its presses at the middle of
        // it.
        if (!iconEverywhere)
            return ControlElement::GetIconRect(out);
        *out = {-IconEverywhere, -IconEverywhere, IconEverywhere, IconEverywhere};
        return ResultOk;
    }

    HWND edit = nullptr;
    int steps = 0;
    int commands = 0;
    std::function<void()> onStep;
    // The pointer is on the icon wherever it is: other programs on the display move it.
    bool iconEverywhere = false;
    static constexpr LONG IconEverywhere = 100000;

private:
    int height_;
};

// A panel that grows or shrinks by the message's lParam, as a panel that fits itself to what
// it shows does.
constexpr UINT ResizePanelMessage = WM_APP + 1;
// The binding comes in the lParam of WM_INITDIALOG and must be attached there, since the resize
// branch later gets the panel back from the dialog handle alone. For other messages FALSE leaves
// the handling to the dialog manager.
INT_PTR CALLBACK ResizingPanelProc(HWND dialog, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        AttachPanelDialog(dialog, reinterpret_cast<PanelDialogBinding*>(lParam));
        return TRUE;
    }
    if (message != ResizePanelMessage)
        return FALSE;
    RECT client = {};
    GetClientRect(dialog, &client);
    // The client size is passed as the window size, so the height changes by exactly lParam as
    // long as the dialog has no frame of its own.
    SetWindowPos(dialog, nullptr, 0, 0, client.right, client.bottom + static_cast<int>(lParam),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Called after the resize, so that the panel measures the window's new size.
    GetPanelFromDialog(dialog)->FitPanelToWindow(dialog, 0, 1);
    return TRUE;
}

// A page window holding a scroll view over a placeholder, and the expand and collapse buttons
// the sections keep in step; sections are added with features and probes of their own.
class SectionView : public testing::Test {
protected:
    static constexpr int ViewHeight = 300;

    // The placeholder and the two buttons are made before the view, which is handed the page and
    // the placeholder's id rather than handles.
    void SetUp() override
    {
        page_ = window_.Handle();
        window_.AddChild(StaticClassName, SS_ETCHEDFRAME, ScrollViewPlaceholderId, 10, 10, 320, ViewHeight + 4);
        expandAll_ = window_.AddChild(ButtonClassName, BS_PUSHBUTTON, ExpandAllButtonId, 340, 10, 40, 20);
        collapseAll_ = window_.AddChild(ButtonClassName, BS_PUSHBUTTON, CollapseAllButtonId, 340, 40, 40, 20);
        viewGroup_ = new FeatureGroup(L"Sections", L"Sections", NodeTypeGroupA, nullptr, &fixture_.model,
                                      fixture_.main, nullptr);
        fixture_.main->AddGroupChild(viewGroup_);
        view_ = new SectionScrollView(page_, ScrollViewPlaceholderId, SectionScrollView::ScrollViewProc,
                                      &fixture_.context, GetModuleHandleW(nullptr), viewGroup_, nullptr);
        // A failure here skips the test body, but TearDown still runs and deletes the view.
        ASSERT_EQ(ResultOk, view_->CreateScrollView());
        area_ = {SectionStackMargin, SectionStackMargin, view_->GetElementWidth() - 20, view_->GetElementHeight()};
    }
    // Runs before the members are destroyed, so the view goes while its page window, context and
    // model still exist. The group and feature nodes are not deleted here: they hang in the tree
    // under fixture_.main.
    void TearDown() override { delete view_; }

    Feature* AddFeature(FeatureGroup* group, const wchar_t* name)
    {
        auto* feature = new Feature(name, name, NodeTypeListB, nullptr, &fixture_.model, group, nullptr);
        for (int n = 0; n < 3; ++n) {
            wchar_t option[16];
            wsprintfW(option, L"Option%d", n);
            feature->AddOption(new NamedOption(option, option, n));
        }
        group->AddGroupChild(feature);
        // The options must be in place before one is selected, and the default is then read from
        // the selection. Each feature thus starts at its default, Option0, and a test has to pick
        // another option to move it away.
        feature->SelectOptionAtIndex(0, SelectSilent);
        feature->SetFeatureDefault(feature->GetCurrentOption());
        return feature;
    }

    // A section of `controls` probes of the given height, placed below the last one; the probes
    // join after the section's own build, which makes the defaults button when asked for.
    SectionElement* AddSection(const wchar_t* name, int controls, int height = 20, bool defaults = false)
    {
        // The tag has to be settled when the node is made, because the section reads its group
        // while it is being built: a null tag gives a defaults button, NoDefaultsButtonTag gives
        // none.
        auto* group = new FeatureGroup(name, name, NodeTypeGroupB, defaults ? nullptr : NoDefaultsButtonTag,
                                       &fixture_.model, viewGroup_, nullptr);
        viewGroup_->AddGroupChild(group);
        auto* section = static_cast<SectionElement*>(CreateLayoutSection(view_, group, &area_));
        EXPECT_NE(nullptr, section);
        view_->AddChildElement(section);
        area_.top += SectionStackGap;
        // Probes of height 20 are created at tops 4, 34 and 64. LayoutSection runs over them
        // afterwards, so tests take positions from the laid out section and not from these
        // numbers.
        RECT inner = {2, 4, section->GetElementWidth(), 0};
        for (int i = 0; i < controls; ++i) {
            wchar_t featureName[64];
            wsprintfW(featureName, L"*%sF%d", name, i);
            auto* probe = new Probe(section->GetBodyWindow(), &fixture_.context, AddFeature(group, featureName), section,
                                    height);
            section->AddChildElement(probe);
            probe->CreateControl(&inner);
            inner.top += height + 10;
        }
        section->LayoutSection();
        // Marking the view dirty and refreshing it brings the stack and the content height up to
        // date before the section is returned, so a test can read positions at once.
        view_->SetElementDirty(1);
        view_->RefreshElement();
        return section;
    }

    // The cast is not checked, so the index must be that of a probe. In the resizing panel's test,
    // for one, index 1 of the first section is the panel.
    Probe* ProbeOf(SectionElement* section, int index)
    {
        PtrList* children = section->GetElementChildren();
        return children->ListGetAtAs<Probe>(children->ListFindIndex(index));
    }

    // Counts in the view's present order, which a header drag changes, so an index may name
    // another section after a drag.
    SectionElement* SectionAt(int index)
    {
        PtrList* children = view_->GetElementChildren();
        return children->ListGetAtAs<SectionElement>(children->ListFindIndex(index));
    }

    // The keys are joined without a separator, which stays readable because the drag test names
    // its sections with one letter, as in "BAC".
    std::wstring ViewOrder()
    {
        std::wstring order;
        PtrList* children = view_->GetElementChildren();
        for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;)
            order += children->ListGetNextAs<UiElement>(pos)->GetElementFeatureKey();
        return order;
    }

    // Lists the features that lie directly in the group as well as its sub-groups, so it can
    // differ from ViewOrder; commas keep the longer names apart.
    std::wstring GroupOrder()
    {
        std::wstring order;
        PtrList* children = viewGroup_->GetGroupChildren();
        for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;) {
            if (!order.empty())
                order += L",";
            order += children->ListGetNextAs<SettingNode>(pos)->GetNodeName();
        }
        return order;
    }

    // A click on the header button, as the mouse gives it.
    void ClickHeader(SectionElement* section)
    {
        // Press and release come at the same point with no move between them, which is what sets
        // this apart from DragHeader.
        HWND button = section->GetHeaderButton();
        SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
        SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(10, 5));
    }

    // A drag of the header button by dy pixels: the header follows the pointer, which is over
    // the grab point again at the release.
    void DragHeader(SectionElement* section, int dy)
    {
        HWND button = section->GetHeaderButton();
        SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
        SendMessageW(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 5 + dy));
        SendMessageW(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 5));
        SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(10, 5));
    }

    // Where a window lies in the view's client area.
    RECT InView(HWND window) { return RectIn(window, view_->GetContentWindow()); }

    // Declared before window_, so it is destroyed after it.
    ViewFixture fixture_;
    TestWindow window_{40, 40, 400, 340};
    HWND page_ = nullptr;
    HWND expandAll_ = nullptr;
    HWND collapseAll_ = nullptr;
    FeatureGroup* viewGroup_ = nullptr;
    SectionScrollView* view_ = nullptr;
    // Kept between AddSection calls: its top is the place for the next section, and the gap is
    // added after each one.
    RECT area_ = {};
};

TEST_F(SectionView, ANewSectionIsCollapsedAndItsHeaderToggles)
{
    SectionElement* a = AddSection(L"A", 3);
    SectionElement* b = AddSection(L"B", 1);
    int header = a->GetHeaderBox().height;
    EXPECT_TRUE(a->IsSectionCollapsed());
    EXPECT_EQ(header + 2, a->GetElementHeight());
    EXPECT_FALSE(IsWindowEnabled(a->GetBodyWindow()));
    EXPECT_EQ(2 + 3 * 30, a->GetExpandedHeight()) << "three probes of 20 with gaps of 10 from y 2";
    EXPECT_EQ(a->GetElementY() + a->GetElementHeight() + SectionStackGap, b->GetElementY());

    ClickHeader(a);
    EXPECT_FALSE(a->IsSectionCollapsed());
    EXPECT_TRUE(IsWindowEnabled(a->GetBodyWindow()));
    EXPECT_EQ(header + a->GetExpandedHeight() + 2, a->GetElementHeight());
    EXPECT_EQ(a->GetElementY() + a->GetElementHeight() + SectionStackGap, b->GetElementY()) << "B moved below A's body";
    EXPECT_TRUE(IsWindowEnabled(collapseAll_));

    // A is still open, so opening B leaves no collapsed section. The two clicks after that close
    // both, which turns the states of the two buttons round.
    ClickHeader(b);
    EXPECT_FALSE(IsWindowEnabled(expandAll_)) << "nothing is left to expand";
    ClickHeader(a);
    ClickHeader(b);
    EXPECT_FALSE(IsWindowEnabled(collapseAll_)) << "nothing is left to collapse";
    EXPECT_TRUE(IsWindowEnabled(expandAll_));
}

TEST_F(SectionView, LineAndPageScrollingStayInTheContent)
{
    for (const wchar_t* name : {L"A", L"B", L"C"})
        ClickHeader(AddSection(name, 6));
    view_->ScrollToPosition(0); // each expand scrolled its section to the top
    int content = view_->GetContentHeight();
    ASSERT_GT(content, ViewHeight);
    HWND window = view_->GetContentWindow();
    SendMessageW(window, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(20, view_->GetScrollPosition());
    // A page is 100 pixels here: the line step left the position at 20, and this takes it to 120.
    SendMessageW(window, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(120, view_->GetScrollPosition());
    SectionElement* first = SectionAt(0);
    EXPECT_EQ(SectionStackMargin - 120, first->GetElementY()) << "the sections follow the position";
    // Fifty pages ask for 5000 pixels, far beyond three sections whose bodies are 2 + 6 * 30 = 182
    // high, so the later messages test that the position stops at the end.
    for (int i = 0; i < 50; ++i)
        SendMessageW(window, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(content - view_->GetViewHeight(), view_->GetScrollPosition());

    // Collapsed again, the content fits: position 0 and a disabled scroll bar.
    EXPECT_EQ(ResultOk, view_->CollapseAllSections());
    view_->RefreshElement();
    EXPECT_EQ(0, view_->GetScrollPosition());
    SCROLLBARINFO bar = {};
    bar.cbSize = sizeof(bar);
    GetScrollBarInfo(window, OBJID_VSCROLL, &bar);
    // Entry 0 is the state of the scroll bar as a whole; the entries after it belong to its
    // arrows, shaft and thumb.
    EXPECT_TRUE(bar.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
}

TEST_F(SectionView, TabbingToAControlFarBelowScrollsItIntoView)
{
    // 900 probes: the content is far taller than 32,767 pixels.
    SectionElement* last = nullptr;
    // Each body is 2 + 20 * 50 = 1002 pixels high when open, so 45 of them make at least 45,090
    // before headers and gaps.
    for (int i = 0; i < 45; ++i) {
        wchar_t name[8];
        wsprintfW(name, L"S%d", i);
        last = AddSection(name, 20, 40);
    }
    EXPECT_EQ(ResultOk, view_->ExpandAllSections());
    view_->RefreshElement();
    ASSERT_GT(view_->GetContentHeight(), 40000);

    HWND edit = ProbeOf(last, 19)->edit;
    SetFocus(edit);
    // Sending the timer message runs the focus check at once, without a message loop or a wait.
    SendMessageW(view_->GetContentWindow(), WM_TIMER, FocusFollowerTimerId, 0);
    RECT rect = InView(edit);
    EXPECT_EQ(view_->GetViewHeight() - 6, rect.bottom) << "the control's bottom 6 pixels above the view's" << " pos " << view_->GetScrollPosition() << " content " << view_->GetContentHeight() << " lastY " << last->GetElementY() << " probeY " << ProbeOf(last, 19)->GetElementY() << " headerRect " << InView(last->GetHeaderWindow()).top << " body " << InView(last->GetBodyWindow()).top;
    EXPECT_GT(view_->GetScrollPosition(), 32767);

    // Read through SCROLLINFO because its nPos has 32 bits, while a scroll message carries a
    // position of only 16. The size and mask must be set before the call.
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    GetScrollInfo(view_->GetContentWindow(), SB_VERT, &info);
    EXPECT_EQ(view_->GetScrollPosition(), info.nPos) << "the scroll bar holds the whole position";

    // And back up by focus: the first control of the first section, 4 pixels below the top.
    SectionElement* first = SectionAt(0);
    SetFocus(ProbeOf(first, 0)->edit);
    SendMessageW(view_->GetContentWindow(), WM_TIMER, FocusFollowerTimerId, 0);
    EXPECT_EQ(4, InView(ProbeOf(first, 0)->edit).top);
}

TEST_F(SectionView, RevealingAChildOfACollapsedSectionExpandsAndScrolls)
{
    for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H", L"I", L"J", L"K", L"L"})
        AddSection(name, 5);
    SectionElement* last = SectionAt(view_->GetElementChildren()->ListGetCount() - 1);
    Probe* probe = ProbeOf(last, 4);
    // A collapsed section's body is disabled and a control inside it cannot take the focus, so the
    // section has to expand before the probe is focused; the GetFocus check below depends on that
    // order.
    ASSERT_EQ(ResultOk, last->FocusNode(probe->GetElementFeature()));
    EXPECT_FALSE(last->IsSectionCollapsed());
    EXPECT_EQ(probe->edit, GetFocus());
    RECT rect = InView(probe->edit);
    EXPECT_GE(rect.top, 0);
    EXPECT_LE(rect.bottom, view_->GetViewHeight());
}

// A section opened near the end goes to the top of the view like any other: the content grows
// below it for the scroll, by the header's click and by revealing a child of a middle section.
class NearTheEnd : public SectionView {
protected:
    // Eight collapsed sections of five controls, which all fit the view.
    void Open(int index, bool reveal)
    {
        for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H"})
            AddSection(name, 5);
        // The point of the setup: with content shorter than the view there is nothing to scroll,
        // so the section can reach the top only if the content grows.
        ASSERT_LT(view_->GetContentHeight(), ViewHeight);
        section_ = SectionAt(index);
        probe_ = ProbeOf(section_, 4);
        if (reveal)
            ASSERT_EQ(ResultOk, section_->FocusNode(probe_->GetElementFeature()));
        else
            ClickHeader(section_);
        EXPECT_FALSE(section_->IsSectionCollapsed());
        // Checked twice, once as the position the element keeps and once as the place of the real
        // header window, so the two cannot drift apart unnoticed.
        EXPECT_EQ(SectionStackMargin, section_->GetElementY());
        EXPECT_EQ(SectionStackMargin, InView(section_->GetHeaderWindow()).top);
        EXPECT_LE(InView(probe_->edit).bottom, view_->GetViewHeight()) << "its last control is in view";
    }
    SectionElement* section_ = nullptr;
    Probe* probe_ = nullptr;
};

TEST_F(NearTheEnd, TheHeadersClickOnTheSeventhOfEightTakesItToTheTop) { Open(6, false); }

TEST_F(NearTheEnd, RevealingAChildOfTheSixthOfEightTakesItToTheTop)
{
    Open(5, true);
    EXPECT_EQ(probe_->edit, GetFocus());
}

TEST_F(SectionView, ExpandAllKeepsTheTopSectionAndCollapseAllReturnsToTheTop)
{
    for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H", L"I", L"J", L"K", L"L", L"M", L"N",
                                L"O", L"P", L"Q"})
        AddSection(name, 4);
    ASSERT_GT(view_->GetContentHeight(), ViewHeight);
    SectionElement* third = SectionAt(2);
    // GetElementY is relative to the scroll position, so this sum holds because the view is still
    // at 0. It aims to put the section 5 pixels above its usual place at the top, a spot that a
    // plain scroll to a section's start would not give.
    view_->ScrollToPosition(third->GetElementY() - SectionStackMargin + 5);
    // Read after the scroll, so the comparison holds even if the end of the content stopped it
    // early.
    int before = third->GetElementY();

    EXPECT_EQ(ResultOk, view_->ExpandAllSections());
    view_->RefreshElement();
    EXPECT_EQ(before, third->GetElementY()) << "the third section stays where it was";
    EXPECT_EQ(ResultFailure, view_->ExpandAllSections()) << "nothing left to expand";

    EXPECT_EQ(ResultOk, view_->CollapseAllSections());
    view_->RefreshElement();
    EXPECT_EQ(0, view_->GetScrollPosition());
}

TEST_F(SectionView, DraggingAHeaderReordersViewAndGroupByNode)
{
    SectionElement* a = AddSection(L"A", 1);
    // A feature between the sub-groups: the group's list is not the view's.
    AddFeature(viewGroup_, L"*Loose");
    AddSection(L"B", 1);
    AddSection(L"C", 1);
    EXPECT_EQ(L"A,*Loose,B,C", GroupOrder());
    // The distance from one slot to the next, equal for these sections as long as they are
    // collapsed.
    int step = a->GetElementHeight() + SectionStackGap;

    // Past B's top: B moves up into the slot A left, before the release.
    SectionElement* b = SectionAt(1);
    int slotOfA = a->GetHeaderTop();
    HWND header = a->GetHeaderButton();
    SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
    // Header positions decide the swap: 5 pixels more than one step carries A's top past B's.
    SendMessageW(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 5 + step + 5));
    EXPECT_EQ(slotOfA, b->GetHeaderTop());
    // The coordinates are relative to the button, which has moved along with the pointer, so the
    // grab point is at y 5 again and this move shifts nothing further.
    SendMessageW(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 5));
    SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(10, 5));
    EXPECT_EQ(L"BAC", ViewOrder());
    // A is taken out of "A,*Loose,B,C" and put back before C, the section that follows it in the
    // view. *Loose comes first only because A left the place in front of it.
    EXPECT_EQ(L"*Loose,B,A,C", GroupOrder()) << "A moved before the node of C, the features kept their place";
    EXPECT_EQ(fixture_.context.notified.size(), 1u) << "the new order is a change of the sheet";
    EXPECT_EQ(SectionStackMargin + step, a->GetElementY()) << "restacked in the new order";
    EXPECT_TRUE(a->IsSectionCollapsed()) << "the click that ends a drag does not toggle";
    ClickHeader(a);
    EXPECT_FALSE(a->IsSectionCollapsed()) << "the next click does";
    // Closed again because an open section turns header drags off, and the next part needs one.
    ClickHeader(a);

    // Moved by a pixel and dropped in its own slot: no change for the sheet.
    fixture_.context.notified.clear();
    DragHeader(a, 1);
    EXPECT_EQ(L"BAC", ViewOrder());
    EXPECT_EQ(SectionStackMargin + step, a->GetElementY());
    EXPECT_TRUE(fixture_.context.notified.empty());
    ClickHeader(a);
    EXPECT_FALSE(a->IsSectionCollapsed());

    // With a section open, a header does not drag: the press is a plain click.
    DragHeader(a, 2 * step);
    EXPECT_EQ(L"BAC", ViewOrder());
    EXPECT_TRUE(a->IsSectionCollapsed());

    // Released where the button never hears it: the capture goes elsewhere, nothing moves.
    HWND button = a->GetHeaderButton();
    int before = a->GetElementY();
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
    SendMessageW(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 5 + 2 * step));
    // Taking the capture away sends the button WM_CAPTURECHANGED in place of a button-up message,
    // and the drag has to be undone from that alone.
    SetCapture(page_);
    ReleaseCapture();
    EXPECT_EQ(L"BAC", ViewOrder());
    EXPECT_EQ(before, a->GetElementY()) << "back in its place";
    ClickHeader(a);
    EXPECT_FALSE(a->IsSectionCollapsed()) << "a later click still toggles";
}

TEST_F(SectionView, DraggingTheContentScrollsByThePixelsDragged)
{
    for (const wchar_t* name : {L"A", L"B", L"C"})
        ClickHeader(AddSection(name, 6));
    view_->ScrollToPosition(100);
    SectionElement* a = SectionAt(0);
    SendMessageW(a->GetBodyWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 150));
    EXPECT_TRUE(view_->IsDragScrolling());
    POINT start = {300, 150};
    // The press goes to the body but the moves go to the content window, so the point is converted
    // to that window's coordinates to make the distance dragged exactly 30.
    MapWindowPoints(a->GetBodyWindow(), view_->GetContentWindow(), &start, 1);
    SendMessageW(view_->GetContentWindow(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x, start.y - 30));
    EXPECT_EQ(130, view_->GetScrollPosition()) << "dragging up by 30 scrolls down by 30";
    SendMessageW(view_->GetContentWindow(), WM_LBUTTONUP, 0, MAKELPARAM(start.x, start.y - 30));
    EXPECT_FALSE(view_->IsDragScrolling());
}

// A panel of a section that changes its own size: what follows it in the section, the
// defaults button and the sections below move with it.
TEST_F(SectionView, APanelThatChangesItsSizeMovesWhatFollowsIt)
{
    SectionElement* section = AddSection(L"A", 1, 20, true);
    SectionElement* next = AddSection(L"B", 1);
    auto* group = static_cast<FeatureGroup*>(section->GetElementFeature());
    HWND body = section->GetBodyWindow();
    auto* panel = new PanelElement(body, &fixture_.context, AddFeature(group, L"*APanel"), TEST_PANEL,
                                   GetModuleHandleW(nullptr), ResizingPanelProc, 0, section);
    section->AddChildElement(panel);
    RECT area = {2, 0, section->GetElementWidth(), 0};
    ASSERT_EQ(ResultOk, panel->CreateControl(&area));
    auto* below = new Probe(body, &fixture_.context, AddFeature(group, L"*ABelow"), section, 20);
    section->AddChildElement(below);
    below->CreateControl(&area);
    section->LayoutSection();
    // The section is opened before the positions are recorded, so that the resizes below act on a
    // visible body and on a next section that already lies beneath it.
    ClickHeader(section);
    view_->ScrollToPosition(0);

    HWND defaults = GetDlgItem(body, SectionDefaultsButtonId);
    ASSERT_NE(nullptr, defaults);
    const int belowTop = RectIn(below->edit, body).top;
    const int defaultsTop = RectIn(defaults, body).top;
    const int expanded = section->GetExpandedHeight();
    const int nextY = next->GetElementY();
    ASSERT_EQ(belowTop, RectIn(panel->GetPanelDialog(), body).top + panel->GetElementHeight() + 10);
    for (int change : {40, -25}) {
        SCOPED_TRACE(change);
        // The shift left by earlier rounds, so the changes add up: the first round expects 0 + 40
        // = 40, the second 40 - 25 = 15, both measured from the positions recorded before the
        // loop.
        const int before = RectIn(below->edit, body).top - belowTop;
        SendMessageW(panel->GetPanelDialog(), ResizePanelMessage, 0, change);
        const int moved = before + change;
        EXPECT_EQ(belowTop + moved, RectIn(below->edit, body).top) << "the control below the panel";
        EXPECT_EQ(defaultsTop + moved, RectIn(defaults, body).top) << "the defaults button";
        EXPECT_EQ(expanded + moved, section->GetExpandedHeight());
        // A window's rectangle in its own client coordinates: the bottom is the height of the
        // body.
        EXPECT_EQ(expanded + moved, RectIn(body, body).bottom) << "the body follows";
        EXPECT_EQ(nextY + moved, next->GetElementY()) << "the next section";
    }
}

class HeldIcon : public SectionView {
protected:
    void SetUp() override
    {
        SectionView::SetUp();
        section_ = AddSection(L"A", 2);
        ClickHeader(section_);
        probe_ = ProbeOf(section_, 0);
        // The icon is set for Option0, the option AddFeature leaves selected, before the rectangle
        // is read.
        fixture_.context.SetOptionIcon(probe_->GetElementFeatureKey(), L"Option0", 1);
        body_ = section_->GetBodyWindow();
        RECT icon = {};
        probe_->GetIconRect(&icon);
        // The middle of the icon, in the body's client coordinates, with y kept at 1 or more. The
        // literal is long to match the type of the RECT fields, which std::max requires.
        iconPoint_ = {(icon.left + icon.right) / 2, std::max(1L, (icon.top + icon.bottom) / 2)};
    }
    void Press() { SendMessageW(body_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(iconPoint_.x, iconPoint_.y)); }
    void Release() { SendMessageW(body_, WM_LBUTTONUP, 0, MAKELPARAM(iconPoint_.x, iconPoint_.y)); }
    // Stands in for the timer running out, so the tests choose the order of ticks and need no
    // waiting.
    void Tick(UINT_PTR id) { SendMessageW(body_, WM_TIMER, id, 0); }

    SectionElement* section_ = nullptr;
    Probe* probe_ = nullptr;
    HWND body_ = nullptr;
    POINT iconPoint_ = {};
};

TEST_F(HeldIcon, StepsOnceThenAfterTheDelayThenRepeatsUntilReleased)
{
    Press();
    EXPECT_EQ(1, probe_->steps) << "once at once";
    EXPECT_EQ(probe_, section_->GetHotElement());
    Tick(IconPressTimerId);
    EXPECT_EQ(2, probe_->steps) << "again after the first delay";
    Tick(IconRepeatTimerId);
    Tick(IconRepeatTimerId);
    EXPECT_EQ(4, probe_->steps) << "then on every repeat";
    Release();
    // Stopping a timer does not remove a WM_TIMER already in the queue, so a late tick after the
    // release must not step.
    Tick(IconRepeatTimerId);
    EXPECT_EQ(4, probe_->steps) << "nothing after the release";
    EXPECT_EQ(nullptr, section_->GetHotElement());
}

TEST_F(HeldIcon, StopsWhenThePointerLeavesTheCaptureIsLostOrAStepRunsADialog)
{
    Press();
    SendMessageW(body_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(iconPoint_.x + 200, iconPoint_.y));
    Tick(IconPressTimerId);
    EXPECT_EQ(1, probe_->steps) << "held off the icon: no repeat";
    Release();
    // Reset so that the next press counts from 0. The part after that does not reset and relies on
    // the 1 left here.
    probe_->steps = 0;

    Press();
    SetCapture(page_); // a dialog took the mouse: the release will never come here
    ReleaseCapture();
    Tick(IconPressTimerId);
    Tick(IconRepeatTimerId);
    EXPECT_EQ(1, probe_->steps);

    // A step that runs a modal loop (the conflict dialog) in which the repeat timer fires and
    // the dialog takes the mouse: no step runs inside it, and none after it.
    int nested = 0;
    // The count stands at 1, so the press below makes step 2 and the hook acts in that step. Were
    // the nested tick to step, nested would be 3; the test on the number would then keep the hook
    // from calling itself without end.
    probe_->onStep = [&] {
        if (probe_->steps != 2)
            return;
        Tick(IconRepeatTimerId);
        nested = probe_->steps;
        SetCapture(page_);
        ReleaseCapture();
    };
    Press();
    EXPECT_EQ(2, probe_->steps);
    EXPECT_EQ(2, nested) << "no step inside the step";
    Tick(IconPressTimerId);
    Tick(IconRepeatTimerId);
    EXPECT_EQ(2, probe_->steps) << "no runaway repeat after the dialog";
}

TEST_F(HeldIcon, RepeatsInRealTime)
{
    probe_->iconEverywhere = true;
    Press();
    // Steps are due at about 0, 1000, 1100, 1200 and 1300 ms, five in all; the bounds of 3 and 6
    // leave room for late or uneven timers.
    PumpMessages(1350);
    int held = probe_->steps;
    EXPECT_GE(held, 3) << "once, after one second, then every 100 ms";
    EXPECT_LE(held, 6);
    Release();
    // Long enough for two more repeats, so a timer still running would show in the count.
    PumpMessages(250);
    EXPECT_EQ(held, probe_->steps);
}

TEST_F(SectionView, TheBodyDispatchesCommandsColoursLabelsAndResetsItsGroup)
{
    SectionElement* section = AddSection(L"A", 2, 20, true);
    ClickHeader(section);
    Probe* probe = ProbeOf(section, 1);
    auto* feature = static_cast<Feature*>(probe->GetElementFeature());
    // Option 2 differs from the default, option 0, so the reset has something to undo.
    feature->SelectOptionAtIndex(2, SelectUserChange);
    ASSERT_FALSE(feature->IsFeatureAtDefault());

    HWND defaults = GetDlgItem(section->GetBodyWindow(), SectionDefaultsButtonId);
    ASSERT_NE(nullptr, defaults);
    SendMessageW(section->GetBodyWindow(), WM_COMMAND, MAKEWPARAM(SectionDefaultsButtonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(defaults));
    EXPECT_TRUE(feature->IsFeatureAtDefault()) << "the defaults button resets the group";

    // Two commands come from the same edit, one with an edit code and one with a combo box code;
    // the count of 1 shows that the code is checked as well as the window.
    SendMessageW(section->GetBodyWindow(), WM_COMMAND, MAKEWPARAM(ProbeEditId, EN_CHANGE),
                 reinterpret_cast<LPARAM>(probe->edit));
    SendMessageW(section->GetBodyWindow(), WM_COMMAND, MAKEWPARAM(ProbeEditId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(probe->edit));
    EXPECT_EQ(1, probe->commands) << "only the control's own notifications reach it";

    // A memory device context is enough, since the handler's text colour can be read back from it
    // without painting. It is deleted at the end, while the brush belongs to the context and is
    // left alone.
    HDC dc = CreateCompatibleDC(nullptr);
    LRESULT brush = SendMessageW(section->GetBodyWindow(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                 reinterpret_cast<LPARAM>(probe->edit));
    EXPECT_EQ(SectionLabelColour, GetTextColor(dc));
    EXPECT_EQ(reinterpret_cast<LRESULT>(fixture_.context.GetUiBrush(UiBrushButtonFace)), brush);
    DeleteDC(dc);
}

} // namespace
