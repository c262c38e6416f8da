#include "view/BitmapDrawing.h"

namespace {

// A monochrome bitmap takes the text colour for its 0 bits and the background colour for its
// 1 bits when it is copied into a colour DC; the masks rely on black and white.
constexpr COLORREF MaskBlack = RGB(0, 0, 0);
constexpr COLORREF MaskWhite = RGB(255, 255, 255);
constexpr UINT MonochromePlanes = 1;
constexpr UINT MonochromeBitsPerPixel = 1;

HBITMAP LoadModuleBitmap(HMODULE module, WORD bitmapId)
{
    if (module == nullptr)
        return nullptr;
    return LoadBitmapW(module, MAKEINTRESOURCEW(bitmapId));
}

SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP info = {};
    if (GetObjectW(bitmap, sizeof info, &info) == 0)
        return {0, 0};
    return {info.bmWidth, info.bmHeight};
}

HBITMAP CreateMonochromeBitmap(SIZE size)
{
    return CreateBitmap(size.cx, size.cy, MonochromePlanes, MonochromeBitsPerPixel, nullptr);
}

// A memory DC compatible with the target holding one bitmap; releases both when it goes.
class BitmapDc {
public:
    BitmapDc(HDC target, HBITMAP bitmap) : bitmap_(bitmap)
    {
        dc_ = CreateCompatibleDC(target);
        if (dc_ != nullptr && bitmap_ != nullptr)
            old_ = SelectObject(dc_, bitmap_);
    }
    ~BitmapDc()
    {
        if (dc_ != nullptr) {
            if (old_ != nullptr)
                SelectObject(dc_, old_);
            DeleteDC(dc_);
        }
        if (bitmap_ != nullptr)
            DeleteObject(bitmap_);
    }
    BitmapDc(const BitmapDc&) = delete;
    BitmapDc& operator=(const BitmapDc&) = delete;

    bool IsReady() const { return dc_ != nullptr && old_ != nullptr; }
    HDC Dc() const { return dc_; }

private:
    HBITMAP bitmap_;
    HDC dc_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

// Copies a monochrome mask into a colour DC with black and white as the mask's colours, and puts
// the DC's own colours back.
void CopyMaskInto(HDC target, int x, int y, SIZE size, HDC mask, DWORD rop)
{
    COLORREF oldText = SetTextColor(target, MaskBlack);
    COLORREF oldBack = SetBkColor(target, MaskWhite);
    BitBlt(target, x, y, size.cx, size.cy, mask, 0, 0, rop);
    SetBkColor(target, oldBack);
    SetTextColor(target, oldText);
}

// Fills the mask: white where the picture has the colour, black elsewhere.
void CopyColourMask(HDC mask, SIZE size, HDC picture, COLORREF colour)
{
    COLORREF oldBack = SetBkColor(picture, colour);
    BitBlt(mask, 0, 0, size.cx, size.cy, picture, 0, 0, SRCCOPY);
    SetBkColor(picture, oldBack);
}

} // namespace

void BlitBitmapAtControl(HWND dialog, int controlId, HBITMAP bitmap)
{
    HWND control = GetDlgItem(dialog, controlId);
    if (control == nullptr || bitmap == nullptr)
        return;
    SIZE size = BitmapSize(bitmap);
    RECT place = {};
    GetWindowRect(control, &place);
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&place), 2);
    HDC dc = GetDC(dialog);
    if (dc == nullptr)
        return;
    HDC source = CreateCompatibleDC(dc);
    if (source != nullptr) {
        HGDIOBJ old = SelectObject(source, bitmap);
        BitBlt(dc, place.left, place.top, size.cx, size.cy, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
    }
    ReleaseDC(dialog, dc);
}

void DrawBitmapAtControl(HMODULE module, HWND dialog, int controlId, WORD bitmapId)
{
    HBITMAP bitmap = LoadModuleBitmap(module, bitmapId);
    if (bitmap == nullptr)
        return;
    BlitBitmapAtControl(dialog, controlId, bitmap);
    DeleteObject(bitmap);
}

