// The watermark section of the sample driver's main page, as a user meets it: the context made
// and queried as the host does, the sheet modeless, the panel's real controls, the edit dialog
// answered through the dialog driver, and the records in the registry.

#include <gtest/gtest.h>

#include <windows.h>

#include <aclapi.h>
#include <commctrl.h>
#include <prsht.h>
#include <sddl.h>
#include <shlwapi.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "common/WindowPicture.h"
#include "core/HostExports.h"
#include "core/PrinterUiContext.h"
#include "host/HostDouble.h"
#include "model/Feature.h"
#include "model/ModelNames.h"
#include "model/RegistryNames.h"
#include "pages/MainPageIds.h"
#include "preview/WatermarkIds.h"
#include "preview/WatermarkItem.h"
#include "preview/WatermarkPageController.h"
#include "preview/WatermarkPanel.h"
#include "preview/WatermarkPreviewRenderer.h"
#include "preview/WatermarkTexts.h"
#include "printer/SamplePrinter.h"
#include "support/DialogDriver.h"
#include "support/ChildWindows.h"
#include "support/HostSheet.h"
#include "support/MessagePump.h"
#include "support/TempDir.h"
#include "view/PanelElement.h"

namespace {

constexpr wchar_t PrinterName[] = L"Watermark Test Printer";
constexpr DWORD PumpMs = 50;
// The sheet's Apply button is reached by this id. It becomes enabled when a page reports a change,
// which lets a test see whether merely opening the panel counted as one.
constexpr int ApplyButtonId = 0x3021;
// Setting B 2 with C 0: the mode with the machine-wide watermarks and all three print options.
constexpr int MachineModeB = 2;
constexpr int MachineModeC = 0;

// The angle is in tenths of a degree. Record(L"Beta", 0, 0, 255, 450) gives
// "0,0,0,0,255,TEXT,1,0,450,700,0,72,DejaVu Sans,Beta". The text is appended as it is, so a caller
// whose text holds a comma or backslash has to escape it.
std::wstring Record(const wchar_t* text, int red = 255, int green = 0, int blue = 0, int angle = 0)
{
    return L"0,0," + std::to_wstring(red) + L"," + std::to_wstring(green) + L"," + std::to_wstring(blue) +
           L",TEXT,1,0," + std::to_wstring(angle) + L",700,0,72,DejaVu Sans," + text;
}

// The default of two extra bytes stores the terminating character as well; 0 stores a string
// without one, which the registry permits and a reader has to cope with. The key is created if it
// is not there.
void SetRecord(HKEY root, const wchar_t* path, const wchar_t* name, const std::wstring& data, DWORD extraBytes = 2)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyW(root, path, &key), ERROR_SUCCESS);
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>(data.size() * sizeof(wchar_t) + extraBytes));
    RegCloseKey(key);
}

std::wstring ReadRecord(HKEY root, const wchar_t* path, int id)
{
    wchar_t data[600] = {};
    // One character less than the buffer is offered. An empty result can mean a missing value, one
    // of another type or one that does not fit, so tests that expect "" are checking for absence.
    DWORD bytes = sizeof data - sizeof(wchar_t);
    if (RegGetValueW(root, path, std::to_wstring(id).c_str(), RRF_RT_REG_SZ, nullptr, data, &bytes) != ERROR_SUCCESS)
        return L"";
    return data;
}

// Counts the values directly in the key, whatever their names; subkeys such as the custom colours
// do not add to it. A missing key counts as 0.
int RecordCount(HKEY root, const wchar_t* path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
    DWORD count = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
    return static_cast<int>(count);
}

// A key whose writes are refused, as a key is for a user without the rights to it.
void RefuseWrites(HKEY root, const wchar_t* path, bool refuse)
{
    // Creating the key first makes sure there is one to protect. It is opened again for WRITE_DAC
    // alone, a right the owner keeps even when the access list grants nothing but reading; that is
    // how a later call with false can lift the refusal.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyW(root, path, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    ASSERT_EQ(RegOpenKeyExW(root, path, 0, WRITE_DAC, &key), ERROR_SUCCESS);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // Both lists hold one entry for everyone, read access or full access. The P makes the list
    // protected, so entries inherited from the parent key cannot bring the right to write back.
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(refuse ? L"D:P(A;;KR;;;WD)" : L"D:P(A;;KA;;;WD)",
                                                                     SDDL_REVISION_1, &descriptor, nullptr));
    EXPECT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor), ERROR_SUCCESS);
    LocalFree(descriptor);
    RegCloseKey(key);
}

std::vector<std::wstring> ListTexts(HWND list)
{
    std::vector<std::wstring> texts;
    LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // CB_GETLBTEXT is given no buffer size, so the buffer must hold the longest entry.
        // Watermark texts are cut at 255 characters, which leaves room in 300.
        wchar_t text[300] = {};
        SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        texts.push_back(text);
    }
    return texts;
}

// With nothing selected the answer is "", which no test can confuse with the first entry, "No
// watermark".
std::wstring SelectedText(HWND list)
{
    LRESULT selected = SendMessageW(list, CB_GETCURSEL, 0, 0);
    if (selected == CB_ERR) return L"";
    return ListTexts(list)[static_cast<size_t>(selected)];
}

