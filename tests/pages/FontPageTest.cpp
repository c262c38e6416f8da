/*
 * Drives the Fonts page of the sample printer and the substitution dialog its button opens. A
 * Sheet makes a context with a host cookie and opens the property sheet on it; the fixture turns
 * it to the page and RunDialog works the dialog through a script. Results are read in three
 * places: the controls, the feature model and the calls and mappings the host double has recorded.
 * The recorded calls are shared by all sheets of the program, so tests drop them before a step
 * that must be judged alone. The last two tests stand apart, one counting blocks and windows over
 * repeated rounds and one drawing font samples into a bitmap.
 */
#include "pages/FontPage.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/EntryPointNames.h"
#include "common/WindowPicture.h"
#include "core/HostExports.h"
#include "core/PrinterUiContext.h"
#include "host/HostDouble.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/ModelNames.h"
#include "pages/FontPageIds.h"
#include "pages/FontSubstDialog.h"
#include "printer/SamplePrinter.h"
#include "support/DialogDriver.h"
#include "support/FailingAllocator.h"
#include "support/HostSheet.h"
#include "support/MessagePump.h"
#include "view/DatePanelIds.h"
#include "view/PropertyPageElement.h"

namespace {

constexpr wchar_t FontPrinterName[] = L"Font Page Test Printer";
constexpr wchar_t FontPageTitle[] = L"Fonts";
// Stands after the tab in the list row of a font that has no device font mapped to it.
constexpr wchar_t NoSubstitute[] = L"Download as soft font";
constexpr DWORD PumpMs = 50;
// The font choice and switch are the library's own features of the font group in the first
// variant (setting C 1).
constexpr int SettingB = 1;
constexpr int SettingC = 1;

// One sheet of a context made as the host makes it.
struct Sheet {
    PrinterUiContext* context = nullptr;
    HostPageRecord records[MaxPropertyPages] = {};
    int count = 0;
    HWND window = nullptr;

