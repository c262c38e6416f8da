// The date panel's month calendar: a modal popup under the date edit that holds the mouse, so
// that a click anywhere outside it closes it. Its arrows step the month (and repeat while held),
// a click on a day takes that day, and Today takes today's date.

#include "view/DatePanel.h"

#include <initializer_list>

#include "base/BoundedText.h"
#include "view/DateArithmetic.h"
#include "view/DatePanelIds.h"
#include "view/DateTexts.h"
#include "view/ViewContext.h"

namespace {

// Both repeat timers call StepMonth once a tick; the id alone tells OnCalendarTimer the direction.
constexpr UINT_PTR NextMonthTimer = 1200;
constexpr UINT_PTR PreviousMonthTimer = 1201;
// Runs from OnCalendarInit until EndCalendar and takes the mouse back within half a second if
// another window has taken it.
constexpr UINT_PTR RecaptureTimer = 1235;
constexpr UINT MonthRepeatMs = 100;
constexpr UINT RecaptureMs = 500;

// The grid's geometry in pixels of the popup's client area.
constexpr int GridLeft = 16;
constexpr int GridTop = 44;
// Cells repeat every 20 by 15 pixels but a day's text box is 10 by 13. The rest of the step holds
// the highlight, which reaches 7 pixels to the left and 1 to the other sides.
constexpr int CellWidth = 20;
constexpr int CellHeight = 15;
constexpr int CellTextWidth = 10;
constexpr int CellTextHeight = 13;
// Six rows are needed for a 31-day month that starts in the last column: the first row holds day
// 1, the next four hold 2 to 29, and 30 and 31 fall in the sixth.
constexpr int GridRows = 6;
constexpr int GridColumns = 7;
constexpr int LineInset = 10;
constexpr int UpperLineY = 38;
// The sixth row's text ends at 44 + 15 * 5 + 13 = 132 and its highlight at 133, just above this
// line. More rows or taller cells would run into it.
constexpr int LowerLineY = 134;
constexpr int HeaderX = 15;
constexpr int HeaderY = 24;
// A click this far left of a day's text, and one pixel round it, still hits the day.
constexpr int CellHitLeft = 7;
constexpr int CellHitMargin = 1;
constexpr int TodayFrameLeft = 5;
constexpr int TodayFrameLeftTwoDigits = 7;
constexpr COLORREF TodayFrameColour = RGB(192, 0, 0);
constexpr COLORREF TitleFieldColour = RGB(212, 212, 212);
// The arrows of the title take this many pixels at each end.
constexpr int ArrowZone = 20;
constexpr int ArrowInset = 6;
constexpr int ArrowLines = 5;
constexpr int TitleInset = 3;
constexpr int LastPlausibleLowDay = 20; // an implausible cell with a day above it is the month before
constexpr size_t TitleTextSize = 64;
constexpr size_t DayTextSize = 8;
constexpr size_t EditTextSize = 256;

// OnCalendarInit stores the date panel's handle in DWLP_USER. Until then the value is 0.
HWND PanelOf(HWND popup) { return reinterpret_cast<HWND>(GetWindowLongPtrW(popup, DWLP_USER)); }

// The child's rectangle in the popup's client coordinates, the same system the mouse messages use.
// A missing child gives an empty rectangle, which PtInRect never hits.
RECT ChildRect(HWND popup, int id)
{
    RECT rect = {};
    HWND child = GetDlgItem(popup, id);
    if (child == nullptr) return rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, popup, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool InCalendarYears(int year) { return year >= FirstDateYear && year <= LastDateYear; }

// The month steps stop at the years the engine can keep.
bool StepMonth(DatePanelState* state, bool forward)
{
    // The step is made on copies, so that a refused one leaves the shown month unchanged.
    int year = state->year;
    int month = state->month;
    if (forward) NextMonth(&year, &month);
    else PreviousMonth(&year, &month);
    if (!InCalendarYears(year)) return false;
    state->year = year;
    state->month = month;
    return true;
}

// Finds the cell of the date read from the edit. The row is reset first, so a month other than the
// edit's shows no selection, and selectedColumn means something only while a row is set.
void ComputeSelection(DatePanelState* state)
{
    state->selectedRow = CalendarNoRow;
    if (state->editMonth != state->month || state->editYear != state->year) return;
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            int day = DayInCell(state->year, state->month, row, column);
            // The same number can stand twice in the grid: a 30 in the top row belongs to the
            // month before. The plausibility test skips that one and goes on to the shown month's
            // own 30.
            if (day == state->editDay && IsPlausibleCell(day, row, column)) {
                state->selectedRow = row;
                state->selectedColumn = column;
                return;
            }
        }
    }
}

