// The sample printer's pages in a real property sheet, as the sample host shows them: the
// admitted pages with their titles and icons, a change on a page that marks the sheet changed
// and reaches the host, Apply that commits it and Cancel that asks the host to discard.

#include "core/HostExports.h"
#include "core/PrinterUiContext.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "base/EntryPointNames.h"
#include "base/PtrList.h"
#include "common/DoubleClient.h"
#include "common/WindowPicture.h"
#include "host/HostDouble.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/ModelNames.h"
#include "model/SelectionFlags.h"
#include "printer/SamplePrinter.h"
#include "resources/PaperResourceIds.h"
#include "support/ChildWindows.h"
#include "support/DialogDriver.h"
#include "support/FreedBlockWatch.h"
#include "support/MessagePump.h"
#include "support/TempDir.h"
#include "support/HostSheet.h"
#include "view/PropertyPageElement.h"
#include "view/SectionNames.h"

namespace {

// Installing, creating the context and removing the printer all use this one name, so each works
// on the same installed printer.
constexpr wchar_t SheetPrinterName[] = L"Property Sheet Test Printer";
constexpr int SampleSettingB = 1;
constexpr int ApplyButtonId = 0x3021; // the sheet's Apply button
// The host's numbers for the two page sizes. Both differ from the -1 that HostValue gives for a
// failed read, so a missing setting cannot pass for Letter.
constexpr int32_t LetterValue = 0;
constexpr int32_t A4Value = 1;

int32_t HostValue(const wchar_t* name)
{
    int32_t current = -1;
    return HostDoubleGetValue(name, &current, nullptr) ? current : -1;
}

// Looks for the whole text of a call anywhere in the log since the last reset, without regard to
// order or repeats. Calls are told apart by their arguments: HostCommit(0,0,0) does not match
// HostCommit(1,0,0).
bool HostCalled(const std::wstring& call)
{
    for (const std::wstring& each : HostDoubleCalls()) {
        if (each == call) return true;
    }
    return false;
}

// The sample's pages: the main page, then the paper page these tests look at.
constexpr int PaperPageIndex = 1;

class SampleSheet : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        wchar_t description[MAX_PATH];
        ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
        ASSERT_TRUE(InstallPrinter(SheetPrinterName, description));
    }
    static void TearDownTestSuite() { RemovePrinter(SheetPrinterName); }

    // These tests look at the paper page as the library lays out its features itself: the
    // sample's description without the paper panel's features, and the panel not offered.
    void SetUp() override
    {
        WritePlainPaperDriver();
        HostDoubleReset();
        HostDoubleSetBaseFileName(folder_.File(L"sheet.ppd").c_str());
        HostDoubleSetValue(L"*PageSize", LetterValue, LetterValue);
        context_ = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr, SheetPrinterName,
                                          SamplePortName, 0, SampleSettingB, 0, 0);
        ASSERT_NE(context_, nullptr);
        resources_ = std::make_unique<DoubleClient>(folder_.File(L"sheet.lan"));
        HidePaperPanel(*resources_);
    }
    void ShowSheet()
    {
        ASSERT_EQ(QueryPropertyPages(nullptr, context_, records_, &count_), ResultOk);
        ASSERT_GE(count_, 2) << "the main page and the paper page first";

        sheet_ = OpenHostSheet(records_, count_, SheetPrinterName);
        ASSERT_NE(sheet_, nullptr);
        PumpMessages(100);
        SendMessageW(sheet_, PSM_SETCURSEL, PaperPageIndex, 0);
        PumpMessages(100);
        page_ = reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
        ASSERT_NE(page_, nullptr);
    }
    void TearDown() override
    {
        if (sheet_ != nullptr) DestroyWindow(sheet_);
        if (context_ != nullptr) {
            EXPECT_EQ(DestroyPrinterUiContext(nullptr, context_), ResultOk);
        }
        resources_.reset();
    }
    static void HidePaperPanel(const DoubleClient& resources)
    {
        for (const wchar_t* name : SamplePaperPanelFeatures)
            resources.SetAnswer(ResourceGetResourceIdEntryName, name, ArrangedLayoutGroupNameA, 0);
    }

    void Click(const wchar_t* text)
    {
        HWND button = FindDescendantWithText(page_, text);
        ASSERT_NE(button, nullptr) << "no control " << std::wstring(text);
        SendMessageW(button, BM_CLICK, 0, 0);
        PumpMessages(50);
    }
    bool ApplyEnabled() { return IsWindowEnabled(GetDlgItem(sheet_, ApplyButtonId)) != FALSE; }

    void WritePlainPaperDriver()
    {
        std::wstring driver = HostDoubleDriverFolder() + L"\\sample.";
        std::string text = ReadWholeFile(driver + L"ppd");
        ASSERT_FALSE(text.empty());
        size_t from = text.find("*% The paper panel: paper source");
        size_t to = text.find("*%Feature: *Staple\r\n");
        ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to);
        text.erase(from, to - from);
        const std::string custom = "*PageSize Custom/Custom size: \"\"\r\n";
        if (text.find(custom) != std::string::npos) text.erase(text.find(custom), custom.size());
        ASSERT_TRUE(folder_.WriteFile(L"sheet.ppd", text));
        for (const wchar_t* extension : {L"lan", L"oem", L"cmm", L"ext", L"xml", L"bdi"})
            CopyFileW((driver + extension).c_str(), folder_.File(std::wstring(L"sheet.") + extension).c_str(), FALSE);
    }

    TempDir folder_; // outlives the context, which holds its libraries
    std::unique_ptr<DoubleClient> resources_; // the copy's resource library
    HostPageRecord records_[MaxPropertyPages] = {};
    int count_ = 0;
    PrinterUiContext* context_ = nullptr;
    HWND sheet_ = nullptr;
    HWND page_ = nullptr;
    DialogDriver driver_;
};

} // namespace

