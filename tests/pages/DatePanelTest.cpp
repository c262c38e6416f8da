// The date panel of the sample's schedule page and its calendar, as a user reaches them on the
// sample printer's sheet.

#include "view/DatePanel.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <utility>

#include "common/WindowPicture.h"
#include "core/HostExports.h"
#include "core/PrinterUiContext.h"
#include "host/HostDouble.h"
#include "model/EngineModule.h"
#include "model/FeatureModel.h"
#include "printer/SamplePrinter.h"
#include "support/DialogDriver.h"
#include "support/ChildWindows.h"
#include "support/HostSheet.h"
#include "support/MessagePump.h"
#include "view/DateArithmetic.h"
#include "view/DatePanelIds.h"
#include "view/PanelDialogs.h"
#include "view/PanelElement.h"

namespace {

constexpr wchar_t DatePrinterName[] = L"Date Panel Test Printer";
constexpr DWORD PumpMs = 50;
constexpr int SheetApplyButtonId = 0x3021;

// Builds the form the date edit shows: the weekday, then month, day and a four-digit year without
// leading zeros. 1 March 2024 gives "Friday 3/1/2024".
std::wstring TodayShown()
{
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    // WeekdayOfDate supplies the index, so the order with Sunday at 0 has to stay as it is.
    const wchar_t* days[7] = {L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday"};
    return std::wstring(days[WeekdayOfDate(now.wYear, now.wMonth, now.wDay)]) + L" " + std::to_wstring(now.wMonth) +
           L"/" + std::to_wstring(now.wDay) + L"/" + std::to_wstring(now.wYear);
}

// The middle of the cell in the popup's client coordinates, which is what Mouse passes on
// unchanged.
POINT CellCentre(int row, int column)
{
    RECT cell = CalendarCellRect(row, column);
    return POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
}

// SendMessageW returns after the popup has handled the message, so the popup can already be hidden
// or destroyed when this returns. The coordinates travel as two 16-bit halves, which is enough for
// the negative point used for a click outside.
void Mouse(HWND popup, UINT message, POINT point)
{
    SendMessageW(popup, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(point.x, point.y));
}

// Each test gets a new context and sheet, turned to the Schedule page. The panel is found through
// its date edit, and the engine behind the context is read directly, so a test can compare what is
// shown with what is stored.
class DatePanel : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        wchar_t description[MAX_PATH];
        ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
        ASSERT_TRUE(InstallPrinter(DatePrinterName, description));
    }
    static void TearDownTestSuite() { RemovePrinter(DatePrinterName); }

    void SetUp() override
    {
        HostDoubleReset();
        context_ = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr, DatePrinterName,
                                          SamplePortName, 0, 1, 0, 0);
        ASSERT_NE(context_, nullptr);
        int count = 0;
        ASSERT_EQ(QueryPropertyPages(nullptr, context_, records_, &count), ResultOk);
        sheet_ = OpenHostSheet(records_, count, L"Date panel test");
        ASSERT_NE(sheet_, nullptr);
        PumpMessages(PumpMs);
        for (int i = 0; i < count; ++i) {
            // A page title can be a resource number in place of a pointer, and comparing such a
            // title as a string would read from a meaningless address. The null and IS_INTRESOURCE
            // checks therefore come first.
            if (records_[i].pszTitle != nullptr && !IS_INTRESOURCE(records_[i].pszTitle) &&
                lstrcmpW(records_[i].pszTitle, L"Schedule") == 0)
                SendMessageW(sheet_, PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
        }
        PumpMessages(PumpMs);
        page_ = reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
        edit_ = FindControl(DATEPANEL_DATE_EDIT);
        ASSERT_NE(edit_, nullptr) << "the schedule page holds the date panel";
        // The edit's parent is the panel's dialog. The helpers below look up their controls in it
        // and send it their commands.
        panel_ = GetParent(edit_);
        ASSERT_NE(GetDatePanelState(panel_), nullptr);
    }
    void TearDown() override
    {
        if (sheet_ != nullptr) DestroyWindow(sheet_);
        // Whatever the closing sheet has queued is handled while the context still exists. The
        // context is destroyed after that, and the host double is reset last.
        PumpMessages(PumpMs);
        if (context_ != nullptr) {
            EXPECT_EQ(DestroyPrinterUiContext(nullptr, context_), ResultOk);
        }
        HostDoubleReset();
    }

