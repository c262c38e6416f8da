#pragma once
// Fixed texts, window ids, timer ids and resource ids of sections and the section scroll view,
// each defined once.

#include <windows.h>

#include "view/ViewNames.h"

// Window classes and the scroll view's window name.
inline constexpr wchar_t SectionHeaderClassName[] = L"PrinterUiSectionHeader";
inline constexpr wchar_t SectionBodyClassName[] = L"PrinterUiSectionBody";
inline constexpr wchar_t ScrollViewClassName[] = L"PrinterUiSectionView";
inline constexpr wchar_t ScrollViewWindowName[] = L"Sections";

// Drawn before the header's triangle (three characters).
inline constexpr wchar_t SectionArrowText[] = L"   ";
// A group tagged with it gets no defaults button.
inline constexpr wchar_t NoDefaultsButtonTag[] = L"nodefaults";
// When resource string 78 reads this, header titles move two pixels right.
inline constexpr wchar_t UnitsCompareText[] = L"mm";

// Values of the per-user printer key that hold the view's state.
inline constexpr wchar_t ViewSectionsValueName[] = L"ViewSections";
inline constexpr wchar_t ViewScrollValueName[] = L"ViewScroll";

// Window ids.
inline constexpr int SectionHeaderWindowId = 10001;
inline constexpr int SectionBodyWindowId = 10002;
inline constexpr int SectionHeaderButtonId = 5000;
inline constexpr int SectionDefaultsButtonId = 5001;
// The range label of a number field keeps the default colour in a section body, as radio
// buttons do.
inline constexpr int RangeLabelWindowId = 10011;
// The page placeholder over which a generated page's scroll view lies.
inline constexpr int ScrollViewPlaceholderId = 1010;
// The page's expand-all and collapse-all buttons.
inline constexpr int ExpandAllButtonId = 1485;
inline constexpr int CollapseAllButtonId = 1487;

// Resources: the defaults button's title, the measurement text and the drag-scroll cursor.
inline constexpr int DefaultsButtonStringId = 87;
inline constexpr int UnitsStringId = 78;
inline constexpr UINT DragScrollCursorId = 115;

// The defaults button stands at this many quarters of the body's width.
inline constexpr int DefaultsButtonFactor = 1;
inline constexpr int DefaultsButtonWidth = 110;

// Timers of a section body: first delay of a held icon, its repeat, and the hover test.
inline constexpr UINT_PTR IconPressTimerId = 100;
inline constexpr UINT_PTR IconPressTimerBId = 101;
inline constexpr UINT_PTR IconRepeatTimerId = 102;
inline constexpr UINT_PTR IconRepeatTimerBId = 103;
inline constexpr UINT_PTR IconHoverTimerId = 104;
inline constexpr UINT IconPressDelayMs = 1000;
inline constexpr UINT IconRepeatMs = 100;
inline constexpr UINT IconHoverMs = 100;
// The scroll view's focus follower.
inline constexpr UINT_PTR FocusFollowerTimerId = 1001;
inline constexpr UINT FocusFollowerMs = 100;

// Private messages: the scroll view recomputes its scroll bar (wParam: extra content height).
inline constexpr UINT ScrollViewComputeMessage = WM_USER + 1;

// Header colours.
inline constexpr COLORREF SectionHeaderColour = RGB(42, 63, 170);
inline constexpr COLORREF SectionHeaderTextColour = RGB(255, 255, 255);
inline constexpr COLORREF SectionLabelColour = RGB(42, 63, 170);
