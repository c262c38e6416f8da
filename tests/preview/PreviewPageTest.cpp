#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "PreviewSheet.h"
#include "core/PrinterUiContext.h"
#include "host/HostDouble.h"
#include "model/Feature.h"
#include "model/FeatureLink.h"
#include "model/RegistryStore.h"
#include "model/SelectionFlags.h"
#include "pages/MainPageIds.h"
#include "preview/PreviewContainer.h"
#include "preview/PreviewModeWord.h"
#include "preview/PreviewNames.h"
#include "preview/PreviewPane.h"
#include "preview/PreviewTabs.h"
#include "preview/PrinterPicturePanel.h"
#include "renderer/RendererDouble.h"
#include "support/MessagePump.h"

namespace {

using namespace PreviewWord;
class PreviewPage : public PreviewSheet {
protected:
    void Apply()
    {
        SendMessageW(sheet_, PSM_CHANGED, reinterpret_cast<WPARAM>(page_), 0);
        SendMessageW(sheet_, PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0);
        PumpMessages(50);
    }
};

int Width(const RECT& r) { return r.right - r.left; }
uint32_t StapleCode(uint32_t word) { return (word & StapleMask) >> StapleShift; }
int Height(const RECT& r) { return r.bottom - r.top; }

} // namespace

// The renderer is made on the page's preview control, gets the word once the page is shown, and
// each pick in a combo of a watched feature sends the word again and changes what it draws.
TEST_F(PreviewPage, ACombosPickChangesTheWordAndWhatTheRendererDraws)
{
    WriteStoredChoice(L"0");
    OpenSheet();
    std::vector<std::wstring> calls = renderer_->Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(L"RendererCreate(1506,library,context)", calls.front()) << "made on control 1506, first of all calls";
    long long word = LastWordSent();
    ASSERT_GE(word, 0) << "the shown page sent its word";
    EXPECT_EQ(static_cast<uint32_t>(word) & (SidesBit | PagesMask), 1u << PagesShift) << "one-sided, one page a sheet";
    RECT sheet = BoxOfColour(RendererSheetColour);
    EXPECT_GT(Height(sheet), Width(sheet)) << "a portrait sheet";
    EXPECT_EQ(Width(BoxOfColour(RendererBackSheetColour)), 0) << "no second sheet behind it";
    WritePicture(L"preview-portrait");

    HWND duplex = ComboOf(ValueMapTargetFeatureName);
    ASSERT_NE(duplex, nullptr);
    PickInCombo(duplex, PreviewOptionName03);
    word = LastWordSent();
    EXPECT_EQ(static_cast<uint32_t>(word) & (SidesBit | TurnBit), SidesBit | TurnBit) << "two-sided, turned on the long edge";
    int32_t host = -1;
    ASSERT_TRUE(HostDoubleGetValue(ValueMapTargetFeatureName, &host, nullptr));
    EXPECT_EQ(FindFeature(ValueMapTargetFeatureName)->GetFeatureNodeValue(), host) << "the pick reached the host";
    EXPECT_GT(Width(BoxOfColour(RendererBackSheetColour)), 0) << "the renderer draws the sheet behind";

    HWND staples = ComboOf(PreviewFeature3Name);
    ASSERT_NE(staples, nullptr);
    PickInCombo(staples, PreviewOptionName47);
    EXPECT_EQ(StapleCode(static_cast<uint32_t>(LastWordSent())), 19u) << "two staples at the top right";
    // The layout page's folds need a finisher.
    ASSERT_EQ(FindFeature(L"*OptFinisher")->SelectOptionByName(L"Stapler", SelectUserChange), ResultOk);
    ASSERT_EQ(FindFeature(PreviewFeature4Name)->SelectOptionByName(PictureOptionCName, SelectUserChange), ResultOk);
    EXPECT_EQ((static_cast<uint32_t>(LastWordSent()) & FoldMask) >> FoldShift, 2u) << "the layout page's tri-fold";

    // Orientation and pages per sheet sit on another page; their links reach the preview too.
    size_t sent = RendererCalls(L"RendererSetMode(").size();
    FindFeature(OrientationFeatureName)->SelectOptionByName(OrientationOption1Name, SelectUserChange);
    FindFeature(PagesPerSheetFeatureName)->SelectOptionAtIndex(1, SelectUserChange);
    PumpMessages(50);
    EXPECT_GE(RendererCalls(L"RendererSetMode(").size(), sent + 2) << "each change sends the word";
    word = LastWordSent();
    EXPECT_EQ(static_cast<uint32_t>(word) & (OrientationLowBit | PagesMask), OrientationLowBit | (2u << PagesShift));
    sheet = BoxOfColour(RendererSheetColour);
    EXPECT_GT(Width(sheet), Height(sheet)) << "a landscape sheet";
    WritePicture(L"preview-landscape-two-up");
}