void Choose(HWND list, const wchar_t* text)
{
    // The search starts at the top, ignores case and stops at the first match, so of two
    // watermarks with the same text the earlier one is chosen. A test that wants the later one has
    // to fetch it by index.
    LRESULT index = SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    ASSERT_NE(index, CB_ERR) << text;
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Setting the selection by message does not notify the parent. This sends the notification a
    // user's pick would cause, and the panel then updates its feature and buttons.
    SendMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(WATERMARK_LIST, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// The send returns when the handler has finished. If the button opens a modal dialog that is after
// the dialog has closed, so its script must be queued beforehand; results the script stored in
// locals can be checked right after the call.
void Click(HWND panel, int id)
{
    HWND control = GetDlgItem(panel, id);
    SendMessageW(panel, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

// The pixels of the panel's preview of one watermark, drawn into a memory DC.
struct PreviewPixels {
    int coloured = 0; // pixels in the watermark's own colour
    // The centre pixel tells bare paper from text, the corner pixel shows whether the page's frame
    // was drawn.
    COLORREF centre = 0;
    COLORREF corner = 0;
    // Where the coloured pixels lie: their mean, their spread across and down, and the sign of
    // their slant (negative when the text rises to the right, the device's y growing downwards).
    double meanX = 0, meanY = 0, spreadX = 0, spreadY = 0, slant = 0;
};

// Paints into a bitmap of fixed size, 120 by 160, and reduces the result to a few numbers. With no
// pixel of the given colour the loops over the points do not run, so nothing is divided by zero
// and the means and spreads stay 0.
PreviewPixels PaintPreview(WatermarkPageController* controller, WatermarkItem* item, COLORREF colour)
{
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 120, 160);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    RECT all = {0, 0, 120, 160};
    // A grey ground differs from white paper, black frame and red text, so an area the preview
    // leaves unpainted cannot pass for one of them.
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    DrawWatermarkPreview(controller, item, memory, all);
    PreviewPixels pixels;
    std::vector<POINT> points;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 120; ++x)
            if (GetPixel(memory, x, y) == colour) points.push_back({x, y});
    pixels.coloured = static_cast<int>(points.size());
    // The means need a pass of their own, since the spreads below are measured from the finished
    // means.
    for (const POINT& p : points) {
        pixels.meanX += p.x / static_cast<double>(points.size());
        pixels.meanY += p.y / static_cast<double>(points.size());
    }
    for (const POINT& p : points) {
        pixels.spreadX += (p.x - pixels.meanX) * (p.x - pixels.meanX) / static_cast<double>(points.size());
        pixels.spreadY += (p.y - pixels.meanY) * (p.y - pixels.meanY) / static_cast<double>(points.size());
        // The spreads are variances and the slant is the covariance. Points (0,10) and (10,0) have
        // the mean (5,5); each adds -25 / 2, so the slant is -25 while both spreads are 25: a line
        // rising to the right.
        pixels.slant += (p.x - pixels.meanX) * (p.y - pixels.meanY) / static_cast<double>(points.size());
    }
    pixels.centre = GetPixel(memory, 60, 80);
    pixels.corner = GetPixel(memory, 0, 0);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return pixels;
}

// Open fills list_, panel_ and controller_ from the sheet it makes. Close clears only sheet_ and
// context_, so the other three are stale between a Close and the next Open and must not be used
// there.
class WatermarkPanel : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        wchar_t description[MAX_PATH];
        ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
        ASSERT_TRUE(InstallPrinter(PrinterName, description));
    }
    static void TearDownTestSuite() { RemovePrinter(PrinterName); }

    void SetUp() override
    {
        HostDoubleReset();
        // Full access is restored before the keys are deleted, because a key left refusing writes
        // by a run that broke off could not be removed. SHDeleteKeyW takes the subkeys too, so
        // stored flags and custom colours go with the records.
        RefuseWrites(HKEY_CURRENT_USER, UserKeyPathText, false);
        RefuseWrites(HKEY_LOCAL_MACHINE, WatermarkKeyPath, false);
        SHDeleteKeyW(HKEY_CURRENT_USER, UserKeyPathText);
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, WatermarkKeyPath);
    }
    void TearDown() override
    {
        // The sheet and context are closed first, so that nothing they write on the way out is
        // left behind after the keys are deleted.
        Close();
        RefuseWrites(HKEY_CURRENT_USER, UserKeyPathText, false);
        RefuseWrites(HKEY_LOCAL_MACHINE, WatermarkKeyPath, false);
        SHDeleteKeyW(HKEY_CURRENT_USER, UserKeyPathText);
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, WatermarkKeyPath);
    }

    // The watermarks and the host's value have to be in place before this is called, for the panel
    // is filled while the sheet opens. Without arguments it uses the mode with machine-wide
    // watermarks.
    void Open(int settingB = MachineModeB, int settingC = MachineModeC)
    {
        context_ = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr, PrinterName,
                                          SamplePortName, 0, settingB, settingC, 0);
        ASSERT_NE(context_, nullptr);
        int count = 0;
        ASSERT_EQ(QueryPropertyPages(nullptr, context_, records_, &count), ResultOk);
        sheet_ = OpenHostSheet(records_, count, PrinterName);
        ASSERT_NE(sheet_, nullptr);
        PumpMessages(PumpMs);
        // The list is searched for in the whole sheet, as the panel is nested inside the page. Its
        // parent is the panel, and the panel leads to the controller.
        list_ = FindDescendant(sheet_, WATERMARK_LIST);
        ASSERT_NE(list_, nullptr);
        panel_ = GetParent(list_);
        controller_ = GetWatermarkController(panel_);
        ASSERT_NE(controller_, nullptr);
    }
    // The sheet goes before the context whose pages it shows, and pending messages are pumped in
    // between. A second call finds both pointers null and does nothing, so a test may close and
    // leave the rest to TearDown.
    void Close()
    {
        if (sheet_ != nullptr) DestroyWindow(sheet_);
        sheet_ = nullptr;
        PumpMessages(PumpMs);
        if (context_ != nullptr) {
            EXPECT_EQ(DestroyPrinterUiContext(nullptr, context_), ResultOk);
        }
        context_ = nullptr;
    }
    Feature* WatermarkFeature() { return controller_->GetWatermarkFeature(); }
    // -1 means the feature has no current option; 0 is a real value, that of "No watermark".
    int32_t CurrentValue()
    {
        OptionItem* current = WatermarkFeature()->GetCurrentOption();
        return current != nullptr ? current->GetOptionItemValue() : -1;
    }
    void Picture(HWND window, const wchar_t* name)
    {
        WriteWindowPicture(window, (std::wstring(name) + L".bmp").c_str());
    }

    DialogDriver driver_;
    HostPageRecord records_[MaxPropertyPages] = {};
    PrinterUiContext* context_ = nullptr;
    HWND sheet_ = nullptr;
    HWND list_ = nullptr;
    HWND panel_ = nullptr;
    WatermarkPageController* controller_ = nullptr;
};

