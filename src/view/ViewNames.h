#pragma once
// Fixed texts and window ids of the view framework, each defined once.

// Window classes the library registers for its own small windows.
inline constexpr wchar_t LabelClassName[] = L"PrinterUiFloatingLabel";
inline constexpr wchar_t BalloonClassName[] = L"PrinterUiBalloon";

// Face of the font the balloon draws with, and its height in pixels.
inline constexpr wchar_t BalloonFont[] = L"Tahoma";
inline constexpr int BalloonFontHeight = -11; // character height (8 points at 96 dpi)

// Fixed window ids of the view framework; the floating label shares the scroll view's id.
inline constexpr int ScrollViewWindowId = 10000;
inline constexpr int FloatingLabelWindowId = 10000;
