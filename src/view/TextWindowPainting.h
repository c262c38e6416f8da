#pragma once
// What the small single-line text windows of the view (the floating label, the balloon) do
// alike: register their class afresh, size themselves to their text, and paint it centred.

#include <windows.h>

// At most this many characters less one are measured and painted.
inline constexpr int TextWindowTextSize = 257;

// Replaces a class left registered under the same name in the same module, whose window
// procedure may be gone, instead of reusing it.
bool RegisterTextWindowClass(const WNDCLASSW& windowClass);

// Sizes the window to its text in font plus the padding, keeping its place and order.
void FitTextWindowToText(HWND window, HFONT font, int paddingWidth, int paddingHeight);

// Paints the window in answer to WM_PAINT: the background, the text centred on one line, and
// a black frame when framed.
void PaintTextWindow(HWND window, HFONT font, COLORREF textColour, COLORREF backgroundColour, bool framed);
