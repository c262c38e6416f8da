// The page element as the page building makes it, before and after its window exists: the
// record it writes, its title, its visibility, the labels it colours and the notifications it
// answers.

#include "view/PropertyPageElement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FakePageServices.h"
#include "TestWindow.h"
#include "ViewFixture.h"
#include "ViewTestResources.h"
#include "model/ModelNames.h"
#include "model/NodeTypes.h"
#include "view/ViewNames.h"
#include "support/FailingAllocator.h"

namespace {

// Pages are built with this id while the dialogs below come from TEST_PANEL, so here it is just a
// number that must come back in the record and as the element id.
constexpr uint16_t TemplateId = 321;
constexpr uint16_t IconId = 77;

// Answers FALSE to every message, so a dialog made with it does no binding of its own and the test
// can call the page functions itself, one at a time.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The services are a member here and the context comes from the base, so on destruction the
// services go first. A test must therefore delete its page before the fixture ends.
struct PageFixture : ViewFixture {
    PageFixture() { context.pageServices = &services; }
    // The caller owns the page. The tests set the services, label and tag they depend on before
    // this call.
    PropertyPageElement* MakePage()
    {
        return new PropertyPageElement(nullptr, TemplateId, GetModuleHandleW(nullptr), GeneratedPageProc, main, &context,
                                       nullptr);
    }
    FakePageServices services;
};

} // namespace

TEST(PropertyPageElement, FillsTheFirst32BytesOfTheRecordAndLeavesTheHostsPart)
{
    // Each row pairs what the services answer with the flags expected in the record. The help
    // flags need both a help file and nonzero page flags: rows two and three each have just one of
    // them and get the plain flags.
    struct Case {
        uint16_t icon;
        int helpFile;
        int32_t flags;
        DWORD expectedFlags;
    } cases[] = {
        {IconId, 0, 0, PageRecordFlags},
        {0, 0, 1, PageRecordFlags},     // no icon: the id stays 0, the flag stays; flags without help
        {IconId, 1, 0, PageRecordFlags}, // a help file, but the libraries give no flags
        {IconId, 1, 2, PageRecordHelpFlags},
    };
    for (const Case& c : cases) {
        PageFixture f;
        f.services.iconId = c.icon;
        f.services.helpFile = c.helpFile;
        f.services.pageFlags = c.flags;
        PropertyPageElement* page = f.MakePage();
        HostPageRecord record;
        // A fill that is not zero shows which bytes were written; with a cleared record an
        // untouched field would look the same as one set to 0.
        memset(&record, 0xCD, sizeof record);
        ASSERT_EQ(page->FillPropSheetPage(&record), ResultOk);
        // In a 32-bit build the eight leading fields take 8 * 4 = 32 bytes, yet the size written
        // is 48 and so covers the host's part as well.
        EXPECT_EQ(record.dwSize, 48u);
        EXPECT_EQ(record.dwFlags, c.expectedFlags) << "icon " << c.icon << " help " << c.helpFile;
        EXPECT_EQ(record.pszTemplate, MAKEINTRESOURCEW(TemplateId));
        EXPECT_EQ(record.pszIcon, MAKEINTRESOURCEW(c.icon));
        // This compares addresses, not text: the record borrows the page's title, so the page must
        // outlive the record.
        EXPECT_EQ(record.pszTitle, page->GetPageTitle());
        EXPECT_EQ(record.pfnDlgProc, GeneratedPageProc);
        EXPECT_EQ(reinterpret_cast<PageSheetLink*>(record.lParam)->element, page);
        // The comparison with four 0xCD bytes holds where a pointer is 4 bytes wide.
        for (void* hostOwned : record.hostOwned) EXPECT_EQ(reinterpret_cast<uintptr_t>(hostOwned), 0xCDCDCDCDu);
        delete page;
    }
}