    // Reports failure by its return value and uses EXPECT, because ASSERT cannot be used in a
    // function that returns bool. After a failure the context may already exist, so Close is still
    // needed.
    bool Open(void* cookie, const wchar_t* printer)
    {
        context = CreatePrinterUiContext(GetModuleHandleW(nullptr), cookie, nullptr, printer, SamplePortName, 0,
                                         SettingB, SettingC, 0);
        if (context == nullptr) return false;
        Result queried = QueryPropertyPages(nullptr, context, records, &count);
        EXPECT_EQ(queried, ResultOk) << "pages " << count;
        if (queried != ResultOk) return false;
        window = OpenHostSheet(records, count, L"Font page test");
        PumpMessages(PumpMs);
        return window != nullptr;
    }
    HWND ShowPage(const wchar_t* title)
    {
        for (int i = 0; i < count; ++i) {
            // The title is compared only once it is known to be a string, as it can also be null
            // or a resource number.
            if (records[i].pszTitle != nullptr && !IS_INTRESOURCE(records[i].pszTitle) &&
                lstrcmpW(records[i].pszTitle, title) == 0) {
                SendMessageW(window, PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
                PumpMessages(PumpMs);
                // Asked for after the page change, since the sheet makes a page's window when the
                // page is first shown. A title that no record carries gives null.
                return reinterpret_cast<HWND>(SendMessageW(window, PSM_GETCURRENTPAGEHWND, 0, 0));
            }
        }
        return nullptr;
    }
    // There is no destructor, so whoever opened the sheet has to call this. The window goes first
    // and its queued messages are handled before the context is destroyed. Null members are
    // skipped and both are null afterwards, so a second call does nothing.
    void Close()
    {
        if (window != nullptr) DestroyWindow(window);
        window = nullptr;
        PumpMessages(PumpMs);
        if (context != nullptr) {
            EXPECT_EQ(DestroyPrinterUiContext(nullptr, context), ResultOk);
        }
        context = nullptr;
    }
};

// What a substitution dialog showed when it opened.
struct DialogView {
    std::vector<std::wstring> rows; // the first three and the last
    int rowCount = 0;
    int comboEntries = 0;
    // Starts at -2 because -1 is a real answer of the combo box, CB_ERR for no selection.
    int comboSelection = -2;
    bool listEnabled = false;
    bool comboEnabled = false;
};

std::wstring ListRow(HWND dialog, int row)
{
    HWND list = GetDlgItem(dialog, FONTSUBST_LIST);
    int length = static_cast<int>(SendMessageW(list, LB_GETTEXTLEN, row, 0));
    // LB_ERR is negative and means the list has no such row. The text returned then makes a failed
    // comparison easy to read.
    if (length < 0) return L"(no row)";
    // One character more than the length, for the terminator LB_GETTEXT writes. It is cut off
    // again below so that comparisons see the bare text.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

DialogView ReadDialog(HWND dialog)
{
    DialogView view;
    int rows = static_cast<int>(SendDlgItemMessageW(dialog, FONTSUBST_LIST, LB_GETCOUNT, 0, 0));
    view.rowCount = rows;
    for (int i = 0; i < rows && i < 3; ++i) view.rows.push_back(ListRow(dialog, i));
    // A table of 1000 rows gives rows 0, 1, 2 and 999. With three rows or fewer they are all there
    // already and nothing is added twice.
    if (rows > 3) view.rows.push_back(ListRow(dialog, rows - 1));
    view.comboEntries = static_cast<int>(SendDlgItemMessageW(dialog, FONTSUBST_DEVICE_COMBO, CB_GETCOUNT, 0, 0));
    view.comboSelection = static_cast<int>(SendDlgItemMessageW(dialog, FONTSUBST_DEVICE_COMBO, CB_GETCURSEL, 0, 0));
    view.listEnabled = IsWindowEnabled(GetDlgItem(dialog, FONTSUBST_LIST)) != FALSE;
    view.comboEnabled = IsWindowEnabled(GetDlgItem(dialog, FONTSUBST_DEVICE_COMBO)) != FALSE;
    return view;
}

// LB_SETCURSEL sends no notification, so the command a user's click would cause follows by hand.
// The dialog answers it by showing the row's font name and substitute.
void SelectRow(HWND dialog, int row)
{
    SendDlgItemMessageW(dialog, FONTSUBST_LIST, LB_SETCURSEL, row, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(FONTSUBST_LIST, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, FONTSUBST_LIST)));
}

// Changes the substitute of the row selected in the list. Entry 0 means no substitute, and entry n
// is device font n - 1, so entry 2 maps device font 1.
void ChooseEntry(HWND dialog, int entry)
{
    SendDlgItemMessageW(dialog, FONTSUBST_DEVICE_COMBO, CB_SETCURSEL, entry, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(FONTSUBST_DEVICE_COMBO, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, FONTSUBST_DEVICE_COMBO)));
}

// Looks for the exact call text with its arguments, at any position among the calls recorded since
// they were last dropped.
bool Called(const std::wstring& call)
{
    for (const std::wstring& c : HostDoubleCalls()) {
        if (c == call) return true;
    }
    return false;
}

// Opens a new sheet on the Fonts page for each test, while the printer is installed once for them
// all.
class FontPage : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        wchar_t description[MAX_PATH];
        ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
        ASSERT_TRUE(InstallPrinter(FontPrinterName, description));
    }
    static void TearDownTestSuite() { RemovePrinter(FontPrinterName); }

    void SetUp() override
    {
        HostDoubleReset();
        ASSERT_TRUE(sheet_.Open(HostDoubleCookie(), FontPrinterName));
        page_ = sheet_.ShowPage(FontPageTitle);
        ASSERT_NE(page_, nullptr);
        ASSERT_NE(GetPageElement(page_), nullptr) << "the font page is the library's own";
    }
    void TearDown() override
    {
        sheet_.Close();
        HostDoubleReset();
    }

    // Reads the value from the model, not from the page. A missing feature gives -1, which none of
    // the expected values, 0 to 3, can be mistaken for.
    int32_t Value(const wchar_t* feature)
    {
        Feature* node = sheet_.context->GetFeatureModel()->FindFeature(feature);
        return node != nullptr ? node->GetFeatureValue() : -1;
    }
    void Click(int id)
    {
        SendDlgItemMessageW(page_, id, BM_CLICK, 0, 0);
        PumpMessages(PumpMs);
    }
    bool Checked(int id) { return IsDlgButtonChecked(page_, id) == BST_CHECKED; }

    // Opens the substitution dialog from its button, runs the script in it and closes it with
    // the button given.
    DialogView RunDialog(int closeWith, const std::function<void(HWND)>& script = nullptr)
    {
        DialogView view;
        // The script runs inside the Click below, so it may fill the local view by reference. The
        // view is read before the test's own script and therefore shows the dialog as it opened.
        // The final press ends the dialog so that Click can return.
        driver_.ScriptNextDialog([&](HWND dialog) {
            view = ReadDialog(dialog);
            if (script) script(dialog);
            DialogDriver::Press(dialog, closeWith);
        });
        Click(FONTPAGE_SUBSTITUTION_BUTTON);
        return view;
    }

    Sheet sheet_;
    HWND page_ = nullptr;
    DialogDriver driver_;
};