TEST_F(WatermarkPanel, StoredRecordsAreTheOptionsAndTheHostsChoiceIsSelected)
{
    // Ids 5 and 7 are the user's and 9 is machine-wide. These three must all come through,
    // whatever the damaged records around them look like.
    SetRecord(HKEY_CURRENT_USER, UserKeyPathText, L"5", Record(L"Alpha"));
    SetRecord(HKEY_CURRENT_USER, UserKeyPathText, L"7", Record(L"Beta", 0, 0, 255, 450));
    SetRecord(HKEY_LOCAL_MACHINE, WatermarkKeyPath, L"9", Record(L"Company"));
    // What is not a whole record of its own is passed over; nothing else is lost.
    SetRecord(HKEY_CURRENT_USER, UserKeyPathText, L"0", Record(L"Id zero"));
    SetRecord(HKEY_CURRENT_USER, UserKeyPathText, L"name", Record(L"No number"));
    // "007" reads as the number 7 but is not how 7 is written, so it must not replace or double
    // Beta.
    SetRecord(HKEY_CURRENT_USER, UserKeyPathText, L"007", Record(L"Same id as seven"));
    // The next three fail in different ways: too few fields, no text, and a red of 300 beyond the
    // range of a colour.
    SetRecord(HKEY_CURRENT_USER, UserKeyPathText, L"11", L"0,0,10,10");
    SetRecord(HKEY_CURRENT_USER, UserKeyPathText, L"12", Record(L"") );
    SetRecord(HKEY_CURRENT_USER, UserKeyPathText, L"13", Record(L"Red", 300));
    const std::wstring head = Record(L"");
    // The head is 44 characters long, so 412 letters bring the record to 456. That is too long to
    // be taken, with its terminator here and without one in the next record. Record 17, at 344
    // characters, is still accepted.
    SetRecord(HKEY_CURRENT_USER, UserKeyPathText, L"14", head + std::wstring(456 - head.size(), L'L'));
    SetRecord(HKEY_CURRENT_USER, UserKeyPathText, L"15", head + std::wstring(456 - head.size(), L'U'), 0);
    // The text ends in a single backslash with nothing after it to escape. The record is kept and
    // the backslash dropped.
    SetRecord(HKEY_CURRENT_USER, UserKeyPathText, L"16", Record(L"Escape at the end\\"));
    // A record that fits, with a text longer than a watermark holds: the text is cut.
    SetRecord(HKEY_CURRENT_USER, UserKeyPathText, L"17", Record(std::wstring(300, L'T').c_str()));
    // The same id exists in both stores. The user's own record wins: Alpha is expected below and
    // the machine's copy does not appear.
    SetRecord(HKEY_LOCAL_MACHINE, WatermarkKeyPath, L"5", Record(L"Machine copy of five"));
    // The host asks for 7, so Beta has to be selected once the sheet is open.
    HostDoubleSetValue(WatermarkFeatureName, 7, 0);
    Open();

    std::vector<std::wstring> texts = ListTexts(list_);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], L"No watermark");
    std::vector<std::wstring> rest(texts.begin() + 1, texts.end());
    // Only the first entry has a fixed place. The rest is sorted so that the test does not depend
    // on the order in which the stored records are read.
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<std::wstring>{L"Alpha", L"Beta", L"Company", L"Escape at the end",
                                               std::wstring(255, L'T')}));
    EXPECT_EQ(SelectedText(list_), L"Beta");
    EXPECT_EQ(CurrentValue(), 7);
    // Opening the panel is no change of the user's.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet_, ApplyButtonId)));
    EXPECT_TRUE(driver_.Boxes().empty());
    // The machine-wide watermark is read only.
    Choose(list_, L"Company");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(panel_, WATERMARK_DELETE_BUTTON)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(panel_, WATERMARK_EDIT_BUTTON)));
    Choose(list_, L"Beta");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(panel_, WATERMARK_DELETE_BUTTON)));
    // The picture shows the section open, as a user opens it.
    HWND page = reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(MAINPAGE_EXPAND_ALL_BUTTON, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(page, MAINPAGE_EXPAND_ALL_BUTTON)));
    PumpMessages(PumpMs * 4);
    Picture(sheet_, L"watermark-panel");
}

// A large store loads whole but for its bad records; a face this machine lacks stays the
// watermark's own face and is offered as it is.
TEST_F(WatermarkPanel, AThousandStoredWatermarksLoadAndAFaceThisMachineLacksIsKept)
{
    int good = 0;
    for (int id = 1; id <= 1000; ++id) {
        // Every hundredth id gets a red of 300. That spoils 10 of the 1000 records and leaves good
        // at 990.
        bool bad = id % 100 == 0;
        std::wstring text = L"Mark " + std::to_wstring(id);
        SetRecord(HKEY_CURRENT_USER, UserKeyPathText, std::to_wstring(id).c_str(), Record(text.c_str(), bad ? 300 : 255));
        good += bad ? 0 : 1;
    }
    // Written out in full because Record has a fixed face. Only the face name is unusual; the rest
    // is a valid record.
    const std::wstring absentFace = L"0,0,0,0,255,TEXT,1,0,0,700,0,72,No Such Face Here,Elsewhere";
    SetRecord(HKEY_CURRENT_USER, UserKeyPathText, L"1001", absentFace);
    HostDoubleSetValue(WatermarkFeatureName, 1001, 0);
    Open();
    // "No watermark", the 990 good records and the one with the absent face: 992 entries. The
    // feature must hold the same number as the list.
    EXPECT_EQ(ListTexts(list_).size(), static_cast<size_t>(1 + good + 1));
    EXPECT_EQ(WatermarkFeature()->GetOptionCount(), 1 + good + 1);
    EXPECT_EQ(SelectedText(list_), L"Elsewhere");
    EXPECT_TRUE(driver_.Boxes().empty());

    std::wstring face;
    driver_.ScriptNextDialog([&](HWND dialog) {
        face = DialogDriver::GetText(dialog, WATERMARK_FAMILY_COMBO);
        DialogDriver::Press(dialog, IDOK);
    });
    Click(panel_, WATERMARK_EDIT_BUTTON);
    EXPECT_EQ(face, L"No Such Face Here");
    // The dialog was closed with OK, so the record was open to rewriting. It must come back with
    // the absent face's name, not that of a font the system would substitute.
    EXPECT_EQ(ReadRecord(HKEY_CURRENT_USER, UserKeyPathText, 1001), absentFace);
}

TEST_F(WatermarkPanel, ThePreviewDrawsTheChosenWatermarkAndAnEmptyPageForNone)
{
    SetRecord(HKEY_CURRENT_USER, UserKeyPathText, L"5", Record(L"WWWW", 255, 0, 0, 0));
    // The same text turned upright, so the two previews can be compared directly. The list cannot
    // tell them apart by text.
    SetRecord(HKEY_CURRENT_USER, UserKeyPathText, L"6", Record(L"WWWW", 255, 0, 0, 900));
    Open();
    Choose(list_, L"No watermark");
    // With "No watermark" chosen the page is still drawn: white in the middle, framed, without a
    // red pixel.
    PreviewPixels none = PaintPreview(controller_, controller_->GetCurrentWatermark(), RGB(255, 0, 0));
    EXPECT_EQ(none.coloured, 0);
    EXPECT_EQ(none.centre, RGB(255, 255, 255));
    EXPECT_EQ(none.corner, RGB(0, 0, 0)); // the page's frame
    EXPECT_EQ(CurrentValue(), 0);

    // Both entries read "WWWW"; Choose takes the first, which is the level one. The upright one is
    // fetched by its index further down, after "No watermark" at 0 and the level one at 1.
    Choose(list_, L"WWWW");
    WatermarkItem* level = controller_->GetCurrentWatermark();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(CurrentValue(), level->GetOptionItemValue());
    PreviewPixels drawn = PaintPreview(controller_, level, RGB(255, 0, 0));
    EXPECT_GT(drawn.coloured, 20);
    EXPECT_EQ(drawn.corner, RGB(0, 0, 0));
    // The text box is centred on the page: its centre is the drawn centre, level or upright.
    POINT origin = level->GetDrawnOrigin();
    SIZE extent = level->GetDrawnExtent();
    POINT centre = level->GetDrawnCentre();
    // Level text runs right and down from its origin, so half the extent added on both axes leads
    // to the centre. The tolerance of 2 allows for rounding.
    EXPECT_NEAR(origin.x + extent.cx / 2, centre.x, 2);
    EXPECT_NEAR(origin.y + extent.cy / 2, centre.y, 2);
    auto* upright = static_cast<WatermarkItem*>(WatermarkFeature()->GetOptionByIndex(2));
    ASSERT_NE(upright, nullptr);
    // Painted for its effect on the item: the drawn origin, extent and centre compared below are
    // those of this call.
    PaintPreview(controller_, upright, RGB(255, 0, 0));
    EXPECT_EQ(upright->GetDrawnCentre().x, centre.x);
    // Upright text runs up the page from its origin, with its height across. An extent of 60 by 20
    // around the centre (60,80) starts at (50,110): 50 + 20 / 2 is 60 and 110 - 60 / 2 is 80.
    EXPECT_NEAR(upright->GetDrawnOrigin().x + upright->GetDrawnExtent().cy / 2, centre.x, 2);
    EXPECT_NEAR(upright->GetDrawnOrigin().y - upright->GetDrawnExtent().cx / 2, centre.y, 2);
}