void Repaint(HWND popup)
{
    InvalidateRect(popup, nullptr, TRUE);
    // The title is a child window that draws itself, so it is invalidated separately and does not
    // depend on the popup's clipping style.
    InvalidateRect(GetDlgItem(popup, CALENDAR_MONTH_TITLE), nullptr, TRUE);
}

// Every close after a successful start comes through here. The timers stop first, since a late
// recapture tick could take the mouse again while the dialog is going away. The result is 1 for an
// accepted popup and 0 for a dismissed one.
void EndCalendar(HWND popup, int result)
{
    KillTimer(popup, RecaptureTimer);
    KillTimer(popup, PreviousMonthTimer);
    KillTimer(popup, NextMonthTimer);
    if (GetCapture() == popup) ReleaseCapture();
    EndDialog(popup, result);
}

// Measures in the font selected into the DC, so the caller selects it first.
int TextWidth(HDC dc, const wchar_t* text)
{
    SIZE size = {};
    GetTextExtentPoint32W(dc, text, static_cast<int>(TextLength(text)), &size);
    return size.cx;
}

// Right-aligned under the date edit, or above it when it would leave the screen.
void PlaceCalendar(HWND popup, HWND panel, DatePanelState* state)
{
    RECT own = {};
    GetWindowRect(popup, &own);
    int width = own.right - own.left;
    int height = own.bottom - own.top;
    HDC dc = GetDC(popup);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(popup, WM_GETFONT, 0, 0)));
    wchar_t year[TitleTextSize] = {};
    FormatText(year, TitleTextSize, CalendarYearFormat, state->year);
    int widest = 0;
    // The widest month name is measured, not the current one, because the popup keeps its width
    // while the arrows step through the months. With a name of 60 pixels and a year of 30 the
    // title needs 60 + 30 + 40 + 6 = 136.
    for (const auto& name : state->months) widest = TextWidth(dc, name) > widest ? TextWidth(dc, name) : widest;
    int titleWidth = widest + TextWidth(dc, year) + 2 * ArrowZone + 2 * TitleInset;
    SelectObject(dc, old);
    ReleaseDC(popup, dc);
    // The grid needs the template's width: a narrow title never cuts it.
    if (titleWidth > width) width = titleWidth;

    RECT edit = {};
    GetWindowRect(GetDlgItem(panel, DATEPANEL_DATE_EDIT), &edit);
    int x = edit.right - width;
    int y = edit.bottom;
    // With the edit from 700 to 720, a popup 170 high and a screen of 768, 720 + 170 passes the
    // edge and the popup goes up to 700 - 170 = 530.
    if (y + height > GetSystemMetrics(SM_CYSCREEN)) y = edit.top - height;
    if (edit.right > GetSystemMetrics(SM_CXSCREEN)) x -= width;
    SetWindowPos(popup, nullptr, x, y, width, height, SWP_NOZORDER);

    RECT client = {};
    GetClientRect(popup, &client);
    RECT title = ChildRect(popup, CALENDAR_MONTH_TITLE);
    // The title is stretched to the final client width, so this has to follow SetWindowPos. Its
    // top and height stay as the template has them.
    MoveWindow(GetDlgItem(popup, CALENDAR_MONTH_TITLE), TitleInset, title.top, client.right - 2 * TitleInset,
               title.bottom - title.top, FALSE);
    RECT today = ChildRect(popup, IDOK);
    int todayWidth = today.right - today.left;
    MoveWindow(GetDlgItem(popup, IDOK), (client.right - todayWidth) / 2, today.top, todayWidth, today.bottom - today.top, FALSE);
}

