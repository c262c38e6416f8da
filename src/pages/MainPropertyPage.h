#pragma once
// The first page of the sheet: the main group's sub-groups as collapsible sections in a scroll
// view, the buttons that open or close every section, hover hints over the page's buttons and
// the copies panel. Apply commits the settings and stores the order of the sections, which the
// next query restores; Cancel discards every change.
//
// The page's template also holds the places of the preset selector (combo 1521 with buttons
// 1001 and 1002) and the summary; those parts are not built yet, and the page leaves their
// controls alone. The preview area (1503 to 1509) holds the printer picture and the page
// preview; Apply stores which of the two was showing.

#include <windows.h>

#include "base/ResultCodes.h"

class FloatingLabel;
class PreviewContainer;
class PropertyPageElement;
class PtrList;
class SectionScrollView;
class SettingNode;

// Kept as the page element's container data from WM_INITDIALOG to WM_DESTROY.
struct MainPageViews {
    FloatingLabel* label = nullptr; // the hover hint, owned
    PreviewContainer* preview = nullptr; // the preview area; a child element of the page, which deletes it
};

INT_PTR CALLBACK MainPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The same page without the hint that follows the cursor over the save button.
INT_PTR CALLBACK MainPropertyPageAltProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The page's buttons show their hints through it; every other message goes to the button.
LRESULT CALLBACK ButtonTooltipSubclassProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam);
// The scroll view of the page's sections; none before the page is laid out.
SectionScrollView* MainPageScrollView(PropertyPageElement* element);
// The copy count's panel: an edit of 1 to 999 with an up-down control.
INT_PTR CALLBACK CopiesPanelProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The order of the sections as stored at Apply: the names of the kind-B sub-groups of the
// group's first kind-A sub-group, as name items appended to the list (the caller deletes
// them). The watermark group is left out in the mode that does not show it.
Result CollectSectionOrder(SettingNode* group, int settingB, int settingC, PtrList* out);