    HWND FindControl(int id) { return FindDescendant(page_, id); }
    EngineModule* Engine() { return context_->GetFeatureModel()->GetEngineModule(); }
    // The stored text starts with the switch, 1 for on and 0 for off, followed directly by the
    // date and then the time. "103/01/24 1:05 PM" is on, 1 March 2024, five past one in the
    // afternoon.
    std::wstring Stored()
    {
        wchar_t text[64] = {};
        Engine()->GetEngineDateText(0, text, 64);
        return text;
    }
    void Store(const wchar_t* text) { ASSERT_EQ(Engine()->SetEngineDateText(0, text), ResultOk); }
    std::wstring Text(int id)
    {
        wchar_t text[256] = {};
        GetDlgItemTextW(panel_, id, text, 256);
        return text;
    }
    // Sends the notification a control would give its parent. Tests need it where they change a
    // control by message, since CB_SETCURSEL for one does not notify the parent.
    void Command(int id, int code)
    {
        SendMessageW(panel_, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(panel_, id)));
        PumpMessages(PumpMs);
    }
    void TypeDate(const wchar_t* text)
    {
        SetWindowTextW(edit_, text); // the edit tells the panel with EN_CHANGE
        PumpMessages(PumpMs);
    }
    // The edit-change command is sent by hand after the text is set, and it is what makes the
    // panel read the time.
    void TypeTime(const wchar_t* text)
    {
        SetDlgItemTextW(panel_, DATEPANEL_TIME_COMBO, text);
        Command(DATEPANEL_TIME_COMBO, CBN_EDITCHANGE);
    }
    // BM_CLICK toggles the box, so it is sent only when the box is not checked yet. Called on a
    // panel already switched on, this changes nothing.
    void SwitchOn()
    {
        if (IsDlgButtonChecked(panel_, DATEPANEL_ENABLE_CHECK) != BST_CHECKED)
            SendDlgItemMessageW(panel_, DATEPANEL_ENABLE_CHECK, BM_CLICK, 0, 0);
        PumpMessages(PumpMs);
    }
    // The sheet's Apply button shows whether a page has reported a change of the user's.
    bool ApplyEnabled() { return IsWindowEnabled(GetDlgItem(sheet_, SheetApplyButtonId)) != FALSE; }

    PrinterUiContext* context_ = nullptr;
    HostPageRecord records_[MaxPropertyPages] = {};
    HWND sheet_ = nullptr;
    HWND page_ = nullptr;
    HWND panel_ = nullptr;
    HWND edit_ = nullptr;
    DialogDriver driver_;
};

TEST_F(DatePanel, OpensOffOnTodayAndTheSwitchIsStored)
{
    EXPECT_EQ(Text(DATEPANEL_DATE_EDIT), TodayShown()) << "without an engine value the panel shows today";
    EXPECT_EQ(Text(DATEPANEL_TIME_COMBO), L"12:00 AM");
    // A whole day in half hours: 24 times 2 entries, with 12:00 AM at index 0.
    EXPECT_EQ(SendDlgItemMessageW(panel_, DATEPANEL_TIME_COMBO, CB_GETCOUNT, 0, 0), 48);
    EXPECT_FALSE(IsWindowEnabled(edit_));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(panel_, DATEPANEL_DROP_BUTTON)));
    EXPECT_FALSE(ApplyEnabled());

    SwitchOn();
    EXPECT_TRUE(IsWindowEnabled(edit_));
    std::wstring stored = Stored();
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored[0], L'1');
    // The last nine characters are the time with the space before it. The date in between is
    // today's and is left unchecked here.
    EXPECT_EQ(stored.substr(stored.size() - 9), L" 12:00 AM");
    EXPECT_TRUE(ApplyEnabled());

    // Switching off is stored even while the date cannot be written.
    TypeDate(L"2/30/2001");
    SendDlgItemMessageW(panel_, DATEPANEL_ENABLE_CHECK, BM_CLICK, 0, 0);
    PumpMessages(PumpMs);
    // 2/30/2001 never reached the engine, so the earlier date and time are still there and the
    // first character alone goes from 1 to 0.
    EXPECT_EQ(Stored(), L"0" + stored.substr(1));
}

