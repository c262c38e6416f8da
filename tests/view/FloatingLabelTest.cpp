/*
 * Checks the floating label and the balloon, two small windows that fit themselves to their text,
 * inside real parent windows. TextSize measures the text independently and WindowSize reads what
 * the window became, so the size checks come down to fixed margins. TestWindow keeps the messages
 * it receives and answers clicks with ClickAnswer, which shows both that a click was handed on and
 * in whose coordinates. A label object and its window can end at different times, and the last
 * label test covers both the deleted object and the destroyed window.
 */
#include "view/FloatingLabel.h"
#include "view/BalloonWindow.h"

#include <gtest/gtest.h>
#include "TestWindow.h"
#include "support/MessagePump.h"
#include "view/ViewNames.h"

namespace {

constexpr wchar_t HintText[] = L"Paper tray 2";

SIZE TextSize(HFONT font, const wchar_t* text)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT rect = {};
    // DT_CALCRECT only fills in the rectangle and draws nothing, so the screen's DC can be used
    // for measuring.
    DrawTextW(dc, text, -1, &rect, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

SIZE WindowSize(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

HFONT DefaultFont()
{
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

LPARAM PointParam(int x, int y)
{
    // Packs x into the low and y into the high word, as mouse messages carry them: 5 and 6 give
    // 0x00060005.
    return MAKELPARAM(x, y);
}

} // namespace

TEST(FloatingLabel, SizesItselfToItsTextWhileHidden)
{
    TestWindow parent(40, 40, 300, 200);
    FloatingLabel label(parent.Handle(), nullptr, DefaultFont(), RGB(0, 0, 0), RGB(255, 255, 225), true, nullptr);
    HWND window = label.GetFloatingLabelWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetParent(window), parent.Handle());
    EXPECT_EQ(GetDlgCtrlID(window), FloatingLabelWindowId);
    EXPECT_FALSE(label.IsFloatingLabelVisible());
    // Starts with other text, so the check below also shows that the label writes to the buffer.
    wchar_t text[64] = L"junk";
    label.GetFloatingLabelText(text, 64);
    EXPECT_STREQ(text, L"");

    EXPECT_EQ(label.SetFloatingLabelText(HintText), 0);
    label.GetFloatingLabelText(text, 64);
    EXPECT_STREQ(text, HintText);
    SIZE textSize = TextSize(DefaultFont(), HintText);
    SIZE size = WindowSize(window);
    // The margins are totals over both sides: a text of 60 by 13 pixels gives a window of 70 by
    // 21.
    EXPECT_EQ(size.cx, textSize.cx + 10);
    EXPECT_EQ(size.cy, textSize.cy + 8);
    EXPECT_FALSE(label.IsFloatingLabelVisible());
}

// The main page and the printer picture put their labels on the desktop, in screen coordinates.
TEST(FloatingLabel, ShowsMovesAndHidesUnderItsParent)
{
    TestWindow owner(40, 40, 300, 200);
    struct ParentCase {
        const char* name;
        HWND parent;
    } cases[] = {{"a page window", owner.Handle()}, {"the desktop", GetDesktopWindow()}};
    for (const ParentCase& c : cases) {
        SCOPED_TRACE(c.name);
        FloatingLabel label(c.parent, owner.Handle(), DefaultFont(), RGB(0, 0, 0), RGB(255, 255, 225), true, nullptr);
        ASSERT_NE(label.GetFloatingLabelWindow(), nullptr);
        EXPECT_EQ(label.GetFloatingLabelParent(), c.parent);
        label.SetFloatingLabelText(HintText);
        // Read before the move, so the later comparison shows that moving and showing keep the
        // size set by the text.
        SIZE size = WindowSize(label.GetFloatingLabelWindow());

        label.MoveFloatingLabel(60, 70, HWND_TOP);
        label.ShowFloatingLabel(SW_SHOW);
        // The label gets up to UiWaitMs of pumped messages to appear, whereas hiding below has to
        // take effect at once.
        EXPECT_TRUE(PumpUntil([&] { return label.IsFloatingLabelVisible(); }, UiWaitMs));
        RECT rect = {};
        ASSERT_TRUE(label.GetFloatingLabelRect(&rect));
        // The label was placed in its parent's coordinates but reports its rectangle in screen
        // coordinates. Mapping both corners back lets one pair of numbers serve for the page and
        // the desktop.
        MapWindowPoints(HWND_DESKTOP, c.parent, reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_EQ(rect.left, 60);
        EXPECT_EQ(rect.top, 70);
        EXPECT_EQ(rect.right - rect.left, size.cx);
        EXPECT_EQ(rect.bottom - rect.top, size.cy);

        label.ShowFloatingLabel(SW_HIDE);
        EXPECT_FALSE(label.IsFloatingLabelVisible());
    }
}

TEST(FloatingLabel, HandsClicksToItsTargetAtTheTargetsPoint)
{
    // Parent and target are separate windows at different places, so a click passed on without
    // converting its point would arrive with the wrong coordinates.
    TestWindow parent(40, 40, 300, 200);
    TestWindow target(100, 120, 300, 200);
    FloatingLabel label(parent.Handle(), target.Handle(), DefaultFont(), RGB(0, 0, 0), RGB(255, 255, 225), false,
                        nullptr);
    label.SetFloatingLabelText(HintText);
    label.MoveFloatingLabel(20, 30, HWND_TOP);
    label.ShowFloatingLabel(SW_SHOW);
    HWND window = label.GetFloatingLabelWindow();

    const UINT clicks[] = {WM_RBUTTONDOWN, WM_LBUTTONDOWN};
    for (UINT click : clicks) {
        // The target's own answer comes back through the label, so the click must be sent on and
        // not posted.
        EXPECT_EQ(SendMessageW(window, click, MK_SHIFT, PointParam(5, 6)), TestWindow::ClickAnswer);
        ASSERT_FALSE(target.Messages().empty());
        const RecordedMessage& got = target.Messages().back();
        POINT expected = {5, 6};
        // Worked out at run time from the real windows, so the check does not depend on the width
        // of their frames.
        MapWindowPoints(window, target.Handle(), &expected, 1);
        EXPECT_EQ(got.message, click);
        EXPECT_EQ(got.wParam, static_cast<WPARAM>(MK_SHIFT));
        EXPECT_EQ(got.x, expected.x);
        EXPECT_EQ(got.y, expected.y);
    }
    // One message for each click: nothing is delivered twice, and showing the label adds nothing
    // to the record.
    EXPECT_EQ(target.Messages().size(), 2u);
}

TEST(FloatingLabel, WithoutTargetOrCursorLeavesClicksAndCursorToTheDefault)
{
    TestWindow parent(40, 40, 300, 200);
    FloatingLabel label(parent.Handle(), nullptr, DefaultFont(), RGB(0, 0, 0), RGB(255, 255, 225), false, nullptr);
    HWND window = label.GetFloatingLabelWindow();
    EXPECT_EQ(SendMessageW(window, WM_RBUTTONDOWN, 0, PointParam(5, 6)), 0);
    EXPECT_EQ(SendMessageW(window, WM_LBUTTONDOWN, 0, PointParam(5, 6)), 0);
    // Without a target the click is not passed to the parent instead; this is where the label
    // differs from the balloon.
    EXPECT_TRUE(parent.Messages().empty());

    // Sets a known cursor first, so that a label without a cursor of its own can be seen to leave
    // it unchanged.
    HCURSOR before = SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
    SendMessageW(window, WM_MOUSEMOVE, 0, PointParam(5, 6));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_IBEAM));

    HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    FloatingLabel withCursor(parent.Handle(), nullptr, DefaultFont(), RGB(0, 0, 0), RGB(255, 255, 225), false, hand);
    SendMessageW(withCursor.GetFloatingLabelWindow(), WM_MOUSEMOVE, 0, PointParam(5, 6));
    EXPECT_EQ(GetCursor(), hand);
    // The cursor outlasts the test, so the earlier one is put back for whatever runs next.
    SetCursor(before);
}

// Labels come and go with their pages; the class is registered again each time, also while
// another label's window of the class still exists.
TEST(FloatingLabel, OutlivesItsWindowAndItsSiblings)
{
    TestWindow owner(40, 40, 300, 200);
    auto* first = new FloatingLabel(owner.Handle(), nullptr, DefaultFont(), 0, 0, false, nullptr);
    auto* second = new FloatingLabel(owner.Handle(), nullptr, DefaultFont(), 0, 0, false, nullptr);
    ASSERT_NE(first->GetFloatingLabelWindow(), nullptr);
    ASSERT_NE(second->GetFloatingLabelWindow(), nullptr);
    delete first;
    // The second label must still take text and resize itself after its sibling is deleted, so the
    // first may not take away anything they share.
    second->SetFloatingLabelText(HintText);
    EXPECT_EQ(WindowSize(second->GetFloatingLabelWindow()).cx, TextSize(DefaultFont(), HintText).cx + 10);

    {
        TestWindow page(40, 40, 300, 200);
        FloatingLabel orphan(page.Handle(), nullptr, DefaultFont(), 0, 0, false, nullptr);
        DestroyWindow(page.Handle()); // the page takes the label's window with it
        // The object is still alive here, so it must have let go of the handle when its window was
        // destroyed. Its destructor runs at the end of the block with no window left.
        EXPECT_EQ(orphan.GetFloatingLabelWindow(), nullptr);
        EXPECT_FALSE(orphan.IsFloatingLabelVisible());
    }
    delete second;
    // With both earlier labels gone, a new one must still find or register the class and get its
    // window.
    FloatingLabel again(owner.Handle(), nullptr, DefaultFont(), 0, 0, false, nullptr);
    EXPECT_NE(again.GetFloatingLabelWindow(), nullptr);
}

TEST(BalloonWindow, SizesToItsTextAndLeavesClicksToItsParent)
{
    TestWindow parent(40, 40, 300, 200);
    BalloonWindow balloon(parent.Handle());
    HWND window = balloon.GetBalloonWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetParent(window), parent.Handle());
    EXPECT_EQ(GetWindowTextLengthW(window), 0);

