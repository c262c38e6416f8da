#include "view/BitmapDrawing.h"

#include <gtest/gtest.h>

#include "TestWindow.h"
#include "ViewTestResources.h"
#include "support/MessagePump.h"

namespace {

constexpr COLORREF Key = DriverTransparentColour;
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Ground = RGB(0, 128, 0);
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);
constexpr WORD MissingBitmap = 999;

constexpr int KeyedWidth = 6;
constexpr int KeyedHeight = 4;
// The keyed bitmap as drawn, row by row; Key marks where the target must show through.
const COLORREF KeyedPixels[KeyedHeight][KeyedWidth] = {
    {Key, Key, Red, Blue, Key, Red},
    {Key, Key, Red, Blue, Key, Red},
    {Red, Red, Red, Red, Red, Red},
    {Blue, Blue, Blue, Blue, Blue, Blue},
};

HMODULE Self()
{
    return GetModuleHandleW(nullptr);
}

// A 32 x 16 picture filled with the ground colour, to draw into and read back.
class Surface {
public:
    static constexpr int Width = 32;
    static constexpr int Height = 16;

    Surface()
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = Width;
        info.bmiHeader.biHeight = -Height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
        HBRUSH brush = CreateSolidBrush(Ground);
        RECT all = {0, 0, Width, Height};
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }
    ~Surface()
    {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC Dc() const { return dc_; }
    COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

    // How many pixels a drawing changed from the ground colour.
    int CountChanged() const
    {
        int changed = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                changed += At(x, y) != Ground ? 1 : 0;
        return changed;
    }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

// Checks the keyed bitmap at (left, top); its key pixels must read as keyShowsAs.
void ExpectKeyedAt(const Surface& surface, int left, int top, COLORREF keyShowsAs)
{
    for (int y = 0; y < KeyedHeight; ++y) {
        for (int x = 0; x < KeyedWidth; ++x) {
            COLORREF want = KeyedPixels[y][x] == Key ? keyShowsAs : KeyedPixels[y][x];
            EXPECT_EQ(surface.At(left + x, top + y), want) << "pixel " << x << "," << y;
        }
    }
}

} // namespace

// The rectangle gives only the place: the bitmap is drawn in its own size whatever its extent.
TEST(BitmapDrawing, TransparentBitmapKeepsTheTargetUnderKeyPixels)
{
    const struct {
        const char* name;
        RECT rect;
    } cases[] = {
        {"a rectangle of the bitmap's size", {5, 3, 5 + KeyedWidth, 3 + KeyedHeight}},
        {"a larger rectangle", {5, 3, 30, 15}},
        {"an empty rectangle", {5, 3, 5, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Surface surface;
        DrawTransparentBitmap(Self(), surface.Dc(), c.rect, KEYED_BITMAP, Key);
        ExpectKeyedAt(surface, 5, 3, Ground);
        // Only the opaque pixels of the bitmap changed: 6 in the two upper rows, all 12 below.
        EXPECT_EQ(surface.CountChanged(), 6 + 12);
    }
}

TEST(BitmapDrawing, TransparentBitmapEdgeCases)
{
    const RECT place = {2, 2, 20, 12};
    {
        SCOPED_TRACE("a bitmap of the key colour only leaves the target unchanged");
        Surface surface;
        DrawTransparentBitmap(Self(), surface.Dc(), place, ALL_KEY_BITMAP, Key);
        EXPECT_EQ(surface.CountChanged(), 0);
    }
    {
        SCOPED_TRACE("a key colour no pixel has draws a plain copy");
        Surface surface;
        DrawTransparentBitmap(Self(), surface.Dc(), place, KEYED_BITMAP, RGB(1, 2, 3));
        ExpectKeyedAt(surface, 2, 2, Key);
        EXPECT_EQ(surface.CountChanged(), KeyedWidth * KeyedHeight);
    }
    const struct {
        const char* name;
        HMODULE module;
        WORD id;
    } nothing[] = {{"a bitmap the module lacks", Self(), MissingBitmap}, {"no module", nullptr, KEYED_BITMAP}};
    for (const auto& c : nothing) {
        SCOPED_TRACE(c.name);
        Surface surface;
        DrawTransparentBitmap(c.module, surface.Dc(), place, c.id, Key);
        DrawBitmapWithBkColour(c.module, surface.Dc(), place, c.id, Key);
        EXPECT_EQ(surface.CountChanged(), 0);
    }
}

TEST(BitmapDrawing, ColourMaskIsWhiteWhereThePixelHasTheColour)
{
    Surface surface;
    DrawBitmapWithBkColour(Self(), surface.Dc(), RECT{4, 6, 5, 7}, KEYED_BITMAP, Key);
    for (int y = 0; y < KeyedHeight; ++y)
        for (int x = 0; x < KeyedWidth; ++x)
            EXPECT_EQ(surface.At(4 + x, 6 + y), KeyedPixels[y][x] == Key ? White : Black) << x << "," << y;
    EXPECT_EQ(surface.At(4 + KeyedWidth, 6), Ground);
    EXPECT_EQ(surface.At(4, 6 + KeyedHeight), Ground);
    // The target's own colours are put back after the mask went through them.
    EXPECT_EQ(GetTextColor(surface.Dc()), Black);
    EXPECT_EQ(GetBkColor(surface.Dc()), White);
}

// The window helpers draw through real window DCs: read back from the same DC at once.
TEST(BitmapDrawing, DrawsAtAControlAndIntoAWindow)
{
    TestWindow window(40, 40, 200, 120);
    constexpr int ControlId = 1518;
    HWND control = window.AddChild(L"STATIC", 0, ControlId, 30, 20, 60, 30);
    ASSERT_NE(control, nullptr);
    PumpMessages(50);

    DrawBitmapAtControl(Self(), window.Handle(), ControlId, KEYED_BITMAP);
    HDC dc = GetDC(window.Handle());
    for (int y = 0; y < KeyedHeight; ++y)
        for (int x = 0; x < KeyedWidth; ++x)
            EXPECT_EQ(GetPixel(dc, 30 + x, 20 + y), KeyedPixels[y][x]) << "at the control " << x << "," << y;
    ReleaseDC(window.Handle(), dc);

    // Into the control itself, painted afresh: its background shows where the bitmap is transparent.
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpMessages(50);
    HDC controlDc = GetDC(control);
    COLORREF background = GetPixel(controlDc, 0, 0);
    ASSERT_NE(background, Key);
    DrawTransparentBitmapInWindow(Self(), control, KEYED_BITMAP, Key);
    for (int y = 0; y < KeyedHeight; ++y)
        for (int x = 0; x < KeyedWidth; ++x) {
            COLORREF want = KeyedPixels[y][x] == Key ? background : KeyedPixels[y][x];
            EXPECT_EQ(GetPixel(controlDc, x, y), want) << "in the window " << x << "," << y;
        }
    ReleaseDC(control, controlDc);
}
