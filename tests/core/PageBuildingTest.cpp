// Page queries as the host makes them: one record per admitted group in the host's array, never
// more than it holds, the old pages released before each reload, and allocation failures
// answered as failures.

#include "core/HostExports.h"
#include "core/PrinterUiContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "PageDriverFolder.h"
#include "base/CoreTexts.h"
#include "base/EntryPointNames.h"
#include "common/WindowPicture.h"
#include "base/PtrList.h"
#include "core/PageAdmission.h"
#include "host/HostDouble.h"
#include "model/ModelNames.h"
#include "printer/SamplePrinter.h"
#include "resources/SampleResourceIds.h"
#include "support/DialogDriver.h"
#include "support/FailingAllocator.h"
#include "support/HostSheet.h"
#include "pages/MainPropertyPage.h"
#include "support/MessagePump.h"
#include "view/PropertyPageElement.h"
#include "view/SectionElement.h"
#include "view/SectionNames.h"
#include "view/SectionScrollView.h"
#include "view/ViewNames.h"

namespace {

// SetUpTestSuite installs a printer under this name, Create opens each context on it, and
// TearDownTestSuite removes it.
constexpr wchar_t PagesPrinterName[] = L"Page Building Test Printer";
// SetUp fills the host's records with this byte, so a byte that still holds it afterwards was not
// written by the query.
constexpr BYTE Untouched = 0xCD;
constexpr int SampleSettingB = 1; // the library's own pages are offered

// SetUp gives a test a reset host double and patterned records; the test then calls Create once
// and Query as often as it likes. TearDown destroys whatever context_ still points to, so a test
// that destroys its context itself must set context_ to null or it would be destroyed twice.
class PageBuilding : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        wchar_t description[MAX_PATH];
        // ASSERT leaves this function at once, so no printer is installed from a path that was
        // never filled in.
        ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
        ASSERT_TRUE(InstallPrinter(PagesPrinterName, description));
    }
    static void TearDownTestSuite() { RemovePrinter(PagesPrinterName); }

    void SetUp() override
    {
        HostDoubleReset();
        memset(records_, Untouched, sizeof records_);
    }
    void TearDown() override
    {
        // The context was created with the host double's cookie, so it is destroyed before the
        // double is reset. A null context_ means the test made none or has already destroyed it.
        if (context_ != nullptr) {
            EXPECT_EQ(DestroyPrinterUiContext(nullptr, context_), ResultOk);
        }
        HostDoubleReset();
    }

    // Setting B comes first because most tests vary only that one; the library's call takes them
    // in the order A, B, C. An earlier context is overwritten without being destroyed, so a test
    // that calls this again must destroy the old one first.
    void Create(int settingB, int settingA = 0, int settingC = 0)
    {
        context_ = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr, PagesPrinterName,
                                          SamplePortName, settingA, settingB, settingC, 0);
        ASSERT_NE(context_, nullptr);
    }
    // The tests set the count to -1 beforehand, which no successful query answers, so that a count
    // the query wrote can be told from one it left alone.
    Result Query(int* count) { return QueryPropertyPages(nullptr, context_, records_, count); }
    // True only if all PageRecordSize bytes of the record still hold the pattern. The index may go
    // up to MaxPropertyPages, the spare record at the end of the array.
    bool RecordUntouched(int index) const
    {
        auto* bytes = reinterpret_cast<const BYTE*>(&records_[index]);
        for (size_t i = 0; i < PageRecordSize; ++i) {
            if (bytes[i] != Untouched) return false;
        }
        return true;
    }
    // Copies the titles, so the result outlives the page elements that own the texts. The count
    // must not exceed the records the query wrote: in an untouched record pszTitle is the fill
    // pattern and not a pointer.
    std::vector<std::wstring> Titles(int count) const
    {
        std::vector<std::wstring> titles;
        for (int i = 0; i < count; ++i) titles.emplace_back(records_[i].pszTitle);
        return titles;
    }

    // One record more than the host holds: nothing may reach it.
    HostPageRecord records_[MaxPropertyPages + 1];
    // Owned by the fixture until a test destroys it and sets this to null.
    PrinterUiContext* context_ = nullptr;
    // Records the message boxes shown during a test, so that their number and text can be checked.
    DialogDriver driver_;
};