TEST_F(WatermarkPanel, ThePreviewCentresTheTextAtEveryAngle)
{
    // Stored tenths of a degree; 2700 and above are the clockwise angles.
    // Texts whose ink is even along their length, so that its mean is the text box's centre.
    struct Case {
        // wide and tall say along which axis the text must clearly stretch, and both are false for
        // a diagonal. slantSign is 0 where the slant is not checked.
        int tenths;
        const wchar_t* text;
        bool wide, tall;
        int slantSign;
    };
    // 450 rises to the right and so has a negative slant. 3150 is 3600 - 450, the same angle
    // clockwise, and slants the other way. Each text is different, which lets Choose find each
    // case by its text.
    const Case cases[] = {
        {0, L"HHHH", true, false, 0},    {450, L"XXXX", false, false, -1}, {900, L"NNNN", false, true, 0},
        {2700, L"OOOO", false, true, 0}, {3150, L"MMMM", false, false, 1},
    };
    for (const Case& c : cases)
        SetRecord(HKEY_CURRENT_USER, UserKeyPathText, std::to_wstring(10 + c.tenths).c_str(),
                  Record(c.text, 255, 0, 0, c.tenths));
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tenths);
        Choose(list_, c.text);
        PreviewPixels drawn = PaintPreview(controller_, controller_->GetCurrentWatermark(), RGB(255, 0, 0));
        ASSERT_GT(drawn.coloured, 20);
        // The text is centred on the 120 x 160 area drawn into.
        EXPECT_NEAR(drawn.meanX, 60, 3);
        EXPECT_NEAR(drawn.meanY, 80, 3);
        // The spreads are variances, so a factor of 2 means a stretch about 1.4 times as long.
        // Level text must pass it across the page, upright text down the page, and diagonal text
        // neither way.
        EXPECT_EQ(drawn.spreadX > 2 * drawn.spreadY, c.wide);
        EXPECT_EQ(drawn.spreadY > 2 * drawn.spreadX, c.tall);
        if (c.slantSign != 0) {
            // On a thin line at 45 degrees the slant is as large as the spread; the thickness of
            // real letters lowers it. Half the spread is enough to show a real diagonal, and
            // multiplying by the sign checks its direction too.
            EXPECT_GT(c.slantSign * drawn.slant, drawn.spreadX / 2);
        }
    }
}

TEST_F(WatermarkPanel, NewOpensWithDefaultsAndOkStoresAndSelectsIt)
{
    Open();
    std::wstring text, size, angle, red, face;
    // Starts as the opposite of what is expected, so a script that did not run cannot pass the
    // check below.
    bool okEnabled = true;
    driver_.ScriptNextDialog([&](HWND dialog) {
        text = DialogDriver::GetText(dialog, WATERMARK_TEXT_EDIT);
        size = DialogDriver::GetText(dialog, WATERMARK_SIZE_EDIT);
        angle = DialogDriver::GetText(dialog, WATERMARK_ANGLE_EDIT);
        red = DialogDriver::GetText(dialog, WATERMARK_RED_EDIT);
        face = DialogDriver::GetText(dialog, WATERMARK_FAMILY_COMBO);
        okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
        // Blanks alone do not count as a text: OK has to stay disabled until something visible is
        // typed.
        DialogDriver::SetText(dialog, WATERMARK_TEXT_EDIT, L"   ");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
        DialogDriver::SetText(dialog, WATERMARK_TEXT_EDIT, L"Urgent, today");
        DialogDriver::Press(dialog, IDOK);
    });
    Click(panel_, WATERMARK_NEW_BUTTON);
    ASSERT_FALSE(driver_.DialogCaptions().empty());
    EXPECT_EQ(driver_.DialogCaptions().back(), L"New watermark");
    EXPECT_EQ(text, L"");
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(size, L"72");
    EXPECT_EQ(angle, L"0");
    EXPECT_EQ(red, L"120");
    EXPECT_EQ(face, L"DejaVu Sans");

    EXPECT_EQ(SelectedText(list_), L"Urgent, today");
    int32_t id = CurrentValue();
    EXPECT_GT(id, 0);
    // The comma in the text is stored with a backslash before it, since commas separate the
    // fields. The grey of 120 in all three channels and the other fields are the dialog's
    // defaults.
    EXPECT_EQ(ReadRecord(HKEY_CURRENT_USER, UserKeyPathText, id), L"0,0,120,120,120,TEXT,1,0,0,700,0,72,DejaVu Sans,Urgent\\, today");
    EXPECT_EQ(RecordCount(HKEY_LOCAL_MACHINE, WatermarkKeyPath), 0);

    // A second one made within the same second gets an id of its own.
    driver_.ScriptNextDialog([](HWND dialog) {
        DialogDriver::SetText(dialog, WATERMARK_TEXT_EDIT, L"Second");
        DialogDriver::Press(dialog, IDOK);
    });
    // The second click follows the first at once, so the clock alone may well give the same id.
    // Two values in the key show that the first record was not overwritten.
    Click(panel_, WATERMARK_NEW_BUTTON);
    EXPECT_NE(CurrentValue(), id);
    EXPECT_EQ(RecordCount(HKEY_CURRENT_USER, UserKeyPathText), 2);

    // A sheet opened later lists both.
    Close();
    Open();
    std::vector<std::wstring> texts = ListTexts(list_);
    EXPECT_EQ(texts.size(), 3u);
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"Urgent, today"), texts.end());
    Close();

    // Setting C 2 cuts the clock to 16 bits: the ids the next seconds give are taken already,
    // and the new watermark takes one of its own, below 65536, and leaves theirs alone.
    int32_t now = static_cast<int32_t>(time(nullptr) & 0xFFFF);
    // Ten consecutive seconds are occupied, to cover the time until the dialog's OK is handled.
    std::vector<std::wstring> taken;
    for (int32_t i = 0; i < 10; ++i) {
        // The ids wrap at 16 bits: with now at 65530, i = 8 gives 65538, which becomes 2. i = 6
        // gives 0, which is skipped because a record named "0" is passed over when the records are
        // loaded.
        int32_t used = (now + i) & 0xFFFF;
        if (used == 0) continue;
        taken.push_back(std::to_wstring(used));
        SetRecord(HKEY_CURRENT_USER, UserKeyPathText, taken.back().c_str(), Record(L"Taken"));
    }
    Open(1, 2);
    driver_.ScriptNextDialog([](HWND dialog) {
        DialogDriver::SetText(dialog, WATERMARK_TEXT_EDIT, L"Short id");
        DialogDriver::Press(dialog, IDOK);
    });
    Click(panel_, WATERMARK_NEW_BUTTON);
    EXPECT_EQ(SelectedText(list_), L"Short id");
    int32_t shortId = CurrentValue();
    // 0 is the value of "No watermark", so the shortened id has to avoid that as well as the taken
    // ones.
    EXPECT_GT(shortId, 0);
    EXPECT_LE(shortId, 0xFFFF);
    EXPECT_EQ(std::find(taken.begin(), taken.end(), std::to_wstring(shortId)), taken.end());
    for (const std::wstring& name : taken)
        EXPECT_EQ(ReadRecord(HKEY_CURRENT_USER, UserKeyPathText, std::stoi(name)), Record(L"Taken"));
    EXPECT_EQ(ReadRecord(HKEY_CURRENT_USER, UserKeyPathText, shortId),
              L"0,0,120,120,120,TEXT,1,0,0,700,0,72,DejaVu Sans,Short id");
}