TEST_F(FontPage, RadiosAndDefaultsSetTheFeatures)
{
    struct Case {
        int button;
        const wchar_t* feature;
        int32_t value;
    };
    const Case cases[] = {
        {FONTPAGE_CHOICE2_RADIO, FontChoiceFeatureName, 2}, {FONTPAGE_CHOICE3_RADIO, FontChoiceFeatureName, 3},
        {FONTPAGE_CHOICE1_RADIO, FontChoiceFeatureName, 1}, {FONTPAGE_SWITCH1_RADIO, FontSwitchFeatureName, 1},
    };
    for (const Case& c : cases) {
        // One click has to reach two places, the model's feature and the host's value, and both
        // are checked.
        Click(c.button);
        EXPECT_EQ(Value(c.feature), c.value) << c.button;
        int32_t current = -1, defaultValue = -1;
        ASSERT_TRUE(HostDoubleGetValue(c.feature, &current, &defaultValue)) << c.button;
        EXPECT_EQ(current, c.value) << "the host is told of " << c.button;
    }

    // The description sets no default word: both features go back to 0.
    Click(FONTPAGE_DEFAULTS_BUTTON);
    EXPECT_EQ(Value(FontChoiceFeatureName), 0);
    EXPECT_EQ(Value(FontSwitchFeatureName), 0);
    EXPECT_TRUE(Checked(FONTPAGE_CHOICE0_RADIO));
    EXPECT_TRUE(Checked(FONTPAGE_SWITCH0_RADIO));
    EXPECT_FALSE(Checked(FONTPAGE_CHOICE1_RADIO));

    // A value set behind the page shows when the page is shown again.
    sheet_.context->GetFeatureModel()->FindFeature(FontChoiceFeatureName)->SelectOptionByValue(3, 7);
    // Another page has to come to the front first, because the radios are brought up to date when
    // this page is shown again.
    sheet_.ShowPage(L"Main settings");
    page_ = sheet_.ShowPage(FontPageTitle);
    EXPECT_TRUE(Checked(FONTPAGE_CHOICE3_RADIO));
}