// Every entry that goes into a list box of the sheet, counted by list as the lists are made.
struct ListFills {
    // The window procedure each list had before it was replaced; CountEntries hands every message
    // on to it.
    std::map<HWND, WNDPROC> procedures;
    // A list appears here with its first entry, so one that is never filled is missing from the
    // map and does not show as zero.
    std::map<HWND, int> entriesAdded;
};
// Hook and window procedures get no pointer of the test's own, so they find the counters here. It
// must be set before the hook is installed and stay set until the last watched list is destroyed.
ListFills* fills = nullptr;

LRESULT CALLBACK CountEntries(HWND combo, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Counts the messages and not the entries present: a list of 3 options that is cleared and
    // filled again reaches 6 here, while CB_GETCOUNT would still answer 3.
    if (message == CB_ADDSTRING || message == CB_INSERTSTRING) ++fills->entriesAdded[combo];
    return CallWindowProcW(fills->procedures[combo], combo, message, wParam, lParam);
}

// Windows calls a CBT hook with HCBT_CREATEWND before the new window receives its first creation
// message, so a list is watched from before its first entry can arrive. wParam is the new window,
// and lParam leads to its creation parameters.
LRESULT CALLBACK WatchListCreation(int code, WPARAM wParam, LPARAM lParam)
{
    const CREATESTRUCTW* create = code == HCBT_CREATEWND ? reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs : nullptr;
    // For a child window hMenu carries the control's id, which picks out the page's lists from all
    // the other windows the sheet creates.
    if (create != nullptr && create->hMenu == reinterpret_cast<HMENU>(static_cast<INT_PTR>(ComboBoxWindowId))) {
        auto combo = reinterpret_cast<HWND>(wParam);
        fills->procedures[combo] =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(combo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountEntries)));
    }
    // The result is passed on because a nonzero answer to HCBT_CREATEWND would stop the window
    // from being created.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

// The page's build and its first activation both refresh what the creation has just filled: a
// list whose entries would come out the same is left alone, and the same holds for a page that
// comes to the front again.
TEST_F(PageBuilding, EachListOfAShownPageIsFilledOnce)
{
    constexpr int Features = 4;
    constexpr int LabelLength = 12;
    // Not handed to OneGroupDescription, so it has to agree with the number of options that helper
    // writes for each feature.
    constexpr int OptionsEach = 3;
    PageDriverFolder folder(OneGroupDescription("Paper", "Paper", Features, LabelLength));
    HostDoubleSetBaseFileName(folder.DescriptionPath().c_str());
    Create(SampleSettingB);
    int count = -1;
    ASSERT_EQ(Query(&count), ResultOk);
    ASSERT_EQ(count, 1);

    ListFills counted;
    fills = &counted;
    // Limited to this thread and kept only while the sheet opens. The lists found by then keep
    // CountEntries as their procedure after the hook is gone.
    HHOOK hook = SetWindowsHookExW(WH_CBT, WatchListCreation, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    HWND sheet = OpenHostSheet(records_, 1, L"lists");
    UnhookWindowsHookEx(hook);
    ASSERT_NE(sheet, nullptr);
    UpdateWindow(sheet);
    HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    PropertyPageElement* element = GetPageElement(page);
    ASSERT_NE(element, nullptr);
    // A second activation sent by hand, as if the user had left the tab and come back; the lists
    // must not be filled again by it.
    NMHDR activate = {sheet, 0, static_cast<UINT>(PSN_SETACTIVE)};
    SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&activate));

    ASSERT_EQ(counted.entriesAdded.size(), static_cast<size_t>(Features)) << "one list per feature";
    for (const auto& list : counted.entriesAdded) {
        EXPECT_EQ(list.second, OptionsEach) << "each option went in once";
        EXPECT_EQ(SendMessageW(list.first, CB_GETCOUNT, 0, 0), OptionsEach);
        EXPECT_EQ(SendMessageW(list.first, CB_GETCURSEL, 0, 0), 0) << "the default option is shown";
    }
    // The sheet goes before the pointer is cleared: its lists still receive messages while they
    // are destroyed, and CountEntries reads fills for each of them.
    DestroyWindow(sheet);
    fills = nullptr;
}