BOOL OnCalendarInit(HWND popup, HWND panel)
{
    // Stored before anything else, since the calls below can send messages to the popup and their
    // handlers look up the panel through it.
    SetWindowLongPtrW(popup, DWLP_USER, reinterpret_cast<LONG_PTR>(panel));
    DatePanelState* state = GetDatePanelState(panel);
    if (state == nullptr) {
        EndDialog(popup, 0);
        return TRUE;
    }
    if (state->context != nullptr) {
        // The fonts are set before PlaceCalendar, which measures the title in the font the popup
        // reports.
        for (HWND window : {GetDlgItem(popup, IDOK), GetDlgItem(popup, CALENDAR_MONTH_TITLE), popup})
            state->context->SetControlFont(window, UiFontDefault);
    }
    wchar_t text[EditTextSize] = {};
    GetDlgItemTextW(panel, DATEPANEL_DATE_EDIT, text, static_cast<int>(EditTextSize));
    int year = 0, month = 0, day = 0;
    // Text that is no usable date falls back to today. The month must lie in 1 to 12 because
    // DrawMonthTitle uses month - 1 as an index into the month names.
    if (!ParseDateText(text, state->monthFirst, &year, &month, &day) || !InCalendarYears(year) || month < 1 || month > 12)
        LocalToday(&year, &month, &day);
    // The first pair is the month on show, which the arrows change; the edit pair keeps the date
    // found in the edit, so that ComputeSelection can find it again when the user steps back to
    // it.
    state->year = state->editYear = year;
    state->month = state->editMonth = month;
    state->day = state->editDay = day;
    state->todayPushed = false;
    ComputeSelection(state);
    PlaceCalendar(popup, panel, state);
    SetFocus(popup);
    // With the capture held, clicks over the title and Today arrive at the popup too and not at
    // those controls. That is why the button handlers do their own hit tests.
    SetCapture(popup);
    SetTimer(popup, RecaptureTimer, RecaptureMs, nullptr);
    // FALSE tells the dialog manager to keep the focus that was just set.
    return FALSE;
}

// Five lines of 1, 3, 5, 7 and 9 pixels from the tip inward: direction 1 points left, -1 right.
void DrawArrow(HDC dc, int tipX, int middleY, int direction)
{
    for (int i = 0; i < ArrowLines; ++i) {
        int x = tipX + direction * i;
        int half = i;
        MoveToEx(dc, x, middleY - half, nullptr);
        // LineTo leaves out its end point, hence the + 1: for i = 2 the line runs from middleY - 2
        // to middleY + 2, five pixels.
        LineTo(dc, x, middleY + half + 1);
    }
}

void DrawMonthTitle(HWND popup, const DRAWITEMSTRUCT* item)
{
    DatePanelState* state = GetDatePanelState(PanelOf(popup));
    if (state == nullptr) return;
    HDC dc = item->hDC;
    RECT rect = item->rcItem;
    HBRUSH field = CreateSolidBrush(TitleFieldColour);
    FillRect(dc, &rect, field);
    DeleteObject(field);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, rect.left, rect.bottom - 1, nullptr);
    LineTo(dc, rect.right, rect.bottom - 1);
    int middle = (rect.top + rect.bottom) / 2;
    DrawArrow(dc, rect.left + ArrowInset, middle, 1);
    // The extra 1 mirrors the left arrow exactly: in a title 100 wide the tips stand at 6 and 93,
    // with six free pixels outside each.
    DrawArrow(dc, rect.right - 1 - ArrowInset, middle, -1);
    SelectObject(dc, oldPen);

    wchar_t title[TitleTextSize] = {};
    wchar_t year[TitleTextSize] = {};
    CopyText(title, TitleTextSize, state->months[state->month - 1]);
    FormatText(year, TitleTextSize, CalendarTitleYearFormat, state->year);
    AppendText(title, TitleTextSize, year);
    SIZE size = {};
    GetTextExtentPoint32W(dc, title, static_cast<int>(TextLength(title)), &size);
    // The opaque mode puts the text on a strip of the button-face colour within the title's own
    // field.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutW(dc, (rect.left + rect.right - size.cx) / 2, (rect.top + rect.bottom - size.cy) / 2, title,
             static_cast<int>(TextLength(title)));
}