TEST_F(WatermarkPanel, EachInvalidFieldGivesItsRangeMessageAndKeepsTheDialog)
{
    Open();
    // 220 commas fit the field but not the stored record once each is escaped.
    const std::wstring commas(220, L',');
    struct Case {
        int id;
        const wchar_t* text;
        const wchar_t* message;
    };
    // The values lie just outside their ranges, and the messages quote the label of the field. The
    // last case is not about a range but about the length of the finished record.
    const Case cases[] = {
        {WATERMARK_SIZE_EDIT, L"6", L"The value of Size: must lie between 7 and 600."},
        {WATERMARK_SIZE_EDIT, L"601", L"The value of Size: must lie between 7 and 600."},
        {WATERMARK_ANGLE_EDIT, L"91", L"The value of Angle: must lie between -90 and 90."},
        {WATERMARK_RED_EDIT, L"256", L"The value of Red: must lie between 0 and 255."},
        {WATERMARK_Y_EDIT, L"100.00", L"The value of Up: must lie between -99.99 and 99.99."},
        {WATERMARK_X_EDIT, L"-99.995", L"The value of Across: must lie between -99.99 and 99.99."},
        {WATERMARK_TEXT_EDIT, commas.c_str(),
         L"The text is too long to be stored. Shorten it, or use fewer commas and backslashes."},
    };
    std::vector<bool> stayed;
    driver_.ScriptNextDialog([&](HWND dialog) {
        DialogDriver::SetText(dialog, WATERMARK_TEXT_EDIT, L"Checked");
        // The place fields are enabled only for a positioned watermark, so this is selected before
        // the cases for Up and Across are tried.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(WATERMARK_POSITIONED_RADIO, BN_CLICKED), 0);
        for (const Case& c : cases) {
            // The valid text is kept and put back after each case. Otherwise an earlier field
            // would still be wrong in the next round and its message would appear in place of the
            // expected one.
            std::wstring before = DialogDriver::GetText(dialog, c.id);
            DialogDriver::SetText(dialog, c.id, c.text);
            size_t boxes = driver_.Boxes().size();
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            // A case passes with exactly one new message and the focus back on the field at fault.
            // The results are collected here and checked after the dialog has closed.
            stayed.push_back(driver_.Boxes().size() == boxes + 1 && GetFocus() == GetDlgItem(dialog, c.id));
            DialogDriver::SetText(dialog, c.id, before.c_str());
        }
        // Text still being typed into a place is left alone; a letter is put back.
        DialogDriver::SetText(dialog, WATERMARK_X_EDIT, L"-");
        EXPECT_EQ(DialogDriver::GetText(dialog, WATERMARK_X_EDIT), L"-");
        DialogDriver::SetText(dialog, WATERMARK_X_EDIT, L"-1.15");
        DialogDriver::SetText(dialog, WATERMARK_X_EDIT, L"-1.15a");
        EXPECT_EQ(DialogDriver::GetText(dialog, WATERMARK_X_EDIT), L"-1.15");
        DialogDriver::Press(dialog, IDCANCEL);
    });
    Click(panel_, WATERMARK_NEW_BUTTON);
    // One message per case and no more. The equal counts are what allows both to be compared index
    // by index in the loop below.
    ASSERT_EQ(driver_.Boxes().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(driver_.Boxes()[i].text, cases[i].message);
        EXPECT_TRUE(stayed[i]) << i;
    }
    // Cancel leaves everything as it was.
    EXPECT_EQ(ListTexts(list_).size(), 1u);
    EXPECT_EQ(RecordCount(HKEY_CURRENT_USER, UserKeyPathText), 0);
}

TEST_F(WatermarkPanel, EditChangesTheWatermarkAndOpenAndOkChangesNothing)
{
    // The place is written as -039, with a leading zero, a form that reading and writing the
    // number again would easily lose.
    SetRecord(HKEY_CURRENT_USER, UserKeyPathText, L"5", L"-039,118,255,0,0,TEXT,1,0,0,700,0,72,DejaVu Sans,Metric");
    Open();
    Choose(list_, L"Metric");
    const std::wstring stored = ReadRecord(HKEY_CURRENT_USER, UserKeyPathText, 5);
    std::wstring x;
    driver_.ScriptNextDialog([&](HWND dialog) {
        x = DialogDriver::GetText(dialog, WATERMARK_X_EDIT);
        DialogDriver::Press(dialog, IDOK);
    });
    Click(panel_, WATERMARK_EDIT_BUTTON);
    EXPECT_EQ(x, L"-0.99"); // centimetres of the metric watermark
    // The dialog showed a rounded -0.99 and was closed with OK. The record must still be the same
    // text, so a place the user did not touch may not be computed again from what was displayed.
    EXPECT_EQ(ReadRecord(HKEY_CURRENT_USER, UserKeyPathText, 5), stored);
    EXPECT_EQ(driver_.DialogCaptions().back(), L"Edit watermark");

    driver_.ScriptNextDialog([](HWND dialog) {
        DialogDriver::SetText(dialog, WATERMARK_TEXT_EDIT, L"Metric, moved");
        // The dialog counts from -90 to 90 degrees, the record in tenths up to a full turn: -45 is
        // stored as 3600 - 450 = 3150.
        DialogDriver::SetText(dialog, WATERMARK_ANGLE_EDIT, L"-45");
        DialogDriver::Press(dialog, IDOK);
    });
    Click(panel_, WATERMARK_EDIT_BUTTON);
    // The list still has two entries: the edit renames the watermark in place and adds no second
    // one under the new text.
    EXPECT_EQ(ListTexts(list_), (std::vector<std::wstring>{L"No watermark", L"Metric, moved"}));
    EXPECT_EQ(SelectedText(list_), L"Metric, moved");
    EXPECT_EQ(ReadRecord(HKEY_CURRENT_USER, UserKeyPathText, 5),
              L"-039,118,255,0,0,TEXT,1,0,3150,700,0,72,DejaVu Sans,Metric\\, moved");

    // A sheet opened later shows the watermark as it was edited.
    Close();
    Open();
    EXPECT_EQ(ListTexts(list_), (std::vector<std::wstring>{L"No watermark", L"Metric, moved"}));
    // The script waits for the next dialog. Choose opens none, so it is still waiting when Edit is
    // clicked.
    driver_.ScriptNextDialog([&](HWND dialog) {
        x = DialogDriver::GetText(dialog, WATERMARK_ANGLE_EDIT);
        DialogDriver::Press(dialog, IDCANCEL);
    });
    Choose(list_, L"Metric, moved");
    Click(panel_, WATERMARK_EDIT_BUTTON);
    // The way back: the stored 3150 is shown as -45, not as 315.
    EXPECT_EQ(x, L"-45");
}