// Record 0 is a page built into the library, with the library's own template and procedure. Record
// 1 is a page of the driver's resource library, checked field by field and then byte by byte.
TEST_F(PageBuilding, TheSamplesQueryWritesItsPageRecordAsTheHostReadsIt)
{
    Create(SampleSettingB);
    int count = -1;
    ASSERT_EQ(Query(&count), ResultOk);
    ASSERT_EQ(count, SamplePageCount) << "the sample admits every page it has";
    EXPECT_EQ(records_[0].pszTemplate, MAKEINTRESOURCEW(SAMPLE_MAIN_PAGE_TEMPLATE));
    EXPECT_EQ(records_[0].pfnDlgProc, MainPropertyPageProc);

    const HostPageRecord& record = records_[1];
    EXPECT_EQ(record.dwSize, PageRecordSize);
    EXPECT_EQ(record.dwFlags, PageRecordFlags) << "no help file beside the sample";
    // GetModuleHandleW loads nothing and adds no reference; it finds the copy of the resource
    // library that the driver has already loaded, which is the module the record must name.
    HMODULE resources = GetModuleHandleW((HostDoubleDriverFolder() + L"\\sample.lan").c_str());
    EXPECT_EQ(record.hInstance, resources);
    EXPECT_EQ(record.pszTemplate, MAKEINTRESOURCEW(SAMPLE_PAPER_PAGE));
    EXPECT_EQ(record.pszIcon, MAKEINTRESOURCEW(SAMPLE_PAPER_PAGE_ICON));
    EXPECT_STREQ(record.pszTitle, L"Paper");
    EXPECT_EQ(record.pfnDlgProc, GeneratedPageProc);
    auto* link = reinterpret_cast<const BYTE*>(record.lParam);
    ASSERT_NE(link, nullptr);
    PropertyPageElement* element = nullptr;
    // The link block behind lParam holds the element's pointer from byte 4 on. It is copied out
    // bytewise, so the test relies on neither a type nor an alignment for the block.
    memcpy(&element, link + 4, sizeof element);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetPageTitle(), record.pszTitle) << "the title lives in the element";
    // Records and page list run in step: record 1 belongs to the element at index 1.
    EXPECT_EQ(context_->GetPageList()->ListGetAtConst(context_->GetPageList()->ListFindIndex(1)), element);

    auto* bytes = reinterpret_cast<const BYTE*>(&record);
    // The query may write the first 32 bytes of a record; from there to PageRecordSize the pattern
    // from SetUp must have survived.
    for (size_t i = 32; i < PageRecordSize; ++i) EXPECT_EQ(bytes[i], Untouched) << "byte " << i << " is the host's";
    EXPECT_TRUE(RecordUntouched(SamplePageCount));
}

// The host's sheet loads each tab's icon at the small size from the record's module: every page
// of the sample names its own, it loads there, and its background shows through.
TEST_F(PageBuilding, EveryPageOfTheSampleHasATabIconOfItsOwn)
{
    Create(SampleSettingB);
    int count = -1;
    ASSERT_EQ(Query(&count), ResultOk);
    ASSERT_EQ(count, SamplePageCount);
    std::map<ULONG_PTR, std::wstring> owners;
    for (int i = 0; i < count; ++i) {
        const HostPageRecord& record = records_[i];
        SCOPED_TRACE(record.pszTitle);
        // Only a resource id may be turned into a number as below; a pointer to a name would make
        // the comparison of ids meaningless.
        ASSERT_TRUE(IS_INTRESOURCE(record.pszIcon));
        auto id = reinterpret_cast<ULONG_PTR>(record.pszIcon);
        // emplace refuses an id that is already in the map and keeps the earlier title, so the
        // message can name the page that used the icon first.
        EXPECT_TRUE(owners.emplace(id, record.pszTitle).second) << "icon " << id << " is also the tab icon of "
                                                                << owners[id];
        // Loaded without LR_SHARED, so the icon belongs to the test and has to be destroyed at the
        // end of the round.
        auto icon = static_cast<HICON>(LoadImageW(record.hInstance, record.pszIcon, IMAGE_ICON, 16, 16, 0));
        ASSERT_NE(icon, nullptr) << "icon " << id;
        ICONINFO info = {};
        // GetIconInfo makes new bitmaps that the caller must delete. An icon without colours has
        // no colour bitmap; its mask is then twice as high with the transparency in the upper
        // half, so reading the first 16 rows is right for both kinds.
        ASSERT_TRUE(GetIconInfo(icon, &info));
        // The mask is white where the tab shows through.
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, info.hbmMask);
        int clear = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) clear += GetPixel(dc, x, y) == RGB(255, 255, 255) ? 1 : 0;
        }
        // The mask has to leave the device context before it is deleted, since a bitmap cannot be
        // deleted while it is selected.
        SelectObject(dc, old);
        DeleteDC(dc);
        EXPECT_GT(clear, 0) << "icon " << id << " is a solid square";
        DeleteObject(info.hbmMask);
        if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
        DestroyIcon(icon);
    }
}