void TakeDay(HWND popup, int year, int month, int day)
{
    ShowDate(PanelOf(popup), year, month, day);
    EndCalendar(popup, 1);
}

// A day's cell as a click finds it: wider to the left of its text, and a pixel round it.
RECT CellHitRect(int row, int column)
{
    // Cell (0, 0) has its text at 16,44 to 26,57 and is hit from 9,43 to 27,58. The next row's
    // area starts at 58 and the next column's at 29, so areas never overlap and a point finds at
    // most one day. The selected day's background in PaintCalendarGrid covers the same area;
    // change both together.
    RECT hit = CalendarCellRect(row, column);
    hit.left -= CellHitLeft;
    InflateRect(&hit, 0, CellHitMargin);
    hit.right += CellHitMargin;
    return hit;
}

void OnButtonDown(HWND popup, DatePanelState* state, POINT point)
{
    RECT client = {};
    GetClientRect(popup, &client);
    // The capture also delivers presses outside the popup; such a press dismisses it without
    // touching the date.
    if (!PtInRect(&client, point)) {
        EndCalendar(popup, 0);
        return;
    }
    RECT today = ChildRect(popup, IDOK);
    if (PtInRect(&today, point)) {
        state->todayPushed = true;
        // BM_SETSTATE changes only the button's look and sends no WM_COMMAND, so OnButtonUp takes
        // today's date itself.
        SendDlgItemMessageW(popup, IDOK, BM_SETSTATE, TRUE, 0);
        return;
    }
    RECT title = ChildRect(popup, CALENDAR_MONTH_TITLE);
    if (PtInRect(&title, point)) {
        // In a title from 3 to 133, x below 23 steps back and x from 113 on steps ahead; a press
        // between them does nothing.
        bool back = point.x < title.left + ArrowZone;
        bool ahead = point.x >= title.right - ArrowZone;
        if (!back && !ahead) return;
        if (StepMonth(state, ahead)) {
            ComputeSelection(state);
            Repaint(popup);
        }
        // The first step was made at once and the timer adds one each 100 ms. At the last allowed
        // month it still ticks, but StepMonth refuses and nothing is redrawn.
        SetTimer(popup, ahead ? NextMonthTimer : PreviousMonthTimer, MonthRepeatMs, nullptr);
        return;
    }
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            RECT hit = CellHitRect(row, column);
            // Pressing only moves the selection; the day is taken when the button is released in
            // the same cell. The cell already selected needs no change or repaint.
            if (!PtInRect(&hit, point) || (row == state->selectedRow && column == state->selectedColumn)) continue;
            state->selectedRow = row;
            state->selectedColumn = column;
            InvalidateRect(popup, nullptr, TRUE);
            return;
        }
    }
}

// Leaving Today lets it go; leaving the title stops the month's repeat.
void OnMouseMove(HWND popup, DatePanelState* state, POINT point)
{
    RECT today = ChildRect(popup, IDOK);
    // Once let go, Today is not pressed again by moving back over it; that takes a new press.
    if (state->todayPushed && !PtInRect(&today, point)) {
        state->todayPushed = false;
        SendDlgItemMessageW(popup, IDOK, BM_SETSTATE, FALSE, 0);
    }
    RECT title = ChildRect(popup, CALENDAR_MONTH_TITLE);
    // The whole title counts, so sliding from an arrow to the title's middle keeps the month
    // running in the same direction.
    if (!PtInRect(&title, point)) {
        KillTimer(popup, NextMonthTimer);
        KillTimer(popup, PreviousMonthTimer);
    }
}