// The sheet's shape follows the paper size the host holds.
TEST_F(PreviewPage, TheSheetTakesTheShapeOfThePaper)
{
    WriteStoredChoice(L"0");
    OpenSheet();
    RECT letter = BoxOfColour(RendererSheetColour);
    Feature* paper = FindFeature(PaperSizeFeatureName);
    ASSERT_NE(paper, nullptr);
    ASSERT_EQ(paper->SelectOptionByName(L"A4", SelectUserChange), ResultOk);
    PumpMessages(50);
    RECT a4 = BoxOfColour(RendererSheetColour);
    ASSERT_GT(Width(letter), 0);
    ASSERT_GT(Width(a4), 0);
    EXPECT_GT(Height(a4) * Width(letter), Height(letter) * Width(a4)) << "A4 is the taller shape";
}

// The start view is the one stored at the last Apply: only a stored 0 opens the preview.
TEST_F(PreviewPage, TheStartViewIsTheStoredChoiceAndApplyStoresTheVisibleOne)
{
    struct Stored {
        const wchar_t* text; // none: no value
        int pictureShown;
    };
    const Stored cases[] = {{nullptr, 1}, {L"0", 0}, {L"1", 1}, {L"7", 1}, {L"-1", 1}, {L"abc", 1}, {L"0x", 1}, {L"", 1}};
    for (const Stored& stored : cases) {
        if (stored.text != nullptr)
            WriteStoredChoice(stored.text);
        else
            DeleteStoredChoice();
        OpenSheet();
        const wchar_t* what = stored.text != nullptr ? stored.text : L"(none)";
        EXPECT_EQ(Preview()->IsPicturePanelShown(), stored.pictureShown) << "stored " << testing::PrintToString(std::wstring(what));
        EXPECT_EQ(IsWindowVisible(Picture()->GetPanelWindow()) != FALSE, stored.pictureShown == 1);
        EXPECT_EQ(Pane()->IsPreviewPaneActive(), 1 - stored.pictureShown);
        CloseSheet();
    }

    OpenSheet();
    Click(MAINPAGE_PREVIEW_TAB);
    Apply();
    int stored = -1;
    ASSERT_EQ(context_->GetRegistryStore()->ReadNumberText(PreviewChoiceValueName, &stored), ResultOk);
    EXPECT_EQ(stored, 0) << "Apply with the preview showing stores 0";
    CloseSheet();
    OpenSheet();
    EXPECT_EQ(Preview()->IsPicturePanelShown(), 0) << "the next query opens on the preview";
    Click(MAINPAGE_PICTURE_TAB);
    Apply();
    ASSERT_EQ(context_->GetRegistryStore()->ReadNumberText(PreviewChoiceValueName, &stored), ResultOk);
    EXPECT_EQ(stored, 1) << "and with the picture showing 1";
}

// One view is visible at a time, and only the visible preview gets the page's clicks and
// commands; the owner-drawn menu items reach the renderer whichever view shows.
TEST_F(PreviewPage, SwitchingViewsShowsOneAndOnlyTheVisiblePreviewGetsThePagesMessages)
{
    OpenSheet();
    ASSERT_EQ(Preview()->IsPicturePanelShown(), 1) << "with a picture and no stored choice, the picture";
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(page_, MAINPAGE_PICTURE_TAB))) << "the tabs show with a picture";
    auto command = [&] { SendMessageW(page_, WM_COMMAND, MAKEWPARAM(MAINPAGE_RENDERER_WINDOW, 0), 0); };
    auto clicks = [&] {
        SendMessageW(page_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 60));
        SendMessageW(page_, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(300, 60));
    };
    command();
    clicks();
    EXPECT_TRUE(RendererCalls(L"RendererCommand(").empty()) << "no command while the picture shows";
    EXPECT_TRUE(RendererCalls(L"RendererLButtonDown(").empty());
    EXPECT_TRUE(RendererCalls(L"RendererRButtonDown(").empty());
    size_t sent = RendererCalls(L"RendererSetMode(").size();

    Click(MAINPAGE_PREVIEW_TAB);
    EXPECT_EQ(Preview()->IsPicturePanelShown(), 0);
    EXPECT_FALSE(IsWindowVisible(Picture()->GetPanelWindow()));
    EXPECT_EQ(RendererCalls(L"RendererSetMode(").size(), sent + 1) << "the preview shown sends the word";
    command();
    clicks();
    EXPECT_EQ(RendererCalls(L"RendererCommand(").size(), 1u);
    EXPECT_EQ(RendererCalls(L"RendererLButtonDown(").size(), 1u);
    EXPECT_EQ(RendererCalls(L"RendererRButtonDown(").size(), 1u);
    Click(MAINPAGE_PREVIEW_TAB);
    EXPECT_EQ(RendererCalls(L"RendererSetMode(").size(), sent + 1) << "pressing the shown view's tab does nothing";

    Click(MAINPAGE_PICTURE_TAB);
    EXPECT_EQ(Preview()->IsPicturePanelShown(), 1);
    EXPECT_TRUE(IsWindowVisible(Picture()->GetPanelWindow()));
    MEASUREITEMSTRUCT measure = {ODT_MENU, 0, 7, 0, 0, 0};
    SendMessageW(page_, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_MENU;
    draw.itemID = 7;
    SendMessageW(page_, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
    EXPECT_EQ(RendererCalls(L"RendererMeasureItem(").size(), 1u) << "menu items reach the renderer in either view";
    EXPECT_EQ(RendererCalls(L"RendererDrawItem(").size(), 1u);
}

// The page's end destroys the renderer; the pane outlives it and calls into the library no more.
TEST_F(PreviewPage, ThePagesEndDestroysTheRendererAndNoCallFollows)
{
    WriteStoredChoice(L"0");
    OpenSheet();
    CloseSheet();
    std::vector<std::wstring> calls = renderer_->Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().rfind(L"RendererDestroy(", 0), 0u) << "destroyed last";
    size_t count = calls.size();
    FindFeature(ValueMapTargetFeatureName)->SelectOptionByName(PreviewOptionName04, SelectUserChange);
    EXPECT_EQ(renderer_->Calls().size(), count) << "a later change reaches no renderer";
}

