#pragma once
// The date panel: a check box that switches a deferred date on, a date edit with a drop-down
// button that opens a month calendar, and a combo box of the times of the day in half-hour
// steps that also takes a typed time. The value lives in the engine as one text (flag, date,
// time); every valid change is written at once. The panel shows itself only when the
// description asks for it.
//
// What the panel and its calendar share (the month shown, the cell chosen, the date order and
// the names) is the panel's own state, kept with its dialog: two panels never share a month.

#include <windows.h>

class PageServices;
class ViewContext;

// What the panel and its calendar share, kept as a property of the panel dialog.
struct DatePanelState {
    static constexpr int NameSize = 32;
    ViewContext* context = nullptr;
    PageServices* services = nullptr;
    bool monthFirst = true;
    wchar_t weekdays[7][NameSize] = {}; // Sunday first
    wchar_t months[12][NameSize] = {};
    // The month the calendar shows and its chosen cell; the date the edit held when it opened.
    int year = 0;
    int month = 0;
    int day = 0;
    int selectedRow = 10;
    int selectedColumn = 0;
    int editYear = 0;
    int editMonth = 0;
    int editDay = 0;
    bool todayPushed = false;
    // Set while code writes the edit: that text is not the user's change.
    bool settingText = false;
};

// The panel's procedure (under PanelDialogProc).
INT_PTR CALLBACK DatePanelProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The state of a date panel's dialog; none for another window.
DatePanelState* GetDatePanelState(HWND panelDialog);
// Shows the date in the panel's edit: the weekday's name, a blank and the date in the order of
// the user's language; the edit's change is not taken as the user's.
void ShowDate(HWND panelDialog, int year, int month, int day);
// Today's date on this computer's clock.
void LocalToday(int* year, int* month, int* day);

// The calendar's procedure: a modal popup whose parameter is the panel dialog.
INT_PTR CALLBACK CalendarDialogProc(HWND popup, UINT message, WPARAM wParam, LPARAM lParam);

// The calendar's month grid for a month, with today's cell framed and one cell chosen (row 10:
// none). Painted into any DC: lines at y 38 and 134, the weekday header, six rows of seven days.
struct CalendarGrid {
    int year;
    int month;
    int selectedRow;    // 10: none
    int selectedColumn;
    int todayYear;
    int todayMonth;
    int todayDay;
};
constexpr int CalendarNoRow = 10;
void PaintCalendarGrid(HDC dc, const RECT* client, const CalendarGrid* grid, HFONT headerFont);
// The text rectangle of a grid cell, in the popup's client coordinates.
RECT CalendarCellRect(int row, int column);
