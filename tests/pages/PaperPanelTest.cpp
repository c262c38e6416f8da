/*
 * Drives the paper panel of a sample printer inside a live property sheet and checks what it
 * leaves behind in the features, the host double and the engine double. The base fixture creates a
 * context, opens the sheet on its paper page and keeps the panel window; derived fixtures change
 * the settings, the description file or the device data before that context is used. A test hands
 * the dialog driver a script, presses a panel button, and the script works the dialog that opens
 * and closes it with OK or Cancel. Scripts copy window texts into locals, and the checks follow
 * once the dialog has gone. The doubles log their calls as text, so the log has to be emptied at
 * the right moment for a count of writes to mean anything.
 */
#include "pages/PaperPanel.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/WindowPicture.h"
#include "core/HostExports.h"
#include "core/PrinterUiContext.h"
#include "host/HostDouble.h"
#include "model/Feature.h"
#include "model/ModelNames.h"
#include "model/OptionItem.h"
#include "model/PageExceptionHelper.h"
#include "common/DoubleClient.h"
#include "comm/CommDouble.h"
#include "device/DeviceRecords.h"
#include "model/RegistryStore.h"
#include "pages/MainSettingsDialog.h"
#include "pages/MainSettingsIds.h"
#include "pages/PaperPageIds.h"
#include "pages/PaperTexts.h"
#include "printer/SamplePrinter.h"
#include "support/DialogDriver.h"
#include "support/ChildWindows.h"
#include "support/HostSheet.h"
#include "support/MessagePump.h"
#include "support/TempDir.h"
#include "view/PanelElement.h"
#include "view/PropertyPageElement.h"

namespace {

constexpr wchar_t PaperPrinterName[] = L"Paper Panel Test Printer";
constexpr int SettingB = 1; // the library's own pages and dialogs
constexpr int SettingC = 1; // the host answers its coded numbers
constexpr DWORD PumpMs = 50;
constexpr wchar_t RangeMessage[] = L"The size lies outside the limits of the printer.";

// Host limits of the custom size in hundredths of a millimetre: 100 to 300 mm wide, 100 to 400
// mm high; the current size is US Letter.
void SetHostCustomSize()
{
    HostDoubleSetCodedNumber(CustomWidthMinimumCode, 10000);
    HostDoubleSetCodedNumber(CustomWidthMaximumCode, 30000);
    HostDoubleSetCodedNumber(CustomHeightMinimumCode, 10000);
    HostDoubleSetCodedNumber(CustomHeightMaximumCode, 40000);
    // One inch is 2540 of these units, so 21590 by 27940 is 8.5 by 11 inches. In millimetres the
    // same size is 215.9 by 279.4, which is why the tests expect 216 and 279 there.
    HostDoubleSetCodedNumber(CustomWidthCode, 21590);
    HostDoubleSetCodedNumber(CustomHeightCode, 27940);
    // 210 by 297 mm, deliberately unlike the current size, so a test can tell whether the Defaults
    // button took effect.
    HostDoubleSetCodedNumber(CustomDefaultWidthCode, 21000);
    HostDoubleSetCodedNumber(CustomDefaultHeightCode, 29700);
    // The custom size button is enabled while this index is 1. Opening the dialog sets it to 0,
    // Cancel restores it, and OK leaves it at 0.
    HostDoubleSetCodedNumber(CustomSizeIndexCode, 1);
    HostDoubleSetCodedNumber(ExtraOptionCode, 1);
}

std::wstring Text(HWND dialog, int id)
{
    // GetDlgItemTextW cuts longer texts at 127 characters, and an id without a control gives an
    // empty string, so a wrong id shows up as a failed comparison and not as a crash.
    wchar_t text[128] = {};
    GetDlgItemTextW(dialog, id, text, 128);
    return text;
}

// BM_CLICK makes the button act as under the mouse: an automatic radio button or check box changes
// its state first and then notifies its parent. Press, further down, sends the notice alone.
void Click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// What typing leaves in an edit: the new text and its change notice.
void Type(HWND dialog, int id, const wchar_t* text) { SetDlgItemTextW(dialog, id, text); }

std::vector<std::wstring> CodedWrites()
{
    std::vector<std::wstring> writes;
    for (const std::wstring& call : HostDoubleCalls()) {
        // rfind with start position 0 can match at the very beginning only, so this is a prefix
        // test that doesn't search the rest of the call.
        if (call.rfind(L"HostSetCodedNumber(", 0) == 0) writes.push_back(call);
    }
    return writes;
}

// Compares the complete call text, code and value together. In the calls checked here C carries
// the width, D the height and 8 the custom index.
bool Wrote(const std::wstring& call)
{
    for (const std::wstring& write : CodedWrites()) {
        if (write == call) return true;
    }
    return false;
}

// The sample printer's sheet as the host shows it, on its paper page.
class PaperPanel : public testing::Test {
protected:
    // GoogleTest runs this once per fixture class, derived ones included, so the printer is
    // installed and removed again for each group of tests and stays installed between the tests of
    // one group.
    static void SetUpTestSuite()
    {
        wchar_t description[MAX_PATH];
        ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
        ASSERT_TRUE(InstallPrinter(PaperPrinterName, description));
    }
    static void TearDownTestSuite() { RemovePrinter(PaperPrinterName); }

    void SetUp() override
    {
        // The reset has to come before the size numbers, and both before the context is created,
        // so that each test starts from the same host state whatever the previous one wrote.
        HostDoubleReset();
        SetHostCustomSize();
        context_ = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr, PaperPrinterName,
                                          SamplePortName, settingA_, settingB_, settingC_, 0);
        ASSERT_NE(context_, nullptr);
    }
    void TearDown() override
    {
        // The sheet goes first and its remaining messages are pumped while the context still
        // exists, because the pages in it belong to that context. The null checks matter since
        // TearDown also runs after a SetUp that failed half way.
        if (sheet_ != nullptr) DestroyWindow(sheet_);
        PumpMessages(PumpMs);
        if (context_ != nullptr) {
            EXPECT_EQ(DestroyPrinterUiContext(nullptr, context_), ResultOk);
        }
        HostDoubleReset();
    }

