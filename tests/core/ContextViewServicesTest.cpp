// The printer context as the view elements see it: created as the host creates it, over the
// sample printer's description and libraries.

#include "QueriedSampleContext.h"

#include <gtest/gtest.h>

#include "base/BoundedText.h"
#include "host/HostDouble.h"
#include "model/Feature.h"
#include "model/FeatureGroup.h"
#include "model/FeatureModel.h"
#include "model/ModelNames.h"
#include "printer/SamplePrinter.h"
#include "resources/SampleResourceIds.h"
#include "support/DialogDriver.h"
#include "view/CheckBoxElement.h"
#include "view/ComboBoxElement.h"
#include "view/UiContainer.h"
#include "view/ViewContext.h"
#include "view/ViewNames.h"

namespace {

// Each suite built on QueriedSampleContext names its own printer; the array has static storage, as
// a template argument requires.
constexpr wchar_t ViewPrinterName[] = L"View Services Test Printer";

using ContextViewServices = QueriedSampleContext<ViewPrinterName>;

} // namespace

TEST_F(ContextViewServices, AnElementOverTheLoadedModelSelectsThroughTheContext)
{
    // The same object, seen through the interface the view elements work with.
    ViewContext* view = context_;
    FeatureGroup* group = nullptr;
    Feature* duplex = context_->GetFeatureModel()->FindFeature(L"*Duplex");
    ASSERT_NE(duplex, nullptr);
    // The cast is unchecked and relies on the parent of this feature being a group.
    group = static_cast<FeatureGroup*>(duplex->GetNodeParent());
    {
        // The container lives only in this block, so its destructor has run before the binding is
        // checked.
        UiContainer page(group, nullptr, view, nullptr);
        EXPECT_EQ(page.GetElementMainOption(), 1) << "setting B";
        EXPECT_EQ(page.FindElementFeature(L"*Duplex"), duplex);
        int32_t value = 0;
        // The number is looked up from the option's name, so the test does not depend on how the
        // sample numbers its options.
        ASSERT_EQ(duplex->GetOptionValueByName(L"DuplexTumble", &value), ResultOk);
        ASSERT_EQ(page.SetElementFeatureValue(L"*Duplex", value), ResultOk);
        EXPECT_STREQ(duplex->GetCurrentOptionName(), L"DuplexTumble");
        // Starts at -1, so that a value left unset does not pass for one read from the host.
        int32_t current = -1;
        int32_t defaultValue = -1;
        ASSERT_TRUE(HostDoubleGetValue(L"*Duplex", &current, &defaultValue));
        EXPECT_EQ(current, value) << "written to the host";
    }
    // A binding left behind would point to a container that no longer exists.
    EXPECT_EQ(duplex->GetNodeBinding(), nullptr) << "the page unbound its group when it went";
}

TEST_F(ContextViewServices, MeasuresTextLoadsStatusIconsAndDrawsFrames)
{
    ViewContext* view = context_;
    HWND window = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    SIZE scaled = {};
    ASSERT_EQ(view->MeasureScaledTextWidth(window, L"Two-sided printing", &scaled), ResultOk);
    HDC dc = GetDC(window);
    SIZE plain = {};
    // 18 is the length of the text. It is measured with the window DC's own font, as the reference
    // for the scaled width.
    GetTextExtentPoint32W(dc, L"Two-sided printing", 18, &plain);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    ReleaseDC(window, dc);
    EXPECT_GT(scaled.cx, plain.cx) << "room for the bold font";
    EXPECT_EQ(scaled.cy, plain.cy);
    EXPECT_EQ(view->GetFontHeight(window), metrics.tmHeight);
    // A null text is refused instead of being measured as empty.
    EXPECT_EQ(view->MeasureScaledTextWidth(window, nullptr, &scaled), ResultFailure);
    DestroyWindow(window);

    for (int id : {StatusIconC, StatusIconB, StatusIconA}) {
        EXPECT_NE(view->LoadResIcon(static_cast<uint16_t>(id)), nullptr) << id;
    }
    EXPECT_NE(view->GetUiFont(UiFontBold), nullptr);

    // Raised: white up the left and along the top, black down the right and along the bottom.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 20;
    info.bmiHeader.biHeight = 20;
    info.bmiHeader.biPlanes = 1;
    // With 32 bits per pixel the bitmap keeps colours exactly, so GetPixel can be compared with
    // the full RGB values.
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    PatBlt(memory, 0, 0, 20, 20, BLACKNESS);
    // The frame lies just outside this rectangle: the left and top edges are read at 4 and the
    // right and bottom edges at 15.
    RECT rect = {5, 5, 14, 14};
    const struct {
        int kind;
        COLORREF topLeft;
        COLORREF bottomRight;
    } cases[] = {
        {RectFrameRaised, RGB(255, 255, 255), RGB(0, 0, 0)},
        {RectFrameSunken, RGB(0, 0, 0), RGB(255, 255, 255)},
        {RectFrameFlat, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE)},
    };
    // The kinds are drawn over one another, so each must repaint all four edges: the white left
    // edge of the raised frame has to turn black for the sunken one.
    for (const auto& c : cases) {
        view->DrawRectFrame(memory, &rect, c.kind);
        EXPECT_EQ(GetPixel(memory, 4, 10), c.topLeft) << c.kind;
        EXPECT_EQ(GetPixel(memory, 10, 4), c.topLeft) << c.kind;
        EXPECT_EQ(GetPixel(memory, 15, 10), c.bottomRight) << c.kind;
        EXPECT_EQ(GetPixel(memory, 10, 15), c.bottomRight) << c.kind;
    }
    // The old bitmap goes back first, because a bitmap still selected into a DC cannot be deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

