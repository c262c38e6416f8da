#include <gtest/gtest.h>

#include <windows.h>

#include "PreviewSheet.h"
#include "pages/MainPageIds.h"
#include "preview/PreviewContainer.h"
#include "preview/PreviewNames.h"
#include "preview/PreviewPane.h"
#include "support/MessagePump.h"

namespace {

using RendererLibrary = PreviewSheet;

void SendMenuItemMessages(HWND page)
{
    MEASUREITEMSTRUCT measure = {ODT_MENU, 0, 3, 0, 0, 0};
    SendMessageW(page, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_MENU;
    draw.itemID = 3;
    SendMessageW(page, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
}

} // namespace

// Without the driver's renderer the page says so once and shows an empty preview; every
// message meant for the renderer goes nowhere.
TEST_F(RendererLibrary, AMissingLibraryGivesOneMessageAndAnEmptyPreview)
{
    UseDriverWithRenderer(nullptr);
    WriteStoredChoice(L"0");
    OpenSheet();
    ASSERT_EQ(driver_.Boxes().size(), 1u);
    EXPECT_EQ(driver_.Boxes()[0].text, RendererMissingText);
    EXPECT_FALSE(Pane()->HasRenderer());
    SendMessageW(page_, WM_COMMAND, MAKEWPARAM(MAINPAGE_RENDERER_WINDOW, 0), 0);
    SendMessageW(page_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 60));
    SendMenuItemMessages(page_);
    Click(MAINPAGE_PICTURE_TAB);
    Click(MAINPAGE_PREVIEW_TAB);
    InvalidateRect(page_, nullptr, TRUE);
    PumpMessages(50);
    EXPECT_EQ(driver_.Boxes().size(), 1u) << "one message only";
}

// A library without one of the required entries is never asked to make a renderer; one without
// the owner-drawn menu entries works, and those messages go nowhere.
TEST_F(RendererLibrary, ARequiredEntryMissingMakesNoRendererAndTheMenuEntriesAreOptional)
{
    UseDriverWithRenderer(L"renderer_broken.fin");
    WriteStoredChoice(L"0");
    OpenSheet();
    EXPECT_TRUE(driver_.Boxes().empty()) << "no message for an incomplete library";
    EXPECT_TRUE(RendererCalls(L"RendererCreate(").empty());
    EXPECT_FALSE(Pane()->HasRenderer());
    SendMessageW(page_, WM_COMMAND, MAKEWPARAM(MAINPAGE_RENDERER_WINDOW, 0), 0);
    CloseSheet();
    std::vector<std::wstring> calls = renderer_->Calls();
    EXPECT_TRUE(calls.empty()) << "nothing is called, Destroy neither: " << (calls.empty() ? "" : testing::PrintToString(calls.front()));

    UseDriverWithRenderer(L"renderer_plain.fin");
    WriteStoredChoice(L"0");
    OpenSheet();
    EXPECT_EQ(RendererCalls(L"RendererCreate(").size(), 1u);
    EXPECT_GE(RendererCalls(L"RendererSetMode(").size(), 1u);
    SendMenuItemMessages(page_);
    SendMessageW(page_, WM_COMMAND, MAKEWPARAM(MAINPAGE_RENDERER_WINDOW, 0), 0);
    EXPECT_EQ(RendererCalls(L"RendererCommand(").size(), 1u);
    CloseSheet();
    EXPECT_EQ(RendererCalls(L"RendererDestroy(").size(), 1u);
}

// A renderer whose Create answers 0 still gets that instance in every later call, and a word
// built before the library is loaded is not sent anywhere.
TEST_F(RendererLibrary, ACreateThatAnswersZeroStillGetsItsCalls)
{
    renderer_->SetAnswer("RendererCreate", nullptr, nullptr, 0);
    WriteStoredChoice(L"0");
    OpenSheet();
    std::vector<std::wstring> calls = renderer_->Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().rfind(L"RendererCreate(", 0), 0u) << "nothing before the renderer exists";
    ASSERT_FALSE(RendererCalls(L"RendererSetMode(0,").empty());
    CloseSheet();
    EXPECT_EQ(RendererCalls(L"RendererDestroy(0)").size(), 1u);
}