void OnButtonUp(HWND popup, DatePanelState* state, POINT point)
{
    // Read before OnMouseMove, which may clear the flag.
    bool todayPushed = state->todayPushed;
    OnMouseMove(popup, state, point);
    KillTimer(popup, NextMonthTimer);
    KillTimer(popup, PreviousMonthTimer);
    if (state->selectedRow != CalendarNoRow) {
        RECT hit = CellHitRect(state->selectedRow, state->selectedColumn);
        if (PtInRect(&hit, point)) {
            int day = DayInCell(state->year, state->month, state->selectedRow, state->selectedColumn);
            // A cell of a neighbouring month first moves the state to that month, so TakeDay below
            // gets the right month and year: a 30 in the top row steps back, a 4 in the bottom row
            // steps forward.
            if (!IsPlausibleCell(day, state->selectedRow, state->selectedColumn) &&
                !StepMonth(state, day <= LastPlausibleLowDay))
                return; // a neighbouring month's day the engine cannot keep
            TakeDay(popup, state->year, state->month, day);
            return;
        }
    }
    RECT today = ChildRect(popup, IDOK);
    if (todayPushed && PtInRect(&today, point)) {
        int year = 0, month = 0, day = 0;
        LocalToday(&year, &month, &day);
        if (InCalendarYears(year)) {
            TakeDay(popup, year, month, day);
            return;
        }
    }
    // The button was released away from the pressed day, so the selection returns to the edit's
    // date, or to none in another month.
    ComputeSelection(state);
    InvalidateRect(popup, nullptr, TRUE);
}

void OnCalendarTimer(HWND popup, DatePanelState* state, UINT_PTR timer)
{
    if (timer == RecaptureTimer) {
        // Setting a capture the popup already holds changes nothing, so there is no need to ask
        // first.
        SetCapture(popup);
        return;
    }
    if (timer != NextMonthTimer && timer != PreviousMonthTimer) return;
    if (StepMonth(state, timer == NextMonthTimer)) {
        ComputeSelection(state);
        Repaint(popup);
    }
}

void OnCalendarPaint(HWND popup, DatePanelState* state)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(popup, &paint);
    RECT client = {};
    GetClientRect(popup, &client);
    // The zeros are filled by LocalToday on the next line. Today is read at each paint, so a popup
    // left open past midnight frames the new day when next redrawn.
    CalendarGrid grid = {state->year, state->month, state->selectedRow, state->selectedColumn, 0, 0, 0};
    LocalToday(&grid.todayYear, &grid.todayMonth, &grid.todayDay);
    HFONT font = state->context != nullptr ? state->context->GetUiFont(UiFontDefault)
                                           : reinterpret_cast<HFONT>(SendMessageW(popup, WM_GETFONT, 0, 0));
    PaintCalendarGrid(dc, &client, &grid, font);
    EndPaint(popup, &paint);
}

POINT PointOf(LPARAM lParam)
{
    // The coordinates are signed: with the capture held, a point left of or above the popup is
    // negative. A low word of 0xFFFB must become -5, not 65531, which would lie on the wrong side.
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

} // namespace

// The text box of a day, without the highlight's margins: row 2, column 3 gives 16 + 60 = 76 and
// 44 + 30 = 74, up to 86 and 87.
RECT CalendarCellRect(int row, int column)
{
    RECT rect = {GridLeft + CellWidth * column, GridTop + CellHeight * row, 0, 0};
    rect.right = rect.left + CellTextWidth;
    rect.bottom = rect.top + CellTextHeight;
    return rect;
}