// The page's reset of its elements switches the date off in the engine too, not only on screen.
TEST_F(DatePanel, AResetSwitchesTheStoredDateOff)
{
    SwitchOn();
    TypeDate(L"3/1/24");
    ASSERT_EQ(Stored(), L"103/01/24 12:00 AM");
    PanelElement* panel = GetPanelFromDialog(panel_);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ResetElement(15), ResultOk);
    PumpMessages(PumpMs);
    // The reset changes the switch digit and keeps the date and time behind it.
    EXPECT_EQ(Stored(), L"003/01/24 12:00 AM");
    EXPECT_NE(IsDlgButtonChecked(panel_, DATEPANEL_ENABLE_CHECK), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(edit_));
}

TEST_F(DatePanel, TypedDatesAndTimesReachTheEngineOnlyWhenValid)
{
    SwitchOn();
    // The rows build on one another: a refused text must leave what the row before it stored. A
    // row that is moved or removed changes what the later ones have to expect.
    struct Case {
        bool date;          // a date typed, else a time
        const wchar_t* text;
        const wchar_t* stored;
    };
    // Kept in a named string because the table holds a bare pointer to its characters.
    const std::wstring hundred(100, L'9');
    // 2001 is no leap year, so its 29 February is refused, while the one in 2024 is taken. "Friday
    // 3/1/24" shows that a leading weekday is accepted and that 24 is stored as it stands. Times
    // come in on the 24-hour clock and are stored on the 12-hour one: 13:05 becomes 1:05 PM and
    // 0:30 becomes 12:30 AM.
    const Case cases[] = {
        {true, L"2/29/2024", L"102/29/24 12:00 AM"},
        {true, L"2/29/2001", L"102/29/24 12:00 AM"},
        {true, L"0/0/0", L"102/29/24 12:00 AM"},
        {true, L"13/1/2000", L"102/29/24 12:00 AM"},
        {true, L"2000-02-29", L"102/29/24 12:00 AM"},
        {true, L"12/31/2100", L"102/29/24 12:00 AM"},
        {true, hundred.c_str(), L"102/29/24 12:00 AM"},
        {true, L"Friday 3/1/24", L"103/01/24 12:00 AM"},
        {false, L"13:05", L"103/01/24 1:05 PM"},
        {false, L"13:05 AM", L"103/01/24 1:05 PM"},
        {false, L"25:00", L"103/01/24 1:05 PM"},
        {false, L"0:30", L"103/01/24 12:30 AM"},
    };
    for (const Case& c : cases) {
        if (c.date) TypeDate(c.text);
        else TypeTime(c.text);
        EXPECT_EQ(Stored(), c.stored) << c.text;
    }
    SendDlgItemMessageW(panel_, DATEPANEL_TIME_COMBO, CB_SETCURSEL, 3, 0);
    // Selecting by message is silent, so the panel is told separately. Index 0 is 12:00 AM, 1 is
    // 12:30, 2 is 1:00 and 3 is 1:30.
    Command(DATEPANEL_TIME_COMBO, CBN_SELCHANGE);
    EXPECT_EQ(Stored(), L"103/01/24 1:30 AM") << "the fourth entry of the list";

    // Leaving the edit shows the stored date again, in the edit's own form.
    TypeDate(L"not a date");
    Command(DATEPANEL_DATE_EDIT, EN_KILLFOCUS);
    EXPECT_EQ(Text(DATEPANEL_DATE_EDIT), L"Friday 3/1/2024");
}