TEST_F(FontPage, SubstitutesGoThroughTheHost)
{
    WriteWindowPicture(sheet_.window, L"font-page.bmp");
    DialogView view = RunDialog(IDOK, [](HWND dialog) {
        PumpMessages(PumpMs);
        WriteWindowPicture(dialog, L"font-substitution.bmp");
        SelectRow(dialog, 1);
        EXPECT_EQ(SendDlgItemMessageW(dialog, FONTSUBST_DEVICE_COMBO, CB_GETCURSEL, 0, 0), 0) << "row 1 has none";
        EXPECT_EQ(DialogDriver::GetText(dialog, FONTSUBST_FONT_NAME), L"DejaVu Serif Condensed");
        // Entry 2 is the second device font. The list row has to show it at once, before the
        // dialog is closed.
        ChooseEntry(dialog, 2);
        EXPECT_EQ(ListRow(dialog, 1), L"DejaVu Serif Condensed\tDejaVu Serif");
        SelectRow(dialog, 0);
        // Takes away the substitute that row 0 had when the dialog opened.
        ChooseEntry(dialog, 0);
        EXPECT_EQ(ListRow(dialog, 0), std::wstring(L"DejaVu Sans Condensed\t") + NoSubstitute);
    });
    ASSERT_EQ(view.rows.size(), 3u);
    // These are the rows from before the script's changes, so row 0 still has its substitute and
    // row 1 has none.
    EXPECT_EQ(view.rows[0], L"DejaVu Sans Condensed\tDejaVu Sans");
    EXPECT_EQ(view.rows[1], std::wstring(L"DejaVu Serif Condensed\t") + NoSubstitute);
    EXPECT_EQ(view.comboEntries, 4) << "no substitute, then the three device fonts";
    EXPECT_EQ(view.comboSelection, 1);
    EXPECT_TRUE(Called(L"HostSetFontMapping(DejaVu Serif Condensed,DejaVu Serif)"));
    EXPECT_TRUE(Called(L"HostSetFontMapping(DejaVu Sans Condensed,)"));
    // -1 is the host's value for no substitute. Font 1 has device font 1, one less than the combo
    // entry chosen.
    EXPECT_EQ(HostDoubleGetFontMapping(0), -1);
    EXPECT_EQ(HostDoubleGetFontMapping(1), 1);
    EXPECT_TRUE(Called(L"HostEndFontDialog(0)"));

    // Drops the calls of the first run. Its HostEndFontDialog(0) would otherwise still be found
    // after the cancelled one.
    HostDoubleForgetCalls();
    RunDialog(IDCANCEL);
    EXPECT_TRUE(Called(L"HostEndFontDialog(1)"));
    EXPECT_FALSE(Called(L"HostEndFontDialog(0)"));
}

TEST_F(FontPage, ResetAsksAndShowsTheHostsTableAgain)
{
    struct Case {
        int answer;
        bool reset;
        const wchar_t* row0;
    };
    // The order matters. Answering No keeps the chosen DejaVu Serif, and OK closes the dialog with
    // it. Answering Yes in the second run has to bring back DejaVu Sans, the host's own entry.
    const Case cases[] = {
        {IDNO, false, L"DejaVu Sans Condensed\tDejaVu Serif"},
        {IDYES, true, L"DejaVu Sans Condensed\tDejaVu Sans"},
    };
    for (const Case& c : cases) {
        HostDoubleForgetCalls();
        driver_.AnswerBoxesWith(c.answer);
        std::wstring row0;
        RunDialog(IDOK, [&](HWND dialog) {
            ChooseEntry(dialog, 2);
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(FONTSUBST_RESET_BUTTON, BN_CLICKED), 0);
            // Read while the dialog is still open, since its list is gone once RunDialog returns.
            row0 = ListRow(dialog, 0);
        });
        EXPECT_EQ(Called(L"HostResetFontTable()"), c.reset) << c.answer;
        EXPECT_EQ(row0, c.row0) << c.answer;
        ASSERT_FALSE(driver_.Boxes().empty());
        EXPECT_EQ(driver_.Boxes().back().caption, L"Font substitution");
    }
}