TEST_F(SampleSheet, ShowsTheAdmittedPageWithItsTitleIconAndCurrentValues)
{
    ShowSheet();
    HWND tabs = reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETTABCONTROL, 0, 0));
    ASSERT_NE(tabs, nullptr);
    wchar_t title[64] = {};
    TCITEMW item = {};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = title;
    item.cchTextMax = 64;
    ASSERT_TRUE(SendMessageW(tabs, TCM_GETITEMW, PaperPageIndex, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(title, L"Paper");
    EXPECT_GE(item.iImage, 0) << "the page's icon is on its tab";

    PropertyPageElement* element = GetPageElement(page_);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetPageWindow(), page_);
    EXPECT_EQ(context_->GetActivePageWindow(), page_) << "the page in front is the active page";
    HWND letter = FindDescendantWithText(page_, L"US Letter");
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(SendMessageW(letter, BM_GETCHECK, 0, 0), BST_CHECKED) << "the host's value is shown";
    UiElement* radio = context_->FindActivePageElementById(letter);
    ASSERT_NE(radio, nullptr) << "a control's element is found through the active page";
    EXPECT_EQ(context_->FindElementByControlId(letter), radio);
    EXPECT_STREQ(radio->GetElementFeatureKey(), L"*PageSize");
    EXPECT_FALSE(ApplyEnabled());
    WriteWindowPicture(sheet_, L"sheet-paper-page.bmp");
}

TEST_F(SampleSheet, AChangeMarksTheSheetApplyCommitsItAndCancelDiscardsTheRest)
{
    ShowSheet();
    Click(L"A4");
    EXPECT_TRUE(ApplyEnabled()) << "the sheet knows the page changed";
    // The value is already there before Apply is sent, so Apply has only the commit to add.
    EXPECT_EQ(HostValue(L"*PageSize"), A4Value) << "every change is written to the host";

    SendMessageW(sheet_, PSM_APPLY, 0, 0);
    PumpMessages(50);
    EXPECT_TRUE(HostCalled(L"HostCommit(0,0,0)"));

    Click(L"US Letter");
    EXPECT_EQ(HostValue(L"*PageSize"), LetterValue);
    SendMessageW(sheet_, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    PumpMessages(50);
    // Only the request to discard is checked here, not the page size the host holds afterwards.
    EXPECT_TRUE(HostCalled(L"HostCommit(1,0,0)")) << "Cancel asks the host to discard what came after Apply";
}

TEST_F(SampleSheet, ThePaperPageFollowsTheResourceLibrarysOrderOfItsElements)
{
    // The resource library names the page's elements: one twice, one it does not have.
    DoubleClient resources(folder_.File(L"sheet.lan"));
    HidePaperPanel(resources);
    resources.SetText(ResourceGetNameListEntryName, L"Paper", L"*PageExceptions|*Missing|*PageExceptions");
    ShowSheet();
    RECT exceptions = {}, size = {};
    GetWindowRect(FindDescendantWithText(page_, L"Page exceptions"), &exceptions);
    GetWindowRect(FindDescendantWithText(page_, L"Paper size"), &size);
    EXPECT_LT(exceptions.top, size.top) << "the named element first, the others after it";
    PropertyPageElement* element = GetPageElement(page_);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetElementChildren()->ListGetCount(), 3) << "each element once, with the section";
}

