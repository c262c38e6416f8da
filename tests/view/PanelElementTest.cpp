// Panels as a page holds them: the template embedded as a child dialog at its place, the
// private messages reaching the panel's procedure, label colours, and hot buttons that step
// once at once, then after a second, then ten times a second, driven by their timer messages.

#include "view/PanelElement.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TestWindow.h"
#include "ViewFixture.h"
#include "ViewTestResources.h"
#include "model/Feature.h"
#include "model/ModelTexts.h"
#include "support/DialogDriver.h"
#include "support/MessagePump.h"
#include "view/PanelDialogBinding.h"
#include "view/PanelDialogs.h"

namespace {

constexpr COLORREF LabelColour = RGB(42, 63, 170);

// What the panel procedure saw, and the steps its hot button made.
struct PanelLog {
    std::vector<UINT> messages;
    std::vector<LPARAM> refreshCauses;
    std::vector<int> steps;
    PanelElement* attached = nullptr;
};
PanelLog g_log;
// Runs inside a timer's step, as a step that opens the conflict dialog runs its loop.
std::function<void()> g_duringStep;

INT_PTR CALLBACK HotPanelProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    int x = static_cast<short>(LOWORD(lParam));
    int y = static_cast<short>(HIWORD(lParam));
    switch (message) {
    case WM_INITDIALOG:
        g_log.attached = AttachPanelDialog(dialog, reinterpret_cast<PanelDialogBinding*>(lParam));
        return TRUE;
    case PanelRefreshMessage:
        g_log.refreshCauses.push_back(lParam);
        [[fallthrough]];
    case PanelResetMessage:
    case PanelFocusMessage:
        g_log.messages.push_back(message);
        return TRUE;
    case WM_MOUSEMOVE:
        return HitDialogItem(dialog, x, y, TEST_PANEL_HOT_BUTTON) != 0 ? TEST_PANEL_HOT_BUTTON : 0;
    case WM_LBUTTONDOWN:
        if (PressHotButton(dialog, x, y, TEST_PANEL_HOT_BUTTON) == 0) return 0;
        g_log.steps.push_back(+1);
        return 1;
    case WM_RBUTTONDOWN:
        if (PressHotButtonAlt(dialog, x, y, TEST_PANEL_HOT_BUTTON) == 0) return 0;
        g_log.steps.push_back(-1);
        return 1;
    case WM_TIMER:
        g_log.steps.push_back(StepHotButtonTimer(dialog, wParam));
        if (g_duringStep) g_duringStep();
        return 1;
    default:
        return 0;
    }
}

struct PanelFixture : ViewFixture {
    PanelFixture() : window(100, 100, 400, 200)
    {
        g_log = PanelLog{};
        ResetHotButtonState();
        feature = AddFeature(L"*Copies", NodeTypeRange, {L"1", L"999"});
        second = AddFeature(L"*Collate", NodeTypeListA, {L"False", L"True"});
        panel = new PanelElement(window.Handle(), &context, feature, TEST_PANEL, GetModuleHandleW(nullptr), HotPanelProc,
                                 0, nullptr);
    }
    ~PanelFixture() { delete panel; }