    // Finds the page by its title, shows the sheet and works back from a known control to the
    // panel window. It returns void because the ASSERT macros need that, so the results go into
    // sheet_ and panel_. A test must call it before it uses the panel.
    void OpenPaperPage()
    {
        int count = 0;
        // The call is given no capacity, just the place for the count, so records_ has
        // MaxPropertyPages entries.
        ASSERT_EQ(QueryPropertyPages(nullptr, context_, records_, &count), ResultOk);
        int paper = -1;
        for (int i = 0; i < count; ++i) {
            // A page title may be a resource id stored in the pointer instead of an address.
            // Comparing such a value as a string would read invalid memory, so those records are
            // skipped before lstrcmpW sees them.
            if (records_[i].pszTitle != nullptr && !IS_INTRESOURCE(records_[i].pszTitle) &&
                lstrcmpW(records_[i].pszTitle, L"Paper") == 0)
                paper = i;
        }
        ASSERT_GE(paper, 0) << "the sample has a paper page";
        sheet_ = OpenHostSheet(records_, count, L"Paper test");
        ASSERT_NE(sheet_, nullptr);
        // A property sheet normally creates a page's window when the page is first shown. The
        // selection therefore comes before the question for the current page's window.
        SendMessageW(sheet_, PSM_SETCURSEL, static_cast<WPARAM>(paper), 0);
        PumpMessages(PumpMs);
        HWND page = reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
        ASSERT_NE(page, nullptr);
        // The panel is a child somewhere below the page and has no handle of its own to ask for,
        // so it is reached as the parent of its paper size combo.
        HWND combo = FindDescendant(page, PAPER_SIZE_COMBO);
        ASSERT_NE(combo, nullptr) << "the paper page shows the paper panel";
        panel_ = GetParent(combo);
        // Opening the sheet may itself write to the host. Emptying the log here makes the later
        // write counts cover the test's own actions alone.
        HostDoubleForgetCalls();
    }
    // Gives null both for an unknown name and for a node that isn't a Feature. The tests use the
    // result without a check, so the name has to exist in the sample's description.
    Feature* FeatureNamed(const wchar_t* name) { return dynamic_cast<Feature*>(context_->ContextFindFeature(name)); }
    // IsWindowVisible also requires that the parents are visible, so this answers true only while
    // the paper page is the one on show. A control that doesn't exist counts as hidden.
    bool Visible(int id) { return IsWindowVisible(GetDlgItem(panel_, id)) != FALSE; }
    // Sends the click notice straight to the panel, which works on a disabled or hidden button
    // too. Callers that care about the button's state have to check it themselves. For a button
    // that opens a modal dialog, the call comes back after that dialog has closed.
    void PressPanelButton(int id)
    {
        SendMessageW(panel_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(panel_, id)));
        PumpMessages(PumpMs);
    }
    // Opens the custom size dialog from the panel and runs the script in it.
    void OnCustomSizeDialog(std::function<void(HWND)> script)
    {
        // The script must be waiting before the button is pressed: the press blocks until the
        // dialog closes, so nothing after it could still reach the dialog. For the same reason a
        // script may capture the test's locals by reference, but has to end with OK or Cancel.
        driver_.ScriptNextDialog(std::move(script));
        // The press below would get through to a disabled button, so the enabled state is asserted
        // here. It depends on the host's custom index at the panel's last refresh.
        ASSERT_TRUE(IsWindowEnabled(GetDlgItem(panel_, PAPER_CUSTOM_SIZE_BUTTON)));
        PressPanelButton(PAPER_CUSTOM_SIZE_BUTTON);
    }

    // Members and not constants, so that a derived fixture can change them in its constructor.
    // GoogleTest builds a new fixture object for each test and calls SetUp afterwards, which is
    // when the context receives them.
    int settingA_ = 0;
    int settingB_ = SettingB;
    int settingC_ = SettingC;
    PrinterUiContext* context_ = nullptr;
    HostPageRecord records_[MaxPropertyPages] = {};
    HWND sheet_ = nullptr;
    HWND panel_ = nullptr;
    DialogDriver driver_;
};

TEST_F(PaperPanel, CustomSizeInInchesIsWrittenAsTheHostsCodedNumbers)
{
    OpenPaperPage();
    std::wstring width, height, widthLimits, name;
    OnCustomSizeDialog([&](HWND dialog) {
        Click(dialog, CUSTOMSIZE_INCH_RADIO);
        width = Text(dialog, CUSTOMSIZE_WIDTH_EDIT);
        height = Text(dialog, CUSTOMSIZE_HEIGHT_EDIT);
        widthLimits = Text(dialog, CUSTOMSIZE_WIDTH_LIMITS);
        name = Text(dialog, CUSTOMSIZE_NAME_EDIT);
        WriteWindowPicture(dialog, L"custom-size-inches.bmp");
        Type(dialog, CUSTOMSIZE_WIDTH_EDIT, L"9.25");
        DialogDriver::Press(dialog, IDOK);
    });
    EXPECT_EQ(width, L"8.50");
    EXPECT_EQ(height, L"11.00");
    // The limits are cut, not rounded: 10000 / 2540 is 3.937 and shows as 3.93, 30000 / 2540 is
    // 11.811 and shows as 11.81.
    EXPECT_EQ(widthLimits, L"(3.93 - 11.81 in)");
    EXPECT_EQ(name, L"US Letter");
    EXPECT_TRUE(driver_.Boxes().empty());
    // 9.25 x 2540 = 23495 exactly. The height wasn't touched, yet OK writes it as well, as 11.00 x
    // 2540 = 27940.
    EXPECT_TRUE(Wrote(L"HostSetCodedNumber(C,23495)")) << "9.25 inches in hundredths of a millimetre";
    EXPECT_TRUE(Wrote(L"HostSetCodedNumber(D,27940)"));
    EXPECT_STREQ(FeatureNamed(PaperSizeFeatureName)->GetFeatureCurrentOptionName(), L"Custom");
}

TEST_F(PaperPanel, CustomSizeInMillimetresAndTheUnitIsKept)
{
    OpenPaperPage();
    std::wstring width, height, limits;
    OnCustomSizeDialog([&](HWND dialog) {
        Click(dialog, CUSTOMSIZE_MILLIMETRE_RADIO);
        width = Text(dialog, CUSTOMSIZE_WIDTH_EDIT);
        height = Text(dialog, CUSTOMSIZE_HEIGHT_EDIT);
        limits = Text(dialog, CUSTOMSIZE_HEIGHT_LIMITS);
        // Paints whatever is still pending before the picture is taken, because RDW_UPDATENOW
        // delivers the paint messages before the call returns.
        RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        WriteWindowPicture(dialog, L"custom-size-millimetres.bmp");
        Type(dialog, CUSTOMSIZE_WIDTH_EDIT, L"200");
        Type(dialog, CUSTOMSIZE_HEIGHT_EDIT, L"300");
        DialogDriver::Press(dialog, IDOK);
    });
    // Whole millimetres, rounded to the nearest: 215.9 becomes 216 and 279.4 becomes 279.
    EXPECT_EQ(width, L"216");
    EXPECT_EQ(height, L"279");
    EXPECT_EQ(limits, L"(100 - 400 mm)");
    EXPECT_TRUE(Wrote(L"HostSetCodedNumber(C,20000)"));
    EXPECT_TRUE(Wrote(L"HostSetCodedNumber(D,30000)"));

    // The button follows the host's custom index, which the first dialog set aside.
    HostDoubleSetCodedNumber(CustomSizeIndexCode, 1);
    // Setting the number in the host double doesn't tell the panel anything. The refresh message
    // makes it read the index again and enable the button, without which the next
    // OnCustomSizeDialog would fail its assertion.
    SendMessageW(panel_, PanelRefreshMessage, 0, 0);
    bool millimetres = false;
    OnCustomSizeDialog([&](HWND dialog) {
        millimetres = IsDlgButtonChecked(dialog, CUSTOMSIZE_MILLIMETRE_RADIO) == BST_CHECKED;
        DialogDriver::Press(dialog, IDCANCEL);
    });
    EXPECT_TRUE(millimetres) << "the next dialog opens in the unit of the last OK";
}

