#pragma once
// The status page: what the network printer reports about itself, as a list of status entries
// (name, three texts, level) and a list of supply levels with a bar in each supply's colour,
// both read from the device link's tables and asked again by the refresh button. Everything the
// page holds is released when its window goes, however the sheet is closed.

#include <windows.h>

#include <cstdint>

struct LevelItem;
struct StatusItem;
class ColumnHeader;
class ViewContext;

// A level at or below this shows in red.
constexpr int32_t LevelLowThreshold = 20;
constexpr int32_t LevelWordsLowThreshold = 49;
constexpr COLORREF LevelLowColour = RGB(255, 0, 0);
constexpr COLORREF StatusBarColour = 0xF09B82;
constexpr COLORREF UnknownColourBar = RGB(255, 255, 255);
// A level column narrower than this has no bar.
constexpr int LevelBarMinColumn = 41;

// The supply colour of a level record's colour word (blanks around it and letter case
// ignored): its bar colour and display string; false when the table has no such colour.
bool FindSupplyColour(const wchar_t* colourKey, COLORREF* colour, UINT* nameStringId);

// The frame (red when the level is low, else black), the filled part and the quarter marks.
void DrawLevelBar(HDC dc, const RECT& rect, int32_t level, COLORREF colour);
// One row of each list into the item rectangle, in the columns of the header.
void DrawStatusItem(HDC dc, const RECT& item, const StatusItem& status, const ColumnHeader& header, bool words,
                    ViewContext* context);
void DrawLevelItem(HDC dc, const RECT& item, const LevelItem& level, const ColumnHeader& header, ViewContext* context);

class StatusListPair;
// The tables and headers of a status page window; none before WM_INITDIALOG and after its end.
StatusListPair* GetStatusPagePair(HWND page);

INT_PTR CALLBACK StatusDialogProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