// A control inside a section as the user meets it: the section opens on its two-button group,
// a click reaches the feature and the host, and a change made elsewhere shows in the buttons.
TEST_F(SampleSheet, AControlInASectionWritesToTheHostAndFollowsTheFeature)
{
    ShowSheet();
    HWND header = FindDescendantWithText(page_, L"Finishing options");
    ASSERT_NE(header, nullptr);
    SendMessageW(GetDlgItem(header, SectionHeaderButtonId), BM_CLICK, 0, 0);
    PumpMessages(50);
    HWND yes = FindDescendantWithText(page_, L"Yes");
    HWND no = FindDescendantWithText(page_, L"No");
    ASSERT_NE(yes, nullptr) << "the section's controls are made";
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(SendMessageW(no, BM_GETCHECK, 0, 0), BST_CHECKED);

    Click(L"Yes");
    Feature* staple = context_->GetFeatureModel()->FindFeature(L"*Staple");
    ASSERT_NE(staple, nullptr);
    EXPECT_STREQ(staple->GetCurrentOptionName(), OnWord);
    EXPECT_EQ(HostValue(L"*Staple"), staple->GetFeatureNodeValue());
    EXPECT_EQ(SendMessageW(yes, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(ApplyEnabled());
    WriteWindowPicture(sheet_, L"sheet-finishing-open.bmp");

    ASSERT_EQ(staple->SelectOptionByName(OffWord, SelectUserChange), ResultOk);
    EXPECT_EQ(SendMessageW(no, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(yes, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

// Labels and controls paint on the button face: the page around them has that face too, also
// when the sheet is themed (a themed sheet would give the page the tab's texture).
TEST_F(SampleSheet, ThePageAndItsControlsShareOneFace)
{
    ShowSheet();
    HWND letter = FindDescendantWithText(page_, L"US Letter");
    ASSERT_NE(letter, nullptr);
    UpdateWindow(sheet_);
    PumpMessages(50);
    RECT page = {};
    GetClientRect(page_, &page);
    RECT button = {};
    GetWindowRect(letter, &button);
    MapWindowPoints(nullptr, page_, reinterpret_cast<POINT*>(&button), 2);
    HDC dc = GetDC(page_);
    const COLORREF pageFace = GetPixel(dc, page.left + 3, page.bottom - 3);
    const COLORREF behindLabel = GetPixel(dc, button.right - 2, button.top + 1);
    ReleaseDC(page_, dc);
    EXPECT_EQ(pageFace, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(behindLabel, pageFace);
}

// Every two-state choice of the paper page as the user clicks it: each button selects its
// option, the host hears of it, and the other button of the group lets go.
TEST_F(SampleSheet, EveryChoiceOfThePaperPageReachesItsFeatureAndTheHost)
{
    ShowSheet();
    SendMessageW(GetDlgItem(FindDescendantWithText(page_, L"Finishing options"), SectionHeaderButtonId), BM_CLICK, 0, 0);
    PumpMessages(50);
    struct Case {
        const wchar_t* button;
        const wchar_t* other;
        const wchar_t* feature;
        int optionIndex;
    } cases[] = {{L"A4", L"US Letter", L"*PageSize", 1},     {L"US Letter", L"A4", L"*PageSize", 0},
                 {L"On", L"Off", L"*PageExceptions", 1},     {L"Off", L"On", L"*PageExceptions", 0},
                 {L"Yes", L"No", L"*Staple", 1},             {L"No", L"Yes", L"*Staple", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << std::wstring(c.button));
        Click(c.button);
        Feature* feature = context_->GetFeatureModel()->FindFeature(c.feature);
        ASSERT_NE(feature, nullptr);
        EXPECT_EQ(feature->GetCurrentOption(), feature->GetOptionByIndex(static_cast<uint16_t>(c.optionIndex)));
        EXPECT_EQ(HostValue(c.feature), feature->GetFeatureNodeValue());
        EXPECT_EQ(SendMessageW(FindDescendantWithText(page_, c.button), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(SendMessageW(FindDescendantWithText(page_, c.other), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    }
}

// A host that asks again while the sheet of the first query is still open: the pages it has
// not opened yet still point at the first query's records. Opening one must find no element
// there (the page stays empty) rather than an element the second query deleted.
TEST_F(SampleSheet, ASecondQueryLeavesTheOpenSheetsUnopenedPageWithoutAnElement)
{
    ASSERT_EQ(QueryPropertyPages(nullptr, context_, records_, &count_), ResultOk);
    ASSERT_EQ(count_, SamplePageCount);
    sheet_ = OpenHostSheet(records_, count_, SheetPrinterName);
    ASSERT_NE(sheet_, nullptr);
    PumpMessages(100);

    HostPageRecord again[MaxPropertyPages] = {};
    int againCount = 0;
    FreedBlockWatch watch; // what the second query frees stays readable and marked
    ASSERT_EQ(QueryPropertyPages(nullptr, context_, again, &againCount), ResultOk);
    ASSERT_EQ(againCount, SamplePageCount);
    SendMessageW(sheet_, PSM_SETCURSEL, PaperPageIndex, 0);
    PumpMessages(100);
    HWND opened = reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(GetPageElement(opened), nullptr) << "the old record's page has no element";
    EXPECT_EQ(watch.WrittenAfterFree(), 0);
    DestroyWindow(sheet_);

    // The second query's records still make a working sheet.
    sheet_ = OpenHostSheet(again, againCount, SheetPrinterName);
    ASSERT_NE(sheet_, nullptr);
    PumpMessages(100);
    SendMessageW(sheet_, PSM_SETCURSEL, PaperPageIndex, 0);
    PumpMessages(100);
    page_ = reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
    ASSERT_NE(GetPageElement(page_), nullptr);
    EXPECT_NE(FindDescendantWithText(page_, L"US Letter"), nullptr);
}

namespace {

// The change notices the page window and its sheet receive (one message number for both): the
// feature name each notice to the page carries, and the pages the sheet is told of.
struct ChangeNotices {
    WNDPROC pageProcedure = nullptr;
    WNDPROC sheetProcedure = nullptr;
    std::vector<std::wstring> names;
    std::vector<HWND> changedPages;
};
ChangeNotices* changeNotices = nullptr;

LRESULT CALLBACK RecordPageNotice(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == PSM_CHANGED && reinterpret_cast<HWND>(wParam) == page) {
        const auto* name = reinterpret_cast<const wchar_t*>(lParam);
        changeNotices->names.emplace_back(name != nullptr ? name : L"(none)");
    }
    return CallWindowProcW(changeNotices->pageProcedure, page, message, wParam, lParam);
}

LRESULT CALLBACK RecordSheetNotice(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == PSM_CHANGED) changeNotices->changedPages.push_back(reinterpret_cast<HWND>(wParam));
    return CallWindowProcW(changeNotices->sheetProcedure, sheet, message, wParam, lParam);
}

WNDPROC Subclass(HWND window, WNDPROC procedure)
{
    return reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

bool AllNamed(const std::vector<std::wstring>& names, const wchar_t* name)
{
    for (const std::wstring& each : names)
        if (each != name) return false;
    return !names.empty();
}

} // namespace

// A change tells the sheet that the page changed and tells the page which feature changed;
// while notices are suspended a change still reaches the host but neither the sheet nor the
// page hears of it.
TEST_F(SampleSheet, AChangeNoticeNamesTheFeatureToItsPageUnlessNoticesAreSuspended)
{
    ShowSheet();
    ChangeNotices notices;
    changeNotices = &notices;
    notices.pageProcedure = Subclass(page_, RecordPageNotice);
    notices.sheetProcedure = Subclass(sheet_, RecordSheetNotice);

    Click(L"A4");
    EXPECT_TRUE(AllNamed(notices.names, L"*PageSize"));
    EXPECT_FALSE(notices.changedPages.empty());
    for (HWND page : notices.changedPages) EXPECT_EQ(page, page_) << "the sheet is told which page changed";

    context_->SuspendChangeNotices(1);
    const size_t pageNotices = notices.names.size();
    const size_t sheetNotices = notices.changedPages.size();
    Click(L"US Letter");
    EXPECT_EQ(HostValue(L"*PageSize"), LetterValue) << "the change itself is made";
    EXPECT_EQ(notices.names.size(), pageNotices) << "no notice to the page";
    EXPECT_EQ(notices.changedPages.size(), sheetNotices) << "no notice to the sheet";

    context_->SuspendChangeNotices(0);
    Click(L"A4");
    EXPECT_GT(notices.names.size(), pageNotices);
    EXPECT_TRUE(AllNamed(notices.names, L"*PageSize"));
    EXPECT_GT(notices.changedPages.size(), sheetNotices);
    Subclass(sheet_, notices.sheetProcedure);
    Subclass(page_, notices.pageProcedure);
    changeNotices = nullptr;
}