// The engine's text is outside input: the panel shows only a date it can keep, else today.
TEST_F(DatePanel, EngineTextsAreData)
{
    // Longer than the engine's text can be: refused as a whole, not cut.
    const std::wstring longText = L"102/29/24 " + std::wstring(100, L'x');
    struct Case {
        const wchar_t* stored;
        std::wstring shown;
    };
    // The first row is a date that can be kept and appears with its weekday and full year. The
    // others fail in different ways: no text, a switch without a date, month 13, 30 February,
    // letters, a three-digit year and an overlong text.
    const Case cases[] = {
        {L"102/29/24 1:00 PM", L"Thursday 2/29/2024"}, {L"", TodayShown()},          {L"1", TodayShown()},
        {L"113/01/24 1:00 PM", TodayShown()},          {L"102/30/24", TodayShown()}, {L"1ab/cd/ef", TodayShown()},
        {L"101/01/999 1:00 PM", TodayShown()},         {longText.c_str(), TodayShown()},
    };
    for (const Case& c : cases) {
        Store(c.stored);
        // Read back from the engine, so the later check compares two readings and does not depend
        // on how the engine holds an odd text.
        std::wstring before = Stored();
        // Losing the focus is what makes the panel load the engine's text into the edit again.
        Command(DATEPANEL_DATE_EDIT, EN_KILLFOCUS);
        EXPECT_EQ(Text(DATEPANEL_DATE_EDIT), c.shown) << c.stored;
        EXPECT_EQ(Stored(), before) << "a reload writes nothing back";
    }
    EXPECT_FALSE(ApplyEnabled()) << "text the code sets is no change of the user's";
}

TEST_F(DatePanel, CalendarPicksADayAndStepsMonths)
{
    SwitchOn();
    TypeDate(L"2/29/2024");
    struct Case {
        const char* name;
        int steps;      // month arrow presses: negative back, positive ahead
        int timerSteps; // repeats given by the arrow's timer
        // A negative row stands for a click outside the calendar.
        int row, column;
        const wchar_t* stored; // none: the calendar closed without a pick
    };
    // February 2024 starts on a Thursday, so row 0 begins with Sunday 28 January and cell (1, 0)
    // is 4 February. One press back and one timer repeat make two months: December 2023, whose row
    // 0 begins on 26 November, which puts 13 December at (2, 3). One press ahead gives March, with
    // the 1st at (0, 5).
    const Case cases[] = {
        {"a day of the month shown", 0, 0, 1, 0, L"102/04/24 12:00 AM"},
        {"a day of the month before", 0, 0, 0, 0, L"101/28/24 12:00 AM"},
        {"back with a repeat", -1, 1, 2, 3, L"112/13/23 12:00 AM"},
        {"ahead", 1, 0, 0, 5, L"103/01/24 12:00 AM"},
        {"a click outside", 0, 0, -1, -1, nullptr},
    };
    for (const Case& c : cases) {
        std::wstring before = Stored();
        bool recaptured = false;
        // The script has to be in place before the drop button is pressed, because the popup is
        // worked through inside that Command call. It may refer to this loop's locals for the same
        // reason.
        driver_.ScriptNextDialog([&](HWND popup) {
            RECT title = {};
            GetWindowRect(GetDlgItem(popup, CALENDAR_MONTH_TITLE), &title);
            // Turns the rectangle's two corners from screen into popup coordinates, the ones mouse
            // messages carry.
            MapWindowPoints(nullptr, popup, reinterpret_cast<POINT*>(&title), 2);
            // The arrows lie at the two ends of the month title: five pixels in from the left edge
            // steps back, five from the right steps ahead.
            POINT arrow = {c.steps < 0 ? title.left + 5 : title.right - 5, (title.top + title.bottom) / 2};
            for (int i = 0; i < (c.steps < 0 ? -c.steps : c.steps); ++i) {
                Mouse(popup, WM_LBUTTONDOWN, arrow);
                // The timer message is sent directly, so the test does not wait for the real
                // timer. It has to come between button down and button up, while the arrow is
                // held.
                for (int t = 0; t < c.timerSteps; ++t) SendMessageW(popup, WM_TIMER, c.steps < 0 ? 1201 : 1200, 0);
                Mouse(popup, WM_LBUTTONUP, arrow);
            }
            // Takes the mouse from the popup, then sends the timer message on which it should
            // capture the mouse again. The result is kept in a variable and checked once the popup
            // has closed.
            ReleaseCapture();
            SendMessageW(popup, WM_TIMER, 1235, 0);
            recaptured = GetCapture() == popup;
            POINT point = c.row >= 0 ? CellCentre(c.row, c.column) : POINT{-20, -20};
            Mouse(popup, WM_LBUTTONDOWN, point);
            // A press outside can already have closed the popup, so the release is sent only if
            // the window still exists and is visible.
            if (IsWindow(popup) && IsWindowVisible(popup)) Mouse(popup, WM_LBUTTONUP, point);
        });
        Command(DATEPANEL_DROP_BUTTON, BN_CLICKED);
        EXPECT_TRUE(recaptured) << c.name << ": the popup takes the mouse back";
        EXPECT_EQ(Stored(), c.stored != nullptr ? std::wstring(c.stored) : before) << c.name;
        // Puts every row back on February 2024, the month the cell positions in the table are
        // reckoned from.
        TypeDate(L"2/29/2024");
    }
}