TEST(PropertyPageElement, TakesTheGroupsLabelWholeAndHidesAGroupTaggedOff)
{
    PageFixture f;
    // The comparison below is made on std::wstring values, so a label cut anywhere within its 63
    // characters would fail.
    std::wstring label(63, L'L');
    f.main->SetNodeLabel(label.c_str());
    f.main->SetNodeTag(OffWord);
    PropertyPageElement* page = f.MakePage();
    EXPECT_EQ(std::wstring(page->GetPageTitle()), label);
    EXPECT_EQ(page->IsElementShown(), 0);
    EXPECT_EQ(page->GetElementId(), TemplateId);
    EXPECT_EQ(page->GetElementTypeCode(), ElementTypePropertyPage);
    delete page;
}

TEST(PropertyPageElement, ColoursOnlyTheListedLabelsAndRefusesATwentyFirst)
{
    PageFixture f;
    PropertyPageElement* page = f.MakePage();
    TestWindow window(0, 0, 200, 100);
    HWND listed = window.AddChild(L"STATIC", SS_LEFT, 1001, 0, 0, 50, 10);
    HWND other = window.AddChild(L"STATIC", SS_LEFT, 3000, 0, 20, 50, 10);
    // Ids run upward from 1001, the id of the first label, until every place is taken. The list is
    // then full for 2000, and 3000 was never in it.
    for (short id = 1001; id < 1001 + PropertyPageElement::MaxColouredControls; ++id)
        ASSERT_EQ(page->AddColouredPageControl(id), ResultOk);
    EXPECT_EQ(page->AddColouredPageControl(2000), ResultFailure);
    EXPECT_EQ(page->IsColouredPageControl(2000), 0);

    HDC dc = CreateCompatibleDC(nullptr);
    // An unlikely text colour serves as a marker: if it is still there after the call, the call
    // left the colour alone.
    SetTextColor(dc, RGB(1, 2, 3));
    EXPECT_EQ(OnPageCtlColor(page, window.Handle(), WM_CTLCOLORSTATIC, dc, listed), f.context.GetUiBrush(UiBrushButtonFace));
    EXPECT_EQ(GetTextColor(dc), RGB(42, 63, 170));
    SetTextColor(dc, RGB(1, 2, 3));
    page->AddColouredPageControl(0); // refused: the list is full
    // An unlisted control still gets a brush for its background; it is the text colour that stays
    // as it was.
    EXPECT_NE(OnPageCtlColor(page, window.Handle(), WM_CTLCOLORBTN, dc, other), nullptr);
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3)) << "not listed: the default colour";
    // A null brush for an edit control means the message was not answered, which leaves the
    // default colours.
    EXPECT_EQ(OnPageCtlColor(page, window.Handle(), WM_CTLCOLOREDIT, dc, other), nullptr);
    DeleteDC(dc);
    delete page;
}

TEST(PropertyPageElement, BindsAtInitDialogAndAnswersTheSheetsNotifications)
{
    PageFixture f;
    PropertyPageElement* page = f.MakePage();
    HostPageRecord record = {};
    ASSERT_EQ(page->FillPropSheetPage(&record), ResultOk);
    TestWindow host(0, 0, 240, 180);
    // Any dialog stands for the page: the element lives in the dialog's data.
    HWND dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(TEST_PANEL), host.Handle(),
                                     PlainDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    RECT rect = {};
    GetWindowRect(dialog, &rect);

    UiElement* bound = nullptr;
    // Its lParam is 0, so there is no link to an element. The call has to fail and leave the
    // output pointer null.
    PROPSHEETPAGEW empty = {};
    EXPECT_EQ(OnPageInitDialog(dialog, &empty, &bound), ResultFailure) << "a record without its block";
    EXPECT_EQ(bound, nullptr);
    // The cast relies on both records having the same leading fields. The one that matters is
    // lParam, which leads to the element that is then stored with the dialog.
    ASSERT_EQ(OnPageInitDialog(dialog, reinterpret_cast<const PROPSHEETPAGEW*>(&record), &bound), ResultOk);
    EXPECT_EQ(bound, page);
    EXPECT_EQ(GetPageElement(dialog), page);
    EXPECT_EQ(page->GetContentWindow(), dialog);
    EXPECT_EQ(page->GetElementWidth(), rect.right - rect.left);

    // The notification codes are negative numbers and the header field is unsigned, hence the
    // cast. The same header is reused with other codes below.
    NMHDR header = {dialog, 0, static_cast<UINT>(PSN_SETACTIVE)};
    EXPECT_EQ(OnPageNotify(page, dialog, &header), TRUE);
    EXPECT_EQ(f.services.activePage, page);
    header.code = static_cast<UINT>(PSN_APPLY);
    OnPageNotify(page, dialog, &header);
    header.code = static_cast<UINT>(PSN_RESET);
    OnPageNotify(page, dialog, &header);
    // Applying commits with 0 and resetting with 1, in the order sent; activating the page adds no
    // entry.
    EXPECT_EQ(f.services.commits, (std::vector<int>{0, 1}));

    // The plain procedure does not do this when the dialog goes, so it is called here while the
    // window still exists.
    DestroyPagePanels(dialog);
    EXPECT_EQ(page->GetPageWindow(), nullptr) << "the element forgets the window that goes";
    DestroyWindow(dialog);
    delete page;
}

