#include "preview/WatermarkPreviewRenderer.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "preview/WatermarkIds.h"
#include "preview/WatermarkItem.h"
#include "preview/WatermarkPageController.h"
#include "view/OptionComboBinding.h"

namespace {

constexpr int PreviewInset = 8;
constexpr WORD PaletteVersion = 0x300;
constexpr size_t FaceBufferSize = 64;
constexpr WORD CoreHeaderSize = 12;

} // namespace

WatermarkPreviewRenderer::WatermarkPreviewRenderer(WatermarkItem* item, HDC target, const RECT& area,
                                                   WatermarkPageController* controller)
    : item_(item), target_(target), area_(area), controller_(controller)
{
}

WatermarkPreviewRenderer::~WatermarkPreviewRenderer()
{
    if (paletteMemory_ != nullptr) GlobalFree(paletteMemory_);
}

void DrawPageFrame(HDC dc, const RECT& rect)
{
    POINT pixel[2] = {{0, 0}, {1, 1}};
    DPtoLP(dc, pixel, 2);
    int w = pixel[1].x - pixel[0].x;
    if (w < 1) w = 1;
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, rect.left, rect.top, nullptr);
    LineTo(dc, rect.right - w, rect.top);
    LineTo(dc, rect.right - w, rect.bottom - w);
    LineTo(dc, rect.left, rect.bottom - w);
    LineTo(dc, rect.left, rect.top);
    SelectObject(dc, oldPen);
}

