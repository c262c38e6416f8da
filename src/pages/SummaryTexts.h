#pragma once
// Fixed texts and numbers of the summary panel and its chooser, each defined once.

#include <windows.h>

// The description attribute that offers the chooser.
inline constexpr wchar_t SummaryChooserAttributeName[] = L"SummaryChooser";
// Ends a row label cut to fit its control.
inline constexpr wchar_t EllipsisText[] = L"...";
// Its width and height size the menu's mark column and its arrow items.
inline constexpr wchar_t MenuMarkSpaceText[] = L"MM";
// The chooser's lists scroll sideways once their widest text, so scaled, passes their width.
constexpr double ChooserExtentFactor = 1.1;
inline constexpr wchar_t TooManyRowsFallbackText[] = L"The summary shows at most six settings.";

constexpr int SummaryRowCount = 6;
constexpr UINT_PTR SummaryHoverTimerId = 200;
constexpr UINT SummaryHoverMs = 200;
// The link label answers in this area from its top-left (pixels).
constexpr int ChooserHotWidth = 100;
constexpr int ChooserHotHeight = 15;
// Where the full text of a cut label shows, left of the label's own place (pixels).
constexpr int SummaryLabelShift = 18;
// Room around an option item's text (pixels).
constexpr int SummaryItemExtraHeight = 8;
constexpr int SummaryItemTextTop = 2;
// The arrow bitmaps are keyed on magenta.
constexpr COLORREF SummaryArrowKeyColour = RGB(255, 0, 255);
// Text colour of the chooser's labels.
constexpr COLORREF SummaryLabelColour = RGB(42, 63, 170);
