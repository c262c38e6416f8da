#pragma once
// Measuring a text as a window draws it, and the small placing steps that dialogs share:
// widening a combo box's drop-down list to its widest entry, and moving a control onto a hidden
// placeholder.

#include <windows.h>

// Width in pixels of the text in the window's DC with the font (the stock default GUI font when
// none is given). No text measures 0.
int MeasureTextWidth(HWND window, const wchar_t* text, HFONT font);

// Height in pixels of the text in the window's DC with the font (the stock default GUI font
// when none is given).
int MeasureTextHeight(HWND window, const wchar_t* text, HFONT font);

// Adds the room of a vertical scroll bar and a margin to the widest text width. Answers 1 when
// that is wider than the combo box (the caller sends CB_SETDROPPEDWIDTH with it); otherwise
// stores the combo box's own width and answers 0.
int FitComboDroppedWidth(HWND combo, int* width);

// Hides the placeholder and moves the control onto its top-left corner; the control keeps its
// own size.
void MoveControlToPlaceOf(HWND dialog, int controlId, int placeholderId);
