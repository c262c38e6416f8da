// The network printer's pages through the sample's sheet: the network panel on the device page,
// the once notice, the status page with the test agent's supplies, the device page's buttons and
// the options the device reports.

#include <windows.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ContextFixture.h"
#include "DeviceFixture.h"
#include "core/ExtensionModules.h"
#include "core/ExtensionRecords.h"
#include "device/DeviceIds.h"
#include "device/DeviceLink.h"
#include "device/DeviceTexts.h"
#include "device/HostSettings.h"
#include "device/StatusDialog.h"
#include "device/StatusListPair.h"
#include "base/PtrList.h"
#include "model/Feature.h"
#include "model/FeatureGroup.h"
#include "model/FeatureModel.h"
#include "model/ModelNames.h"
#include "model/OptionItem.h"
#include "pages/LayoutPanelIds.h"
#include "resources/SampleDevice.h"
#include "support/ChildWindows.h"
#include "support/DialogDriver.h"
#include "support/HostSheet.h"
#include "support/MessagePump.h"
#include "view/ColumnHeader.h"
#include "view/HostPageRecord.h"
#include "view/PropertyPageElement.h"

namespace {

constexpr wchar_t DevicePageTitle[] = L"Device";
constexpr wchar_t StatusPageTitle[] = L"Status";
constexpr wchar_t SilentHost[] = L"127.0.0.3"; // nothing answers there

// The tray, finisher and memory words go into slots 0, 1 and 2 and the other slots stay empty.
// Once applied, they select Installed, True and 256MB in the three features the tests read.
DeviceInfoBlock SampleBlock()
{
    DeviceInfoBlock block = {};
    wcscpy(block.slots[0], SampleTrayWord);
    wcscpy(block.slots[1], SampleFinisherWord);
    wcscpy(block.slots[2], SampleMemoryWord);
    return block;
}

// A row of a list painted into a memory DC, read back by colour.
class RowCanvas {
public:
    RowCanvas(int width, int height) : width_(width), height_(height)
    {
        HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        // The bitmap is made from the screen DC because a fresh memory DC holds a monochrome
        // bitmap; one made to match dc_ would have no colours to check.
        bitmap_ = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        old_ = SelectObject(dc_, bitmap_);
        RECT all = {0, 0, width, height};
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~RowCanvas()
    {
        // GDI does not delete a bitmap that is still selected into a DC, so the old object goes
        // back in first.
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC Dc() const { return dc_; }
    RECT Row() const { return {0, 0, width_, height_}; }
    COLORREF Pixel(int x, int y) const { return GetPixel(dc_, x, y); }
    // Looks at the columns from "from" up to but not including "to", over the full height. The
    // match is exact: one pixel in the full colour is enough, and blended edge pixels do not
    // count.
    bool Has(COLORREF colour, int from, int to) const
    {
        for (int x = from; x < to; ++x)
            for (int y = 0; y < height_; ++y)
                if (GetPixel(dc_, x, y) == colour) return true;
        return false;
    }

private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

// Adds doubles of the driver's libraries and a property sheet to the printer and context of
// ContextFixture. A test scripts what the device reports, calls OpenSheet, and takes the page it
// works on from ShowPage; driver_ answers the dialogs and collects the message boxes on the way.
class DevicePagesTest : public ContextFixture {
protected:
    void SetUp() override
    {
        ContextFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, but TearDown still runs; it
        // relies on sheet_ and context_ being null until something was made.
        ASSERT_FALSE(TestCommunity().empty()) << "run through scripts/with-snmpd.sh: no test agent";
        comm_.Reset();
        resources_.Reset();
        // The community stored here is the one the device query later passes to QueryOpen.
        WriteUserValue(QueryAccessValueName, TestCommunity().c_str());
        // ClearDeviceValues does not cover this value, and a tick left by an earlier test would
        // keep the notice from appearing.
        WriteUserValue(NetworkTestNoticeValueName, nullptr);
    }

    void TearDown() override
    {
        // The window goes before the context, because its pages work on that context. Pumping in
        // between lets messages left by the destruction run while the context still exists.
        if (sheet_ != nullptr) DestroyWindow(sheet_);
        PumpMessages(20);
        ContextFixture::TearDown();
    }

    // The sheet of a context made with the stored device values (host, enabled, asked).
    // pages: how many the query gives (a reset customisation double offers no page of its own).
    void OpenSheet(const wchar_t* host, DWORD enabled, DWORD asked, int pages = SamplePageCount)
    {
        // The values have to be stored before Create: with asked set to 1 the first device query
        // already runs while the context is being made.
        WriteDeviceValues(host, enabled, asked, 1);
        ASSERT_NE(Create(L"FILE:", 1, 0), nullptr);
        int count = 0;
        ASSERT_EQ(QueryPropertyPages(nullptr, context_, records_, &count), ResultOk);
        ASSERT_EQ(count, pages);
        // Kept for ShowPage and for a test that opens a second sheet from the same records.
        count_ = count;
        sheet_ = OpenHostSheet(records_, count, L"Device pages");
        ASSERT_NE(sheet_, nullptr);
        PumpMessages(50);
    }

    HWND ShowPage(const wchar_t* title)
    {
        for (int i = 0; i < count_; ++i) {
            // A title can be a resource id in the shape of a pointer, which wcscmp must not
            // follow, so only real strings are compared.
            if (records_[i].pszTitle != nullptr && !IS_INTRESOURCE(records_[i].pszTitle) &&
                wcscmp(records_[i].pszTitle, title) == 0) {
                // A property sheet creates a page's window when the page is first selected, so the
                // page is selected by its index first and its window asked for afterwards.
                SendMessageW(sheet_, PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
                PumpMessages(50);
                return reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
            }
        }
        return nullptr;
    }

    std::wstring Option(const wchar_t* feature)
    {
        Feature* node = context_->GetFeatureModel()->FindFeature(feature);
        OptionItem* option = node != nullptr ? node->GetCurrentOption() : nullptr;
        // An unknown feature, a feature without a current option and an option without a name all
        // read as "(none)".
        return option != nullptr && option->GetOptionName() != nullptr ? option->GetOptionName() : L"(none)";
    }


    DWORD NoticeValue()
    {
        RegistryStore store;
        HKEY key = nullptr;
        // 99 stands for no stored value and can be told from a stored 0, which is what confirming
        // the notice with a clear box leaves behind.
        DWORD value = 99;
        if (Failed(store.OpenRegistryStore(DeviceTestPrinterName, nullptr)) ||
            Failed(store.GetUserKey(&key, UserPrinterKeyKind)) ||
            Failed(RegistryStore::QueryDwordValue(key, NetworkTestNoticeValueName, &value)))
            return 99;
        return value;
    }

    DoubleClient comm_{DriverFile(L"sample.cmm")};
    DoubleClient resources_{DriverFile(L"sample.lan")};
    DoubleClient query_{DriverFile(QueryLibraryName)};
    // Has to follow comm_, since it takes the module from it during construction.
    CommScript script_{comm_.Module()};
    DialogDriver driver_;
    HostPageRecord records_[MaxPropertyPages] = {};
    int count_ = 0;
    HWND sheet_ = nullptr;
};

} // namespace

TEST_F(DevicePagesTest, TheNetworkPanelWritesThroughAtOnceAndEnablesItsButtonsAsTheHostIsTyped)
{
    OpenSheet(L"127.0.0.1", 1, 0);
    HWND page = ShowPage(DevicePageTitle);
    ASSERT_NE(page, nullptr);
    HWND enabled = FindDescendant(page, NETWORK_ENABLED_CHECK);
    HWND edit = FindDescendant(page, NETWORK_HOST_EDIT);
    HWND test = FindDescendant(page, NETWORK_TEST_BUTTON);
    HWND option = FindDescendant(page, NETWORK_OPTION_CHECK);
    ASSERT_TRUE(enabled != nullptr && edit != nullptr && test != nullptr && option != nullptr);
    EXPECT_EQ(SendMessageW(enabled, BM_GETCHECK, 0, 0), BST_CHECKED);
    wchar_t text[300] = {};
    GetWindowTextW(edit, text, 300);
    EXPECT_STREQ(text, L"127.0.0.1");
    EXPECT_TRUE(IsWindowEnabled(test));

    // Unchecking clears the stored host and the flag at once, without Apply.
    SendMessageW(enabled, BM_CLICK, 0, 0);
    // The value is emptied and not deleted: a deleted one would read as "(none)".
    EXPECT_EQ(ReadUserValue(HostNameValueName), L"");
    EXPECT_EQ(context_->GetHostSettings()->GetHostEnabledFlag(), 0);
    EXPECT_FALSE(IsWindowEnabled(edit));
    EXPECT_FALSE(IsWindowEnabled(test));

    SendMessageW(enabled, BM_CLICK, 0, 0);
    EXPECT_EQ(context_->GetHostSettings()->GetHostEnabledFlag(), 1);
    EXPECT_FALSE(IsWindowEnabled(test)); // nothing typed yet
    // Setting the text stands in for typing, as a single-line edit reports a change to its parent
    // in both cases.
    SetWindowTextW(edit, L"printer");
    EXPECT_TRUE(IsWindowEnabled(test));
    EXPECT_TRUE(IsWindowEnabled(option));
    SetWindowTextW(edit, L"");
    EXPECT_FALSE(IsWindowEnabled(test));
    EXPECT_FALSE(IsWindowEnabled(option));

    // With an empty edit the option box is disabled, so a host goes back in before the box is
    // clicked.
    SetWindowTextW(edit, L"127.0.0.1");
    SendMessageW(option, BM_CLICK, 0, 0);
    EXPECT_EQ(context_->GetHostSettings()->GetHostOptionFlag(), 1);
}

TEST_F(DevicePagesTest, ATestAgainstTheAgentAppliesTheReportedOptionsAndTheNoticeShowsUntilItsBoxIsTicked)
{
    DeviceInfoBlock block = SampleBlock();
    script_.InfoBlock(&block, sizeof block, sizeof block);
    OpenSheet(L"127.0.0.1", 1, 0);
    HWND page = ShowPage(DevicePageTitle);
    // The block is scripted already, but the sheet was opened with asked 0, so no query has run
    // and the tray still has its starting option.
    ASSERT_EQ(Option(L"*InstalledTray"), L"NotInstalled");

    // Cancelled: nothing stored. Confirmed with the box clear: shown again next time.
    size_t dialogs = driver_.DialogCaptions().size();
    // The dialog gets its steps before the click, because the notice opens and closes within the
    // click.
    driver_.ScriptNextDialog([](HWND notice) {
        DialogDriver::SetCheck(notice, ONCE_NOTICE_CHECK, true);
        DialogDriver::Press(notice, IDCANCEL);
    });
    ClickControl(FindDescendant(page, NETWORK_TEST_BUTTON));
    // Cancel outweighs the tick set just before it: nothing is stored, so the second click shows
    // the notice again.
    EXPECT_EQ(NoticeValue(), 99u); // no value
    // Counted afresh, because the cancelled notice has added a caption of its own.
    dialogs = driver_.DialogCaptions().size();
    driver_.ScriptNextDialog([](HWND notice) { DialogDriver::Press(notice, IDOK); });
    ClickControl(FindDescendant(page, NETWORK_TEST_BUTTON));
    EXPECT_TRUE(driver_.BoxTexts().empty());
    EXPECT_EQ(Option(L"*InstalledTray"), L"Installed");
    EXPECT_EQ(Option(L"*InstalledFinisher"), L"True");
    EXPECT_EQ(Option(L"*InstalledMemory"), L"256MB");
    wchar_t title[256] = {};
    context_->LoadResString(STRING_ONCE_NOTICE_TITLE, title, 256, nullptr);
    ASSERT_EQ(driver_.DialogCaptions().size(), dialogs + 1);
    EXPECT_EQ(driver_.DialogCaptions().back(), title);
    // Confirming with a clear box stores a 0, and a stored 0 still lets the notice appear, as the
    // next click shows.
    EXPECT_EQ(NoticeValue(), 0u);

    driver_.ScriptNextDialog([](HWND notice) {
        DialogDriver::SetCheck(notice, ONCE_NOTICE_CHECK, true);
        DialogDriver::Press(notice, IDOK);
    });
    ClickControl(FindDescendant(page, NETWORK_TEST_BUTTON));
    EXPECT_EQ(driver_.DialogCaptions().size(), dialogs + 2);
    EXPECT_EQ(NoticeValue(), 1u);

    // Ticked: never again; the options are applied all the same.
    context_->GetFeatureModel()->FindFeature(L"*InstalledTray")->SelectOptionByName(L"NotInstalled", 7);
    // The tray was set back to NotInstalled above, so Installed afterwards can only come from this
    // click and not from an earlier one.
    ClickControl(FindDescendant(page, NETWORK_TEST_BUTTON));
    EXPECT_EQ(driver_.DialogCaptions().size(), dialogs + 2);
    EXPECT_EQ(Option(L"*InstalledTray"), L"Installed");
    EXPECT_TRUE(driver_.BoxTexts().empty());
}

TEST_F(DevicePagesTest, ATestWhereNothingAnswersShowsOneMessageAndChangesNoOption)
{
    // There is a block to apply, so an unchanged tray shows that the silent host stopped the test
    // before the device's options were used.
    DeviceInfoBlock block = SampleBlock();
    script_.InfoBlock(&block, sizeof block, sizeof block);
    OpenSheet(SilentHost, 1, 0);
    HWND page = ShowPage(DevicePageTitle);
    size_t dialogs = driver_.DialogCaptions().size();
    ClickControl(FindDescendant(page, NETWORK_TEST_BUTTON));
    // Comparing the whole list also proves that no second message followed the first.
    EXPECT_EQ(driver_.BoxTexts(), std::vector<std::wstring>{Message(DeviceRequestFailedStringId)});
    EXPECT_EQ(Option(L"*InstalledTray"), L"NotInstalled");
    EXPECT_EQ(driver_.DialogCaptions().size(), dialogs); // no notice
}

TEST_F(DevicePagesTest, AHostTextThatCannotNameAHostIsRefusedWithItsMessage)
{
    OpenSheet(L"127.0.0.1", 1, 0);
    HWND page = ShowPage(DevicePageTitle);
    HWND edit = FindDescendant(page, NETWORK_HOST_EDIT);
    // A blank, a tab, an overlong text and a name that does not resolve. The top-level name
    // "invalid" is reserved, so the last one fails in any network.
    const std::wstring cases[] = {L"printer one", L"pr\tinter", std::wstring(300, L'a'), L"no-such-host.invalid"};
    for (const std::wstring& text : cases) {
        SCOPED_TRACE(text.substr(0, 20));
        // Cleared for each case, so the list below holds this case's message alone.
        driver_.Clear();
        SetWindowTextW(edit, text.c_str());
        ClickControl(FindDescendant(page, NETWORK_TEST_BUTTON));
        EXPECT_EQ(driver_.BoxTexts(), std::vector<std::wstring>{Message(HostUnresolvedStringId)});
        // The last good host stays stored, and the focus goes back to the edit so that the text
        // can be corrected.
        EXPECT_EQ(ReadUserValue(HostNameValueName), L"127.0.0.1");
        EXPECT_EQ(GetFocus(), edit);
    }
}

TEST_F(DevicePagesTest, TheStatusPageShowsTheAgentsSuppliesWithTheirColoursAndRefreshAsksAgain)
{
    OpenSheet(L"127.0.0.1", 1, 1); // asked at creation: the agent's state is held
    HWND page = ShowPage(StatusPageTitle);
    ASSERT_NE(page, nullptr);
    StatusListPair* pair = GetStatusPagePair(page);
    ASSERT_NE(pair, nullptr);
    ASSERT_EQ(SendDlgItemMessageW(page, STATUS_LIST, LB_GETCOUNT, 0, 0), 6);
    ASSERT_EQ(SendDlgItemMessageW(page, STATUS_LEVEL_LIST, LB_GETCOUNT, 0, 0), 4);
    const StatusItem* printer = nullptr;
    const StatusItem* black = nullptr;
    // Row 0 is the printer's own state, which has words but no level; the supplies begin at row 1.
    ASSERT_EQ(pair->GetStatusItem(0, &printer), 1);
    ASSERT_EQ(pair->GetStatusItem(1, &black), 1);
    EXPECT_STREQ(printer->firstText, L"Ready");
    EXPECT_EQ(printer->level, LevelCodeNone);
    EXPECT_STREQ(black->name, L"Black toner");
    EXPECT_EQ(black->level, 15); // 30 of 200
    std::vector<std::wstring> colours;
    std::vector<int32_t> levels;
    for (int i = 0; i < 4; ++i) {
        const LevelItem* item = nullptr;
        ASSERT_EQ(pair->GetLevelItem(i, &item), 1);
        colours.push_back(item->colourKey);
        levels.push_back(item->level);
    }
    EXPECT_EQ(colours, (std::vector<std::wstring>{L"black", L"cyan", L"magenta", L"yellow"}));
    // Yellow has a code in place of a percentage, and the list keeps it as such instead of making
    // it a number from 0 to 100.
    EXPECT_EQ(levels, (std::vector<int32_t>{15, 82, 45, LevelCodeSpecial}));

    // The black toner's row: 15 in red, a bar 15 % long in the bar colour.
    ColumnHeader* header = pair->GetListHeader(StatusListPair::StatusKind);
    ASSERT_NE(header, nullptr);
    int x = 0, width = 0;
    // The column's place comes from the header, so the pixel checks hold whatever widths the page
    // chose.
    ASSERT_EQ(header->GetHeaderColumnById(STRING_STATUS_LEVEL_COLUMN, &x, &width), 1);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, x + width + 10, 20);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT row = {0, 0, x + width + 10, 20};
    FillRect(dc, &row, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawStatusItem(dc, row, *black, *header, false, context_);
    bool redText = false;
    // The number stands in the first 30 pixels of the column and the bar begins after them, so red
    // found here belongs to the text.
    for (int px = x + 5; px < x + 30 && !redText; ++px)
        for (int py = 0; py < 20 && !redText; ++py) redText = GetPixel(dc, px, py) == LevelLowColour;
    EXPECT_TRUE(redText);
    // The bar begins 30 pixels into the column and is 40 pixels narrower than it. In a column of
    // 140 pixels it is 100 wide and 15 % fills 15: the pixel at 7 has to be filled and the one at
    // 18 not.
    int barLeft = x + 30, barWidth = width - 40, fill = 15 * barWidth / 100;
    EXPECT_EQ(GetPixel(dc, barLeft + fill / 2, 10), StatusBarColour);
    EXPECT_NE(GetPixel(dc, barLeft + fill + 3, 10), StatusBarColour);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);

    // Refresh asks the device again and shows what it answers now.
    size_t begins = CallsNamed(comm_.Calls(), L"CommBeginQuery").size();
    DeviceLevelRecord full = {};
    wcscpy(full.name, L" Black ");
    full.value = 100;
    full.maximum = 200;
    script_.Levels({full}, 1);
    ClickControl(FindDescendant(page, DEVICE_REFRESH_BUTTON));
    EXPECT_EQ(CallsNamed(comm_.Calls(), L"CommBeginQuery").size(), begins + 2); // status and levels
    // The scripted record replaces the four from the agent, so the list shrinks to one row with
    // 100 of 200, which is 50 %.
    ASSERT_EQ(SendDlgItemMessageW(page, STATUS_LEVEL_LIST, LB_GETCOUNT, 0, 0), 1);
    const LevelItem* item = nullptr;
    ASSERT_EQ(pair->GetLevelItem(0, &item), 1);
    EXPECT_EQ(item->level, 50);
    COLORREF colour = 0;
    EXPECT_TRUE(FindSupplyColour(item->colourKey, &colour, nullptr)); // blanks and letter case aside
    EXPECT_TRUE(IsWindowEnabled(FindDescendant(page, DEVICE_REFRESH_BUTTON)));

    // The page's state goes with its window, however the sheet closes.
    UiElement* element = GetPageElement(page);
    ASSERT_NE(element, nullptr);
    DestroyWindow(sheet_);
    // Null keeps TearDown from destroying the same window again.
    sheet_ = nullptr;
    PumpMessages(20);
    EXPECT_EQ(static_cast<PropertyPageElement*>(element)->GetContainerUserData(), 0);
}

TEST_F(DevicePagesTest, StatusRowsShowWordsColoursAndBarsByTheirThresholds)
{
    OpenSheet(L"127.0.0.1", 1, 1);
    HWND page = ShowPage(StatusPageTitle);
    StatusListPair* pair = GetStatusPagePair(page);
    ASSERT_NE(pair, nullptr);
    ColumnHeader* statusHeader = pair->GetListHeader(StatusListPair::StatusKind);
    ColumnHeader* levelHeader = pair->GetListHeader(StatusListPair::LevelKind);
    ASSERT_TRUE(statusHeader != nullptr && levelHeader != nullptr);
    int x = 0, width = 0;
    ASSERT_EQ(statusHeader->GetHeaderColumnById(STRING_STATUS_LEVEL_COLUMN, &x, &width), 1);

    // Words: 49 is low and red, 50 is not; neither has a bar.
    struct WordsCase {
        int32_t level;
        bool red;
    };
    // The fifth argument of DrawStatusItem, here true, asks for words instead of a number and a
    // bar. The limit for a low word lies at 50 and differs from that of the level bar, for which
    // 21 already is not low.
    for (const WordsCase& c : {WordsCase{49, true}, WordsCase{50, false}}) {
        SCOPED_TRACE(c.level);
        StatusItem item = {};
        item.level = c.level;
        RowCanvas canvas(x + width + 10, 20);
        DrawStatusItem(canvas.Dc(), canvas.Row(), item, *statusHeader, true, context_);
        EXPECT_EQ(canvas.Has(LevelLowColour, x, x + width), c.red);
        EXPECT_FALSE(canvas.Has(StatusBarColour, x, x + width));
    }

    // Supplies: the colour's bar when the column is wider than 40 pixels; empty and special
    // levels in words.
    int levelX = 0, levelWidth = 0;
    ASSERT_EQ(levelHeader->GetHeaderColumnById(STRING_LEVEL_LEVEL_COLUMN, &levelX, &levelWidth), 1);
    COLORREF cyan = 0;
    ASSERT_TRUE(FindSupplyColour(L"cyan", &cyan, nullptr));
    LevelItem supply = {};
    wcscpy(supply.colourKey, L"cyan");
    supply.level = 82;
    // 40 and 41 stand on either side of the limit: at 40 the place of the frame's corner stays
    // white, at 41 it is black.
    for (int columnWidth : {40, 41}) {
        SCOPED_TRACE(columnWidth);
        ASSERT_EQ(levelHeader->SetHeaderColumnAt(0, levelX, columnWidth), 1);
        RowCanvas canvas(levelX + columnWidth + 10, 20);
        DrawLevelItem(canvas.Dc(), canvas.Row(), supply, *levelHeader, context_);
        // The bar's frame starts 30 pixels into the column, 4 below the row's top.
        EXPECT_EQ(canvas.Pixel(levelX + 30, 4), columnWidth == 41 ? RGB(0, 0, 0) : RGB(255, 255, 255));
    }
    // The header belongs to the open page and the next canvas is sized by levelWidth, so the
    // column gets its own width back first.
    ASSERT_EQ(levelHeader->SetHeaderColumnAt(0, levelX, levelWidth), 1);
    supply.level = LevelCodeEmpty;
    RowCanvas empty(levelX + levelWidth + 10, 20);
    DrawLevelItem(empty.Dc(), empty.Row(), supply, *levelHeader, context_);
    EXPECT_TRUE(empty.Has(LevelLowColour, levelX, levelX + levelWidth)); // "empty" in red
    EXPECT_FALSE(empty.Has(cyan, levelX, levelX + levelWidth));
    // Both outputs may be null when the question is just whether a name is known.
    EXPECT_FALSE(FindSupplyColour(L"chartreuse", nullptr, nullptr));
    EXPECT_TRUE(FindSupplyColour(L"  Light Cyan ", nullptr, nullptr));
}

TEST_F(DevicePagesTest, TheStatusListsShowOnlyWhatTheDeviceSentWithinBounds)
{
    OpenSheet(L"127.0.0.1", 1, 0);
    HWND page = ShowPage(StatusPageTitle);
    StatusListPair* pair = GetStatusPagePair(page);
    ASSERT_NE(pair, nullptr);
    DeviceStatusRecord status = {};
    DeviceLevelRecord level = {};
    for (size_t i = 0; i < DeviceRecordTextLength; ++i) {
        status.name[i] = L'S';
        level.name[i] = L'L'; // filled to the end, no terminator
    }
    status.value = 5;
    status.maximum = 10;
    level.value = 1;
    level.maximum = 4;
    // The buffer figures are the records that exist, the reported ones the counts the library
    // claims. Where the claim is over the cap there is a single record behind it, so the count has
    // to be refused before the records are copied.
    struct Case {
        const char* name;
        int32_t statusBuffer, statusReported, levelBuffer, levelReported;
        LRESULT statusShown, levelShown;
    };
    const Case cases[] = {
        {"none", 0, 0, 0, 0, 0, 0},
        {"one each", 1, 1, 1, 1, 1, 1},
        {"more reported than any printer has", 1, DeviceLink::MaxDeviceRecords + 1, 1,
         DeviceLink::MaxDeviceRecords + 1, 0, 0},
        {"negative counts", 1, -1, 1, -5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script_.Status(std::vector<DeviceStatusRecord>(static_cast<size_t>(c.statusBuffer), status), c.statusReported);
        script_.Levels(std::vector<DeviceLevelRecord>(static_cast<size_t>(c.levelBuffer), level), c.levelReported);
        // Refreshing runs a new query, so each case replaces the tables and rows of the one before
        // it.
        ClickControl(FindDescendant(page, DEVICE_REFRESH_BUTTON));
        EXPECT_EQ(SendDlgItemMessageW(page, STATUS_LIST, LB_GETCOUNT, 0, 0), c.statusShown);
        EXPECT_EQ(SendDlgItemMessageW(page, STATUS_LEVEL_LIST, LB_GETCOUNT, 0, 0), c.levelShown);
        const StatusItem* item = nullptr;
        const LevelItem* supply = nullptr;
        if (c.statusShown > 0 && pair->GetStatusItem(0, &item) != 0) {
            // The device's name has no terminator, so the row has to end it within its own field.
            // 5 of 10 gives the 50 below, and 1 of 4 the 25 of the supply.
            EXPECT_LT(wcslen(item->name), StatusTextSize);
            EXPECT_EQ(item->level, 50);
        }
        if (c.levelShown > 0 && pair->GetLevelItem(0, &supply) != 0) {
            EXPECT_LT(wcslen(supply->colourKey), StatusTextSize);
            EXPECT_EQ(supply->level, 25);
        }
        // Where no row is shown this asks for index 0, so empty lists are covered too.
        EXPECT_EQ(pair->GetStatusItem(static_cast<int>(c.statusShown), &item), 0); // one past the end
    }
    // Refused tables leave the lists empty without a message box.
    EXPECT_TRUE(driver_.BoxTexts().empty());
}

TEST_F(DevicePagesTest, ASheetShownAgainMakesTheDevicePageAfresh)
{
    OpenSheet(L"127.0.0.1", 1, 0);
    HWND page = ShowPage(DevicePageTitle);
    auto* element = static_cast<PropertyPageElement*>(GetPageElement(page));
    ASSERT_NE(element, nullptr);
    int children = element->GetElementChildren()->ListGetCount();
    EXPECT_GE(children, 2); // the network panel and the printer's picture
    DestroyWindow(sheet_);
    PumpMessages(20);
    // The second sheet uses the same records and so the same page elements. A page that added its
    // panels on top of the old ones would raise the number of children compared below.
    sheet_ = OpenHostSheet(records_, count_, L"Device pages again");
    ASSERT_NE(sheet_, nullptr);
    page = ShowPage(DevicePageTitle);
    EXPECT_EQ(element->GetElementChildren()->ListGetCount(), children);
    auto* group = context_->GetFeatureModel()->FindNode(L"Device");
    ASSERT_NE(group, nullptr);
    // After two showings the group has to hold one node of this name; a second would mean that
    // making the page again had added it again.
    int anchors = 0;
    PtrList* nodes = static_cast<FeatureGroup*>(group)->GetGroupChildren();
    for (ListPosition pos = nodes->ListGetHeadPosition(); pos != nullptr;) {
        SettingNode* node = nodes->ListGetNextAs<SettingNode>(pos);
        if (wcscmp(node->GetNodeName(), DeviceExtraNodeName) == 0) ++anchors;
    }
    EXPECT_EQ(anchors, 1);
    EXPECT_TRUE(IsWindowEnabled(FindDescendant(page, NETWORK_TEST_BUTTON)));
}

TEST_F(DevicePagesTest, TheDescriptionsAttributesHideTheLevelListAndKeepTheTestButtonOff)
{
    DoubleClient custom(DriverFile(L"sample.oem"));
    // The step through void* avoids the compiler's warning about a cast between unlike function
    // types.
    auto setAttributes = reinterpret_cast<void(WINAPI*)(const NamePairRecord*, int)>(
        reinterpret_cast<void*>(GetProcAddress(custom.Module(), "DoubleSetAttributes")));
    ASSERT_NE(setAttributes, nullptr);
    NamePairRecord rows[3] = {};
    wcscpy(rows[0].name, LevelListHiddenAttributeName);
    wcscpy(rows[0].value, L"True");
    wcscpy(rows[1].name, TestButtonAttributeName);
    wcscpy(rows[1].value, L"false"); // the off value in any letter case
    wcscpy(rows[2].name, LevelWordsAttributeName);
    wcscpy(rows[2].value, OnWord);
    // The attributes are set before OpenSheet, so they are in place when the context and its pages
    // are made.
    setAttributes(rows, 3);
    OpenSheet(L"127.0.0.1", 1, 1, SamplePageCount - SampleDriverOwnPageCount);

    HWND status = ShowPage(StatusPageTitle);
    StatusListPair* pair = GetStatusPagePair(status);
    ASSERT_NE(pair, nullptr);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(status, STATUS_LEVEL_LIST)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(status, STATUS_LEVEL_LABEL)));
    // The hidden list is not filled at all: it has neither a header nor rows, so code that uses
    // the level header has to expect null. The status list keeps its six rows.
    EXPECT_EQ(pair->GetListHeader(StatusListPair::LevelKind), nullptr);
    EXPECT_EQ(SendDlgItemMessageW(status, STATUS_LEVEL_LIST, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendDlgItemMessageW(status, STATUS_LIST, LB_GETCOUNT, 0, 0), 6);

    // Levels as words: the page draws the black toner's 15 as a red word without a bar.
    RowCanvas canvas(500, 20);
    // The message the system would send for an owner-drawn list is built by hand, so the page's
    // own drawing code runs but paints into the canvas. Item 1 is the black toner's row.
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_LISTBOX;
    draw.CtlID = STATUS_LIST;
    draw.itemID = 1;
    draw.itemAction = ODA_DRAWENTIRE;
    draw.hwndItem = GetDlgItem(status, STATUS_LIST);
    draw.hDC = canvas.Dc();
    draw.rcItem = canvas.Row();
    SendMessageW(status, WM_DRAWITEM, STATUS_LIST, reinterpret_cast<LPARAM>(&draw));
    EXPECT_TRUE(canvas.Has(LevelLowColour, 0, 500));
    EXPECT_FALSE(canvas.Has(StatusBarColour, 0, 500));

    HWND device = ShowPage(DevicePageTitle);
    HWND test = FindDescendant(device, NETWORK_TEST_BUTTON);
    // The stored host would normally enable this button. The attribute wins over it and also over
    // the new text set next, while the option box still follows the text.
    EXPECT_FALSE(IsWindowEnabled(test));
    SetWindowTextW(FindDescendant(device, NETWORK_HOST_EDIT), L"localhost");
    EXPECT_FALSE(IsWindowEnabled(test));
    EXPECT_TRUE(IsWindowEnabled(FindDescendant(device, NETWORK_OPTION_CHECK)));
}

TEST(StatusLevels, LevelsArePercentagesOfTheMaximumBoundedAndNegativeCodesKept)
{
    struct Case {
        int32_t value, maximum, status, supply;
    };
    // Fractions are dropped: 5 of 1000 gives 0, and INT_MAX - 1 of INT_MAX gives 99. 250 of 200 is
    // held at 100. For a supply the codes -2 and -3 are kept from either number, while another
    // negative such as -7, or a maximum of 0, becomes -2.
    const Case cases[] = {
        {30, 200, 15, 15},   {5, 1000, 0, 0},         {0, 100, 0, 0},         {-3, 100, LevelCodeNone, -3},
        {-2, 100, -1, -2},   {50, -2, -1, -2},        {50, -3, -1, -3},       {30, 0, -1, -2},
        {-7, 100, -1, -2},   {250, 200, 100, 100},    {INT_MAX, INT_MAX, 100, 100}, {INT_MAX - 1, INT_MAX, 99, 99},
    };
    // A value near INT_MAX times 100 does not fit in 32 bits, so the last two rows hold only if
    // the product is formed in a wider type.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " of " + std::to_string(c.maximum));
        EXPECT_EQ(ComputeStatusLevel(c.value, c.maximum), c.status);
        EXPECT_EQ(ComputeLevelPercent(c.value, c.maximum), c.supply);
    }
}

TEST(StatusLevels, ALevelBarFillsItsShareFramesLowLevelsInRedAndStaysInsideItsFrame)
{
    struct Case {
        const char* name;
        int32_t level;
        int lastFilled; // x of the last filled pixel, -1 for none
        COLORREF frame;
    };
    const COLORREF colour = RGB(0, 174, 239);
    // In a bar 100 pixels wide 15 % ends before x 15, so 14 is the last filled pixel. A full bar
    // stops at 98, because x 99 is the frame's right edge, and 180 % stops there too. 15 is framed
    // as low and 21 is not.
    const Case cases[] = {
        {"15 %", 15, 14, LevelLowColour}, {"21 %", 21, 20, RGB(0, 0, 0)}, {"full", 100, 98, RGB(0, 0, 0)},
        {"past full", 180, 98, RGB(0, 0, 0)}, {"empty", 0, -1, LevelLowColour},
    };
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // The bitmap is 20 pixels wider than the bar, so anything drawn past its right edge would be
    // seen.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 120, 12);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECT all = {0, 0, 120, 12};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DrawLevelBar(dc, RECT{0, 0, 100, 12}, c.level, colour);
        EXPECT_EQ(GetPixel(dc, 0, 6), c.frame);
        EXPECT_EQ(GetPixel(dc, 99, 6), c.frame);
        // An empty bar has no filled pixel to look at. For 15 % the quarter mark at x 26 lies
        // outside the filled part and still has the frame's colour.
        if (c.lastFilled > 0) {
            EXPECT_EQ(GetPixel(dc, c.lastFilled, 6), colour);
            EXPECT_EQ(GetPixel(dc, 1 + 100 / 4, 1), c.frame); // a quarter mark
        }
        EXPECT_NE(GetPixel(dc, c.lastFilled + 1, 6), colour);
        EXPECT_EQ(GetPixel(dc, 100, 6), RGB(255, 255, 255)); // nothing beyond the frame
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(DevicePagesTest, TheDevicePagesButtonsTestTheHostSetItAndResetThePage)
{
    OpenSheet(L"127.0.0.1", 1, 0);
    HWND page = ShowPage(DevicePageTitle);
    // The sample's description has the attribute switch on: host buttons, no defaults button.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, DEVICE_DEFAULTS_BUTTON)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, DEVICE_HOST_BUTTON)));
    ASSERT_TRUE(IsWindowEnabled(GetDlgItem(page, DEVICE_REFRESH_BUTTON)));

    // Cleared right before the click, so the calls compared are the click's own.
    query_.Reset();
    ClickControl(GetDlgItem(page, DEVICE_REFRESH_BUTTON));
    // Comparing the whole list shows one query, made with the stored host and the community from
    // SetUp.
    EXPECT_EQ(CallsNamed(query_.Calls(), L"QueryOpen"),
              std::vector<std::wstring>{L"QueryOpen(127.0.0.1," + TestCommunity() + L",161)"});
    EXPECT_TRUE(driver_.BoxTexts().empty());

    // Cancelling the host dialog runs no query; confirming a host tests it.
    query_.Reset();
    driver_.ScriptNextDialog([](HWND dialog) { DialogDriver::Press(dialog, IDCANCEL); });
    ClickControl(GetDlgItem(page, DEVICE_HOST_BUTTON));
    EXPECT_TRUE(CallsNamed(query_.Calls(), L"QueryOpen").empty());
    // The dialog's steps include the text, so the host confirmed differs from the stored one and
    // the change can be seen in the registry.
    driver_.ScriptNextDialog([](HWND dialog) {
        DialogDriver::SetText(dialog, HostNameEditId, L"localhost");
        DialogDriver::Press(dialog, IDOK);
    });
    ClickControl(GetDlgItem(page, DEVICE_HOST_BUTTON));
    EXPECT_EQ(ReadUserValue(HostNameValueName), L"localhost");
    EXPECT_EQ(CallsNamed(query_.Calls(), L"QueryOpen").size(), 1u);

    context_->GetFeatureModel()->FindFeature(L"*InstalledMemory")->SelectOptionByName(L"256MB", 7);
    // The button is hidden on this page, but its command still runs when it is clicked. Memory was
    // moved to 256MB just before, so 64MB shows the reset.
    ClickControl(GetDlgItem(page, DEVICE_DEFAULTS_BUTTON));
    EXPECT_EQ(Option(L"*InstalledMemory"), L"64MB");

    // Other messages whose wParam happens to carry a button's id run nothing.
    query_.Reset();
    // In WM_COMMAND the low word of wParam is a control id, but in WM_SETCURSOR wParam is a window
    // handle. The page has to look at the message before it compares ids.
    SendMessageW(page, WM_SETCURSOR, static_cast<WPARAM>(DEVICE_REFRESH_BUTTON), 0);
    EXPECT_TRUE(CallsNamed(query_.Calls(), L"QueryOpen").empty());
}

TEST_F(DevicePagesTest, AHeldInformationBlockIsSelectedOnTheMainPageAndOnTheDevicePage)
{
    DeviceInfoBlock block = SampleBlock();
    // A slot the device filled to its end without a terminator keeps its text within the field.
    for (size_t i = 0; i < DeviceInfoSlotLength; ++i) block.slots[3][i] = L'X';
    script_.InfoBlock(&block, sizeof block, sizeof block);
    OpenSheet(L"127.0.0.1", 1, 1); // the first query at creation holds the block
    ASSERT_EQ(context_->GetDeviceLink()->HasInfoBlock(), 1);
    EXPECT_EQ(Option(L"*InstalledTray"), L"Installed"); // the main page applied it
    EXPECT_EQ(Option(L"*InstalledMemory"), L"256MB");
    std::vector<std::wstring> slots = CallsNamed(resources_.Calls(), L"ResourceTranslateDeviceValue");
    EXPECT_EQ(slots.size(), 14u); // every slot but 13
    // Fifteen slots less one make the fourteen calls. They come in slot order, so entry 3 is the
    // slot filled with X, one character short to leave room for the terminator.
    EXPECT_EQ(slots[3], L"ResourceTranslateDeviceValue(" + std::wstring(DeviceInfoSlotLength - 1, L'X') + L")");

    // Undone by hand, so that the selection made by the device page can be told from the one the
    // main page made earlier.
    context_->GetFeatureModel()->FindFeature(L"*InstalledTray")->SelectOptionByName(L"NotInstalled", 7);
    HWND page = ShowPage(DevicePageTitle);
    EXPECT_EQ(Option(L"*InstalledTray"), L"Installed"); // and the device page when it was made
    // Its device panel lists them as installed.
    HWND installed = FindDescendant(page, INSTALL_INSTALLED_LIST);
    ASSERT_NE(installed, nullptr);
    std::vector<std::wstring> shown;
    for (LRESULT i = 0; i < SendMessageW(installed, LB_GETCOUNT, 0, 0); ++i) {
        wchar_t text[128] = {};
        SendMessageW(installed, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        shown.push_back(text);
    }
    // The list shows display texts and not option names: the option 256MB reads "256 MB" here.
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"Installed", L"Finisher", L"256 MB"}));
}

TEST_F(DevicePagesTest, ACustomisationLibraryThatTranslatesTheBlockLeavesTheSlotFallbackUnused)
{
    DoubleClient custom(DriverFile(L"sample.oem"));
    // Set before OpenSheet, because the block arrives with the first query, while the context is
    // being made, and is applied from then on.
    custom.SetAnswer(CustomHasDeviceTranslationEntryName, nullptr, nullptr, 1);
    DeviceInfoBlock block = SampleBlock();
    script_.InfoBlock(&block, sizeof block, sizeof block);
    OpenSheet(L"127.0.0.1", 1, 1, SamplePageCount - SampleDriverOwnPageCount);
    EXPECT_TRUE(CallsNamed(resources_.Calls(), L"ResourceTranslateDeviceValue").empty());
    std::vector<std::wstring> slots = CallsNamed(custom.Calls(), L"CustomTranslateDeviceSlot");
    // This library is not asked in index order as the fallback is, so the text of a call and not
    // its position tells which slot it was for.
    ASSERT_GE(slots.size(), 15u);
    EXPECT_EQ(slots[0], L"CustomTranslateDeviceSlot(" + std::wstring(SampleTrayWord) + L")");
    EXPECT_EQ(slots[11], L"CustomTranslateDeviceSlot(" + std::wstring(block.slots[2]) + L")"); // slot 2 twelfth
    // The double is asked about the slots but selects nothing, and the fallback is not tried after
    // it, so the tray keeps its option although the block names it.
    EXPECT_EQ(Option(L"*InstalledTray"), L"NotInstalled"); // it selected nothing
}