// The host's table is outside input: whatever it holds, the dialog reads no further than the
// table and refuses what it cannot show.
TEST_F(FontPage, HostTablesOfEverySize)
{
    // Ten characters longer than the name field. The row that uses it expects HostFontNameSize - 1
    // characters to be shown, leaving room for the terminator.
    const std::wstring longName(HostFontNameSize + 10, L'W');
    struct Case {
        const char* name;
        // -1 stands for a single font with the overlong name.
        int fonts;             // fonts added (mapped to device font 0)
        int devices;           // device fonts added
        int32_t mapping;       // of the first font
        // -1 is itself one of the counts under test, so the mark for leaving the count alone has
        // to be another number.
        int32_t reportedFonts; // -100: the real count
        bool failEntry;
        bool listShown;
        int rows;
        std::wstring firstRow;
    };
    const std::wstring limitRow = L"Font 0\tDevice";
    // 1000 fonts are shown in full and 1001 are refused as a whole, not cut to the limit. A
    // mapping of 7 with one device font, or of -5, does not refuse the table: that font is shown
    // without a substitute.
    const Case cases[] = {
        {"empty", 0, 0, 0, -100, false, false, 0, L""},
        {"no device fonts", 1, 0, 0, -100, false, true, 1, std::wstring(L"Font 0\t") + NoSubstitute},
        {"at the limit", 1000, 1, 0, -100, false, true, 1000, limitRow},
        {"one past", 1001, 1, 0, -100, false, false, 0, L""},
        {"negative count", 2, 1, 0, -1, false, false, 0, L""},
        {"entry fails", 2, 1, 0, -100, true, false, 0, L""},
        {"mapping past the devices", 2, 1, 7, -100, false, true, 2, std::wstring(L"Font 0\t") + NoSubstitute},
        {"mapping below none", 2, 1, -5, -100, false, true, 2, std::wstring(L"Font 0\t") + NoSubstitute},
        {"unterminated name", -1, 1, 0, -100, false, true, 1, std::wstring(HostFontNameSize - 1, L'W') + L"\tDevice"},
    };
    for (const Case& c : cases) {
        HostDoubleClearFontTable();
        for (int i = 0; i < c.devices; ++i) HostDoubleAddDeviceFont(L"Device");
        if (c.fonts < 0) HostDoubleAddFont(longName.c_str(), c.mapping);
        // Only the first font carries the row's mapping; the others point to device font 0.
        for (int i = 0; i < c.fonts; ++i) HostDoubleAddFont((L"Font " + std::to_wstring(i)).c_str(), i == 0 ? c.mapping : 0);
        // Comes after the fonts are added, so that the reported count can differ from the number
        // really there.
        if (c.reportedFonts != -100) HostDoubleSetFontCounts(c.reportedFonts, c.devices);
        // Set on every row, so the failure asked for by one row is taken back by the next.
        HostDoubleSetAnswer(HostFontTableEntryName, c.failEntry ? static_cast<int32_t>(0x80000000u) : 0);
        // A choice is attempted even where the table was refused, to show that no mapping reaches
        // the host then.
        DialogView view = RunDialog(IDCANCEL, [](HWND dialog) { ChooseEntry(dialog, 1); });
        EXPECT_EQ(view.listEnabled, c.listShown) << c.name;
        EXPECT_EQ(view.comboEnabled, c.listShown) << c.name;
        EXPECT_EQ(view.rowCount, c.rows) << c.name;
        if (c.rows > 0) {
            EXPECT_EQ(view.rows[0], c.firstRow) << c.name;
        }
        std::vector<std::wstring> calls = HostDoubleCalls();
        // rfind with position 0 matches only at the start, so this finds a mapping call whatever
        // its arguments are.
        bool mapped = std::any_of(calls.begin(), calls.end(),
                                  [](const std::wstring& call) { return call.rfind(L"HostSetFontMapping", 0) == 0; });
        EXPECT_EQ(mapped, c.listShown) << c.name << ": only a table that is shown is mapped";
        // The next row must be judged by its own mapping calls.
        HostDoubleForgetCalls();
    }
}

// Two printers' sheets open side by side: each dialog edits its own host's table.
TEST_F(FontPage, EachSheetsDialogTalksToItsOwnHost)
{
    // Its address serves as the second host's cookie. It is used for its identity and differs from
    // the one the host double hands out.
    static int otherCookie = 0;
    Sheet other;
    wchar_t description[MAX_PATH];
    ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
    ASSERT_TRUE(InstallPrinter(L"Font Page Second Printer", description));
    ASSERT_TRUE(other.Open(&otherCookie, L"Font Page Second Printer"));
    ASSERT_NE(other.ShowPage(FontPageTitle), nullptr);

    // The second sheet was opened last, yet the dialog runs from the first. A host kept in one
    // place for all sheets would show the other cookie here.
    RunDialog(IDOK, [](HWND dialog) { ChooseEntry(dialog, 3); });
    EXPECT_EQ(HostDoubleLastFontCookie(), HostDoubleCookie());
    EXPECT_TRUE(Called(L"HostSetFontMapping(DejaVu Sans Condensed,DejaVu Sans Mono)"));
    // This sheet does not belong to the fixture, so the test closes it itself, before its printer
    // is removed.
    other.Close();
    RemovePrinter(L"Font Page Second Printer");
}

BOOL CALLBACK CountWindow(HWND, LPARAM data)
{
    ++*reinterpret_cast<int*>(data);
    return TRUE;
}