TEST(PropertyPageElement, GivesBackEverythingItTookWhenDeleted)
{
    PageFixture f;
    // Counted after the fixture is complete, so just the rounds matter. A single block lost per
    // round would leave the count 5 higher. No sheet takes the record, so deleting the page has to
    // release whatever filling it took.
    long before = LiveAllocationCount();
    for (int round = 0; round < 5; ++round) {
        PropertyPageElement* page = f.MakePage();
        HostPageRecord record = {};
        page->FillPropSheetPage(&record);
        delete page;
    }
    EXPECT_EQ(LiveAllocationCount(), before);
}

// A combo box that a generated page holds itself (not in a section) is owner-drawn: the page
// draws its entries as a section body does.
TEST(PropertyPageElement, AGeneratedPageDrawsTheEntriesOfItsOwnComboBoxes)
{
    PageFixture f;
    f.AddFeature(L"*Media", NodeTypePickOne, {L"Plain", L"Film", L"Card"}, nullptr, L"Media");
    PropertyPageElement* page = f.MakePage();
    HostPageRecord record = {};
    ASSERT_EQ(page->FillPropSheetPage(&record), ResultOk);
    TestWindow host(0, 0, 400, 300);
    // The record travels as the creation parameter, as a property sheet passes it, so the page's
    // own procedure does the binding during WM_INITDIALOG.
    HWND dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(TEST_PANEL), host.Handle(),
                                     GeneratedPageProc, reinterpret_cast<LPARAM>(&record));
    ASSERT_NE(dialog, nullptr);
    HWND combo = GetDlgItem(dialog, ComboBoxWindowId);
    ASSERT_NE(combo, nullptr) << "the page holds the combo box itself";

    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 60, 16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Black ground keeps the highlight colour found later from being left over from the bitmap's
    // first contents.
    PatBlt(dc, 0, 0, 60, 16, BLACKNESS);
    // Describes entry 0 as selected, with its real item data, as Windows would when it asks the
    // owner to draw.
    DRAWITEMSTRUCT item = {ODT_COMBOBOX, ComboBoxWindowId, 0, ODA_DRAWENTIRE, ODS_SELECTED, combo, dc, {0, 0, 60, 16},
                           static_cast<ULONG_PTR>(SendMessageW(combo, CB_GETITEMDATA, 0, 0))};
    SendMessageW(dialog, WM_DRAWITEM, ComboBoxWindowId, reinterpret_cast<LPARAM>(&item));
    // The pixel lies near the right end of the 60 wide row, at half its height, so the highlight
    // must fill the row and not just surround the text.
    EXPECT_EQ(GetPixel(dc, 58, 8), GetSysColor(COLOR_HIGHLIGHT)) << "the selected entry is drawn";
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    // The window goes before the page, because the dialog still refers to the element.
    DestroyWindow(dialog);
    delete page;
}