// The counterpart of the sample query with setting B 1: a group that only a built-in procedure
// could serve drops out, and the driver's own pages move up to the start of the array.
TEST_F(PageBuilding, WithoutTheBuiltInPagesTheSampleOffersOnlyItsOwnPages)
{
    Create(0);
    int count = -1;
    ASSERT_EQ(Query(&count), ResultOk);
    EXPECT_EQ(count, SampleDriverOwnPageCount) << "setting B 0: no built-in page procedure, only the library's own pages";
    EXPECT_TRUE(RecordUntouched(SampleDriverOwnPageCount));
}

TEST_F(PageBuilding, MoreGroupsThanTheHostHoldsFillTheArrayAndNoMore)
{
    // Eight groups too many: with room for 32 pages, 40 groups are offered and groups 33 to 40
    // must be left out.
    constexpr int Groups = MaxPropertyPages + 8;
    PageDriverFolder folder(GroupsDescription(Groups, 1));
    // With setting B 0 no built-in procedure helps, so every group needs its page offered by the
    // driver's libraries.
    for (int g = 0; g < Groups; ++g) folder.OfferPage(GroupName(g));
    HostDoubleSetBaseFileName(folder.DescriptionPath().c_str());
    Create(0);

    int count = -1;
    ASSERT_EQ(Query(&count), ResultOk);
    EXPECT_EQ(count, MaxPropertyPages);
    // The elements stop at the limit as well, so none is made for a group that gets no record.
    EXPECT_EQ(context_->GetPageList()->ListGetCount(), MaxPropertyPages);
    EXPECT_EQ(Titles(2), (std::vector<std::wstring>{L"Group 01", L"Group 02"})) << "in the order of the groups";
    // GroupName counts from 0 and the titles from 1, so the last record, index 31, carries "Group
    // 32".
    EXPECT_STREQ(records_[MaxPropertyPages - 1].pszTitle, L"Group 32");
    EXPECT_TRUE(RecordUntouched(MaxPropertyPages));
    // Destroyed here while the driver folder still exists; TearDown runs only after the test's
    // local objects are gone.
    DestroyPrinterUiContext(nullptr, context_);
    context_ = nullptr;
}

TEST_F(PageBuilding, APageWhoseTemplateIsMissingIsLeftOutWithOneMessage)
{
    PageDriverFolder folder(GroupsDescription(4, 1));
    constexpr int MissingTemplate = 999;
    folder.OfferPage(GroupName(0));
    folder.OfferPage(GroupName(1), MissingTemplate);
    folder.OfferPage(GroupName(2), MissingTemplate);
    folder.OfferPage(GroupName(3));
    HostDoubleSetBaseFileName(folder.DescriptionPath().c_str());
    Create(0);

    int count = -1;
    ASSERT_EQ(Query(&count), ResultOk);
    // The records close up: group 4 takes the second record and no gap is left for the two that
    // failed.
    EXPECT_EQ(Titles(count), (std::vector<std::wstring>{L"Group 01", L"Group 04"}));
    ASSERT_EQ(driver_.Boxes().size(), 1u) << "one message however many pages are missing";
    // The one message names the first page that is missing; group 3 fails in the same way without
    // a box of its own.
    EXPECT_NE(driver_.Boxes()[0].text.find(L"Group 02"), std::wstring::npos);
    DestroyPrinterUiContext(nullptr, context_);
    context_ = nullptr;
}