void DrawTransparentBitmap(HMODULE module, HDC dc, const RECT& rect, WORD bitmapId, COLORREF transparent)
{
    if (dc == nullptr)
        return;
    HBITMAP loaded = LoadModuleBitmap(module, bitmapId);
    if (loaded == nullptr)
        return;
    SIZE pixels = BitmapSize(loaded);
    BitmapDc picture(dc, loaded);
    if (!picture.IsReady())
        return;
    // The bitmap is blitted in logical units of a DC that maps like the target.
    SetMapMode(picture.Dc(), GetMapMode(dc));
    POINT extent = {pixels.cx, pixels.cy};
    DPtoLP(picture.Dc(), &extent, 1);
    SIZE size = {extent.x, extent.y};

    BitmapDc mask(dc, CreateMonochromeBitmap(pixels));
    BitmapDc inverseMask(dc, CreateMonochromeBitmap(pixels));
    BitmapDc work(dc, CreateCompatibleBitmap(dc, pixels.cx, pixels.cy));
    BitmapDc saved(dc, CreateCompatibleBitmap(dc, pixels.cx, pixels.cy));
    if (!mask.IsReady() || !inverseMask.IsReady() || !work.IsReady() || !saved.IsReady())
        return;

    // The loaded picture is blackened where it is transparent; a copy keeps it whole.
    BitBlt(saved.Dc(), 0, 0, size.cx, size.cy, picture.Dc(), 0, 0, SRCCOPY);
    CopyColourMask(mask.Dc(), size, picture.Dc(), transparent);
    BitBlt(inverseMask.Dc(), 0, 0, size.cx, size.cy, mask.Dc(), 0, 0, NOTSRCCOPY);

    // Target pixels stay where the picture is transparent and turn black where it is opaque...
    BitBlt(work.Dc(), 0, 0, size.cx, size.cy, dc, rect.left, rect.top, SRCCOPY);
    CopyMaskInto(work.Dc(), 0, 0, size, mask.Dc(), SRCAND);
    // ...the picture turns black where it is transparent, and the two are laid over each other.
    CopyMaskInto(picture.Dc(), 0, 0, size, inverseMask.Dc(), SRCAND);
    BitBlt(work.Dc(), 0, 0, size.cx, size.cy, picture.Dc(), 0, 0, SRCPAINT);
    BitBlt(dc, rect.left, rect.top, size.cx, size.cy, work.Dc(), 0, 0, SRCCOPY);

    BitBlt(picture.Dc(), 0, 0, size.cx, size.cy, saved.Dc(), 0, 0, SRCCOPY);
}

void DrawTransparentBitmapInWindow(HMODULE module, HWND window, WORD bitmapId, COLORREF transparent)
{
    if (window == nullptr)
        return;
    RECT rect = {};
    GetWindowRect(window, &rect);
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&rect), 2);
    HDC dc = GetDC(window);
    if (dc == nullptr)
        return;
    DrawTransparentBitmap(module, dc, rect, bitmapId, transparent);
    ReleaseDC(window, dc);
}

void DrawBitmapWithBkColour(HMODULE module, HDC dc, const RECT& rect, WORD bitmapId, COLORREF colour)
{
    if (dc == nullptr)
        return;
    HBITMAP loaded = LoadModuleBitmap(module, bitmapId);
    if (loaded == nullptr)
        return;
    SIZE size = BitmapSize(loaded);
    BitmapDc picture(dc, loaded);
    BitmapDc mask(dc, CreateMonochromeBitmap(size));
    if (!picture.IsReady() || !mask.IsReady())
        return;
    CopyColourMask(mask.Dc(), size, picture.Dc(), colour);
    CopyMaskInto(dc, rect.left, rect.top, size, mask.Dc(), SRCCOPY);
}