// Every case leaves the dialog open with message 5507 and writes no size; Cancel then puts the
// host's custom index back.
TEST_F(PaperPanel, SizesOutsideTheLimitsOrNoNumberShowTheRangeMessage)
{
    // Each row breaks one rule. 401 mm is 40100 against a maximum of 40000, 99 mm is 9900 against
    // a minimum of 10000, and 11.82 inches is 30022 against 30000. The others are a comma as
    // decimal sign, an exponent, an empty edit, and a fraction where whole millimetres are
    // expected.
    const struct {
        int unit;
        const wchar_t* width;
        const wchar_t* height;
    } cases[] = {
        {CUSTOMSIZE_MILLIMETRE_RADIO, L"200", L"401"}, // one step above the height's maximum
        {CUSTOMSIZE_MILLIMETRE_RADIO, L"99", L"200"},
        {CUSTOMSIZE_INCH_RADIO, L"11.82", L"8"},
        {CUSTOMSIZE_INCH_RADIO, L"8,5", L"11"},
        {CUSTOMSIZE_INCH_RADIO, L"1e9", L"11"},
        {CUSTOMSIZE_INCH_RADIO, L"", L"11"},
        {CUSTOMSIZE_MILLIMETRE_RADIO, L"20.5", L"200"},
    };
    OpenPaperPage();
    for (const auto& c : cases) {
        // Message boxes and host calls pile up across dialogs. Both logs are emptied for each case
        // so that the expected one box and two writes belong to this case alone.
        driver_.Clear();
        HostDoubleForgetCalls();
        bool stayedOpen = false;
        OnCustomSizeDialog([&](HWND dialog) {
            Click(dialog, c.unit);
            Type(dialog, CUSTOMSIZE_WIDTH_EDIT, c.width);
            Type(dialog, CUSTOMSIZE_HEIGHT_EDIT, c.height);
            DialogDriver::Press(dialog, IDOK);
            // Read between the two presses: a refused OK must leave the window standing, and the
            // Cancel after it then closes it.
            stayedOpen = IsWindow(dialog) && IsWindowVisible(dialog);
            DialogDriver::Press(dialog, IDCANCEL);
        });
        // An ASSERT, not an EXPECT, because the next check reads the first box and would run past
        // an empty list.
        ASSERT_EQ(driver_.Boxes().size(), 1u) << c.width << " x " << c.height;
        // Only the beginning is compared, so the box may go on after this sentence.
        EXPECT_EQ(driver_.Boxes()[0].text.rfind(RangeMessage, 0), 0u);
        EXPECT_TRUE(stayedOpen);
        // In the first case the width of 200 mm is valid by itself. It still must not be written
        // when the height is refused, so a size is stored as a whole or not at all.
        EXPECT_FALSE(Wrote(L"HostSetCodedNumber(C,20000)"));
        std::vector<std::wstring> writes = CodedWrites();
        ASSERT_EQ(writes.size(), 2u) << "only the index is set aside and put back";
        EXPECT_EQ(writes[0], L"HostSetCodedNumber(8,0)");
        EXPECT_EQ(writes[1], L"HostSetCodedNumber(8,1)");
    }
    EXPECT_STREQ(FeatureNamed(PaperSizeFeatureName)->GetFeatureCurrentOptionName(), L"Letter");
}

TEST_F(PaperPanel, UpDownStepsDefaultsAndUnitSwitchesStoreWhatTheyShow)
{
    OpenPaperPage();
    std::wstring stepped, defaults, backInInches;
    OnCustomSizeDialog([&](HWND dialog) {
        Click(dialog, CUSTOMSIZE_MILLIMETRE_RADIO);
        HWND upDown = GetDlgItem(dialog, CUSTOMSIZE_WIDTH_UPDOWN);
        // UDM_SETPOS32 moves the position without telling the dialog. The WM_VSCROLL that a user's
        // click would cause is therefore sent by hand, with the new position in the high word and
        // the control in lParam. 217 is one step above the 216 mm shown for US Letter, so the unit
        // has to be millimetres by then.
        SendMessageW(upDown, UDM_SETPOS32, 0, 217);
        SendMessageW(dialog, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 217), reinterpret_cast<LPARAM>(upDown));
        stepped = Text(dialog, CUSTOMSIZE_WIDTH_EDIT);
        Click(dialog, CUSTOMSIZE_INCH_RADIO);
        backInInches = Text(dialog, CUSTOMSIZE_WIDTH_EDIT);
        Click(dialog, CUSTOMSIZE_DEFAULTS_BUTTON);
        defaults = Text(dialog, CUSTOMSIZE_WIDTH_EDIT) + L"x" + Text(dialog, CUSTOMSIZE_HEIGHT_EDIT);
        DialogDriver::Press(dialog, IDOK);
    });
    EXPECT_EQ(stepped, L"217");
    // The step carries over the change of unit: 217 mm is 21700, and 21700 / 2540 = 8.543, shown
    // as 8.54. Had it been lost, the edit would show 8.50 again.
    EXPECT_EQ(backInInches, L"8.54");
    EXPECT_EQ(defaults, L"8.27x11.69") << "string 78 says Letter: the defaults are shown in inches";
    // What counts is the text in the edit, not the default behind it. The default of 21000 shows
    // as 8.27, and 8.27 x 2540 = 21005.8 is cut to 21005.
    EXPECT_TRUE(Wrote(L"HostSetCodedNumber(C,21005)")) << "the shown 8.27 inches";
}

TEST_F(PaperPanel, WithoutDefaultsTheMinimumsAndWithInvertedLimitsNothingIsAccepted)
{
    // A zero width alone makes the pair of defaults unusable: the default height is still 29700,
    // but the button falls back to the minimum for both edits.
    HostDoubleSetCodedNumber(CustomDefaultWidthCode, 0);
    OpenPaperPage();
    std::wstring defaults;
    OnCustomSizeDialog([&](HWND dialog) {
        Click(dialog, CUSTOMSIZE_DEFAULTS_BUTTON);
        defaults = Text(dialog, CUSTOMSIZE_WIDTH_EDIT) + L"x" + Text(dialog, CUSTOMSIZE_HEIGHT_EDIT);
        DialogDriver::Press(dialog, IDCANCEL);
    });
    // Here 10000 / 2540 = 3.937 is rounded up to 3.94, unlike in the limits text, which shows
    // 3.93. The difference matters: 3.94 converts back to 10007 and is accepted, while 3.93 would
    // give 9982, below the minimum.
    EXPECT_EQ(defaults, L"3.94x3.94");

    // With 40000 to 30000 no width can satisfy both limits, so even the unchanged US Letter size
    // is refused with a message. The panel stays open meanwhile, since the dialog takes the limits
    // when it opens.
    HostDoubleSetCodedNumber(CustomWidthMinimumCode, 40000); // above its maximum
    HostDoubleForgetCalls();
    OnCustomSizeDialog([&](HWND dialog) {
        DialogDriver::Press(dialog, IDOK);
        DialogDriver::Press(dialog, IDCANCEL);
    });
    // Counts both dialogs of this test. The first one showed no box, so this one comes from the
    // refused OK.
    EXPECT_EQ(driver_.Boxes().size(), 1u);
    EXPECT_FALSE(Wrote(L"HostSetCodedNumber(C,21590)"));
}

