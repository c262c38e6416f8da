#pragma once
// The two tab headers over the preview area: the left one shows the printer picture, the right
// one the page preview. A tab is drawn raised while its view is the visible one. Each draws
// into a DC for the control's client rectangle, so that a test reads its pixels.

#include <windows.h>

// The lower strip of a tab header, as a fraction of the rectangle's bottom, in percent.
constexpr int TabStripPercent = 30;

void PaintLeftTab(HDC dc, const RECT& rect, bool raised, const wchar_t* caption, HFONT font);
void PaintRightTab(HDC dc, const RECT& rect, bool raised, const wchar_t* caption, HFONT font);
