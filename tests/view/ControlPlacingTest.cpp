/*
 * Checks the helpers that measure text, widen a combo box's list and move a control onto a
 * placeholder, using real windows so that the expected sizes come from GDI and the system metrics
 * of the running machine. Extent is the independent measurement: it selects a font into the
 * window's DC and asks for the size of the text, and the first test compares the helpers with it.
 * MakeFont supplies a font clearly larger than the default GUI font, so a helper that ignored its
 * font argument would be noticed.
 */
#include "view/ControlPlacing.h"

#include <gtest/gtest.h>

#include "TestWindow.h"

namespace {

constexpr wchar_t Sample[] = L"Paper source: Tray 2";

SIZE Extent(HWND window, HFONT font, const wchar_t* text)
{
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32W(dc, text, lstrlenW(text), &size);
    // The old font goes back before the DC is released, so no selection is left behind and the
    // caller can delete its font later.
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return size;
}

HFONT MakeFont(int height)
{
    LOGFONTW logFont = {};
    logFont.lfHeight = height;
    lstrcpyW(logFont.lfFaceName, L"Tahoma");
    return CreateFontIndirectW(&logFont);
}

} // namespace

TEST(ControlPlacing, MeasuresWithTheGivenFontOrTheDefaultGuiFont)
{
    TestWindow window(40, 40, 300, 200);
    HFONT large = MakeFont(-30);
    HFONT stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SIZE byStock = Extent(window.Handle(), stock, Sample);
    SIZE byLarge = Extent(window.Handle(), large, Sample);
    // The two fonts must differ in both directions, or the table below could not tell which one a
    // helper used.
    ASSERT_GT(byLarge.cx, byStock.cx);
    ASSERT_GT(byLarge.cy, byStock.cy);

    const struct {
        const char* name;
        HFONT font;
        const wchar_t* text;
        SIZE want;
    } cases[] = {
        {"no font", nullptr, Sample, byStock},
        {"the default font given", stock, Sample, byStock},
        {"a large font", large, Sample, byLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MeasureTextWidth(window.Handle(), c.text, c.font), c.want.cx);
        EXPECT_EQ(MeasureTextHeight(window.Handle(), c.text, c.font), c.want.cy);
    }
    EXPECT_EQ(MeasureTextWidth(window.Handle(), L"", large), 0);
    EXPECT_EQ(MeasureTextWidth(window.Handle(), nullptr, nullptr), 0);
    // The window's DC gets its own font back.
    HDC dc = GetDC(window.Handle());
    EXPECT_NE(GetCurrentObject(dc, OBJ_FONT), large);
    ReleaseDC(window.Handle(), dc);
    // Deleted only after the last use in a DC; the stock font belongs to the system and is left
    // alone.
    DeleteObject(large);
}

TEST(ControlPlacing, DroppedWidthGrowsOnlyPastTheComboBox)
{
    TestWindow window(40, 40, 400, 200);
    constexpr int ComboWidth = 200;
    HWND combo = window.AddChild(L"COMBOBOX", CBS_DROPDOWNLIST, 1582, 10, 10, ComboWidth, 120);
    ASSERT_NE(combo, nullptr);
    // The list needs the text plus a scroll bar and 10 pixels. With a scroll bar of 17 pixels room
    // is 27, so a text of 173 just fits the 200 pixel box, while 174 gives 201 and the answer 1.
    int room = GetSystemMetrics(SM_CXVSCROLL) + 10;
    const struct {
        int textWidth;
        int answer;
        int width;
    } cases[] = {
        {150, 150 + room > ComboWidth ? 1 : 0, 150 + room > ComboWidth ? 150 + room : ComboWidth},
        {ComboWidth - room, 0, ComboWidth},
        {ComboWidth - room + 1, 1, ComboWidth + 1},
        {0, 0, ComboWidth},
        {500, 1, 500 + room},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.textWidth);
        // width goes in as the text width and comes back as the list width, so each case works on
        // its own copy.
        int width = c.textWidth;
        EXPECT_EQ(FitComboDroppedWidth(combo, &width), c.answer);
        EXPECT_EQ(width, c.width);
    }
    EXPECT_EQ(FitComboDroppedWidth(combo, nullptr), 0);
}

TEST(ControlPlacing, MovesAControlOntoAHiddenPlaceholder)
{
    TestWindow window(40, 40, 300, 200);
    HWND control = window.AddChild(L"BUTTON", BS_AUTORADIOBUTTON, 1020, 10, 100, 80, 20);
    HWND placeholder = window.AddChild(L"STATIC", 0, 1018, 40, 30, 150, 50);
    MoveControlToPlaceOf(window.Handle(), 1020, 1018);
    RECT rect = RectIn(control, window.Handle());
    EXPECT_EQ(rect.left, 40);
    EXPECT_EQ(rect.top, 30);
    // Only the position is taken over: the control keeps its own 80 by 20, not the placeholder's
    // 150 by 50.
    EXPECT_EQ(rect.right - rect.left, 80);
    EXPECT_EQ(rect.bottom - rect.top, 20);
    EXPECT_FALSE(IsWindowVisible(placeholder));
    EXPECT_TRUE(IsWindowVisible(control));

    // Ids the dialog lacks change nothing.
    MoveControlToPlaceOf(window.Handle(), 1020, 4444);
    MoveControlToPlaceOf(window.Handle(), 4444, 1018);
    EXPECT_EQ(RectIn(control, window.Handle()).left, 40);
}
