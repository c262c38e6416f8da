#pragma once
// The paper panel: paper size (with the host's custom sizes), the paper row's source and media,
// optional front and back covers with their own rows, one further described choice, and the
// page-exception group with a summary of the stored list. It opens the custom paper size
// dialog, the page-exception editor and one further dialog by key.
//
// The panel is laid out from its template: every hidden block (a cover row, the cover box, the
// page-exception group, the extra choice) gives its height back, and the blocks below move up.
// The summary's height is measured when the panel refreshes, never while it paints.

#include <windows.h>

#include <string>
#include <vector>

#include "base/ResultCodes.h"

class PageExceptionHelper;
class PanelElement;
class SettingNode;

INT_PTR CALLBACK PaperPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// One line of the page-exception summary: the range and the shown values.
struct PaperSummaryLine {
    std::wstring range;
    std::vector<std::wstring> values;
};
// The stored list as the summary shows it (the default-pages record left out).
std::vector<PaperSummaryLine> BuildPaperSummary(PageExceptionHelper& helper, PanelElement* panel);
// Gives the node's control the focus; ResultFailure without a node.
Result FocusPaperPageControl(HWND dialog, SettingNode* node);
