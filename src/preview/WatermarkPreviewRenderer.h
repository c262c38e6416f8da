#pragma once
// The small page with one watermark on it that the watermark panel and the edit dialog show.
// The page is rendered at the preview's pixel size in a memory bitmap whose logical units keep
// a page's proportions, the text is written there at its angle, size, colour and place, and
// the result goes to the dialog in one transfer of a device-independent bitmap, so the
// dialogs repaint without flicker. The no-watermark entry is an empty white page.

#include <windows.h>

#include <cstdint>

class WatermarkItem;
class WatermarkPageController;

class WatermarkPreviewRenderer {
public:
    // The page in logical units: 1100 by 850 hundredths of an inch at three quarters.
    static constexpr int PageLongSide = 825;
    static constexpr int PageShortSide = 637;
    static constexpr int PaletteEntries = 4;

    // The controller, when given, names the faces drawn in place of others.
    WatermarkPreviewRenderer(WatermarkItem* item, HDC target, const RECT& area, WatermarkPageController* controller);
    ~WatermarkPreviewRenderer();
    WatermarkPreviewRenderer(const WatermarkPreviewRenderer&) = delete;
    WatermarkPreviewRenderer& operator=(const WatermarkPreviewRenderer&) = delete;

    void DrawWatermarkPreviewPage();
    HPALETTE MakeWatermarkPalette();
    // A bitmap of the area's size with the page and the text; none when the font cannot be made.
    HBITMAP RenderWatermarkBitmap();
    HFONT CreateWatermarkFont();
    void DrawWatermarkText(HDC dc, HFONT font, const RECT& rect);
    // Copies the bitmap to the area through a packed DIB; the palette and the bitmap are deleted.
    void BlitDib(HBITMAP bitmap, HPALETTE palette);

private:
    WatermarkItem* item_ = nullptr;
    HDC target_ = nullptr;
    RECT area_ = {};
    WatermarkPageController* controller_ = nullptr;
    HGLOBAL paletteMemory_ = nullptr;
};

// The frame of the page: a line one device pixel wide just inside the rectangle's right and
// bottom edges.
void DrawPageFrame(HDC dc, const RECT& rect);

// Paints the watermark into the control's place of the dialog (8 pixels inside its window
// rectangle); 0 means the preview control. A missing watermark paints the empty page.
void PaintWatermarkPreview(WatermarkPageController* controller, HWND dialog, WatermarkItem* item, int controlId);
// WM_QUERYNEWPALETTE and WM_PALETTECHANGED of a dialog that shows the preview: the preview is
// painted again in the palette now realised (not when the dialog's own realising changed it).
INT_PTR OnPreviewPaletteMessage(HWND dialog, UINT message, WPARAM wParam);
// Draws the preview into the rectangle of the DC (clipped to it).
void DrawWatermarkPreview(WatermarkPageController* controller, WatermarkItem* item, HDC dc, const RECT& rect);
// The rectangle PaintWatermarkPreview draws into, in the dialog's client coordinates.
RECT WatermarkPreviewRect(HWND dialog, int controlId);

// Packed DIBs: the bitmap with its colour table (bit count 0: the bitmap's own), or none.
HGLOBAL DibFromBitmap(HBITMAP bitmap, WORD bitCount, DWORD compression, HPALETTE palette);
DWORD DibPaletteSize(const void* header);
WORD DibNumColors(const void* header);