// The tab headers: the face over a shadowed strip, the raised tab lit on its left edge.
TEST(PreviewTabs, TheFaceSitsOverTheStripAndTheRaisedTabIsLit)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 44, 20);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT rect = {0, 0, 44, 20};
    COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW);
    COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    struct TabCase {
        bool left;
        bool raised;
        POINT faceAt, stripAt, edgeAt;
        COLORREF edge;
    };
    const TabCase cases[] = {
        {true, true, {10, 3}, {10, 18}, {0, 5}, highlight},
        {true, false, {10, 3}, {10, 18}, {10, 0}, RGB(0, 0, 0)},
        {false, true, {20, 5}, {20, 18}, {3, 9}, highlight},
        {false, false, {20, 5}, {20, 18}, {20, 0}, RGB(0, 0, 0)},
    };
    for (const TabCase& c : cases) {
        if (c.left)
            PaintLeftTab(dc, rect, c.raised, L"", nullptr);
        else
            PaintRightTab(dc, rect, c.raised, L"", nullptr);
        EXPECT_EQ(GetPixel(dc, c.faceAt.x, c.faceAt.y), face) << c.left << c.raised;
        EXPECT_EQ(GetPixel(dc, c.stripAt.x, c.stripAt.y), shadow) << c.left << c.raised;
        EXPECT_EQ(GetPixel(dc, c.edgeAt.x, c.edgeAt.y), c.edge) << c.left << c.raised;
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

// A tab header whose state holds more bits than "selected" is still pressed: it is not drawn
// itself, the other tab is drawn anew.
TEST_F(PreviewPage, APressedTabDrawsTheOtherOne)
{
    OpenSheet();
    HWND left = GetDlgItem(page_, MAINPAGE_PICTURE_TAB);
    HWND right = GetDlgItem(page_, MAINPAGE_PREVIEW_TAB);
    PumpMessages(50);
    ValidateRect(right, nullptr);
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.CtlID = MAINPAGE_PICTURE_TAB;
    item.itemState = ODS_SELECTED | ODS_FOCUS;
    item.hwndItem = left;
    item.hDC = GetDC(left);
    GetClientRect(left, &item.rcItem);
    SendMessageW(page_, WM_DRAWITEM, MAINPAGE_PICTURE_TAB, reinterpret_cast<LPARAM>(&item));
    ReleaseDC(left, item.hDC);
    RECT update = {};
    EXPECT_TRUE(GetUpdateRect(right, &update, FALSE)) << "the other tab is drawn anew";
}

// With the description's attribute the views are two bitmap buttons in the place of the tabs.
TEST_F(PreviewPage, TheDescriptionCanAskForBitmapButtons)
{
    UseDriverWithRenderer(L"..\\driver\\sample.fin", "*%Attribute: PreviewSwitch Buttons");
    OpenSheet();
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page_, MAINPAGE_PICTURE_TAB)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page_, MAINPAGE_PREVIEW_TAB)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(page_, MAINPAGE_PICTURE_BUTTON)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(page_, MAINPAGE_PREVIEW_BUTTON)));
    RECT place = {};
    GetWindowRect(GetDlgItem(page_, MAINPAGE_PREVIEW_BUTTONS_PLACE), &place);
    MapWindowPoints(nullptr, page_, reinterpret_cast<POINT*>(&place), 2);
    EXPECT_TRUE(EqualRect(&place, &Preview()->GetPreviewArea())) << "the area of the buttons' place";
    Click(MAINPAGE_PREVIEW_BUTTON);
    EXPECT_EQ(Preview()->IsPicturePanelShown(), 0);
    Click(MAINPAGE_PICTURE_BUTTON);
    EXPECT_EQ(Preview()->IsPicturePanelShown(), 1);
    WritePicture(L"preview-buttons");
}