TEST_F(WatermarkPanel, DeleteAsksThenRemovesItFromListRegistryAndFeature)
{
    SetRecord(HKEY_CURRENT_USER, UserKeyPathText, L"5", Record(L"Gone"));
    SetRecord(HKEY_CURRENT_USER, UserKeyPathText, L"6", Record(L"Stays"));
    Open();
    Choose(list_, L"Gone");
    // The question shows the watermark's own text. Answered with Cancel it must leave all three
    // entries in place.
    driver_.AnswerBoxesWith(IDCANCEL);
    Click(panel_, WATERMARK_DELETE_BUTTON);
    ASSERT_EQ(driver_.Boxes().size(), 1u);
    EXPECT_EQ(driver_.Boxes()[0].text, L"Gone");
    EXPECT_EQ(ListTexts(list_).size(), 3u);

    driver_.AnswerBoxesWith(IDOK);
    Click(panel_, WATERMARK_DELETE_BUTTON);
    EXPECT_EQ(ListTexts(list_), (std::vector<std::wstring>{L"No watermark", L"Stays"}));
    // After the deletion the selection falls back to "No watermark". List, feature and controller
    // must agree on it, otherwise the deleted item could still be in use.
    EXPECT_EQ(SelectedText(list_), L"No watermark");
    EXPECT_EQ(ReadRecord(HKEY_CURRENT_USER, UserKeyPathText, 5), L"");
    EXPECT_EQ(WatermarkFeature()->GetOptionCount(), 2);
    EXPECT_EQ(CurrentValue(), 0);
    // The current watermark is the feature's first option itself, not null.
    EXPECT_EQ(controller_->GetCurrentWatermark(), WatermarkFeature()->GetOptionByIndex(0));
    // Both start at -1, a value the feature does not take here, so the 0 checked below can only
    // have come from the host.
    int32_t host = -1, hostDefault = -1;
    ASSERT_TRUE(HostDoubleGetValue(WatermarkFeatureName, &host, &hostDefault));
    EXPECT_EQ(host, 0);
}

TEST_F(WatermarkPanel, MachineWideWatermarksShowAndTheUsersOwnAreStoredForTheUser)
{
    SetRecord(HKEY_LOCAL_MACHINE, WatermarkKeyPath, L"9", Record(L"Company"));
    // With the machine's key refusing writes, an attempt to store the new watermark there would
    // fail. That no message appears shows that the user's key was used from the start.
    RefuseWrites(HKEY_LOCAL_MACHINE, WatermarkKeyPath, true);
    Open();
    EXPECT_EQ(ListTexts(list_), (std::vector<std::wstring>{L"No watermark", L"Company"}));
    driver_.ScriptNextDialog([](HWND dialog) {
        DialogDriver::SetText(dialog, WATERMARK_TEXT_EDIT, L"Mine");
        DialogDriver::Press(dialog, IDOK);
    });
    Click(panel_, WATERMARK_NEW_BUTTON);
    EXPECT_TRUE(driver_.Boxes().empty());
    EXPECT_EQ(SelectedText(list_), L"Mine");
    EXPECT_EQ(RecordCount(HKEY_CURRENT_USER, UserKeyPathText), 1);
    EXPECT_EQ(RecordCount(HKEY_LOCAL_MACHINE, WatermarkKeyPath), 1);

    // Where the user's own key refuses the write, it is said and nothing shows as stored.
    RefuseWrites(HKEY_CURRENT_USER, UserKeyPathText, true);
    driver_.ScriptNextDialog([](HWND dialog) {
        DialogDriver::SetText(dialog, WATERMARK_TEXT_EDIT, L"Not stored");
        DialogDriver::Press(dialog, IDOK);
    });
    Click(panel_, WATERMARK_NEW_BUTTON);
    ASSERT_EQ(driver_.Boxes().size(), 1u);
    EXPECT_EQ(driver_.Boxes()[0].text, L"The watermark could not be stored.");
    // The list shows only what the registry accepted: the failed watermark must not appear, not
    // even for as long as the sheet is open.
    EXPECT_EQ(ListTexts(list_), (std::vector<std::wstring>{L"No watermark", L"Company", L"Mine"}));
    // A delete the key refuses leaves the list as the registry holds it.
    Choose(list_, L"Mine");
    Click(panel_, WATERMARK_DELETE_BUTTON);
    // The last message is the one to look at, because the question whether to delete is a message
    // box of its own and comes first.
    EXPECT_EQ(driver_.Boxes().back().text, L"The watermark could not be deleted.");
    EXPECT_EQ(ListTexts(list_).size(), 3u);
    EXPECT_EQ(SelectedText(list_), L"Mine");
}

TEST_F(WatermarkPanel, ShortTextModeHidesThePlaceAndTheThirdOption)
{
    // This mode limits the text to 50 characters and offers neither the place fields nor the third
    // print option.
    Open(1, 1);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(panel_, WATERMARK_OPTION_BOX_3)));
    LRESULT limit = 0;
    // Starts as true so that the check fails if the script did not run.
    bool placeShown = true;
    driver_.ScriptNextDialog([&](HWND dialog) {
        limit = SendDlgItemMessageW(dialog, WATERMARK_TEXT_EDIT, EM_GETLIMITTEXT, 0, 0);
        placeShown = IsWindowVisible(GetDlgItem(dialog, WATERMARK_X_EDIT)) != FALSE;
        DialogDriver::Press(dialog, IDCANCEL);
    });
    Click(panel_, WATERMARK_NEW_BUTTON);
    EXPECT_EQ(limit, 50);
    EXPECT_FALSE(placeShown);
}