// The controls of the sample's features, made with the context the host created: a click on
// the check box reaches the host, and the combo box lists the sample's options.
TEST_F(ContextViewServices, ControlsOfTheSampleFeaturesWriteToTheHost)
{
    Feature* staple = context_->GetFeatureModel()->FindFeature(L"*Staple");
    Feature* duplex = context_->GetFeatureModel()->FindFeature(L"*Duplex");
    ASSERT_NE(staple, nullptr);
    ASSERT_NE(duplex, nullptr);
    HWND window = CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    {
        // Both elements are destroyed at the end of this block, before the window that holds their
        // controls.
        CheckBoxElement check(window, context_, staple, nullptr);
        ComboBoxElement combo(window, context_, duplex, nullptr);
        RECT area = {2, 10, 300, 40};
        check.CreateControl(&area);
        area.top = 60;
        combo.CreateControl(&area);
        // Refreshing follows creation, since it needs the controls to exist.
        check.RefreshElement();
        combo.RefreshElement();
        ASSERT_NE(check.GetCheckBoxWindow(), nullptr);
        ASSERT_NE(combo.GetComboWindow(), nullptr);
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(check.GetCheckBoxWindow(), WM_GETFONT, 0, 0)),
                  context_->GetUiFont(UiFontBold));
        // The list must hold one entry for each option of the feature.
        EXPECT_EQ(SendMessageW(combo.GetComboWindow(), CB_GETCOUNT, 0, 0), duplex->GetOptionCount());

        // The starting state is read, not assumed, so the test works whichever option the sample
        // selects. The null check comes first because the name is only asked of an existing
        // option.
        bool wasOn = staple->GetCurrentOption() != nullptr && TextEquals(staple->GetCurrentOptionName(), OnWord);
        // Gives the box the mark it would have after a click, then calls the handler. If staple
        // was off, the box is checked and the option must become OnWord; if it was on, the
        // reverse.
        SendMessageW(check.GetCheckBoxWindow(), BM_SETCHECK, wasOn ? BST_UNCHECKED : BST_CHECKED, 0);
        check.OnControlCommand(window, check.GetCheckBoxWindow(), CheckBoxWindowId);
        EXPECT_STREQ(staple->GetCurrentOptionName(), wasOn ? OffWord : OnWord);
        int32_t current = -1;
        int32_t defaultValue = -1;
        ASSERT_TRUE(HostDoubleGetValue(L"*Staple", &current, &defaultValue));
        // The host must hold the same number as the feature, which shows the change went past the
        // model.
        EXPECT_EQ(current, staple->GetFeatureNodeValue()) << "written to the host";
    }
    // Checked after the block, once the check box element has let go of the feature.
    EXPECT_EQ(staple->GetNodeBinding(), nullptr);
    DestroyWindow(window);
}