// Recognises the panel by its date edit and hands back the edit's parent. Returning FALSE ends the
// search; when nothing matches, the caller's handle stays null.
BOOL CALLBACK FindDatePanel(HWND child, LPARAM data)
{
    if (GetDlgCtrlID(child) != DATEPANEL_DATE_EDIT) return TRUE;
    *reinterpret_cast<HWND*>(data) = GetParent(child);
    return FALSE;
}

// Counts the thread's windows that are not children, hidden ones included, so a popup left behind
// would raise the number.
int ThreadWindowCount()
{
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

// The soak round of these pages: a sheet made, the font page's dialog and the schedule page's
// calendar opened and closed, the sheet and context destroyed. After the first round has made
// what is made once per process, every round gives back all its blocks and windows.
TEST(FontAndDatePages, RoundsGiveBackTheirBlocksAndWindows)
{
    wchar_t description[MAX_PATH];
    ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
    ASSERT_TRUE(InstallPrinter(L"Font Soak Printer", description));
    DialogDriver driver;
    // Returns false when the sheet or the panel is missing, which the ASSERT_TRUE around each call
    // turns into a failure of the test.
    auto round = [&] {
        HostDoubleReset();
        Sheet sheet;
        if (!sheet.Open(HostDoubleCookie(), L"Font Soak Printer")) return false;
        int dialogs = 0;
        driver.ScriptNextDialog([&](HWND dialog) {
            ++dialogs;
            DialogDriver::Press(dialog, IDCANCEL);
        });
        HWND fonts = sheet.ShowPage(FontPageTitle);
        SendDlgItemMessageW(fonts, FONTPAGE_SUBSTITUTION_BUTTON, BM_CLICK, 0, 0);
        HWND schedule = sheet.ShowPage(L"Schedule");
        HWND panel = nullptr;
        EnumChildWindows(schedule, FindDatePanel, reinterpret_cast<LPARAM>(&panel));
        if (panel == nullptr) return false;
        // The panel opens switched off with its drop button disabled, so the date is switched on
        // before the calendar is asked for.
        SendDlgItemMessageW(panel, DATEPANEL_ENABLE_CHECK, BM_CLICK, 0, 0);
        driver.ScriptNextDialog([&](HWND dialog) {
            ++dialogs;
            DialogDriver::Press(dialog, IDCANCEL);
        });
        SendMessageW(panel, WM_COMMAND, MAKEWPARAM(DATEPANEL_DROP_BUTTON, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(panel, DATEPANEL_DROP_BUTTON)));
        sheet.Close();
        // Drops the recorded calls and any script left over before the counts are taken.
        HostDoubleReset();
        driver.Clear();
        // Counts the substitution dialog and the calendar. A round in which one of them never
        // opened would balance its blocks without proving anything.
        return dialogs == 2;
    };
    ASSERT_TRUE(round()) << "both dialogs open in the first round";
    long blocks = LiveAllocationCount();
    int windows = ThreadWindowCount();
    // Three more rounds against exact equality: even one block lost per round would leave the
    // count three too high.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(round()) << "round " << i;
    EXPECT_EQ(LiveAllocationCount(), blocks);
    EXPECT_EQ(ThreadWindowCount(), windows);
    RemovePrinter(L"Font Soak Printer");
}

TEST(FontSample, DrawnOnlyInAFaceThatExists)
{
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info = {};
    // At 32 bits a pixel the rows have no padding, so the 120 by 40 pixels can be walked as one
    // array of 4800 values.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 120, -40, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT rect = {0, 0, 120, 40};
    struct Case {
        const wchar_t* face;
        bool drawn;
    };
    const Case cases[] = {{L"DejaVu Sans", true}, {L"DejaVu Serif", true}, {L"No Such Face 42", false}, {L"", false}};
    for (const Case& c : cases) {
        // White again for each face, so that ink from the sample before is not counted for this
        // one.
        FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        EXPECT_EQ(DrawFontSample(dc, &rect, c.face), c.drawn) << c.face;
        int dark = 0;
        const auto* pixels = static_cast<const uint32_t*>(bits);
        // Masks off the top byte, which is not part of the colour, and counts each pixel that is
        // no longer white.
        for (int i = 0; i < 120 * 40; ++i) dark += (pixels[i] & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
        // The return value and the ink have to agree: a refused face leaves the rectangle
        // untouched.
        EXPECT_EQ(dark > 0, c.drawn) << c.face;
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

} // namespace