TEST_F(WatermarkPanel, TheAngleAndPlaceControlsFollowEachOther)
{
    Open();
    std::vector<std::wstring> angles;
    bool disabledWhenCentred = false, enabledWhenOffset = false;
    std::wstring xAfterOffset;
    driver_.ScriptNextDialog([&](HWND dialog) {
        HWND bar = GetDlgItem(dialog, WATERMARK_ANGLE_TRACKBAR);
        // From -1 to 1 the angle shows 0 on the way.
        for (int position : {89, 91}) {
            SendMessageW(bar, TBM_SETPOS, TRUE, position);
            // TBM_SETPOS moves the thumb without telling the dialog, so the scroll message of a
            // real drag is sent as well. Position is angle plus 90: 89 is -1 and 91 would be 1,
            // but crossing the middle in one step shows 0 first.
            SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, position), reinterpret_cast<LPARAM>(bar));
            angles.push_back(DialogDriver::GetText(dialog, WATERMARK_ANGLE_EDIT));
        }
        DialogDriver::SetText(dialog, WATERMARK_ANGLE_EDIT, L"30");
        // Coupling in the other direction: typing 30 moves the thumb to 30 + 90 = 120.
        EXPECT_EQ(SendMessageW(bar, TBM_GETPOS, 0, 0), 120);
        DialogDriver::SetText(dialog, WATERMARK_ANGLE_EDIT, L"3x");
        // A letter is refused and the last valid text comes back, so the field still reads 30 and
        // not 3.
        EXPECT_EQ(DialogDriver::GetText(dialog, WATERMARK_ANGLE_EDIT), L"30");

        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(WATERMARK_POSITIONED_RADIO, BN_CLICKED), 0);
        enabledWhenOffset = IsWindowEnabled(GetDlgItem(dialog, WATERMARK_X_EDIT)) != FALSE;
        xAfterOffset = DialogDriver::GetText(dialog, WATERMARK_X_EDIT);
        DialogDriver::SetText(dialog, WATERMARK_X_EDIT, L"1.5");
        // Going back to centred discards the 1.5 typed before: the field is set to 0.00 and
        // disabled.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(WATERMARK_CENTRED_RADIO, BN_CLICKED), 0);
        disabledWhenCentred = IsWindowEnabled(GetDlgItem(dialog, WATERMARK_X_EDIT)) == FALSE;
        EXPECT_EQ(DialogDriver::GetText(dialog, WATERMARK_X_EDIT), L"0.00");
        DialogDriver::Press(dialog, IDCANCEL);
    });
    Click(panel_, WATERMARK_NEW_BUTTON);
    EXPECT_EQ(angles, (std::vector<std::wstring>{L"-1", L"0"}));
    EXPECT_TRUE(enabledWhenOffset);
    EXPECT_EQ(xAfterOffset, L"0.00");
    EXPECT_TRUE(disabledWhenCentred);
}

TEST_F(WatermarkPanel, ThePrintOptionsGoToTheirFeaturesOrFlagsByMode)
{
    SetRecord(HKEY_CURRENT_USER, UserKeyPathText, L"5", Record(L"Alpha"));
    Open();
    Choose(list_, L"Alpha");
    SettingNode* first = context_->ContextFindFeature(WatermarkSwitch1FeatureName);
    SettingNode* second = context_->ContextFindFeature(WatermarkSwitch2FeatureName);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(IsDlgButtonChecked(panel_, WATERMARK_OPTION_BOX_2), BST_CHECKED); // its feature is 0: inverted
    SendMessageW(GetDlgItem(panel_, WATERMARK_OPTION_BOX_1), BM_CLICK, 0, 0);
    SendMessageW(GetDlgItem(panel_, WATERMARK_OPTION_BOX_2), BM_CLICK, 0, 0);
    // Box 1 maps directly, so checking it gives 1. Box 2 is inverted: it was checked at 0, and the
    // click that clears it also gives 1.
    EXPECT_EQ(first->GetNodeValue(), 1);
    EXPECT_EQ(second->GetNodeValue(), 1);
    // The panel's defaults.
    SendMessageW(panel_, PanelResetMessage, 0, 0);
    EXPECT_EQ(first->GetNodeValue(), 0);
    EXPECT_EQ(second->GetNodeValue(), 0);
    EXPECT_EQ(SelectedText(list_), L"No watermark");
    Close();

    // Setting C 2: the second and third options are the user's flags.
    Open(1, 2);
    Choose(list_, L"Alpha");
    SendMessageW(GetDlgItem(panel_, WATERMARK_OPTION_BOX_2), BM_CLICK, 0, 0);
    SendMessageW(GetDlgItem(panel_, WATERMARK_OPTION_BOX_3), BM_CLICK, 0, 0);
    // 9 is neither of the two values a flag can have, so a read that left the variable alone would
    // be noticed.
    DWORD flag = 9, bytes = sizeof flag;
    // Each flag is a value inside a subkey of the same name, which is why the name occurs in the
    // path and again in the read.
    std::wstring flagA = std::wstring(UserKeyPathText) + L"\\" + KeyFlagAValueName;
    std::wstring flagB = std::wstring(UserKeyPathText) + L"\\" + KeyFlagBValueName;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, flagA.c_str(), KeyFlagAValueName, RRF_RT_REG_DWORD, nullptr, &flag, &bytes),
              ERROR_SUCCESS);
    // As a flag, option 2 is stored as it is shown, 1 for checked. The inversion applies only
    // where the option is kept in its feature.
    EXPECT_EQ(flag, static_cast<DWORD>(IsDlgButtonChecked(panel_, WATERMARK_OPTION_BOX_2) == BST_CHECKED));
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, flagB.c_str(), KeyFlagBValueName, RRF_RT_REG_DWORD, nullptr, &flag, &bytes),
              ERROR_SUCCESS);
    // Remembered so that the sheet opened below can be compared with it, whatever state the click
    // led to.
    bool third = IsDlgButtonChecked(panel_, WATERMARK_OPTION_BOX_3) == BST_CHECKED;
    EXPECT_EQ(flag, static_cast<DWORD>(third));
    Close();
    // A sheet opened later shows the flags.
    Open(1, 2);
    EXPECT_EQ(IsDlgButtonChecked(panel_, WATERMARK_OPTION_BOX_3) == BST_CHECKED, third);
}