void WatermarkPreviewRenderer::DrawWatermarkPreviewPage()
{
    if (item_ == nullptr || item_->GetOptionItemValue() == 0) {
        FillRect(target_, &area_, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DrawPageFrame(target_, area_);
        return;
    }
    HPALETTE palette = MakeWatermarkPalette();
    HBITMAP bitmap = RenderWatermarkBitmap();
    if (bitmap != nullptr)
        BlitDib(bitmap, palette);
    else if (palette != nullptr)
        DeleteObject(palette);
    if (paletteMemory_ != nullptr) {
        GlobalFree(paletteMemory_);
        paletteMemory_ = nullptr;
    }
}

HPALETTE WatermarkPreviewRenderer::MakeWatermarkPalette()
{
    size_t bytes = sizeof(LOGPALETTE) + (PaletteEntries - 1) * sizeof(PALETTEENTRY);
    paletteMemory_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (paletteMemory_ == nullptr) return nullptr;
    auto* palette = static_cast<LOGPALETTE*>(GlobalLock(paletteMemory_));
    if (palette == nullptr) return nullptr;
    COLORREF colour = item_->GetWatermarkColour();
    COLORREF nearest = GetNearestColor(target_, colour);
    const COLORREF entries[PaletteEntries] = {RGB(0, 0, 0), RGB(255, 255, 255), colour, nearest};
    palette->palVersion = PaletteVersion;
    palette->palNumEntries = PaletteEntries;
    for (int i = 0; i < PaletteEntries; ++i)
        palette->palPalEntry[i] = {GetRValue(entries[i]), GetGValue(entries[i]), GetBValue(entries[i]), 0};
    HPALETTE made = CreatePalette(palette);
    GlobalUnlock(paletteMemory_);
    return made;
}

HBITMAP WatermarkPreviewRenderer::RenderWatermarkBitmap()
{
    int width = area_.right - area_.left;
    int height = area_.bottom - area_.top;
    if (width <= 0 || height <= 0) return nullptr;
    HDC memory = CreateCompatibleDC(target_);
    if (memory == nullptr) return nullptr;
    HBITMAP bitmap = CreateBitmap(width, height, static_cast<UINT>(GetDeviceCaps(target_, PLANES)),
                                  static_cast<UINT>(GetDeviceCaps(target_, BITSPIXEL)), nullptr);
    if (bitmap == nullptr) {
        DeleteDC(memory);
        return nullptr;
    }
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    // The page keeps its proportions and sits at the top-left corner.
    SetMapMode(memory, MM_ANISOTROPIC);
    if (width > height) {
        SetWindowExtEx(memory, PageLongSide, PageShortSide, nullptr);
        SetViewportExtEx(memory, height * PageLongSide / PageShortSide, height, nullptr);
    } else {
        SetWindowExtEx(memory, PageShortSide, PageLongSide, nullptr);
        SetViewportExtEx(memory, width, width * PageLongSide / PageShortSide, nullptr);
    }
    RECT page = {0, 0, width, height};
    DPtoLP(memory, reinterpret_cast<POINT*>(&page), 2);
    HFONT font = CreateWatermarkFont();
    if (font != nullptr) DrawWatermarkText(memory, font, page);
    // The bitmap leaves the DC before its bits are read.
    SelectObject(memory, oldBitmap);
    DeleteDC(memory);
    if (font == nullptr) {
        DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

HFONT WatermarkPreviewRenderer::CreateWatermarkFont()
{
    LOGFONTW font = item_->GetWatermarkFont();
    wchar_t partner[FaceBufferSize] = {};
    if (controller_ != nullptr && controller_->SubstituteFaceName(font.lfFaceName, partner, FaceBufferSize) != 0 &&
        partner[0] != L'\0')
        CopyText(font.lfFaceName, LF_FACESIZE, partner);
    return CreateFontIndirectW(&font);
}

void WatermarkPreviewRenderer::DrawWatermarkText(HDC dc, HFONT font, const RECT& rect)
{
    SetTextColor(dc, item_->GetWatermarkColour());
    SetBkMode(dc, TRANSPARENT);
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HGDIOBJ oldFont = SelectObject(dc, font);
    const wchar_t* text = item_->GetWatermarkText();
    int length = static_cast<int>(TextLength(text));
    SIZE extent = {};
    GetTextExtentPoint32W(dc, text, length, &extent);
    double theta = item_->GetWatermarkAngle() * std::numbers::pi / 180.0;
    int pageWidth = rect.right - rect.left;
    int pageHeight = rect.bottom - rect.top;
    POINT centre = {pageWidth / 2 + item_->WatermarkXToDevice(pageWidth),
                    pageHeight / 2 + item_->WatermarkYToDevice(pageHeight)};
    // The rotated text box is centred on the centre point.
    int a = static_cast<int>(extent.cx * std::cos(theta));
    int b = static_cast<int>(extent.cx * std::sin(theta));
    int c = static_cast<int>(extent.cy * std::sin(theta));
    int d = static_cast<int>(extent.cy * std::cos(theta));
    POINT origin = {centre.x - a / 2 - c / 2 + rect.left, centre.y + b / 2 - d / 2 + rect.top};
    TextOutW(dc, origin.x, origin.y, text, length);
    item_->SetDrawnPlace(origin, extent, centre);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    DrawPageFrame(dc, rect);
}

void WatermarkPreviewRenderer::BlitDib(HBITMAP bitmap, HPALETTE palette)
{
    HGLOBAL dib = DibFromBitmap(bitmap, 0, BI_RGB, palette);
    HPALETTE oldPalette = palette != nullptr ? SelectPalette(target_, palette, FALSE) : nullptr;
    if (palette != nullptr) RealizePalette(target_);
    auto* header = dib != nullptr ? static_cast<BITMAPINFOHEADER*>(GlobalLock(dib)) : nullptr;
    if (header != nullptr) {
        const BYTE* bits = reinterpret_cast<const BYTE*>(header) + header->biSize + DibPaletteSize(header);
        int width = area_.right - area_.left;
        int height = area_.bottom - area_.top;
        StretchDIBits(target_, area_.left, area_.top, width, height, 0, 0, width, height, bits,
                      reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS, SRCCOPY);
        GlobalUnlock(dib);
    }
    if (palette != nullptr) {
        SelectPalette(target_, oldPalette, FALSE);
        DeleteObject(palette);
    }
    DeleteObject(bitmap);
    if (dib != nullptr) GlobalFree(dib);
}

HGLOBAL DibFromBitmap(HBITMAP bitmap, WORD bitCount, DWORD compression, HPALETTE palette)
{
    BITMAP info = {};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof info, &info) == 0) return nullptr;
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = info.bmWidth;
    header.biHeight = info.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = bitCount != 0 ? bitCount : static_cast<WORD>(info.bmPlanes * info.bmBitsPixel);
    header.biCompression = compression;
    HDC screen = GetDC(nullptr);
    HPALETTE used = palette != nullptr ? palette : static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    HPALETTE oldPalette = SelectPalette(screen, used, FALSE);
    RealizePalette(screen);
    HGLOBAL block = nullptr;
    size_t tableBytes = DibPaletteSize(&header);
    // The first call only measures the image.
    HGLOBAL sized = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, header.biSize + tableBytes);
    auto* measured = sized != nullptr ? static_cast<BITMAPINFOHEADER*>(GlobalLock(sized)) : nullptr;
    if (measured != nullptr) {
        *measured = header;
        GetDIBits(screen, bitmap, 0, static_cast<UINT>(header.biHeight), nullptr,
                  reinterpret_cast<BITMAPINFO*>(measured), DIB_RGB_COLORS);
        header = *measured;
        if (header.biSizeImage == 0) {
            header.biSizeImage = ((header.biBitCount * header.biWidth + 31) / 32) * 4 * header.biHeight;
            if (compression != BI_RGB) header.biSizeImage = header.biSizeImage * 3 / 2;
        }
        GlobalUnlock(sized);
        GlobalFree(sized);
        tableBytes = DibPaletteSize(&header);
        block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, header.biSize + tableBytes + header.biSizeImage);
    } else if (sized != nullptr) {
        GlobalFree(sized);
    }
    auto* filled = block != nullptr ? static_cast<BITMAPINFOHEADER*>(GlobalLock(block)) : nullptr;
    bool ok = false;
    if (filled != nullptr) {
        *filled = header;
        BYTE* bits = reinterpret_cast<BYTE*>(filled) + header.biSize + tableBytes;
        ok = GetDIBits(screen, bitmap, 0, static_cast<UINT>(header.biHeight), bits,
                       reinterpret_cast<BITMAPINFO*>(filled), DIB_RGB_COLORS) != 0;
        GlobalUnlock(block);
    }
    SelectPalette(screen, oldPalette, FALSE);
    ReleaseDC(nullptr, screen);
    if (!ok && block != nullptr) {
        GlobalFree(block);
        block = nullptr;
    }
    return block;
}