    POINT ButtonCentre() const
    {
        RECT rect = RectIn(GetDlgItem(panel->GetPanelDialog(), TEST_PANEL_HOT_BUTTON), panel->GetPanelDialog());
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // The display takes a moved cursor in its own time: wait, bounded, until the position reads
    // back, so a timer never sees where the cursor was before. Nothing is dispatched meanwhile,
    // so the panel's own timers cannot step between the test's.
    void PutCursor(POINT inDialog)
    {
        ClientToScreen(panel->GetPanelDialog(), &inDialog);
        const DWORD start = GetTickCount();
        POINT now = {};
        do {
            SetCursorPos(inDialog.x, inDialog.y);
            if (GetCursorPos(&now) && now.x == inDialog.x && now.y == inDialog.y) return;
            Sleep(5);
        } while (GetTickCount() - start < UiWaitMs);
        ADD_FAILURE() << "the cursor did not reach the point";
    }
    // The cursor is the display's, shared with other programs: it is put in place right before
    // each timer that reads it.
    void Timer(UINT_PTR timer, POINT cursor)
    {
        PutCursor(cursor);
        SendMessageW(panel->GetPanelDialog(), WM_TIMER, timer, 0);
    }
    void Send(UINT message, WPARAM wParam, POINT at)
    {
        SendMessageW(panel->GetPanelDialog(), message, wParam, MAKELPARAM(at.x, at.y));
    }
    COLORREF TextColourOf(int id)
    {
        HDC dc = CreateCompatibleDC(nullptr);
        SetTextColor(dc, RGB(1, 2, 3));
        SendMessageW(panel->GetPanelDialog(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(GetDlgItem(panel->GetPanelDialog(), id)));
        COLORREF colour = GetTextColor(dc);
        DeleteDC(dc);
        return colour;
    }

    TestWindow window;
    Feature* feature = nullptr;
    Feature* second = nullptr;
    PanelElement* panel = nullptr;
};

} // namespace

TEST(PanelElement, TheTemplateIsMeasuredThenEmbeddedAtItsPlaceAndGetsThePrivateMessages)
{
    PanelFixture f;
    EXPECT_GT(f.panel->GetElementWidth(), 0) << "measured from the template before any dialog exists";
    EXPECT_EQ(f.panel->GetPanelDialog(), nullptr);
    int measuredWidth = f.panel->GetElementWidth();

    RECT area = {12, 30, 300, 100};
    ASSERT_EQ(f.panel->CreateControl(&area), ResultOk);
    HWND dialog = f.panel->GetPanelDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(g_log.attached, f.panel) << "the panel procedure finds its element through the binding";
    EXPECT_EQ(GetPanelFromDialog(dialog), f.panel);
    EXPECT_EQ(GetParent(dialog), f.window.Handle());
    RECT place = RectIn(dialog, f.window.Handle());
    EXPECT_EQ(place.left, 12);
    EXPECT_EQ(place.top, 30);
    EXPECT_EQ(f.panel->GetElementWidth(), measuredWidth);
    EXPECT_EQ(f.panel->FindElementByWindow(dialog), f.panel);

    f.panel->AddPanelFeature(f.second);
    EXPECT_EQ(f.panel->FindPanelFeature(L"*Collate"), f.second);
    EXPECT_EQ(f.panel->SetPanelFeatureValue(L"*Unknown", 1), ResultFailure);

    f.panel->RefreshElement();
    f.panel->ResetElement(1);
    f.panel->FocusNode(f.second);
    EXPECT_EQ(g_log.messages, (std::vector<UINT>{PanelRefreshMessage, PanelResetMessage, PanelFocusMessage}));
    EXPECT_EQ(g_log.refreshCauses, (std::vector<LPARAM>{0}));

    f.panel->SetElementShown(0);
    f.panel->RefreshElement();
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_FALSE(IsWindowEnabled(dialog));

    f.panel->DestroyControls();
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(f.panel->FocusNode(f.second), ResultFailure) << "without a dialog";
}

TEST(PanelElement, LabelsTakeTheLabelColourExceptTheListedAndTheRadioButtons)
{
    PanelFixture f;
    RECT area = {0, 0, 300, 100};
    ASSERT_EQ(f.panel->CreateControl(&area), ResultOk);
    ASSERT_EQ(f.panel->AddUncolouredControl(TEST_PANEL_PLAIN_LABEL), ResultOk);
    EXPECT_EQ(f.TextColourOf(TEST_PANEL_LABEL), LabelColour);
    EXPECT_EQ(f.TextColourOf(TEST_PANEL_PLAIN_LABEL), RGB(1, 2, 3));
    EXPECT_EQ(f.TextColourOf(TEST_PANEL_RADIO), RGB(1, 2, 3));

    for (int i = 1; i < PanelElement::MaxUncolouredControls; ++i) ASSERT_EQ(f.panel->AddUncolouredControl(2000 + i), ResultOk);
    EXPECT_EQ(f.panel->AddUncolouredControl(3000), ResultFailure) << "the hundredth id is refused";
}

TEST(PanelElement, AHeldHotButtonStepsAtOnceAfterASecondThenOnEveryRepeatUntilReleasedOrLeft)
{
    PanelFixture f;
    RECT area = {0, 0, 300, 100};
    ASSERT_EQ(f.panel->CreateControl(&area), ResultOk);
    HWND dialog = f.panel->GetPanelDialog();
    POINT button = f.ButtonCentre();
    f.PutCursor(button);

    f.Send(WM_LBUTTONDOWN, MK_LBUTTON, button);
    EXPECT_EQ(g_log.steps, (std::vector<int>{+1})) << "one step at once";
    EXPECT_EQ(GetPressedHotDialog(), dialog);
    // The first delay ends (timer 100 after a second): one step, and the repeat timer takes over.
    f.Timer(HotPressTimer, button);
    f.Timer(HotRepeatTimer, button);
    f.Timer(HotRepeatTimer, button);
    EXPECT_EQ(g_log.steps, (std::vector<int>{+1, +1, +1, +1}));

    // The cursor leaves the button: the repeat stops without a step.
    f.Timer(HotRepeatTimer, {button.x + 200, button.y + 200});
    EXPECT_EQ(g_log.steps.size(), 4u);
    EXPECT_EQ(GetHotControlId(), 0);

    // The right button steps the other way; releasing it ends the press.
    f.PutCursor(button);
    g_log.steps.clear();
    f.Send(WM_RBUTTONDOWN, MK_RBUTTON, button);
    f.Timer(HotPressAltTimer, button);
    f.Timer(HotRepeatAltTimer, button);
    f.Send(WM_RBUTTONUP, 0, button);
    EXPECT_EQ(g_log.steps, (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(GetPressedHotDialog(), nullptr);

    // A click beside the buttons is the host window's.
    size_t before = f.window.Messages().size();
    f.Send(WM_LBUTTONDOWN, MK_LBUTTON, {2, 2});
    ASSERT_EQ(f.window.Messages().size(), before + 1);
    EXPECT_EQ(f.window.Messages().back().message, static_cast<UINT>(WM_LBUTTONDOWN));
}

// A held hot button holds the mouse, as a section's held icon does: the release reaches the
// panel wherever it happens, and a press whose release never comes (another window took the
// mouse) repeats no more.
TEST(PanelElement, AHeldHotButtonHoldsTheMouseAndStopsWhenItLosesIt)
{
    PanelFixture f;
    RECT area = {0, 0, 300, 100};
    ASSERT_EQ(f.panel->CreateControl(&area), ResultOk);
    HWND dialog = f.panel->GetPanelDialog();
    POINT button = f.ButtonCentre();
    f.PutCursor(button);

    f.Send(WM_LBUTTONDOWN, MK_LBUTTON, button);
    EXPECT_EQ(GetCapture(), dialog) << "the panel holds the mouse while the button is held";
    f.Send(WM_LBUTTONUP, 0, button);
    EXPECT_NE(GetCapture(), dialog) << "and lets it go at the release";

    f.Send(WM_LBUTTONDOWN, MK_LBUTTON, button);
    SetCapture(f.window.Handle()); // a dialog took the mouse: the release will never come here
    ReleaseCapture();
    EXPECT_EQ(GetPressedHotDialog(), nullptr);
    f.Timer(HotPressTimer, button);
    f.Timer(HotRepeatTimer, button);
    EXPECT_EQ(g_log.steps, (std::vector<int>{+1, +1})) << "only the two presses stepped";

    // A step that runs a dialog's loop, in which the repeat timer fires and the dialog takes
    // the mouse: no step inside the step, and none after it.
    g_log.steps.clear();
    f.Send(WM_LBUTTONDOWN, MK_LBUTTON, button);
    g_duringStep = [&] {
        g_duringStep = nullptr;
        SendMessageW(dialog, WM_TIMER, HotRepeatTimer, 0);
        SetCapture(f.window.Handle());
        ReleaseCapture();
    };
    f.Timer(HotPressTimer, button);
    f.Timer(HotRepeatTimer, button);
    f.Timer(HotRepeatTimer, button);
    EXPECT_EQ(g_log.steps, (std::vector<int>{+1, +1})) << "the press and the one step that ran the loop";
    EXPECT_EQ(GetPressedHotDialog(), nullptr);
    g_duringStep = nullptr;
}

TEST(PanelElement, ATemplateTheModuleLacksIsReportedAndLeavesNoDialog)
{
    DialogDriver driver;
    ViewFixture f;
    TestWindow window(0, 0, 200, 100);
    Feature* feature = f.AddFeature(L"*Copies", NodeTypeRange, {L"1", L"999"});
    PanelElement panel(window.Handle(), &f.context, feature, 4321, GetModuleHandleW(nullptr), HotPanelProc, 0, nullptr);
    EXPECT_EQ(panel.GetElementWidth(), 0) << "nothing to measure";
    RECT area = {0, 0, 100, 50};
    EXPECT_EQ(panel.CreateControl(&area), ResultOk);
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].caption, ErrorCaptionText);
    EXPECT_EQ(panel.GetPanelDialog(), nullptr);
    EXPECT_EQ(panel.FocusNode(feature), ResultFailure);
    panel.RefreshElement(); // does nothing without a dialog
}

TEST(PanelElement, AChoiceComboLeavesOutLinkedExclusionsShowsTheCurrentOptionAndWidensItsList)
{
    PanelFixture f;
    RECT area = {0, 0, 300, 100};
    ASSERT_EQ(f.panel->CreateControl(&area), ResultOk);
    HWND dialog = f.panel->GetPanelDialog();
    Feature* media = f.AddFeature(L"*Media", NodeTypePickOne, {L"Plain", L"Glossy", L"Transparency film for overhead projectors"});
    Feature* other = f.AddFeature(L"*Tray", NodeTypePickOne, {L"Upper", L"Manual"});
    f.Forbid(media, 1, other, 0, true); // glossy is out while the upper tray is current
    ASSERT_EQ(media->SelectOptionByName(L"Transparency film for overhead projectors", 0), ResultOk);

    ASSERT_EQ(FillChoiceCombo(dialog, media, TEST_PANEL_COMBO), 1);
    HWND combo = GetDlgItem(dialog, TEST_PANEL_COMBO);
    ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 2) << "the linked exclusion is left out";
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1) << "the current option is selected";
    RECT rect = {};
    GetWindowRect(combo, &rect);
    EXPECT_GT(SendMessageW(combo, CB_GETDROPPEDWIDTH, 0, 0), rect.right - rect.left) << "the list fits its widest label";

    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    EXPECT_EQ(ApplyChoiceCombo(dialog, media, TEST_PANEL_COMBO), ResultOk);
    EXPECT_STREQ(media->GetCurrentOptionName(), L"Plain");
    EXPECT_EQ(FillChoiceCombo(dialog, media, 4444), 1) << "a dialog without the combo";

    // Labels that differ only in case: the entry of the current option, not the first match.
    Feature* finish = f.AddFeature(L"*Finish", NodeTypePickOne, {L"Matte", L"MATTE"});
    ASSERT_EQ(finish->SelectOptionAtIndex(1, 0), ResultOk);
    ASSERT_EQ(FillChoiceCombo(dialog, finish, TEST_PANEL_COMBO), 1);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
}