TEST_F(WatermarkPanel, TheColourChooserKeepsSixteenCustomColours)
{
    // The subkey's name is appended without a backslash, unlike the flags' names, so the constant
    // has to bring its own separator.
    const std::wstring colours = std::wstring(UserKeyPathText) + CustomColoursSubkeyName;
    SetRecord(HKEY_CURRENT_USER, colours.c_str(), L"ColourA", L"10,20,30");
    SetRecord(HKEY_CURRENT_USER, colours.c_str(), L"ColourB", L"1,2");      // not three numbers
    SetRecord(HKEY_CURRENT_USER, colours.c_str(), L"ColourC", L"300,0,0");  // out of range
    Open();
    std::wstring red;
    driver_.ScriptNextDialog([&](HWND dialog) {
        DialogDriver::SetText(dialog, WATERMARK_TEXT_EDIT, L"Coloured");
        // The chooser opens with the dialog's colour and is answered with OK.
        driver_.ScriptNextDialog([](HWND chooser) { DialogDriver::Press(chooser, IDOK); });
        DialogDriver::SetText(dialog, WATERMARK_RED_EDIT, L"200");
        // The chooser opens inside this call, as a second modal dialog above the first. Its script
        // was queued just before, within the script of the outer dialog.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(WATERMARK_COLOUR_BUTTON, BN_CLICKED), 0);
        red = DialogDriver::GetText(dialog, WATERMARK_RED_EDIT);
        DialogDriver::Press(dialog, IDCANCEL);
    });
    Click(panel_, WATERMARK_NEW_BUTTON);
    EXPECT_EQ(red, L"200");
    // All sixteen slots, ColourA to ColourP, are written once the chooser is answered with OK,
    // although only three existed before and the watermark dialog itself is then cancelled.
    EXPECT_EQ(RecordCount(HKEY_CURRENT_USER, colours.c_str()), 16);
    EXPECT_EQ(ReadRecord(HKEY_CURRENT_USER, colours.c_str(), 0), L"");
    wchar_t text[32] = {};
    DWORD bytes = sizeof text;
    for (const auto& [name, expected] : {std::pair<const wchar_t*, const wchar_t*>{L"ColourA", L"10,20,30"},
                                         {L"ColourB", L"0,0,0"}, {L"ColourC", L"0,0,0"}, {L"ColourP", L"0,0,0"}}) {
        // RegGetValueW overwrites the size with the length it read, so it must be set again in
        // each round; a leftover small value would make a longer text fail.
        bytes = sizeof text;
        ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, colours.c_str(), name, RRF_RT_REG_SZ, nullptr, text, &bytes), ERROR_SUCCESS);
        EXPECT_STREQ(text, expected) << name;
    }
}

TEST_F(WatermarkPanel, WithoutColoursWatermarksAreGreyAndTheDialogAsksForAGreyLevel)
{
    // The sample driver once more, with a description that allows no colours.
    TempDir dir;
    std::string description;
    {
        // Read in binary mode so that the line ends reach the copy unchanged.
        FILE* file = _wfopen((HostDoubleDriverFolder() + L"\\sample.ppd").c_str(), L"rb");
        ASSERT_NE(file, nullptr);
        char chunk[4096];
        size_t read = 0;
        while ((read = fread(chunk, 1, sizeof chunk, file)) > 0) description.append(chunk, read);
        fclose(file);
    }
    size_t line = description.find("*%Switch: True");
    ASSERT_NE(line, std::string::npos);
    // Removes the whole line together with its line break. With the line at 100 and the break at
    // 113, 113 + 1 - 100 = 14 characters go.
    description.erase(line, description.find('\n', line) + 1 - line);
    dir.WriteFile(L"grey.ppd", description);
    for (const wchar_t* extension : {L"lan", L"oem", L"cmm", L"fin"})
        CopyFileW((HostDoubleDriverFolder() + L"\\sample." + extension).c_str(),
                  dir.File(std::wstring(L"grey.") + extension).c_str(), FALSE);
    SetRecord(HKEY_CURRENT_USER, UserKeyPathText, L"5", Record(L"Red", 255, 0, 0));
    // Grey 93 has no percentage of its own (64 % is 92): open and OK keeps the record and its colour.
    SetRecord(HKEY_CURRENT_USER, UserKeyPathText, L"6", Record(L"Rust", 200, 40, 40));
    // Must come before Open: the context made there takes its driver files from this base name.
    HostDoubleSetBaseFileName(dir.File(L"grey.ppd").c_str());
    Open();
    Choose(list_, L"Rust");
    driver_.ScriptNextDialog([](HWND dialog) { DialogDriver::Press(dialog, IDOK); });
    Click(panel_, WATERMARK_EDIT_BUTTON);
    // The grey is the mean of the three channels: 200 + 40 + 40 is 280, a third of it 93. The
    // stored record keeps its colours as long as the level is not changed.
    EXPECT_EQ(controller_->GetCurrentWatermark()->GetWatermarkColour(), RGB(93, 93, 93));
    EXPECT_EQ(ReadRecord(HKEY_CURRENT_USER, UserKeyPathText, 6), Record(L"Rust", 200, 40, 40));
    Choose(list_, L"Red");
    WatermarkItem* item = controller_->GetCurrentWatermark();
    ASSERT_NE(item, nullptr);
    // 255 + 0 + 0 divided by 3 is 85.
    EXPECT_EQ(item->GetWatermarkColour(), RGB(85, 85, 85));
    std::wstring grey;
    bool colourShown = true, greyShown = false;
    driver_.ScriptNextDialog([&](HWND dialog) {
        grey = DialogDriver::GetText(dialog, WATERMARK_GREY_EDIT);
        colourShown = IsWindowVisible(GetDlgItem(dialog, WATERMARK_RED_EDIT)) != FALSE;
        greyShown = IsWindowVisible(GetDlgItem(dialog, WATERMARK_GREY_EDIT)) != FALSE;
        // 101 is outside the range, so OK brings a message and the dialog stays open for the
        // second try with 100.
        DialogDriver::SetText(dialog, WATERMARK_GREY_EDIT, L"101");
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        DialogDriver::SetText(dialog, WATERMARK_GREY_EDIT, L"100");
        DialogDriver::Press(dialog, IDOK);
    });
    Click(panel_, WATERMARK_EDIT_BUTTON);
    // The level counts darkness: 85 of 255 is a third of full brightness, so 67 per cent is shown,
    // and 100 per cent is black.
    EXPECT_EQ(grey, L"67");
    EXPECT_FALSE(colourShown);
    EXPECT_TRUE(greyShown);
    ASSERT_EQ(driver_.Boxes().size(), 1u);
    EXPECT_EQ(driver_.Boxes()[0].text, L"The value of Grey level: must lie between 0 and 100.");
    // The pointer was taken before the edit, so this also shows that the edit changed the existing
    // item and did not replace it.
    EXPECT_EQ(item->GetWatermarkColour(), RGB(0, 0, 0));
    // Once the level has been changed the grey replaces the stored red in all three channels,
    // unlike the untouched record 6 above.
    EXPECT_EQ(ReadRecord(HKEY_CURRENT_USER, UserKeyPathText, 5), L"0,0,0,0,0,TEXT,1,0,0,700,0,72,DejaVu Sans,Red");
}

} // namespace
