#pragma once
// Drawing of the driver's bitmaps onto the library's own surfaces: owner-drawn buttons, captions
// and pictures with a transparent background. Every helper that takes a module loads the bitmap
// from it by its 16-bit resource id, so one helper serves the resource and customisation libraries
// and any other bitmap module alike; a bitmap the module does not have draws nothing.

#include <windows.h>

// The colour the driver's bitmaps use for their transparent pixels.
inline constexpr COLORREF DriverTransparentColour = RGB(255, 0, 255);

// Copies the bitmap in its own size to the top-left corner of the control's window rectangle,
// in the dialog's client coordinates and DC. The bitmap stays the caller's.
void BlitBitmapAtControl(HWND dialog, int controlId, HBITMAP bitmap);

// Loads the bitmap, copies it as BlitBitmapAtControl does and deletes it again.
void DrawBitmapAtControl(HMODULE module, HWND dialog, int controlId, WORD bitmapId);

// Draws the bitmap in its own size at the rectangle's left and top, leaving every target pixel
// under a pixel of the transparent colour as it was.
void DrawTransparentBitmap(HMODULE module, HDC dc, const RECT& rect, WORD bitmapId, COLORREF transparent);

// DrawTransparentBitmap into the window's own DC, at the window's top-left corner.
void DrawTransparentBitmapInWindow(HMODULE module, HWND window, WORD bitmapId, COLORREF transparent);

// Writes the bitmap's mask in its own size at the rectangle's left and top: white where a pixel
// equals the colour, black everywhere else.
void DrawBitmapWithBkColour(HMODULE module, HDC dc, const RECT& rect, WORD bitmapId, COLORREF colour);