TEST_F(PageBuilding, EveryQueryReleasesThePagesOfTheLastOne)
{
    Create(SampleSettingB);
    int count = -1;
    ASSERT_EQ(Query(&count), ResultOk);
    ASSERT_EQ(count, SamplePageCount);

    // The host shows the first query's sheet, then asks again while it is still open.
    HWND sheet = OpenHostSheet(records_, count, L"first");
    ASSERT_NE(sheet, nullptr);
    HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(GetPageElement(page), nullptr);

    // Pages that were added to the old ones instead of replacing them would show as twice and then
    // three times SamplePageCount.
    for (int query = 2; query <= 3; ++query) {
        ASSERT_EQ(Query(&count), ResultOk);
        EXPECT_EQ(count, SamplePageCount);
        EXPECT_EQ(context_->GetPageList()->ListGetCount(), SamplePageCount) << "query " << query << " keeps only its own pages";
    }
    EXPECT_EQ(GetPageElement(page), nullptr) << "the old page no longer reaches a deleted element";
    // The context's own lookup by window must have forgotten the page too, or it would still lead
    // to the deleted element.
    EXPECT_EQ(context_->FindElementByControlId(page), nullptr);
    DestroyWindow(sheet); // its procedure now finds no element and does nothing
}

TEST_F(PageBuilding, AnAllocationThatFailsWhileThePagesAreMadeFailsTheQuery)
{
    Create(SampleSettingB);
    int count = -1;
    long total = 0;
    // The first query also makes what lasts for the context's life; the walk counts a later one.
    ASSERT_EQ(Query(&count), ResultOk);
    {
        constexpr long NeverReached = 1L << 30;
        // A limit far beyond what a query needs makes nothing fail, so this run only counts. The
        // total is read before the object goes out of scope.
        FailingAllocation counting(NeverReached);
        ASSERT_EQ(Query(&count), ResultOk);
        total = counting.Allocations();
    }
    // The last allocations of a query are those of the pages; each one failing in turn.
    // (Each page adds its own, and the records written after them ask for more.)
    constexpr long PageAllocations = 8 * SamplePageCount;
    int failedQueries = 0;
    // Counts back from the end of a whole query: with a total of 500 and PageAllocations of 16,
    // allocations 484 to 499 would be tried. This relies on each query allocating as often as the
    // one that was counted.
    for (long at = total - PageAllocations; at < total; ++at) {
        Result result;
        {
            FailingAllocation failing(at);
            count = -1;
            // The result is kept and checked after the braces, when allocation works again,
            // because a failing check allocates its own message.
            result = Query(&count);
        }
        if (Failed(result)) {
            ++failedQueries;
            // The model was loaded: the host is told of no page at all.
            EXPECT_EQ(count, 0) << "allocation " << at;
            EXPECT_EQ(context_->GetPageList()->ListGetCount(), 0) << "allocation " << at;
        } else {
            // A query may get over a refused allocation, but then it must deliver every page;
            // success with fewer pages is not accepted.
            EXPECT_EQ(count, SamplePageCount) << "allocation " << at;
        }
    }
    EXPECT_GT(failedQueries, 0) << "the page element and its link block are among them";

    // A failure while the model is reloaded, at the start of the query, leaves the count as it was.
    int failedReloads = 0;
    // The first allocations of a query belong to the reload. Only failed queries are checked,
    // since some of these failures may be tolerated.
    for (long at = 0; at < 40; ++at) {
        Result result;
        {
            FailingAllocation failing(at);
            count = -1;
            result = Query(&count);
        }
        if (Failed(result)) {
            ++failedReloads;
            EXPECT_EQ(count, -1) << "allocation " << at;
        }
    }
    EXPECT_GT(failedReloads, 0);
    // After all the refused queries the same context still answers a normal one in full, so no
    // failure has left it damaged.
    ASSERT_EQ(Query(&count), ResultOk);
    EXPECT_EQ(count, SamplePageCount);
}

namespace {

// A top-level group of a description of the admission cases, and what the driver's libraries
// answer for it.
struct OfferedGroup {
    const char* name;
    const char* tag;           // none: no tag
    int32_t flags;             // the resource library's page flags
    bool customProcedure;      // the customisation library gives its dialog procedure
    const wchar_t* secondName; // the second name the libraries answer under
};

// Writes one group with one feature of two options for each entry. The <20> in the label is a
// space in hexadecimal, so group G01 gets the title "Label G01", which is the form the expected
// pages use. The tag, if there is one, follows the label after a tab.
std::string AdmissionDescription(const std::vector<OfferedGroup>& groups)
{
    std::string text = "*PPD-Adobe: \"4.3\"\r\n";
    for (const OfferedGroup& g : groups) {
        std::string name = g.name;
        text += "*OpenGroup: " + name + "/Label<20>" + name + (g.tag != nullptr ? std::string("\t") + g.tag : "") + "\r\n";
        // The feature is named after its group, *FG01 for G01, so the features of several groups
        // do not clash. The *%InGroup line has to repeat the group's name and its decoded label.
        text += "*CloseGroup: " + name + "\r\n*%Feature: *F" + name + "\r\n*%InGroup: group " + name + "/Label " +
                name + "\r\n*OpenUI *F" + name + "/Setting: PickOne\r\n*DefaultF" + name + ": A\r\n*F" + name +
                " A/A: \"\"\r\n*F" + name + " B/B: \"\"\r\n*CloseUI: *F" + name + "\r\n";
    }
    return text;
}

// Widens each char on its own, which is right only for plain ASCII names such as those of the
// cases.
std::wstring Wide(const char* text) { return std::wstring(text, text + strlen(text)); }

} // namespace