TEST_F(PaperPanel, CoverBoxesShowAndHideTheirRowsAndSelectTheirFeatures)
{
    OpenPaperPage();
    EXPECT_TRUE(Visible(PAPER_FRONT_COVER_BOX));
    EXPECT_TRUE(Visible(PAPER_BACK_COVER_BOX));
    // These ids are controls that appear when the cover is switched on. The boxes themselves are
    // visible from the start.
    EXPECT_FALSE(Visible(PAPER_FRONT_ROWS + 3));
    EXPECT_FALSE(Visible(PAPER_BACK_ROWS + 3));
    RECT before = {};
    GetWindowRect(panel_, &before);
    // Kept because the row is renamed to "Other pages" while a cover is on and has to get this
    // very caption back at the end.
    std::wstring caption = Text(panel_, PAPER_PAPER_ROWS);

    SendMessageW(GetDlgItem(panel_, PAPER_FRONT_COVER_BOX), BM_CLICK, 0, 0);
    PumpMessages(PumpMs);
    EXPECT_TRUE(Visible(PAPER_FRONT_ROWS + 3));
    EXPECT_TRUE(Visible(PAPER_FRONT_ROWS + 4));
    EXPECT_STREQ(FeatureNamed(FrontCoverFeatureName)->GetFeatureCurrentOptionName(), OnWord);
    EXPECT_EQ(Text(panel_, PAPER_PAPER_ROWS), L"Other pages") << "was " << std::string(caption.begin(), caption.end());
    RECT grown = {};
    GetWindowRect(panel_, &grown);
    // The panel grows to make room for the cover's row; the rows below move down and aren't
    // covered.
    EXPECT_GT(grown.bottom - grown.top, before.bottom - before.top);
    RECT frontRow = {}, paperRow = {};
    GetWindowRect(GetDlgItem(panel_, PAPER_FRONT_ROWS), &frontRow);
    GetWindowRect(GetDlgItem(panel_, PAPER_PAPER_ROWS), &paperRow);
    EXPECT_LT(frontRow.bottom, paperRow.top) << "the front row stands above the paper row";

    // Gives the front cover a source of its own first, so that the check below proves that
    // switching the cover off resets it, and not merely that it never had one.
    FeatureNamed(FrontCoverSourceFeatureName)->SelectOptionByName(L"Tray2", 7);
    SendMessageW(GetDlgItem(panel_, PAPER_FRONT_COVER_BOX), BM_CLICK, 0, 0);
    SendMessageW(GetDlgItem(panel_, PAPER_BACK_COVER_BOX), BM_CLICK, 0, 0);
    PumpMessages(PumpMs);
    EXPECT_FALSE(Visible(PAPER_FRONT_ROWS + 3));
    EXPECT_TRUE(Visible(PAPER_BACK_ROWS + 3));
    EXPECT_STREQ(FeatureNamed(FrontCoverSourceFeatureName)->GetFeatureCurrentOptionName(), ThirdOffWord)
        << "a cover turned off takes no source";
    EXPECT_STREQ(FeatureNamed(BackCoverFeatureName)->GetFeatureCurrentOptionName(), OnWord);
    EXPECT_STREQ(FeatureNamed(FrontCoverFeatureName)->GetFeatureCurrentOptionName(), OffWord);

    // A change elsewhere (a preset, the defaults) reaches the boxes at the next refresh.
    FeatureNamed(BackCoverFeatureName)->SelectOptionByName(OffWord, 7);
    SendMessageW(panel_, PanelRefreshMessage, 0, 0);
    EXPECT_EQ(IsDlgButtonChecked(panel_, PAPER_BACK_COVER_BOX), BST_UNCHECKED);
    EXPECT_FALSE(Visible(PAPER_BACK_ROWS + 3));
    EXPECT_EQ(Text(panel_, PAPER_PAPER_ROWS), caption);
}

// ---- The page-exception editor, opened from the panel --------------------------------------