// Draws from its arguments alone, without the popup or its state. The header font also serves the
// days; with none given, the DC's own font is used.
void PaintCalendarGrid(HDC dc, const RECT* client, const CalendarGrid* grid, HFONT headerFont)
{
    if (dc == nullptr || client == nullptr || grid == nullptr) return;
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    for (int y : {UpperLineY, LowerLineY}) {
        MoveToEx(dc, client->left + LineInset, y, nullptr);
        LineTo(dc, client->right - LineInset, y);
    }
    SelectObject(dc, oldPen);
    HGDIOBJ oldFont = headerFont != nullptr ? SelectObject(dc, headerFont) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutW(dc, HeaderX, HeaderY, CalendarWeekdayHeader, static_cast<int>(TextLength(CalendarWeekdayHeader)));

    // White on the shadow colour: on the button face a light scheme leaves the white day unreadable.
    HBRUSH face = GetSysColorBrush(COLOR_BTNSHADOW);
    // This brush is created here and deleted at the end; the system colour brush above belongs to
    // the system and must not be deleted.
    HBRUSH todayFrame = CreateSolidBrush(TodayFrameColour);
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            int day = DayInCell(grid->year, grid->month, row, column);
            bool plausible = IsPlausibleCell(day, row, column);
            bool selected = row == grid->selectedRow && column == grid->selectedColumn;
            RECT rect = CalendarCellRect(row, column);
            wchar_t text[DayTextSize] = {};
            FormatText(text, DayTextSize, CalendarDayFormat, day);
            if (selected) {
                RECT back = {rect.left - CellHitLeft, rect.top - CellHitMargin, rect.right + CellHitMargin,
                             rect.bottom + CellHitMargin};
                FillRect(dc, &back, face);
                SetBkMode(dc, TRANSPARENT);
                SetTextColor(dc, RGB(255, 255, 255));
            } else {
                // Mode and colours are set again for each cell, because the selected cell before
                // it leaves transparent mode and white text behind.
                SetBkMode(dc, OPAQUE);
                SetBkColor(dc, RGB(255, 255, 255));
                SetTextColor(dc, plausible ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT));
            }
            // A number wider than the 10-pixel box runs out to the left, since it is right-aligned
            // and not clipped. The frame below therefore starts further left for two digits: in
            // column 0 at 9 for day 12, at 11 for day 5.
            DrawTextW(dc, text, -1, &rect, DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
            // Without the plausibility test a neighbouring month's day with today's number would
            // be framed as well.
            if (plausible && grid->year == grid->todayYear && grid->month == grid->todayMonth && day == grid->todayDay) {
                RECT frame = {rect.left - (day > 9 ? TodayFrameLeftTwoDigits : TodayFrameLeft), rect.top,
                              rect.right + 1, rect.bottom};
                FrameRect(dc, &frame, todayFrame);
            }
        }
    }
    DeleteObject(todayFrame);
    if (oldFont != nullptr) SelectObject(dc, oldFont);
}

// The popup's creator must pass the date panel's window as the init parameter.
INT_PTR CALLBACK CalendarDialogProc(HWND popup, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) return OnCalendarInit(popup, reinterpret_cast<HWND>(lParam));
    DatePanelState* state = GetDatePanelState(PanelOf(popup));
    if (state == nullptr) return FALSE;
    switch (message) {
    case WM_PAINT:
        OnCalendarPaint(popup, state);
        return TRUE;
    case WM_DRAWITEM:
        if (wParam == CALENDAR_MONTH_TITLE && lParam != 0) DrawMonthTitle(popup, reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_CTLCOLORDLG:
        // For the WM_CTLCOLOR messages a dialog procedure returns the brush itself, not TRUE.
        return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) EndCalendar(popup, 1);
        else if (LOWORD(wParam) == IDCANCEL) EndCalendar(popup, 0);
        return TRUE;
    case WM_TIMER:
        OnCalendarTimer(popup, state, wParam);
        return TRUE;
    case WM_LBUTTONDOWN:
        OnButtonDown(popup, state, PointOf(lParam));
        return TRUE;
    case WM_MOUSEMOVE:
        OnMouseMove(popup, state, PointOf(lParam));
        return TRUE;
    case WM_LBUTTONUP:
        OnButtonUp(popup, state, PointOf(lParam));
        return TRUE;
    case WM_RBUTTONDOWN: {
        RECT client = {};
        GetClientRect(popup, &client);
        POINT point = PointOf(lParam);
        // A right click outside closes the popup as a left one does; inside it has no effect.
        if (!PtInRect(&client, point)) EndCalendar(popup, 0);
        return TRUE;
    }
    default:
        return FALSE;
    }
}