// Which groups the query admits as pages, through the host's query on a driver whose libraries
// answer each group's template, procedure and flags: the page set's flag, the fixed rules of the
// variants, the tags, the second name of the lookups and the built-in procedures.
TEST_F(PageBuilding, TheGroupsAdmittedFollowTheFlagsVariantsTagsAndLookups)
{
    // The settings stand in the order A, B, C here, while Create takes B first. The expected
    // titles are compared in order, so they must follow the order of the groups.
    struct Case {
        const char* name;
        std::vector<OfferedGroup> groups;
        int settingA, settingB, settingC;
        std::vector<std::wstring> pages;
    };
    // Setting A chooses the page set. In the first case that is set 1, so G01 with PageFlagSetOne
    // is taken and G02 with PageFlagSetZero is not. The two tag cases use the same groups: set 0
    // takes the one tagged pagesetzero, set 2 the one tagged pagesettwo, and the untagged G03 is
    // in both.
    const Case cases[] = {
        {"page set 1 with flags 2 and 1",
         {{"G01", nullptr, PageFlagSetOne, true, EmptyText}, {"G02", nullptr, PageFlagSetZero, true, EmptyText}},
         1, 0, 0, {L"Label G01"}},
        {"page set 7 takes every flagged group",
         {{"G01", nullptr, PageFlagSetOne, true, EmptyText}, {"G02", nullptr, PageFlagSetTwo, true, EmptyText},
          {"G03", nullptr, 0, true, EmptyText}},
         7, 0, 0, {L"Label G01", L"Label G02", L"Label G03"}},
        {"C 1, B 1, A 2: the device's group alone",
         {{"G01", nullptr, 0, true, EmptyText}, {"Device", nullptr, 0, true, EmptyText}}, 2, 1, 1, {L"Label Device"}},
        {"tags, page set 0",
         {{"G01", "pagesettwo", 0, true, EmptyText}, {"G02", "pagesetzero", 0, true, EmptyText},
          {"G03", nullptr, 0, true, EmptyText}},
         0, 0, 0, {L"Label G02", L"Label G03"}},
        {"tags, page set 2",
         {{"G01", "pagesettwo", 0, true, EmptyText}, {"G02", "pagesetzero", 0, true, EmptyText},
          {"G03", nullptr, 0, true, EmptyText}},
         2, 0, 0, {L"Label G01", L"Label G03"}},
        {"answers under another second name are not the group's",
         {{"G01", nullptr, 0, true, L"Other"}, {"G02", nullptr, 0, true, EmptyText}}, 0, 0, 0, {L"Label G02"}},
        {"built-in procedure with setting B 1",
         {{"Main", nullptr, 0, false, EmptyText}, {"G02", nullptr, 0, false, EmptyText}}, 0, 1, 0, {L"Label Main"}},
        {"no built-in procedure with setting B 0",
         {{"Main", nullptr, 0, false, EmptyText}, {"G02", nullptr, 0, true, EmptyText}}, 0, 0, 0, {L"Label G02"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageDriverFolder folder(AdmissionDescription(c.groups));
        for (const OfferedGroup& g : c.groups) {
            std::wstring name = Wide(g.name);
            // Every group gets a template, so a missing one is never why a group is left out;
            // where secondName differs from the group's own, the answer exists but is not found.
            folder.Resources().SetAnswer(ResourceGetResourceIdEntryName, name.c_str(), g.secondName, SAMPLE_PAPER_PAGE);
            // For flags of 0 no answer is set at all, so these cases show how a group is treated
            // whose flags the library does not supply.
            if (g.flags != 0) folder.Resources().SetAnswer(ResourceGetFlagsEntryName, name.c_str(), g.secondName, g.flags);
            if (g.customProcedure) folder.Custom().SetAnswer(CustomGetDialogProcEntryName, name.c_str(), g.secondName, 1);
        }
        HostDoubleSetBaseFileName(folder.DescriptionPath().c_str());
        Create(c.settingB, c.settingA, c.settingC);
        int count = -1;
        ASSERT_EQ(Query(&count), ResultOk);
        EXPECT_EQ(Titles(count), c.pages);
        EXPECT_EQ(context_->GetPageList()->ListGetCount(), count);
        EXPECT_TRUE(RecordUntouched(count));
        DestroyPrinterUiContext(nullptr, context_);
        context_ = nullptr;
        // SetUp runs once for the test and not for each case, so the pattern is renewed here.
        // Otherwise the three records of the second case would still be there when the third, with
        // one page, checks that record 1 is untouched.
        memset(records_, Untouched, sizeof records_);
    }
}

TEST_F(PageBuilding, AGroupOf300FeaturesWithLabelsAtTheirLimitShowsAsOnePage)
{
    constexpr int Features = 300;
    constexpr int LongLabel = 100; // longer than a label keeps
    std::string groupLabel(LongLabel, 'P');
    PageDriverFolder folder(OneGroupDescription("Paper", groupLabel, Features, LongLabel));
    HostDoubleSetBaseFileName(folder.DescriptionPath().c_str());
    Create(SampleSettingB);

    int count = -1;
    ASSERT_EQ(Query(&count), ResultOk);
    ASSERT_EQ(count, 1);
    // TitleSize includes the terminating null, so of the 100 letters in the label TitleSize - 1
    // remain.
    EXPECT_EQ(std::wstring(records_[0].pszTitle), std::wstring(PropertyPageElement::TitleSize - 1, L'P'))
        << "the title keeps what a label keeps";

    HWND sheet = OpenHostSheet(records_, 1, L"large");
    ASSERT_NE(sheet, nullptr);
    HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    PropertyPageElement* element = GetPageElement(page);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetElementChildren()->ListGetCount(), Features) << "one element per feature";
    // The sheet is closed before the context, whose elements its page window still refers to.
    DestroyWindow(sheet);
    EXPECT_EQ(DestroyPrinterUiContext(nullptr, context_), ResultOk);
    context_ = nullptr;
}

namespace {

// The paper page with two sub-groups of the section kind: "Short" of one feature and "Tall" of
// more features than the page has room for.
std::string TwoSectionsDescription(int tallFeatures)
{
    std::string text = "*PPD-Adobe: \"4.3\"\r\n*OpenGroup: Paper/Paper\tpaper\r\n*CloseGroup: Paper\r\n"
                       "*%Definition: Short/Short: short\r\n*%SubGroup: Short/Paper: kindB\r\n"
                       "*%Definition: Tall/Tall: tall\r\n*%SubGroup: Tall/Paper: kindB\r\n";
    // Appends one feature with the options A, B and C, A being the default, and assigns it to a
    // group whose label equals its name. The text is captured by reference, so the calls below add
    // to it in the order they are made.
    auto feature = [&text](const std::string& name, const char* group) {
        text += "*%Feature: *" + name + "\r\n*%InGroup: group " + group + "/" + group + "\r\n";
        text += "*OpenUI *" + name + "/Setting " + name + ": PickOne\r\n*Default" + name + ": A\r\n";
        for (const char* option : {"A", "B", "C"}) text += "*" + name + " " + option + "/Choice " + option + ": \"\"\r\n";
        text += "*CloseUI: *" + name + "\r\n";
    };
    feature("S1", "Short");
    for (int f = 1; f <= tallFeatures; ++f) feature("T" + std::to_string(f), "Tall");
    return text;
}

// Gives the window's outer rectangle in the client coordinates of the reference window, so a
// window scrolled out above has a negative top. The two corners are mapped in one call, from the
// screen, which the null source window stands for.
RECT RectInWindow(HWND window, HWND reference)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, reference, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

} // namespace

// Sub-groups of the section kind on a page that places its own elements stack in a scroll view
// below them: opening one moves the next down, and one taller than the page scrolls.
TEST_F(PageBuilding, SectionsOnAnArrangedPageStackAndScroll)
{
    constexpr int TallFeatures = 12;
    PageDriverFolder folder(TwoSectionsDescription(TallFeatures));
    HostDoubleSetBaseFileName(folder.DescriptionPath().c_str());
    Create(SampleSettingB);
    int count = -1;
    ASSERT_EQ(Query(&count), ResultOk);
    ASSERT_EQ(count, 1);
    HWND sheet = OpenHostSheet(records_, 1, L"sections");
    ASSERT_NE(sheet, nullptr);
    // Lets messages that were posted and not sent be handled before positions are read; the same
    // wait follows each click below.
    PumpMessages(50);
    HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    PropertyPageElement* element = GetPageElement(page);
    ASSERT_NE(element, nullptr);

    SectionScrollView* view = nullptr;
    PtrList* children = element->GetElementChildren();
    // ListGetNextAs moves the position on itself, so the loop has no step of its own. The type
    // code is checked before the cast, because the page's children are of several kinds.
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;) {
        UiElement* child = children->ListGetNextAs<UiElement>(pos);
        if (child->GetElementTypeCode() == ElementTypeScrollView) view = static_cast<SectionScrollView*>(child);
    }
    ASSERT_NE(view, nullptr) << "the sections lie in a scroll view";
    ASSERT_EQ(view->GetElementChildren()->ListGetCount(), 2);
    // With exactly two sections the head is "Short" and the tail is "Tall", in the order of the
    // description.
    auto* shortSection = view->GetElementChildren()->ListGetAtAs<SectionElement>(view->GetElementChildren()->ListGetHeadPosition());
    auto* tall = view->GetElementChildren()->ListGetAtAs<SectionElement>(view->GetElementChildren()->ListGetTailPosition());
    HWND content = view->GetContentWindow();
    RECT pageRect = {};
    GetClientRect(page, &pageRect);
    EXPECT_LE(RectInWindow(content, page).bottom, pageRect.bottom) << "the view ends inside the page";

    // The sections start collapsed, so one click opens this one, and the second click below folds
    // it again before the tall one is opened.
    SendMessageW(shortSection->GetHeaderButton(), BM_CLICK, 0, 0);
    PumpMessages(50);
    EXPECT_FALSE(shortSection->IsSectionCollapsed());
    EXPECT_GE(RectInWindow(tall->GetHeaderWindow(), content).top, RectInWindow(shortSection->GetBodyWindow(), content).bottom)
        << "the second header moved below the first one's body";
    SendMessageW(shortSection->GetHeaderButton(), BM_CLICK, 0, 0);
    PumpMessages(50);

    SendMessageW(tall->GetHeaderButton(), BM_CLICK, 0, 0);
    PumpMessages(50);
    EXPECT_FALSE(tall->IsSectionCollapsed());
    EXPECT_GT(view->GetContentHeight(), view->GetViewHeight()) << "taller than its view";
    // The header of "Short" lies above this one in the stack, so "Tall" can stand at the top
    // margin only if opening it has scrolled the view.
    EXPECT_EQ(RectInWindow(tall->GetHeaderWindow(), content).top, SectionStackMargin) << "opened at the view's top";
    SCROLLBARINFO bar = {};
    // Windows reads the structure's size from this field, so it must be set before the call.
    bar.cbSize = sizeof(bar);
    GetScrollBarInfo(content, OBJID_VSCROLL, &bar);
    EXPECT_FALSE(bar.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) << "the view scrolls";
    // Far more page steps than the section needs: the scrolling has to stop at the end, or the
    // button checked below would have moved out above the view.
    for (int i = 0; i < 40; ++i) SendMessageW(content, WM_VSCROLL, SB_PAGEDOWN, 0);
    // The defaults button stands for the lower end of the section: if it lies wholly inside the
    // view, the last part of the section can be reached.
    HWND defaults = GetDlgItem(tall->GetBodyWindow(), SectionDefaultsButtonId);
    ASSERT_NE(defaults, nullptr);
    RECT last = RectInWindow(defaults, content);
    EXPECT_GE(last.top, 0);
    EXPECT_LE(last.bottom, view->GetViewHeight()) << "the end of the tall section can be brought into view";
    PumpMessages(50);
    WriteWindowPicture(sheet, L"sheet-tall-section.bmp");
    DestroyWindow(sheet);
}
