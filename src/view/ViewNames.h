#pragma once
// Fixed texts and window ids of the view framework, each defined once.

#include <windows.h>

// Window classes the library registers for its own small windows.
inline constexpr wchar_t LabelClassName[] = L"PrinterUiFloatingLabel";
inline constexpr wchar_t BalloonClassName[] = L"PrinterUiBalloon";

// Face of the font the balloon draws with, and its height in pixels.
inline constexpr wchar_t BalloonFont[] = L"Tahoma";
inline constexpr int BalloonFontHeight = -11; // character height (8 points at 96 dpi)

// Fixed window ids of the view framework; the floating label shares the scroll view's id.
inline constexpr int ScrollViewWindowId = 10000;
inline constexpr int FloatingLabelWindowId = 10000;

// Window ids of the controls that elements create.
inline constexpr int CheckBoxWindowId = 10003;
inline constexpr int ComboBoxWindowId = 10004;
inline constexpr int ComboLabelWindowId = 10005;
inline constexpr int RadioButtonWindowId = 10006;
inline constexpr int RadioGroupBoxWindowId = 10007;
inline constexpr int SeparatorWindowId = 10012;

// Status icons of the three classes (node tags and option flag bits).
inline constexpr int StatusIconC = 620;
inline constexpr int StatusIconB = 621;
inline constexpr int StatusIconA = 622;
// Status icons are drawn at this size; option icons keep theirs.
inline constexpr int StatusIconSize = 16;
// Room left of a control for a status icon.
inline constexpr int StatusIconRoom = 17;

// Every control element sits this far right of its area, leaving room for the option icon.
inline constexpr int ControlIndent = 45;

// Resource strings of the text-length message.
inline constexpr unsigned TextTooShortStringId = 12147;
inline constexpr unsigned MessageCaptionStringId = 12;

// Window classes of the controls elements create.
inline constexpr wchar_t ButtonClassName[] = L"Button";
inline constexpr wchar_t ComboClassName[] = L"ComboBox";
inline constexpr wchar_t StaticClassName[] = L"Static";
inline constexpr wchar_t EditClassName[] = L"Edit";
// A property page or panel is a dialog: the text-length check looks for the page around it.
inline constexpr wchar_t DialogClassName[] = L"#32770";

// The colour of the labels that pages and panels draw in the library's own colour.
inline constexpr COLORREF PageLabelColour = RGB(42, 63, 170);
// The private message that asks a page or panel to load its controls from the features.
inline constexpr UINT PageRefreshMessage = WM_USER + 2;
