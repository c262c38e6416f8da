#pragma once
// The small panels of the layout page: pages per sheet (a combo box, a border box and a picture
// that steps through the choices while it is held), the number panel (an edit, an up-down
// control and a click area that steps the value up with the left and down with the right mouse
// button) and the picture panel (a combo box, a picture of the choice and four lines that
// describe it). A panel without controls of its own runs under EmptyPanelProc.
//
// Each panel finds its features in its own node list; a feature it only reads (the orientation
// beside the pages per sheet, the paper size beside the picture) may also live elsewhere in the
// settings model.

#include <windows.h>

#include "base/ResultCodes.h"

class PanelElement;
class SettingNode;

INT_PTR CALLBACK ComboPicturePageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK NumberPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PicturePageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK EmptyPanelProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The icon of the pages-per-sheet picture: the pages value (a count with setting C 1 or 2, the
// index of the count otherwise), the orientation value and the border box; 0 for a pages value
// that is none of the choices (the picture stays as it is).
int PagesPerSheetIcon(int settingC, int pagesValue, int orientation, bool bordered);

// The picture panel's bitmap for an option name, given whether the two-sided feature is off;
// 0 for an option without a picture.
int PictureForOption(const wchar_t* optionName, bool twoSidedOff);
// The three string ids of the fourth description line of a picture; false for a picture that
// has none.
bool PictureDescriptionParts(int picture, int parts[3]);

// A feature of the panel's list, else (for features a panel only reads) of the settings model.
SettingNode* FindShownFeature(PanelElement* panel, const wchar_t* name);