    balloon.SetBalloonText(HintText);
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    EXPECT_STREQ(text, HintText);
    // The expected size depends on the font, so the same one is built here from the balloon's
    // constants. It is deleted once the text is measured.
    HFONT font = CreateFontW(BalloonFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                             BalloonFont);
    SIZE textSize = TextSize(font, HintText);
    DeleteObject(font);
    SIZE size = WindowSize(window);
    EXPECT_EQ(size.cx, textSize.cx + 10);
    // The height margin is 4 pixels here, against 8 for the floating label; the width margin is
    // the same 10.
    EXPECT_EQ(size.cy, textSize.cy + 4);

    SetWindowPos(window, HWND_TOP, 30, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    EXPECT_EQ(SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(3, 4)), TestWindow::ClickAnswer);
    ASSERT_EQ(parent.Messages().size(), 1u);
    // The balloon stands at 30, 40 in its parent, so its point 3, 4 arrives as 33, 44.
    EXPECT_EQ(parent.Messages()[0].x, 33);
    EXPECT_EQ(parent.Messages()[0].y, 44);
    // WM_SETCURSOR reaches the parent as well, as its second message. The answer TRUE tells
    // Windows that the cursor has been dealt with.
    EXPECT_EQ(SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    ASSERT_EQ(parent.Messages().size(), 2u);
    EXPECT_EQ(parent.Messages()[1].message, static_cast<UINT>(WM_SETCURSOR));
}