WORD DibNumColors(const void* header)
{
    if (header == nullptr) return 0;
    auto* info = static_cast<const BITMAPINFOHEADER*>(header);
    WORD bits = 0;
    if (info->biSize == CoreHeaderSize) {
        bits = static_cast<const BITMAPCOREHEADER*>(header)->bcBitCount;
    } else {
        if (info->biClrUsed != 0) return static_cast<WORD>(info->biClrUsed);
        bits = info->biBitCount;
    }
    switch (bits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

DWORD DibPaletteSize(const void* header)
{
    if (header == nullptr) return 0;
    DWORD entry = static_cast<const BITMAPINFOHEADER*>(header)->biSize == CoreHeaderSize ? sizeof(RGBTRIPLE)
                                                                                           : sizeof(RGBQUAD);
    return DibNumColors(header) * entry;
}

RECT WatermarkPreviewRect(HWND dialog, int controlId)
{
    RECT rect = {};
    if (GetDialogItemRect(dialog, controlId != 0 ? controlId : WATERMARK_PREVIEW, &rect) == 0) return RECT{};
    InflateRect(&rect, -PreviewInset, -PreviewInset);
    return rect;
}

void DrawWatermarkPreview(WatermarkPageController* controller, WatermarkItem* item, HDC dc, const RECT& rect)
{
    int saved = SaveDC(dc);
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    WatermarkPreviewRenderer renderer(item, dc, rect, controller);
    renderer.DrawWatermarkPreviewPage();
    RestoreDC(dc, saved);
}

// BeginPaint and EndPaint run whatever is drawn: a paint that is not validated comes back.
INT_PTR OnPreviewPaletteMessage(HWND dialog, UINT message, WPARAM wParam)
{
    if (message == WM_QUERYNEWPALETTE) {
        InvalidateRect(dialog, nullptr, FALSE);
        UpdateWindow(dialog);
    } else if (message == WM_PALETTECHANGED && reinterpret_cast<HWND>(wParam) != dialog) {
        InvalidateRect(dialog, nullptr, FALSE);
    }
    return TRUE;
}

void PaintWatermarkPreview(WatermarkPageController* controller, HWND dialog, WatermarkItem* item, int controlId)
{
    PAINTSTRUCT paint = {};
    HDC dc = BeginPaint(dialog, &paint);
    RECT area = WatermarkPreviewRect(dialog, controlId);
    RECT overlap = {};
    if (dc != nullptr && !IsRectEmpty(&area) && IntersectRect(&overlap, &paint.rcPaint, &area))
        DrawWatermarkPreview(controller, item, dc, area);
    EndPaint(dialog, &paint);
}