std::wstring ListLine(HWND dialog, int index)
{
    // A line holds the range and then one label per value, separated by tabs. LB_GETTEXT takes no
    // buffer size, so 512 characters must be enough for the lines read here. An index past the end
    // leaves the string empty.
    wchar_t text[512] = {};
    SendDlgItemMessageW(dialog, PAGEX_LIST, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

int LineCount(HWND dialog) { return static_cast<int>(SendDlgItemMessageW(dialog, PAGEX_LIST, LB_GETCOUNT, 0, 0)); }

void SelectLine(HWND dialog, int index)
{
    // LB_SETCURSEL sends no notice to the dialog. Without the second message the line would be
    // highlighted, but its values wouldn't be loaded into the combos.
    SendDlgItemMessageW(dialog, PAGEX_LIST, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(PAGEX_LIST, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, PAGEX_LIST)));
}

// Picks the entry of that text as a user does: the selection, then the combo's notice.
void Choose(HWND dialog, int comboId, const wchar_t* text)
{
    HWND combo = GetDlgItem(dialog, comboId);
    LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t entry[128] = {};
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(entry));
        // If no entry has that text the selection stays as it is and the notice below is sent all
        // the same, so a misspelt text shows up as an unchanged value later on.
        if (lstrcmpW(entry, text) == 0) SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    }
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// Sends the click notice without touching the button, so a radio button keeps its old state and a
// hidden button can be pressed as well.
void Press(HWND dialog, int id)
{
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Adds access to the list as the engine stores it, apart from what the editor shows. The list is
// read and written through the context, while engine_ supplies the log of the calls that arrived
// at the engine double.
class PageExceptionEditor : public PaperPanel {
protected:
    std::wstring StoredText()
    {
        std::vector<wchar_t> text(PageExceptionHelper::TextSize, L'\0');
        // A failed read gives the same empty string as an empty list. The expected texts in the
        // comparisons are not empty, so such a failure doesn't go unnoticed there.
        if (Failed(context_->ReadEnginePageExceptions(PageExceptionEngineKey, text.data(), text.size()))) return L"";
        return text.data();
    }
    void Store(const std::wstring& text)
    {
        (void)context_->WriteEnginePageExceptions(PageExceptionEngineKey, text.c_str(), 0);
    }
    void OnEditor(std::function<void(HWND)> script)
    {
        driver_.ScriptNextDialog(std::move(script));
        PressPanelButton(PAPER_EXCEPTION_BUTTON);
    }
    int EngineWrites()
    {
        int writes = 0;
        // The comparison is evaluated first, and its true or false is then added as 1 or 0.
        for (const std::wstring& call : engine_.Calls()) writes += call.rfind(L"EngineWritePageExceptions(", 0) == 0;
        return writes;
    }
    DoubleClient engine_{HostDoubleDriverFolder() + L"\\sample.ext"};
};

TEST_F(PageExceptionEditor, RangesAreAddedReplacedMovedAndDeletedAndOkStoresThem)
{
    OpenPaperPage();
    std::wstring first, added, replaced, moved, marked;
    int afterOverlap = 0, afterMarked = 0, afterDelete = 0;
    OnEditor([&](HWND dialog) {
        first = ListLine(dialog, 0);
        // Doubled separators are collapsed and the '^' is dropped, so this becomes 3,5-9 in the
        // list.
        Type(dialog, PAGEX_RANGE_EDIT, L"3,,5--9^");
        Choose(dialog, PAGEX_FEATURE_COMBO, L"Tray 2");
        Press(dialog, PAGEX_ADD_BUTTON);
        added = ListLine(dialog, 1);
        Type(dialog, PAGEX_RANGE_EDIT, L"12");
        // The second feature's combo lies two ids after the first one's. The first combo isn't
        // touched and still says Tray 2, which is how the line for page 12 gets that source as
        // well.
        Choose(dialog, PAGEX_FEATURE_COMBO + 2, L"Heavy paper");
        Press(dialog, PAGEX_ADD_BUTTON);
        // Selecting the line loads Tray 2 and Plain paper into the combos, replacing the Heavy
        // paper left from the last Add. Replace then changes the range and keeps the line's own
        // values.
        SelectLine(dialog, 1);
        Type(dialog, PAGEX_RANGE_EDIT, L"20-25");
        Press(dialog, PAGEX_REPLACE_BUTTON);
        replaced = ListLine(dialog, 1);
        SelectLine(dialog, 2);
        Press(dialog, PAGEX_UP_BUTTON);
        moved = ListLine(dialog, 1);
        // Page 21 falls inside 20-25, so Add is refused with a message and the count stays at 3.
        Type(dialog, PAGEX_RANGE_EDIT, L"21");
        Press(dialog, PAGEX_ADD_BUTTON);
        afterOverlap = LineCount(dialog);
        // The sample's description has the paper fields: no marks are offered, the typed '^' goes.
        Type(dialog, PAGEX_RANGE_EDIT, L"^30");
        marked = Text(dialog, PAGEX_RANGE_EDIT);
        Press(dialog, PAGEX_ADD_BUTTON);
        afterMarked = LineCount(dialog);
        SelectLine(dialog, 3);
        Press(dialog, PAGEX_DELETE_BUTTON);
        Type(dialog, PAGEX_RANGE_EDIT, L"");
        afterDelete = LineCount(dialog);
        RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        WriteWindowPicture(dialog, L"page-exception-editor.bmp");
        DialogDriver::Press(dialog, IDOK);
    });
    EXPECT_EQ(first, L"All other pages\tAutomatic\tPlain paper");
    EXPECT_EQ(added, L"3,5-9\tTray 2\tPlain paper") << "the range is normalised";
    EXPECT_EQ(replaced, L"20-25\tTray 2\tPlain paper") << "the selected line's values came back into the combos";
    EXPECT_EQ(moved, L"12\tTray 2\tHeavy paper");
    ASSERT_EQ(driver_.Boxes().size(), 1u) << "21 lies in 20-25";
    EXPECT_EQ(driver_.Boxes()[0].text, L"These pages already have settings of their own in another line.");
    EXPECT_EQ(afterOverlap, 3);
    EXPECT_EQ(marked, L"30");
    EXPECT_EQ(afterMarked, 4);
    EXPECT_EQ(afterDelete, 3);

    EXPECT_EQ(StoredText(), L"#*:*InputSlot\\Auto\t*MediaType\\Plain;12:*InputSlot\\Tray2\t*MediaType\\Heavy;"
                            L"20-25:*InputSlot\\Tray2\t*MediaType\\Plain;");
    EXPECT_EQ(FeatureNamed(PageExceptionFeatureName)->GetNodeValue(), 1);
    PageExceptionHelper helper(context_);
    std::vector<PaperSummaryLine> summary = BuildPaperSummary(helper, nullptr);
    PumpMessages(PumpMs);
    RedrawWindow(sheet_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    WriteWindowPicture(sheet_, L"paper-panel-exceptions.bmp");
    RECT group = {};
    GetWindowRect(GetDlgItem(panel_, PAPER_EXCEPTION_GROUP), &group);
    EXPECT_GT(group.bottom - group.top, 70) << "the group holds the two listed ranges";
}

TEST_F(PageExceptionEditor, CancelLeavesTheStoredListAndTheFeatureAsTheyWere)
{
    OpenPaperPage();
    ASSERT_EQ(FeatureNamed(PageExceptionFeatureName)->GetNodeValue(), 0);
    const std::wstring stored = L"#*:*InputSlot\\Auto\t*MediaType\\Plain;4:*InputSlot\\Tray1\t*MediaType\\Heavy;";
    Store(stored);
    // Taken after Store, whose own writes are already in the log. Cancel must not add any to this
    // number.
    int writes = EngineWrites();
    int lines = 0;
    int switchedOn = -1;
    OnEditor([&](HWND dialog) {
        lines = LineCount(dialog);
        // Read while the dialog is open, because the feature is 0 before and after it. A check
        // after the dialog closes couldn't see that it had been switched on.
        switchedOn = FeatureNamed(PageExceptionFeatureName)->GetNodeValue();
        SelectLine(dialog, 1);
        Press(dialog, PAGEX_DELETE_BUTTON);
        DialogDriver::Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(switchedOn, 1) << "the editor opens with the list switched on";
    EXPECT_EQ(EngineWrites(), writes);
    EXPECT_EQ(StoredText(), stored);
    EXPECT_EQ(FeatureNamed(PageExceptionFeatureName)->GetNodeValue(), 0) << "switched on for the editor only";

    // Switched off, the list is kept (a preset or the defaults may switch it on again); the
    // summary shows that no range is in effect.
    RECT before = {};
    GetWindowRect(GetDlgItem(panel_, PAPER_EXCEPTION_GROUP), &before);
    SendMessageW(panel_, PanelRefreshMessage, 0, 0);
    EXPECT_EQ(StoredText(), stored);
    RECT after = {};
    GetWindowRect(GetDlgItem(panel_, PAPER_EXCEPTION_GROUP), &after);
    // With the list switched off the group has no ranges to show, so it may shrink or stay, but
    // not grow, although the stored text still holds page 4.
    EXPECT_LE(after.bottom - after.top, before.bottom - before.top);
}

// Whatever the engine holds, the editor opens with line 0 and the records it can read.
TEST_F(PageExceptionEditor, StoredTextsOfAnyShapeOpenTheEditor)
{
    // Pieces of four characters reach 65536 exactly, which leaves no room for a terminator in a
    // buffer of that size.
    std::wstring long64k;
    while (long64k.size() < 65536) long64k += L"1:x;";
    const struct {
        std::wstring text;
        int lines;
    } cases[] = {
        {L"", 1},
        {L"7-9:*InputSlot\\Tray1\t*MediaType", 2},      // cut short
        {L"3:Tray\tOne\tTwo\tThree;", 2},               // more values than features, none matching
        {L"::;;:;", 1},
        {L"5:*NoSuchFeature\\X\t*MediaType\\Plain;", 2}, // shown as stored
        {long64k, 1},                                   // fills the engine's whole buffer: refused as cut
    };
    OpenPaperPage();
    for (const auto& c : cases) {
        Store(c.text);
        int lines = 0;
        std::wstring second;
        OnEditor([&](HWND dialog) {
            lines = LineCount(dialog);
            // Not every case has a second line, so it is asked for only when the count says it
            // exists. The dialog is always cancelled, which keeps the stored text as it was given.
            second = lines > 1 ? ListLine(dialog, 1) : L"";
            DialogDriver::Press(dialog, IDCANCEL);
        });
        EXPECT_EQ(lines, c.lines) << c.text.substr(0, 40).c_str();
    }
}

TEST_F(PageExceptionEditor, AThousandLinesAreStoredInPiecesAndReadBack)
{
    std::wstring text = L"#*:*InputSlot\\Auto\t*MediaType\\Plain;";
    // Even page numbers from 2 to 2000, so no two records share a page and none can be refused as
    // an overlap.
    for (int i = 1; i <= 1000; ++i) text += std::to_wstring(2 * i) + L":*InputSlot\\Tray1\t*MediaType\\Heavy;";
    Store(text);
    OpenPaperPage();
    int lines = 0;
    OnEditor([&](HWND dialog) {
        lines = LineCount(dialog);
        DialogDriver::Press(dialog, IDOK);
    });
    EXPECT_EQ(lines, 1001);
    EXPECT_EQ(StoredText(), text);
    // The text has 38484 characters, so a single pass in pieces of 256 already takes 151 writes.
    // The limit of 100 leaves room for a different way of cutting, but not for one large write.
    EXPECT_GT(EngineWrites(), 100) << "pieces of at most 256 characters";
}

// A description without list mode: the ranges carry the paper fields (media, source, on/off and
// the page mode).
class PaperFormEditor : public PageExceptionEditor {
protected:
    // The member is set in the constructor because the base class passes it on in SetUp, which
    // runs later.
    PaperFormEditor() { settingC_ = 0; } // the description under its own extension
    void SetUp() override
    {
        std::string text;
        std::wstring sample = HostDoubleDriverFolder() + L"\\sample.ppd";
        HANDLE file = CreateFileW(sample.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        char buffer[65536];
        DWORD read = 0;
        ReadFile(file, buffer, sizeof buffer, &read, nullptr);
        CloseHandle(file);
        text.assign(buffer, read);
        // These lines are what turns list mode on in the sample. Each is erased with its line end,
        // and a line that isn't found stops the setup, since the test would otherwise run in the
        // wrong mode without saying so.
        for (const char* line : {"*%TreeElement: element PageExceptions text\r\n", "*%TreeProperty: PageExceptions enabled\r\n",
                                 "*%TreePair: PageExceptions mode list\r\n",
                                 "*%TreePropertyPair: PageExceptions enabled mode list\r\n"}) {
            size_t at = text.find(line);
            ASSERT_NE(at, std::string::npos) << line;
            text.erase(at, strlen(line));
        }
        // The position is searched after the lines have been erased, so it fits the shortened
        // text.
        text.insert(text.find("*%Attribute: PageExceptionStyle"), "*%Attribute: PaperPageFeature *MediaType\r\n");
        ASSERT_TRUE(folder_.WriteFile(L"paperform.ppd", text));
        // The libraries are found by the base name of the description, so each gets a copy named
        // paperform beside the new file.
        for (const wchar_t* extension : {L"lan", L"oem", L"cmm", L"ext"}) {
            std::wstring from = HostDoubleDriverFolder() + L"\\sample." + extension;
            ASSERT_TRUE(CopyFileW(from.c_str(), folder_.File(std::wstring(L"paperform.") + extension).c_str(), FALSE));
        }
        PaperPanel::SetUp();
        // Comes after the base class SetUp, because that one resets the host double and writes its
        // own numbers first. The pages are queried later, in OpenPaperPage, so the new description
        // is in place by then.
        HostDoubleSetBaseFileName(folder_.File(L"paperform.ppd").c_str());
        SetHostCustomSize();
    }
    TempDir folder_; // outlives the context, which holds its libraries
};

TEST_F(PaperFormEditor, LinesCarryTheMediaTheSourceAndThePageMode)
{
    OpenPaperPage();
    std::wstring first, added, noSpans;
    OnEditor([&](HWND dialog) {
        first = ListLine(dialog, 0);
        Type(dialog, PAGEX_RANGE_EDIT, L"2-3");
        Choose(dialog, PAGEX_B_COMBO, L"Heavy paper");
        Choose(dialog, PAGEX_A_COMBO, L"Tray 2");
        Press(dialog, PAGEX_ADD_BUTTON);
        added = ListLine(dialog, 1);
        // CheckRadioButton changes the marks without a notice, and Press sends a notice without
        // changing the marks. Together they do what a user's click does.
        CheckRadioButton(dialog, PAGEX_MODE_RADIO_A, PAGEX_MODE_RADIO_C, PAGEX_MODE_RADIO_C);
        Press(dialog, PAGEX_MODE_RADIO_C);
        // The edit drops the '-' in this page mode, so "4-5" ends up as 45. As Add isn't pressed
        // afterwards, neither this range nor the new mode reaches the list, and both stored
        // records still say single.
        Type(dialog, PAGEX_RANGE_EDIT, L"4-5");
        noSpans = Text(dialog, PAGEX_RANGE_EDIT);
        RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        WriteWindowPicture(dialog, L"page-exception-editor-paper.bmp");
        DialogDriver::Press(dialog, IDOK);
    });
    EXPECT_EQ(first, L"All other pages\tPlain paper\tAutomatic\tOff\tSingle-sided");
    EXPECT_EQ(added, L"2-3\tHeavy paper\tTray 2\tOff\tSingle-sided");
    EXPECT_EQ(noSpans, L"45") << "this page mode takes single pages only";
    // Without list mode there is no leading '#', and the values are bare option names in a fixed
    // order: media, source, on/off and page mode. The position alone tells what a value belongs
    // to.
    EXPECT_EQ(StoredText(), L"*:Plain\tAuto\tOff\tsingle;2-3:Heavy\tTray2\tOff\tsingle;");

    std::wstring readBack;
    OnEditor([&](HWND dialog) {
        readBack = LineCount(dialog) > 1 ? ListLine(dialog, 1) : L"";
        DialogDriver::Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(readBack, added);
}

// ---- The main settings dialog, the paper panel's further dialog -------------------------------

// The panel offers its further dialog with a page set chosen (setting A) and setting C 0.
class MainSettings : public PageExceptionEditor {
protected:
    MainSettings()
    {
        // The base class constructors have already run, so these values replace the defaults
        // before SetUp uses them.
        settingA_ = 1;
        settingB_ = 2;
        settingC_ = 0;
    }
    void OnMainSettings(std::function<void(HWND)> script)
    {
        driver_.ScriptNextDialog(std::move(script));
        // The press would reach a hidden button too, so its visibility is checked first. This
        // fails if the settings above don't make the panel offer the dialog.
        ASSERT_TRUE(Visible(PAPER_DIALOG_BUTTON));
        PressPanelButton(PAPER_DIALOG_BUTTON);
    }
    static std::wstring Selected(HWND dialog, int combo)
    {
        // The window text of a drop-down list is its selected entry, so this gives the shown
        // choice without asking for an index.
        wchar_t text[128] = {};
        GetDlgItemTextW(dialog, combo, text, 128);
        return text;
    }
};

TEST_F(MainSettings, ShowsThePaperPathAndCancelUndoesEveryChange)
{
    OpenPaperPage();
    std::wstring source, sourceLabel, finisher;
    std::wstring before[3];
    const wchar_t* names[3] = {L"*MainListB", L"*MainSwitchB", L"*MainSwitchA"};
    // Copied into strings of their own before the dialog opens, so the comparison after Cancel
    // doesn't depend on memory that belongs to the feature.
    for (int i = 0; i < 3; ++i) before[i] = FeatureNamed(names[i])->GetFeatureCurrentOptionName();
    bool staplerOff = false;
    OnMainSettings([&](HWND dialog) {
        source = Selected(dialog, MAINSET_LIST_A_COMBO);
        sourceLabel = Text(dialog, MAINSET_LIST_A_LABEL);
        finisher = Selected(dialog, MAINSET_SWITCH_A_COMBO);
        RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        WriteWindowPicture(dialog, L"main-settings.bmp");
        // Switch B is turned on while A is on, and then A is turned off. B has to go off with it,
        // which can be seen only because it was on before.
        Choose(dialog, MAINSET_SWITCH_A_COMBO, L"On");
        Choose(dialog, MAINSET_SWITCH_B_COMBO, L"On");
        Choose(dialog, MAINSET_SWITCH_A_COMBO, L"Off");
        // Looks at the combo's entry and the feature's option together, so that a window that is
        // updated without its model, or the other way round, doesn't pass.
        staplerOff = SendDlgItemMessageW(dialog, MAINSET_SWITCH_B_COMBO, CB_GETCURSEL, 0, 0) == 1 &&
                     lstrcmpW(FeatureNamed(L"*MainSwitchB")->GetFeatureCurrentOptionName(), L"False") == 0;
        Choose(dialog, MAINSET_LIST_B_COMBO, L"Heavy paper");
        DialogDriver::Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(source, L"Automatic");
    EXPECT_EQ(sourceLabel, L"Paper source");
    // The label is taken after the dialog closed. It equals the one shown at the start because
    // Cancel has put the feature back by then.
    EXPECT_EQ(finisher, FeatureNamed(L"*MainSwitchA")->GetCurrentOptionLabel());
    EXPECT_TRUE(staplerOff) << "without the finisher the stapler is off too";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(before[i], FeatureNamed(names[i])->GetFeatureCurrentOptionName()) << "Cancel rolls back " << i;
}

TEST_F(MainSettings, OkKeepsTheChoicesAndTellsTheEngineNoDeviceListsWereUsed)
{
    OpenPaperPage();
    OnMainSettings([&](HWND dialog) {
        Choose(dialog, MAINSET_LIST_B_COMBO, L"Heavy paper");
        Press(dialog, MAINSET_PAIR_RADIO_2); // hidden without device lists: nothing happens
        Choose(dialog, MAINSET_PAIR_COMBO, L"Short edge first");
        DialogDriver::Press(dialog, IDOK);
    });
    EXPECT_STREQ(FeatureNamed(L"*MainListB")->GetFeatureCurrentOptionName(), L"Heavy");
    EXPECT_STREQ(FeatureNamed(L"*MainPair")->GetFeatureCurrentOptionName(), L"ShortEdge");
    bool deviceModeStored = false;
    for (const std::wstring& call : engine_.Calls())
        deviceModeStored = deviceModeStored || (call.rfind(L"EngineSetNumber(", 0) == 0 && call.find(L",16,0)") != std::wstring::npos);
    EXPECT_TRUE(deviceModeStored);
}

// A printer that reports its trays and media: the source and media combos list the device's
// values, and the device's texts choose only among the features' own options.
class MainSettingsWithDevice : public MainSettings {
protected:
    void SetUp() override
    {
        // The host name and the flag are written to the registry before the base class SetUp
        // creates the context, so that they are there when it starts.
        RegistryStore store;
        ASSERT_EQ(store.OpenRegistryStore(PaperPrinterName, nullptr), ResultOk);
        ASSERT_EQ(store.WriteHostNameValue(L"localhost"), ResultOk);
        ASSERT_EQ(store.WriteHostFlagA(1), ResultOk); // the query button is offered
        MainSettings::SetUp();
        auto ids = reinterpret_cast<CommDoubleSetOptionIdsFunction>(
            reinterpret_cast<void*>(GetProcAddress(comm_.Module(), CommDoubleSetOptionIdsName)));
        auto add = reinterpret_cast<CommDoubleAddOptionListFunction>(
            reinterpret_cast<void*>(GetProcAddress(comm_.Module(), CommDoubleAddOptionListName)));
        ASSERT_NE(ids, nullptr);
        ASSERT_NE(add, nullptr);
        // The two ids are announced first, and a list is then added under each: the trays as 1 and
        // the media as 2.
        const int32_t listIds[] = {1, 2};
        ids(2, listIds, 2);
        // Tray2 is the printer's current value, and the count of 4 has to agree with the table
        // below. "Bogus" is a value that the feature has no option for.
        DeviceOptionList trays = List(L"*MainListA", L"Tray2", L"Tray 2 (device)", 4);
        const DeviceOptionValue trayValues[] = {Value(L"Auto", L"Automatic tray"), Value(L"Tray2", L"Tray 2 (device)"),
                                                Value(L"Envelope", L"Envelope feeder"), Value(L"Bogus", L"Not a tray")};
        add(1, &trays, trayValues, 4);
        DeviceOptionList media = List(L"*MainListB", L"Heavy", L"Card", 2);
        const DeviceOptionValue mediaValues[] = {Value(L"Plain", L"Office paper"), Value(L"Heavy", L"Card")};
        add(2, &media, mediaValues, 2);
    }
    void TearDown() override
    {
        MainSettings::TearDown();
        RegistryStore store;
        // The registry outlives the test, and the printer stays installed for the rest of the
        // group, so the flag is cleared again. This happens after the base class has destroyed the
        // context.
        if (Succeeded(store.OpenRegistryStore(PaperPrinterName, nullptr))) (void)store.WriteHostFlagA(0);
    }
    static DeviceOptionList List(const wchar_t* name, const wchar_t* key, const wchar_t* display, int16_t count)
    {
        DeviceOptionList list = {};
        list.valueCount = count;
        lstrcpynW(list.name, name, DeviceOptionTextLength);
        // One field carries both texts of the current value: the key at its start and the display
        // text DeviceValueTextLength characters further on. lstrcpynW ends each within its part,
        // so a long key is cut and can't run into the display text.
        lstrcpynW(list.secondText, key, DeviceValueTextLength);
        lstrcpynW(list.secondText + DeviceValueTextLength, display, DeviceValueTextLength);
        return list;
    }
    static DeviceOptionValue Value(const wchar_t* key, const wchar_t* display)
    {
        DeviceOptionValue value = {};
        lstrcpynW(value.keyText, key, DeviceValueTextLength);
        lstrcpynW(value.displayText, display, DeviceValueTextLength);
        return value;
    }
    static std::vector<std::wstring> Entries(HWND dialog, int combo)
    {
        std::vector<std::wstring> entries;
        LRESULT count = SendDlgItemMessageW(dialog, combo, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            wchar_t text[300] = {};
            SendDlgItemMessageW(dialog, combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            entries.push_back(text);
        }
        return entries;
    }
    DoubleClient comm_{HostDoubleDriverFolder() + L"\\sample.cmm"};
};

TEST_F(MainSettingsWithDevice, TheDevicesListsFillTheCombosAndOkStoresTheChoice)
{
    OpenPaperPage();
    std::vector<std::wstring> trays;
    std::wstring shownTray, mediaBox, bogus;
    bool queryOffered = false, customEnabled = false;
    OnMainSettings([&](HWND dialog) {
        queryOffered = IsWindowVisible(GetDlgItem(dialog, MAINSET_QUERY_BUTTON)) != FALSE;
        // Until the query is made the combos don't yet hold the lists read below, so this press
        // comes before them.
        Press(dialog, MAINSET_QUERY_BUTTON);
        trays = Entries(dialog, MAINSET_LIST_A_COMBO);
        shownTray = Selected(dialog, MAINSET_LIST_A_COMBO);
        mediaBox = Selected(dialog, MAINSET_LIST_B_COMBO);
        Choose(dialog, MAINSET_LIST_A_COMBO, L"Not a tray");
        // Copied while the dialog is open. The query had set the feature to the device's current
        // Tray2, and choosing an entry without a matching option leaves it there.
        bogus = FeatureNamed(L"*MainListA")->GetFeatureCurrentOptionName();
        Choose(dialog, MAINSET_LIST_A_COMBO, L"Envelope feeder");
        customEnabled = IsWindowEnabled(GetDlgItem(dialog, MAINSET_KEY_B_BUTTON)) != FALSE;
        RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        WriteWindowPicture(dialog, L"main-settings-device.bmp");
        DialogDriver::Press(dialog, IDOK);
    });
    EXPECT_TRUE(queryOffered);
    EXPECT_EQ(trays, (std::vector<std::wstring>{L"Automatic tray", L"Tray 2 (device)", L"Envelope feeder", L"Not a tray"}));
    EXPECT_EQ(shownTray, L"Tray 2 (device)") << "after the query the device's current value";
    EXPECT_EQ(mediaBox, L"Card");
    EXPECT_STREQ(bogus.c_str(), L"Tray2") << "a device value the feature lacks selects nothing";
    EXPECT_TRUE(customEnabled);
    EXPECT_STREQ(FeatureNamed(L"*MainListA")->GetFeatureCurrentOptionName(), L"Envelope");
    std::vector<std::wstring> calls = engine_.Calls();
    auto called = [&](const std::wstring& part) {
        for (const std::wstring& call : calls) {
            // The parts searched for include the comma before the number and the closing bracket,
            // so ",2," can't match a 12, nor ",16,1)" a value of 10.
            if (call.find(part) != std::wstring::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(called(L",2,Envelope feeder)")) << "the shown text under the combo's text id";
    EXPECT_TRUE(called(L",5,Envelope)")) << "the key text under its key id";
    EXPECT_TRUE(called(L",18,1)"));
    EXPECT_TRUE(called(L",16,1)")) << "the engine learns the dialog used the device's lists";
    EXPECT_TRUE(called(L"EngineCommit("));
}

TEST(MainSettingsTexts, CaptionsMoveDownWithTheirLength)
{
    EXPECT_EQ(VerticalCaptionShift(4), 0);
    EXPECT_EQ(VerticalCaptionShift(10), 18);
    // An empty caption gives 0 as the one of 4 characters does, not a negative shift.
    EXPECT_EQ(VerticalCaptionShift(0), 0);
}

// Device lists are outside input: texts that fill their fields are read to their length only.
TEST(MainSettingsTexts, DeviceTextsAreBoundedCopies)
{
    static DeviceOptionList list = {};
    static DeviceOptionValue values[MaxDeviceOptionValues] = {};
    // Fills the field to its last character with no terminator. A reader that looks for one would
    // run on from the key into the display text, so the expected lengths prove that each part is
    // read by its size.
    for (size_t i = 0; i < DeviceOptionTextLength; ++i) list.secondText[i] = i < DeviceValueTextLength ? L'k' : L'd';
    list.valueCount = MaxDeviceOptionValues + 5; // more than the table holds
    for (int i = 0; i < MaxDeviceOptionValues; ++i) {
        for (size_t c = 0; c < DeviceValueTextLength; ++c) {
            // Value 0 is made of a and A, value 1 of b and B, and so on, starting again after 26.
            // Neither field has a terminator.
            values[i].keyText[c] = L'a' + static_cast<wchar_t>(i % 26);
            values[i].displayText[c] = L'A' + static_cast<wchar_t>(i % 26);
        }
        list.values[i] = &values[i];
    }
    std::wstring key, display;
    ASSERT_TRUE(DeviceCurrentTexts(list, &key, &display));
    EXPECT_EQ(key, std::wstring(DeviceValueTextLength, L'k'));
    EXPECT_EQ(display, std::wstring(DeviceValueTextLength, L'd'));
    int count = 0;
    while (DeviceValueTexts(list, count, &key, &display)) ++count;
    EXPECT_EQ(count, MaxDeviceOptionValues);
    // The text of C is the display text of value 2, whose key is made of c.
    EXPECT_EQ(DeviceKeyForDisplayText(list, std::wstring(DeviceValueTextLength, L'C')), std::wstring(DeviceValueTextLength, L'c'));
    // A text that isn't in the list comes back unchanged as its own key, so the caller gets a
    // usable string in either case.
    EXPECT_EQ(DeviceKeyForDisplayText(list, L"not listed"), L"not listed");
    // The values are still in the table, so this shows that the count limits the reading as well
    // as the table's size.
    list.valueCount = 0;
    EXPECT_FALSE(DeviceValueTexts(list, 0, &key, &display));
}

} // namespace
