#pragma once
// What the tests read of the sample renderer's picture: the colours of its desk, its sheet and
// the sheet behind a two-sided one.

#include <windows.h>

inline constexpr COLORREF RendererDeskColour = RGB(214, 222, 232);
inline constexpr COLORREF RendererSheetColour = RGB(255, 255, 255);
inline constexpr COLORREF RendererBackSheetColour = RGB(190, 196, 206);