TEST_F(DatePanel, CalendarStopsAtTheYearsTheEngineKeeps)
{
    SwitchOn();
    TypeDate(L"1/15/2000");
    driver_.ScriptNextDialog([](HWND popup) {
        RECT title = {};
        GetWindowRect(GetDlgItem(popup, CALENDAR_MONTH_TITLE), &title);
        MapWindowPoints(nullptr, popup, reinterpret_cast<POINT*>(&title), 2);
        POINT back = {title.left + 5, (title.top + title.bottom) / 2};
        // January 2000 is the first month allowed, so neither the press nor its timer repeat may
        // turn the page.
        Mouse(popup, WM_LBUTTONDOWN, back);
        SendMessageW(popup, WM_TIMER, 1201, 0);
        Mouse(popup, WM_LBUTTONUP, back);
        // Row 0 of January 2000 is December 1999: no day of it is taken.
        Mouse(popup, WM_LBUTTONDOWN, CellCentre(0, 0));
        Mouse(popup, WM_LBUTTONUP, CellCentre(0, 0));
        // Still being open shows that the click on 26 December 1999 was not taken as a pick, since
        // a pick closes the calendar.
        EXPECT_TRUE(IsWindowVisible(popup));
        UpdateWindow(popup);
        PumpMessages(PumpMs);
        WriteWindowPicture(popup, L"date-calendar.bmp");
        // In January 2000 this cell is the 12th. Had the month gone back to December 1999 it would
        // be the 15th, so the stored date also proves that the arrow did nothing.
        Mouse(popup, WM_LBUTTONDOWN, CellCentre(2, 3));
        Mouse(popup, WM_LBUTTONUP, CellCentre(2, 3));
    });
    Command(DATEPANEL_DROP_BUTTON, BN_CLICKED);
    EXPECT_EQ(Stored(), L"101/12/00 12:00 AM");
    WriteWindowPicture(sheet_, L"date-panel.bmp");
}

TEST(CalendarGrid, PaintsTheChosenCellAndTodaysFrame)
{
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info = {};
    // The negative height puts the first row at the top. With 32 bits a pixel, the exact colours
    // compared below survive.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 170, -150, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT client = {0, 0, 170, 150};
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // February 2024: cell (4, 4) is the 29th, chosen; today is the 14th, cell (2, 3).
    CalendarGrid grid = {2024, 2, 4, 4, 2024, 2, 14};
    PaintCalendarGrid(dc, &client, &grid, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    RECT chosen = CalendarCellRect(4, 4);
    RECT today = CalendarCellRect(2, 3);
    RECT plain = CalendarCellRect(1, 1);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    // The shading reaches further left than the cell's own rectangle. The same offset beside the
    // plain cell (1, 1) stays white, which ties the shade to the choice.
    EXPECT_EQ(GetPixel(dc, chosen.left - 5, chosen.top), shadow) << "the chosen cell stands out";
    EXPECT_EQ(GetPixel(dc, plain.left - 5, plain.top), RGB(255, 255, 255));
    // The frame's left side is looked for seven pixels outside the cell, at half its height.
    EXPECT_EQ(GetPixel(dc, today.left - 7, (today.top + today.bottom) / 2), RGB(192, 0, 0)) << "today is framed";
    // Column 50 crosses the two black lines, at heights 38 and 134. Column 5 lies to the left of
    // where the upper one starts.
    EXPECT_EQ(GetPixel(dc, 50, 38), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 50, 134), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 5, 38), RGB(255, 255, 255)) << "the lines keep their inset";
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

} // namespace
