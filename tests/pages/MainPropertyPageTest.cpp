/*
 * Drives the main page of a printer's property sheet through real windows and checks the outcome
 * in the settings tree, the registry store and a host double. The fixture makes a context before a
 * test, queries its pages into records_ and shows them in a modeless sheet. Tests then send the
 * messages a user's actions would cause and read back windows, features, host values and recorded
 * calls. Closing the sheet leaves the context alive, so what was stored can be read and a second
 * query made on it. The context must go after the sheet and before the temporary folder. The
 * section order is also checked without windows, on a tree built by hand.
 */
#include "pages/MainPropertyPage.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/BoundedText.h"
#include "common/WindowPicture.h"
#include "core/HostExports.h"
#include "core/PrinterUiContext.h"
#include "host/HostDouble.h"
#include "model/Feature.h"
#include "model/FeatureGroup.h"
#include "model/FeatureModel.h"
#include "model/ModelNames.h"
#include "model/NameValueItem.h"
#include "model/OptionItem.h"
#include "model/RegistryNames.h"
#include "model/RegistryStore.h"
#include "model/SelectionFlags.h"
#include "model/TextFeature.h"
#include "pages/MainPageIds.h"
#include "printer/SamplePrinter.h"
#include "support/DialogDriver.h"
#include "support/MessagePump.h"
#include "support/TempDir.h"
#include "support/ChildWindows.h"
#include "support/HostSheet.h"
#include "view/FieldNames.h"
#include "view/FloatingLabel.h"
#include "view/ViewNames.h"
#include "view/PanelDialogs.h"
#include "view/PanelElement.h"
#include "view/PropertyPageElement.h"
#include "view/SectionElement.h"
#include "view/SectionNames.h"
#include "view/SectionScrollView.h"

namespace {

constexpr wchar_t MainPagePrinterName[] = L"Main Page Test Printer";
constexpr int SettingB = 1; // the library's own pages are offered
// The duration handed to PumpMessages wherever the tests let queued messages run before they look
// at a result.
constexpr DWORD PumpMs = 50;
// The id of the sheet's own Apply button. It belongs to the sheet window, not to a page, and its
// enabled state tells whether the sheet holds a change not yet applied.
constexpr int SheetApplyButtonId = 0x3021;

// The sample printer's sheet as the host shows it: a context created as the host creates it,
// its pages queried and shown in a modeless property sheet.
class MainPage : public testing::Test {
protected:
    // The printer is installed once and shared by the fixture's tests. What one test stores under
    // it is therefore still there for the next, which is why SetUp writes the section order again.
    static void SetUpTestSuite()
    {
        wchar_t description[MAX_PATH];
        ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
        ASSERT_TRUE(InstallPrinter(MainPagePrinterName, description));
    }
    static void TearDownTestSuite() { RemovePrinter(MainPagePrinterName); }

    void SetUp() override
    {
        // The double is reset before the context is made, so that anything the creation asks of
        // the host falls into this test's own record.
        HostDoubleReset();
        context_ = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr, MainPagePrinterName,
                                          SamplePortName, 0, SettingB, 0, 0);
        // A failed assertion in SetUp skips the test body, but TearDown still runs; that is why
        // TearDown looks at context_ before it destroys it.
        ASSERT_NE(context_, nullptr);
        // Whatever an earlier test left in the user's printer key: the sample's own order.
        PtrList order;
        for (const wchar_t* name : {L"Output", L"Quality", L"Job"})
            order.ListAddTail(new NameValueItem(ValueItemName, name));
        // Written before a sheet is opened, because the query takes the order from the store. The
        // list is emptied right after, so nothing here relies on the items once they are written.
        context_->GetRegistryStore()->WriteItemOrderList(&order);
        order.ListDeleteAll();
    }
    void TearDown() override
    {
        // The sheet goes first: its page shows elements and features that belong to the context,
        // so the windows must not be left standing when the context is destroyed.
        CloseSheet();
        if (context_ != nullptr) {
            EXPECT_EQ(DestroyPrinterUiContext(nullptr, context_), ResultOk);
        }
        HostDoubleReset();
    }

    // Queries the pages anew on the present context and leaves sheet_ and page_ set for the other
    // helpers. View, Section and FindControl need page_, so this comes before them in a test.
    void OpenSheet()
    {
        int count = 0;
        // The query fills records_ and count. The records stay in the fixture after the sheet is
        // closed, which lets a test show them again without another query.
        ASSERT_EQ(QueryPropertyPages(nullptr, context_, records_, &count), ResultOk);
        ASSERT_GE(count, 1);
        sheet_ = OpenHostSheet(records_, count, L"Main page test");
        ASSERT_NE(sheet_, nullptr);
        PumpMessages(PumpMs);
        // This is whichever page is in front after the sheet opens. The checks below make sure
        // that it is one of the library's pages and that it holds the sections' scroll view.
        page_ = reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
        ASSERT_NE(page_, nullptr);
        ASSERT_NE(GetPageElement(page_), nullptr);
        ASSERT_NE(View(), nullptr) << "the main page shows its sections";
    }
    // Can be called with no sheet open, as TearDown does after a test that closed its own: sheet_
    // is cleared here, so a window is not destroyed twice. The context is left alone, and tests
    // read the store through it afterwards.
    void CloseSheet()
    {
        if (sheet_ != nullptr)
            DestroyWindow(sheet_);
        sheet_ = nullptr;
        page_ = nullptr;
        PumpMessages(PumpMs);
    }
    void PressSheetButton(int button)
    {
        // PSM_PRESSBUTTON takes a PSBTN_ value, not a control id, and has the sheet do what a real
        // press would, including the notifications to its pages.
        SendMessageW(sheet_, PSM_PRESSBUTTON, button, 0);
        PumpMessages(PumpMs);
    }

    // Finds the view by its type code among the page's children, which is what makes the cast
    // valid. It is looked up at each call, so the answer belongs to the sheet now open; null means
    // that the page has no such view.
    SectionScrollView* View()
    {
        PtrList* children = GetPageElement(page_)->GetElementChildren();
        // ListGetNextAs returns the item at pos and moves pos on to the next, so the loop header
        // has no step of its own. The other list loops work the same way.
        for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;) {
            UiElement* child = children->ListGetNextAs<UiElement>(pos);
            if (child->GetElementTypeCode() == ElementTypeScrollView)
                return static_cast<SectionScrollView*>(child);
        }
        return nullptr;
    }
    // Finds a section by its key, with the exact spelling and case. It returns null when the view
    // has no section of that name.
    SectionElement* Section(const wchar_t* name)
    {
        PtrList* children = View()->GetElementChildren();
        for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;) {
            UiElement* child = children->ListGetNextAs<UiElement>(pos);
            if (lstrcmpW(child->GetElementFeatureKey(), name) == 0)
                return static_cast<SectionElement*>(child);
        }
        return nullptr;
    }
    // Joins the keys of the view's sections from first to last with commas and none at the end,
    // for instance "Output,Quality,Job".
    std::wstring SectionOrder()
    {
        std::wstring order;
        PtrList* children = View()->GetElementChildren();
        for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;) {
            if (!order.empty())
                order += L",";
            order += children->ListGetNextAs<UiElement>(pos)->GetElementFeatureKey();
        }
        return order;
    }
    // The same text built from the settings tree instead of the view. With the watermark group
    // passed over, both can be compared with one expected string.
    std::wstring GroupOrder()
    {
        std::wstring order;
        auto* group = static_cast<FeatureGroup*>(context_->ContextFindFeature(L"Sections"));
        PtrList* children = group->GetGroupChildren();
        for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;) {
            SettingNode* child = children->ListGetNextAs<SettingNode>(pos);
            // The watermark section has no place in this mode (setting B 1, C 0).
            if (TextEqualsNoCase(child->GetNodeName(), WatermarkGroupName))
                continue;
            if (!order.empty())
                order += L",";
            order += child->GetNodeName();
        }
        return order;
    }
    // Sends the command a pressed button sends to its parent, with no mouse involved. The window
    // must be the button's direct parent, because GetDlgItem does not look deeper. The command
    // arrives even if the button is disabled, so tests check the enabled state separately.
    void Click(HWND window, int id)
    {
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
        PumpMessages(PumpMs);
    }
    // Drags a section by its header button, dy pixels down or, if negative, up. The points are in
    // the button's own coordinates.
    void DragHeader(SectionElement* section, int dy)
    {
        HWND button = section->GetHeaderButton();
        SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
        // A move upwards gives a negative y, which MAKELPARAM keeps in 16 bits: a dy of -50 sends
        // -45 as 0xFFD3, which reads as -45 again when taken as signed.
        SendMessageW(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 5 + dy));
        // The button has moved along with its section, so the pointer is over the grip point (10,
        // 5) again. This move and the release at the same point therefore add no further distance.
        SendMessageW(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 5));
        SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(10, 5));
    }
    // The first descendant of the page with that id (controls of panels and section bodies).
    HWND FindControl(int id) { return FindDescendant(page_, id); }
    // Called by EnumChildWindows for each descendant until it returns FALSE. The pair carries the
    // class name in and the window out; without a match the second half keeps the null it started
    // with. Case is ignored, as it is in window class names.
    static BOOL CALLBACK FindByClass(HWND window, LPARAM data)
    {
        auto* search = reinterpret_cast<std::pair<const wchar_t*, HWND>*>(data);
        wchar_t name[32] = {};
        GetClassNameW(window, name, 32);
        if (lstrcmpiW(name, search->first) != 0)
            return TRUE;
        search->second = window;
        return FALSE;
    }
    // The first descendant of that window class, as a section body holds one control of each kind.
    static HWND ChildOfClass(HWND parent, const wchar_t* className)
    {
        std::pair<const wchar_t*, HWND> search = {className, nullptr};
        EnumChildWindows(parent, FindByClass, reinterpret_cast<LPARAM>(&search));
        return search.second;
    }
    // Finds the combo's entry whose item data is this very option, by pointer and not by text. The
    // entry's position need not be the option's index in its feature; -1 means that the option is
    // not in the list.
    static int ComboEntryOf(HWND combo, const OptionItem* option)
    {
        LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            if (SendMessageW(combo, CB_GETITEMDATA, i, 0) == reinterpret_cast<LRESULT>(option))
                return i;
        }
        return -1;
    }
    // What typing leaves: the new text, then the focus moving on.
    static void Type(HWND edit, const wchar_t* text)
    {
        SetWindowTextW(edit, text);
        // The focus does not really move in the test, so the notification that ends an input is
        // sent by hand, to the edit's parent and with the edit's id, as Windows would send it.
        SendMessageW(GetParent(edit), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(edit), EN_KILLFOCUS),
                     reinterpret_cast<LPARAM>(edit));
        PumpMessages(PumpMs);
    }
    // Reads at most 127 characters; a longer text comes back cut.
    static std::wstring WindowText(HWND window)
    {
        wchar_t text[128] = {};
        GetWindowTextW(window, text, 128);
        return text;
    }
    // Looks for a part of a recorded call's text. "HostCommit(0" therefore finds a commit whatever
    // follows its first argument, and does not match the call that discards, "HostCommit(1".
    static bool Called(const wchar_t* call)
    {
        for (const std::wstring& recorded : HostDoubleCalls()) {
            if (recorded.find(call) != std::wstring::npos)
                return true;
        }
        return false;
    }
    // Writes a picture of the sheet for a person to look at; no test compares it. The name is
    // given without its extension.
    void Picture(const wchar_t* name)
    {
        WriteWindowPicture(sheet_, (std::wstring(name) + L".bmp").c_str());
    }

    // A driver of the test's own: its description beside copies of the sample's libraries;
    // the context is made again for it.
    void UseDescription(const std::string& text)
    {
        folder_ = std::make_unique<TempDir>();
        ASSERT_TRUE(folder_->WriteFile(L"tall.ppd", text));
        // The driver's libraries share the description's base name, so sample.lan, sample.oem and
        // sample.cmm are copied as tall.lan, tall.oem and tall.cmm beside tall.ppd.
        for (const wchar_t* extension : {L"lan", L"oem", L"cmm"}) {
            std::wstring from = HostDoubleDriverFolder() + L"\\sample." + extension;
            ASSERT_TRUE(CopyFileW(from.c_str(), folder_->File(std::wstring(L"tall.") + extension).c_str(), FALSE));
        }
        EXPECT_EQ(DestroyPrinterUiContext(nullptr, context_), ResultOk);
        // Must come before the context is made again, so that its creation already meets the new
        // base file.
        HostDoubleSetBaseFileName(folder_->File(L"tall.ppd").c_str());
        context_ = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr, MainPagePrinterName,
                                          SamplePortName, 0, SettingB, 0, 0);
        ASSERT_NE(context_, nullptr);
    }

    std::unique_ptr<TempDir> folder_; // outlives the context, which holds its libraries
    PrinterUiContext* context_ = nullptr;
    // Filled by OpenSheet's query and used to build the sheet; the size is the most pages a query
    // may give.
    HostPageRecord records_[MaxPropertyPages] = {};
    HWND sheet_ = nullptr;
    HWND page_ = nullptr;
    DialogDriver driver_;
};

TEST_F(MainPage, OpensWithCollapsedSectionsAndTheButtonsExpandAndCollapseThemAll)
{
    OpenSheet();
    // This is the order SetUp wrote to the store.
    EXPECT_EQ(L"Output,Quality,Job", SectionOrder()) << "one section per sub-group, in the group's order";
    HWND expand = GetDlgItem(page_, MAINPAGE_EXPAND_ALL_BUTTON);
    HWND collapse = GetDlgItem(page_, MAINPAGE_COLLAPSE_ALL_BUTTON);
    EXPECT_TRUE(IsWindowEnabled(expand));
    // With no section open there is nothing to collapse, so this button starts disabled and the
    // other one enabled.
    EXPECT_FALSE(IsWindowEnabled(collapse));
    EXPECT_TRUE(View()->AllSectionsCollapsed());

    // Only a request: Windows may refuse to bring the sheet to the front, so the focus is checked
    // below on condition that the sheet is active.
    SetForegroundWindow(sheet_);
    Click(page_, MAINPAGE_EXPAND_ALL_BUTTON);
    EXPECT_TRUE(View()->AllSectionsExpanded());
    EXPECT_FALSE(IsWindowEnabled(expand));
    EXPECT_TRUE(IsWindowEnabled(collapse));
    // The focus is the active window's: another program on the display may hold it.
    if (GetActiveWindow() == sheet_) {
        // The expand button has just been disabled and could not serve the keyboard any more; the
        // page gives the focus to the preset combo.
        EXPECT_EQ(GetDlgItem(page_, MAINPAGE_PRESET_COMBO), GetFocus());
    }
    Picture(L"main-page-expanded");

    Click(page_, MAINPAGE_COLLAPSE_ALL_BUTTON);
    EXPECT_TRUE(View()->AllSectionsCollapsed());
    EXPECT_TRUE(IsWindowEnabled(expand));
    EXPECT_FALSE(IsWindowEnabled(collapse));

    // One header by hand: the page's buttons follow.
    SectionElement* job = Section(L"Job");
    // The header button's parent is the section's header window, so the command goes there and not
    // to the page. A single open section is enough to enable the collapse button.
    Click(job->GetHeaderWindow(), SectionHeaderButtonId);
    EXPECT_FALSE(job->IsSectionCollapsed());
    EXPECT_TRUE(IsWindowEnabled(collapse));
}

TEST_F(MainPage, ADraggedSectionKeepsItsPlaceAcrossApplyAndTheNextQuery)
{
    OpenSheet();
    SectionElement* job = Section(L"Job");
    // The sections are collapsed, so this is the distance from one header to the next.
    int step = job->GetElementHeight() + SectionStackGap;
    // Job is the third section, two steps below Output. With a height of 20 and a gap of 4, say, a
    // step is 24 and the drag is -53, which puts Job 5 pixels above Output's top.
    DragHeader(job, -2 * step - 5); // above Output
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet_, SheetApplyButtonId))) << "a new order is a change to apply";
    EXPECT_EQ(L"Job,Output,Quality", SectionOrder());
    EXPECT_EQ(L"Job,Output,Quality", GroupOrder()) << "the model follows the view";

    PressSheetButton(PSBTN_APPLYNOW);
    EXPECT_TRUE(Called(L"HostCommit(0")) << "Apply commits";
    CloseSheet();

    // Same context, new query: the order can only have survived through the store, since the sheet
    // and its view are gone.
    OpenSheet();
    EXPECT_EQ(L"Job,Output,Quality", SectionOrder()) << "the next query restores the stored order";
}

TEST_F(MainPage, AStoredOrderOfUnknownForeignAndRepeatedNamesLosesNoSection)
{
    // One real section, a feature's key, a name that is no section of this page, the first name
    // again, a name found nowhere and one of excessive length. Written straight to the store, they
    // replace SetUp's order before the query reads it.
    PtrList stored;
    for (const wchar_t* name : {L"Quality", L"*Duplex", L"Paper", L"Quality", L"NoSuchGroup",
                                L"A-name-far-longer-than-any-group-name-can-be-in-this-settings-tree-xxxxxxxxxxxx"})
        stored.ListAddTail(new NameValueItem(ValueItemName, name));
    ASSERT_EQ(ResultOk, context_->GetRegistryStore()->WriteItemOrderList(&stored));
    stored.ListDeleteAll();

    OpenSheet();
    // Quality moves to the front at its first mention and the other five entries move nothing.
    // Output and Job, which are not mentioned, follow in the order they had.
    EXPECT_EQ(L"Quality,Output,Job", SectionOrder()) << "the known name first, once; every section still there";

    PressSheetButton(PSBTN_APPLYNOW);
    PtrList read;
    ASSERT_EQ(ResultOk, context_->GetRegistryStore()->ReadItemOrderList(&read));
    std::wstring names;
    for (ListPosition pos = read.ListGetHeadPosition(); pos != nullptr;)
        names += std::wstring(read.ListGetNextAs<NameValueItem>(pos)->Value()) + L";";
    read.ListDeleteAll();
    EXPECT_EQ(L"Quality;Output;Job;", names) << "Apply stores the order shown, nothing else";
}

TEST_F(MainPage, TheCopiesPanelTakesCountsAndRefusesTheRest)
{
    // Set before the sheet opens, so that the panel starts from the host's count.
    HostDoubleSetValue(CountFeatureName, 3, 1);
    OpenSheet();
    HWND edit = FindControl(COPIES_EDIT);
    ASSERT_NE(nullptr, edit) << "the copies panel sits on the main page";
    // No success flag is asked for, so a text that is no number would read as 0, which is none of
    // the counts this test expects.
    EXPECT_EQ(3u, GetDlgItemInt(GetParent(edit), COPIES_EDIT, nullptr, FALSE));

    // Setting the text makes the edit notify its panel of a change. The host has the new count at
    // once, with no focus change and no Apply.
    SetWindowTextW(edit, L"12");
    int32_t copies = 0;
    ASSERT_TRUE(HostDoubleGetValue(CountFeatureName, &copies, nullptr));
    EXPECT_EQ(12, copies) << "a count reaches the host";

    // The largest count is read in full, not scrolled behind the edit's arrows.
    SetWindowTextW(edit, L"999");
    RECT shown = {};
    // EM_GETRECT gives the rectangle the edit lays its text out in, which can be narrower than its
    // client area.
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&shown));
    HDC dc = GetDC(edit);
    // A fresh device context has the system font selected, so the edit's own font is put in before
    // measuring. That font is the edit's, which is why the old one is selected back and nothing is
    // deleted.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    SIZE extent = {};
    GetTextExtentPoint32W(dc, L"999", 3, &extent);
    SelectObject(dc, old);
    ReleaseDC(edit, dc);
    EXPECT_LE(extent.cx, shown.right - shown.left) << "three digits fit the edit";
    PumpMessages(PumpMs);
    EXPECT_EQ(999u, GetDlgItemInt(GetParent(edit), COPIES_EDIT, nullptr, FALSE));
    Picture(L"main-page-copies-999");
    // Back to a count that differs from the refused inputs and from both limits, so a refusal can
    // be told by the 12 returning.
    SetWindowTextW(edit, L"12");

    // Nothing but a count from 1 to 999 is taken, however it reaches the edit (a paste is not
    // held to the three characters a typed count is).
    for (const wchar_t* refused : {L"0", L"", L"abc", L"12a", L"-5", L"1000", L"99999"}) {
        SetWindowTextW(edit, refused);
        // Read without pumping messages first: the panel must put the 12 back while the text is
        // still being set.
        EXPECT_EQ(12u, GetDlgItemInt(GetParent(edit), COPIES_EDIT, nullptr, FALSE)) << "'" << refused << "' is refused";
        ASSERT_TRUE(HostDoubleGetValue(CountFeatureName, &copies, nullptr));
        EXPECT_EQ(12, copies);
    }
}

// A stored count outside 1 to 999 is shown within the range when the panel opens (and so
// becomes the count); a refresh shows the count as it is.
TEST_F(MainPage, TheCopiesPanelClampsAStoredCountAtOpenButNotAtARefresh)
{
    // What the host holds and what the edit shows once the page is open. 1500 comes down to 999, 0
    // and -7 come up to 1, and 500 lies within the range and must pass unchanged.
    const struct {
        int32_t stored;
        UINT shown;
    } cases[] = {{1500, 999}, {0, 1}, {-7, 1}, {500, 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        HostDoubleSetValue(CountFeatureName, c.stored, 1);
        OpenSheet();
        HWND edit = FindControl(COPIES_EDIT);
        ASSERT_NE(nullptr, edit);
        HWND panel = GetParent(edit);
        EXPECT_EQ(c.shown, GetDlgItemInt(panel, COPIES_EDIT, nullptr, TRUE));
        // The same count arriving later (from the host, say) is shown as it is.
        auto* copies = static_cast<Feature*>(context_->ContextFindFeature(CountFeatureName));
        ASSERT_NE(nullptr, copies);
        // Opening has already turned the count into the clamped one, so the stored number is put
        // into the feature once more. The panel is then told by hand to read it.
        copies->SetFeatureValue(c.stored, SelectSilent);
        SendMessageW(panel, PanelRefreshMessage, 0, 0);
        // GetDlgItemInt returns an unsigned number even when asked to read a sign: -7 comes back
        // as 4294967289, and the cast makes it -7 again.
        EXPECT_EQ(c.stored, static_cast<int32_t>(GetDlgItemInt(panel, COPIES_EDIT, nullptr, TRUE))) << "the refresh";
        CloseSheet();
    }
}

// The host may change the paper size behind the sheet: the page reads it again when it comes
// to the front.
TEST_F(MainPage, ThePaperSizeIsReadFromTheHostAgainWhenThePageComesToTheFront)
{
    OpenSheet();
    auto* paper = static_cast<Feature*>(context_->ContextFindFeature(PaperSizeFeatureName));
    ASSERT_NE(nullptr, paper);
    OptionItem* before = paper->GetCurrentOption();
    ASSERT_NE(nullptr, before);
    // An option other than the current one: the first, or the second if the first is current. The
    // sample must offer at least two paper sizes for this.
    OptionItem* other = paper->GetOptionByIndex(paper->GetCurrentOptionIndex() == 0 ? 1 : 0);
    ASSERT_NE(nullptr, other);
    HostDoubleSetValue(PaperSizeFeatureName, other->GetOptionValue(), before->GetOptionValue());
    EXPECT_EQ(before, paper->GetCurrentOption()) << "nothing is read while the page stays in front";

    // The notification a sheet sends to a page that comes to the front, built by hand and sent to
    // the page directly. The test thus needs no switch to another page and back.
    NMHDR activate = {sheet_, 0, static_cast<UINT>(PSN_SETACTIVE)};
    SendMessageW(page_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&activate));
    EXPECT_EQ(other, paper->GetCurrentOption());
}

TEST_F(MainPage, CancelAsksTheHostToDiscardAndApplyToCommit)
{
    OpenSheet();
    // A change is made first, so that there is something to discard.
    SetWindowTextW(FindControl(COPIES_EDIT), L"7");
    // A modeless sheet is not destroyed by its Cancel button; TearDown does that through
    // CloseSheet.
    PressSheetButton(PSBTN_CANCEL);
    EXPECT_TRUE(Called(L"HostCommit(1")) << "Cancel asks the host to discard";
    EXPECT_FALSE(Called(L"HostCommit(0")) << "nothing was committed";
}

// Where a section's own build puts its elements: from the body's top at 4, ten pixels apart,
// then the defaults button a quarter of the area's width in, the open body ending ten below it.
TEST_F(MainPage, ASectionStacksItsElementsAndEndsWithTheDefaultsRow)
{
    OpenSheet();
    // The window's rectangle in the body's client coordinates. Mapping from null means from the
    // screen, and the count of 2 converts both corners of the rectangle.
    auto inBody = [](HWND window, HWND body) {
        RECT rect = {};
        GetWindowRect(window, &rect);
        MapWindowPoints(nullptr, body, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    constexpr int Top = 4, Gap = 10, LineBelowRow = 3;
    for (const wchar_t* name : {L"Quality", L"Job"}) {
        SCOPED_TRACE(testing::Message() << std::wstring(name));
        SectionElement* section = Section(name);
        ASSERT_NE(nullptr, section);
        // Opens the section, as the positions below are those of an open body.
        Click(section->GetHeaderWindow(), SectionHeaderButtonId);
        HWND body = section->GetBodyWindow();
        PtrList* children = section->GetElementChildren();
        ASSERT_GE(children->ListGetCount(), 1);
        auto* first = children->ListGetAtAs<UiElement>(children->ListGetHeadPosition());
        EXPECT_EQ(Top, inBody(GetDlgItem(body, FieldLabelWindowId), body).top) << "the first element's label";
        // Where the next row starts. With a first element 20 high it is 4 + 20 + 10 = 34; the line
        // is then expected at 37, and if its element is 8 high the defaults button at 34 + 8 + 10
        // = 52.
        int row = Top + first->GetElementHeight() + Gap;
        if (children->ListGetCount() == 2) { // the quality section's line follows its number
            EXPECT_EQ(row + LineBelowRow, inBody(GetDlgItem(body, SeparatorWindowId), body).top);
            auto* line = children->ListGetAtAs<UiElement>(children->ListGetTailPosition());
            row += line->GetElementHeight() + Gap;
        }
        HWND defaults = GetDlgItem(body, SectionDefaultsButtonId);
        ASSERT_NE(nullptr, defaults);
        RECT button = inBody(defaults, body);
        EXPECT_EQ(row, button.top) << "the defaults row follows the last element";
        const int area = section->GetBodyBox().width - 2; // right of the build's left margin
        // The division is done first and drops the remainder: an area of 403 gives 100, which is
        // then multiplied by the factor. Multiplying first could give another pixel.
        EXPECT_EQ(area / 4 * DefaultsButtonFactor, button.left);
        EXPECT_EQ(DefaultsButtonWidth, button.right - button.left);
        EXPECT_EQ(button.bottom + Gap, section->GetExpandedHeight());
        // The body measured in its own coordinates: its bottom edge is its height.
        EXPECT_EQ(section->GetExpandedHeight(), inBody(body, body).bottom) << "the open body ends there";
    }
}

namespace {

// Returns the file's bytes as they are, line ends included. A file that cannot be opened gives an
// empty string, which the caller has to check for.
std::string FileText(const wchar_t* path)
{
    std::string text;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return text;
    char buffer[4096];
    DWORD read = 0;
    // A read may deliver fewer bytes than the buffer holds, so just the count reported is added.
    // The end of the file shows as a successful read of 0 bytes.
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        text.append(buffer, read);
    CloseHandle(file);
    return text;
}

// How many pixels of the bitmap differ from what the window shows with the bitmap's top-left
// at (left, top) of the window's client area.
int PixelsUnlike(HWND window, int left, int top, HMODULE module, int bitmapId)
{
    HBITMAP bitmap = LoadBitmapW(module, MAKEINTRESOURCEW(bitmapId));
    // -1 for a bitmap that cannot be loaded fails a check for 0 as well as one for more than 0, so
    // a missing resource does not pass for a match.
    if (bitmap == nullptr)
        return -1;
    BITMAP info = {};
    GetObjectW(bitmap, sizeof info, &info);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    HDC dc = GetDC(window);
    int unlike = 0;
    for (int y = 0; y < info.bmHeight; ++y)
        for (int x = 0; x < info.bmWidth; ++x)
            unlike += GetPixel(dc, left + x, top + y) != GetPixel(memory, x, y) ? 1 : 0;
    ReleaseDC(window, dc);
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back in before the cleanup.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return unlike;
}

} // namespace

// The page's buttons show their bitmaps as they are, in their own size, by their state: an
// enabled button its own, a disabled one its other bitmap.
TEST_F(MainPage, TheExpandAndCollapseButtonsShowTheirBitmapsByTheirState)
{
    OpenSheet();
    HMODULE resources = GetPageElement(page_)->GetPageModule();
    auto shows = [&](int buttonId, int bitmapId) {
        HWND button = GetDlgItem(page_, buttonId);
        // RDW_UPDATENOW paints the button before the call returns; otherwise the comparison could
        // read its earlier state.
        RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        RECT rect = {};
        GetWindowRect(button, &rect);
        // PixelsUnlike reads the page's client area, so the button's place is needed in the page's
        // coordinates.
        MapWindowPoints(nullptr, page_, reinterpret_cast<POINT*>(&rect), 2);
        return PixelsUnlike(page_, rect.left, rect.top, resources, bitmapId);
    };
    EXPECT_EQ(0, shows(MAINPAGE_EXPAND_ALL_BUTTON, MAINPAGE_EXPAND_ALL_BITMAP));
    EXPECT_EQ(0, shows(MAINPAGE_COLLAPSE_ALL_BUTTON, MAINPAGE_COLLAPSE_ALL_OFF_BITMAP)) << "disabled at the start";
    // Turns both states around, so each button is now compared with the bitmap of its other state.
    Click(page_, MAINPAGE_EXPAND_ALL_BUTTON);
    EXPECT_EQ(0, shows(MAINPAGE_EXPAND_ALL_BUTTON, MAINPAGE_EXPAND_ALL_OFF_BITMAP));
    EXPECT_EQ(0, shows(MAINPAGE_COLLAPSE_ALL_BUTTON, MAINPAGE_COLLAPSE_ALL_BITMAP));
}

// The page bitmap is the resource library's unless the description's attribute leaves it out.
TEST_F(MainPage, ThePageBitmapIsLeftOutWhenTheDescriptionSaysSo)
{
    wchar_t description[MAX_PATH];
    ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
    const std::string sample = FileText(description);
    ASSERT_FALSE(sample.empty());
    // Text added at the end of the sample's description, and whether the bitmap is then drawn. The
    // empty text stands for a description without the attribute, and the last case shows that the
    // attribute's value counts, not its mere presence.
    const struct {
        const char* attribute;
        bool drawn;
    } cases[] = {{"", true}, {"*%Attribute: PageBitmap none\r\n", false}, {"*%Attribute: PageBitmap shown\r\n", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        UseDescription(sample + c.attribute);
        OpenSheet();
        RedrawWindow(page_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        RECT place = {};
        // A control of the page marks where the bitmap belongs; its top-left corner is the origin
        // for the comparison and for the sample pixel.
        GetWindowRect(GetDlgItem(page_, MAINPAGE_PAGE_BITMAP_PLACE), &place);
        MapWindowPoints(nullptr, page_, reinterpret_cast<POINT*>(&place), 2);
        int unlike = PixelsUnlike(page_, place.left, place.top, GetPageElement(page_)->GetPageModule(),
                                  MAINPAGE_PAGE_BITMAP);
        // Its key-coloured edge is never drawn; the white page inside it is.
        HDC dc = GetDC(page_);
        COLORREF inside = GetPixel(dc, place.left + 4, place.top + 4);
        ReleaseDC(page_, dc);
        if (c.drawn) {
            EXPECT_EQ(RGB(255, 255, 255), inside);
            // 0 would mean that the bitmap was copied whole, key colour included, and -1 that it
            // could not be loaded.
            EXPECT_GT(unlike, 0) << "the key colour lets the page through";
        } else {
            // With no bitmap the page's own background shows at the same spot.
            EXPECT_EQ(GetSysColor(COLOR_BTNFACE), inside);
        }
        // The next round replaces the context, so the sheet has to be gone by then.
        CloseSheet();
    }
}

TEST_F(MainPage, TheDefaultsButtonResetsItsGroup)
{
    OpenSheet();
    auto* job = static_cast<TextFeature*>(context_->ContextFindFeature(L"*JobName"));
    ASSERT_NE(nullptr, job);
    SectionElement* section = Section(L"Job");
    Click(section->GetHeaderWindow(), SectionHeaderButtonId);
    // Moves the name away from its default through the model, not through the edit, so that the
    // reset has something to undo.
    ASSERT_EQ(ResultOk, job->SetTextValue(L"Quarterly report"));
    HWND defaults = GetDlgItem(section->GetBodyWindow(), SectionDefaultsButtonId);
    ASSERT_NE(nullptr, defaults);
    // The defaults button is a child of the section's body, so the body is the window that gets
    // its command.
    Click(section->GetBodyWindow(), SectionDefaultsButtonId);
    EXPECT_STREQ(L"Untitled", job->GetTextValue());
}

// Every control of the sample's sections as the user works them: each change reaches its
// feature and the host, Apply commits, and the next query shows what was chosen.
TEST_F(MainPage, EveryControlInTheSectionsReachesItsFeatureAndTheNextQueryShowsIt)
{
    OpenSheet();
    Click(page_, MAINPAGE_EXPAND_ALL_BUTTON);
    auto* duplex = static_cast<Feature*>(context_->ContextFindFeature(L"*Duplex"));
    auto* darkness = static_cast<Feature*>(context_->ContextFindFeature(L"*Darkness"));
    auto* job = static_cast<TextFeature*>(context_->ContextFindFeature(L"*JobName"));
    ASSERT_TRUE(duplex != nullptr && darkness != nullptr && job != nullptr);

    HWND combo = ChildOfClass(Section(L"Output")->GetBodyWindow(), L"ComboBox");
    ASSERT_NE(nullptr, combo) << "the output section shows its combo box";
    // The option is taken by its index in the feature, but its place in the combo is looked up, as
    // the two need not agree.
    OptionItem* longEdge = duplex->GetOptionByIndex(1);
    int entry = ComboEntryOf(combo, longEdge);
    ASSERT_GE(entry, 0);
    SendMessageW(combo, CB_SETCURSEL, entry, 0);
    // CB_SETCURSEL changes the selection without notifying the parent, so the CBN_SELCHANGE of a
    // user's pick is sent by hand. Without it the feature would not hear of the pick.
    SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    EXPECT_EQ(longEdge, duplex->GetCurrentOption()) << "a pick in the combo selects the option";
    int32_t hostDuplex = -1;
    ASSERT_TRUE(HostDoubleGetValue(L"*Duplex", &hostDuplex, nullptr));
    EXPECT_EQ(duplex->GetFeatureNodeValue(), hostDuplex) << "and reaches the host";
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet_, SheetApplyButtonId))) << "the sheet knows the page changed";
    Click(Section(L"Output")->GetBodyWindow(), SectionDefaultsButtonId);
    EXPECT_EQ(duplex->GetOptionByIndex(0), duplex->GetCurrentOption()) << "the defaults button resets the pick";
    EXPECT_EQ(0, SendMessageW(combo, CB_GETCURSEL, 0, 0)) << "and the combo shows it";
    ASSERT_TRUE(HostDoubleGetValue(L"*Duplex", &hostDuplex, nullptr));
    EXPECT_EQ(duplex->GetFeatureNodeValue(), hostDuplex) << "and the host hears of it";
    // The defaults button has undone the first pick. It is made once more, so that Apply commits
    // something that differs from the default and the next query can be told apart from a fresh
    // start.
    SendMessageW(combo, CB_SETCURSEL, entry, 0);
    SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));

    HWND number = ChildOfClass(Section(L"Quality")->GetBodyWindow(), L"Edit");
    ASSERT_NE(nullptr, number) << "the quality section shows its number field";
    Type(number, L"7");
    EXPECT_EQ(7, darkness->GetFeatureNodeValue()) << "a typed number sets the feature";

    HWND text = ChildOfClass(Section(L"Job")->GetBodyWindow(), L"Edit");
    ASSERT_NE(nullptr, text) << "the job section shows its text field";
    Type(text, L"Quarterly");
    EXPECT_STREQ(L"Quarterly", job->GetTextValue()) << "a typed text sets the feature";

    PressSheetButton(PSBTN_APPLYNOW);
    EXPECT_TRUE(Called(L"HostCommit(0")) << "Apply commits";
    // After Apply the sheet holds no open change and its button is disabled again.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet_, SheetApplyButtonId)));
    CloseSheet();

    // The next query builds the tree again: its own option of the same name.
    OpenSheet();
    Click(page_, MAINPAGE_EXPAND_ALL_BUTTON);
    duplex = static_cast<Feature*>(context_->ContextFindFeature(L"*Duplex"));
    ASSERT_NE(nullptr, duplex);
    combo = ChildOfClass(Section(L"Output")->GetBodyWindow(), L"ComboBox");
    ASSERT_NE(nullptr, combo);
    // The entry is looked up anew with the new tree's option, since both the combo and the option
    // objects have been replaced.
    EXPECT_EQ(ComboEntryOf(combo, duplex->GetOptionByIndex(1)), SendMessageW(combo, CB_GETCURSEL, 0, 0))
        << "the next query shows the pick";
    EXPECT_EQ(L"7", WindowText(ChildOfClass(Section(L"Quality")->GetBodyWindow(), L"Edit")));
}

// A job name shorter than its minimum keeps the user on the page; a long enough one lets go.
TEST_F(MainPage, AJobNameTooShortKeepsThePageUntilItIsLongEnough)
{
    OpenSheet();
    Click(Section(L"Job")->GetHeaderWindow(), SectionHeaderButtonId);
    HWND text = ChildOfClass(Section(L"Job")->GetBodyWindow(), L"Edit");
    ASSERT_NE(nullptr, text);
    // Two characters are refused here and three are accepted below, so the sample's minimum lies
    // exactly between the two.
    SetWindowTextW(text, L"ab");
    PumpMessages(PumpMs);
    // Asks the sheet for its second page. The sheet first asks the page in front whether it may be
    // left, and a refusal keeps that page current.
    SendMessageW(sheet_, PSM_SETCURSEL, 1, 0);
    PumpMessages(PumpMs);
    EXPECT_EQ(page_, reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0))) << "the page stays";

    SetWindowTextW(text, L"abc");
    PumpMessages(PumpMs);
    SendMessageW(sheet_, PSM_SETCURSEL, 1, 0);
    PumpMessages(PumpMs);
    EXPECT_NE(page_, reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0)));
}

// A host may show the records it was given in a second sheet without asking again: the page
// is built anew in the new sheet, once, with working controls.
TEST_F(MainPage, RecordsShownInASecondSheetBuildThePageOnceMore)
{
    OpenSheet();
    // The counts in the first sheet are the measure for the second: a page that kept its old
    // elements and added new ones would show more.
    const int sections = View()->GetElementChildren()->ListGetCount();
    const int children = GetPageElement(page_)->GetElementChildren()->ListGetCount();
    SendMessageW(sheet_, PSM_SETCURSEL, 1, 0); // the paper page, a page the library lays out itself
    PumpMessages(PumpMs);
    // Counts the elements of the page now in front, or gives -1 if that page is not one of the
    // library's. It reads sheet_ at each call, so the same lambda serves the second sheet.
    auto paperChildren = [this] {
        HWND paper = reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
        return GetPageElement(paper) != nullptr ? GetPageElement(paper)->GetElementChildren()->ListGetCount() : -1;
    };
    const int paperElements = paperChildren();
    ASSERT_GT(paperElements, 0);
    // Only the window goes. The records and the context stay, and no new query is made before the
    // second sheet.
    DestroyWindow(sheet_);
    PumpMessages(PumpMs);

    // Not OpenSheet, because that would query again. The first two records are enough: the main
    // page and the paper page.
    sheet_ = OpenHostSheet(records_, 2, L"Main page test");
    ASSERT_NE(sheet_, nullptr);
    PumpMessages(PumpMs);
    page_ = reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
    ASSERT_NE(GetPageElement(page_), nullptr);
    EXPECT_EQ(children, GetPageElement(page_)->GetElementChildren()->ListGetCount()) << "no element twice";
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(sections, View()->GetElementChildren()->ListGetCount());
    Click(page_, MAINPAGE_EXPAND_ALL_BUTTON);
    EXPECT_TRUE(View()->AllSectionsExpanded()) << "the buttons work on the new sheet's view";
    HWND combo = ChildOfClass(Section(L"Output")->GetBodyWindow(), L"ComboBox");
    ASSERT_NE(nullptr, combo);
    EXPECT_TRUE(IsWindowVisible(combo));
    EXPECT_TRUE(IsChild(page_, combo)) << "in the new sheet's page";
    // The paper page was built in the first sheet too, so it also must not end up with its
    // elements twice.
    SendMessageW(sheet_, PSM_SETCURSEL, 1, 0);
    PumpMessages(PumpMs);
    EXPECT_EQ(paperElements, paperChildren());
}

// The cursor belongs to the whole display, where other test programs run: the sheet moves
// under the cursor for the one tick that needs it, instead of the cursor over the button, and
// goes back at once so that it covers nothing of theirs for long.
TEST_F(MainPage, ButtonHintsShowAboveTheButtonAndGoWhenThePointerLeaves)
{
    OpenSheet();
    auto* views = reinterpret_cast<MainPageViews*>(GetPageElement(page_)->GetContainerUserData());
    ASSERT_NE(nullptr, views);
    HWND expand = GetDlgItem(page_, MAINPAGE_EXPAND_ALL_BUTTON);
    RECT home = {};
    GetWindowRect(sheet_, &home);
    // Moves the whole sheet so that the point lies 3 pixels inside the button's corner. With the
    // sheet at 100, the button at 140 and the point at 500, the sheet goes to 100 + 500 - 143 =
    // 457 and the button to 497.
    auto putButtonAt = [&](POINT point) {
        RECT sheet = {}, button = {};
        GetWindowRect(sheet_, &sheet);
        GetWindowRect(expand, &button);
        SetWindowPos(sheet_, nullptr, sheet.left + point.x - (button.left + 3), sheet.top + point.y - (button.top + 3), 0,
                     0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };

    // A move over the button already sets the label's text; the label is checked for being visible
    // after the tick further down.
    SendMessageW(expand, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    wchar_t text[64] = {};
    views->label->GetFloatingLabelText(text, 64);
    EXPECT_STREQ(L"Open every section", text);

    POINT cursor = {};
    GetCursorPos(&cursor);
    putButtonAt(cursor);
    // The tick is sent by hand instead of waited for, so the sheet need not stay under the cursor
    // for a real timer's interval.
    SendMessageW(expand, WM_TIMER, 200, 0);
    // The state and both rectangles are taken while the button is under the cursor and judged
    // after the sheet has gone home. A failing check thus does not leave the sheet in the way.
    bool shown = views->label->IsFloatingLabelVisible();
    RECT button = {}, label = {};
    GetWindowRect(expand, &button);
    views->label->GetFloatingLabelRect(&label);
    SetWindowPos(sheet_, nullptr, home.left, home.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(shown);
    EXPECT_EQ(button.top, label.bottom) << "just above the button";
    EXPECT_EQ(cursor.x, label.left) << "at the cursor";

    GetWindowRect(expand, &button);
    if (PtInRect(&button, cursor)) // at its own place the button must be off the cursor
        putButtonAt(POINT{cursor.x + 100, cursor.y + 100});
    SendMessageW(expand, WM_TIMER, 200, 0);
    EXPECT_FALSE(views->label->IsFloatingLabelVisible()) << "gone at the tick after the pointer left";
}

TEST_F(MainPage, ClosingThePageStoresWhichSectionsWereOpenAndThePosition)
{
    OpenSheet();
    Click(Section(L"Quality")->GetHeaderWindow(), SectionHeaderButtonId);
    CloseSheet();
    // Both start at -1, a number the checks below would not accept, so a value that was not read
    // cannot pass.
    int sections = -1, scroll = -1;
    // Apply was not pressed: closing the page is enough to store these values, unlike the order of
    // the sections.
    ASSERT_EQ(ResultOk, context_->GetRegistryStore()->ReadNumberText(ViewSectionsValueName, &sections));
    EXPECT_EQ(0x2, sections) << "bit 1: the second section is open";
    ASSERT_EQ(ResultOk, context_->GetRegistryStore()->ReadNumberText(ViewScrollValueName, &scroll));
    EXPECT_EQ(0, scroll & 0xFFFF);
}

// The order stored at Apply: the sections group's sub-groups, without features or other
// groups, and without the watermark group in the mode that does not show it.
TEST(SectionOrder, NamesTheSubGroupsOfTheSectionsGroup)
{
    // The settings and the names expected for them, each followed by a semicolon. The watermark
    // group is missing with B 1 and C 0 and present in both other cases.
    struct Case {
        int settingB, settingC;
        const wchar_t* expected;
    } cases[] = {{1, 0, L"Output;Job;"}, {0, 0, L"Output;Watermarks;Job;"}, {1, 1, L"Output;Watermarks;Job;"}};
    for (const Case& c : cases) {
        FeatureModel model;
        auto* main = new FeatureGroup(MainGroupName, L"Main", NodeTypeGroupA, nullptr, &model, nullptr, nullptr);
        // The tree is built from the top down, each group with its parent and added to it. Nothing
        // here deletes the groups; that is left to the model they are handed to.
        model.AddModelGroup(main);
        auto* loose = new FeatureGroup(L"Loose", L"Loose", NodeTypeGroupB, nullptr, &model, main, nullptr);
        main->AddGroupChild(loose); // before the sections group: not a section
        auto* sections = new FeatureGroup(L"Sections", L"Sections", NodeTypeGroupA, nullptr, &model, main, nullptr);
        main->AddGroupChild(sections);
        for (const wchar_t* name : {L"Output", L"*Feature", L"Watermarks", L"Job"}) {
            NodeTypeCode type = name[0] == L'*' ? NodeTypeGroupA : NodeTypeGroupB; // a kind-A group is no section
            sections->AddGroupChild(new FeatureGroup(name, name, type, nullptr, &model, sections, nullptr));
        }
        PtrList order;
        // The main group is passed in, so the function has to find the sections group among its
        // children. With B 1 and C 0, Output and Job stay, *Feature drops out for its kind and
        // Watermarks for the mode.
        ASSERT_EQ(ResultOk, CollectSectionOrder(main, c.settingB, c.settingC, &order));
        std::wstring names;
        for (ListPosition pos = order.ListGetHeadPosition(); pos != nullptr;)
            names += std::wstring(order.ListGetNextAs<NameValueItem>(pos)->Value()) + L";";
        // The names come as new items that the caller has to free.
        order.ListDeleteAll();
        EXPECT_EQ(c.expected, names) << "settings B " << c.settingB << " C " << c.settingC;
    }
}

// A main group of 40 sub-groups of 20 pick-one features each.
std::string TallDescription()
{
    // 40 times 20 makes 800 settings, enough for the opened sections to stack up beyond 32767
    // pixels.
    constexpr int Sections = 40;
    constexpr int Features = 20;
    std::string text = "*PPD-Adobe: \"4.3\"\r\n*OpenGroup: Main/Main<20>settings\tmain\r\n*CloseGroup: Main\r\n"
                       "*%Definition: Sections/Sections: sections\r\n*%SubGroup: Sections/Main: kindA\r\n";
    // A feature's nine lines come to about 240 characters. snprintf would cut a longer text at the
    // buffer's end and leave a broken description, so mind the size when lines are added.
    char line[512];
    for (int s = 1; s <= Sections; ++s) {
        // Each section needs its definition and its place under Sections; all are declared before
        // the first feature refers to one. In a format string %% writes the single % of the
        // description.
        snprintf(line, sizeof line, "*%%Definition: S%02d/Section %d: s%02d\r\n*%%SubGroup: S%02d/Sections: kindB\r\n", s,
                 s, s, s);
        text += line;
    }
    for (int s = 1; s <= Sections; ++s) {
        for (int f = 1; f <= Features; ++f) {
            // For section 3 and feature 7 this writes the feature *S03F07 in group S03, with the
            // choices A, B and C and A as its default. Both numbers are in the name, so no two
            // features share one.
            snprintf(line, sizeof line,
                     "*%%Feature: *S%02dF%02d\r\n*%%InGroup: group S%02d/Section\r\n*OpenUI *S%02dF%02d/Setting %d: PickOne\r\n"
                     "*OrderDependency: 10 AnySetup *S%02dF%02d\r\n*DefaultS%02dF%02d: A\r\n*S%02dF%02d A/Choice A: \"\"\r\n*S%02dF%02d B/Choice B: \"\"\r\n"
                     "*S%02dF%02d C/Choice C: \"\"\r\n*CloseUI: *S%02dF%02d\r\n",
                     s, f, s, s, f, f, s, f, s, f, s, f, s, f, s, f, s, f);
            text += line;
        }
    }
    return text;
}

// The position is stored above the sections' bits' word: a scrolled page stores where it was.
TEST_F(MainPage, ClosingAScrolledPageStoresItsPositionInTheUpperHalf)
{
    UseDescription(TallDescription());
    OpenSheet();
    // The order written in SetUp names none of these sections, so they keep the description's
    // order and S03 is the third.
    Click(Section(L"S03")->GetHeaderWindow(), SectionHeaderButtonId);
    constexpr int Position = 137;
    View()->ScrollToPosition(Position);
    // A view limits a position to what its content allows; this makes sure that the open section
    // is tall enough for 137 to be taken as it is.
    ASSERT_EQ(Position, View()->GetScrollPosition());
    CloseSheet();
    int sections = -1, scroll = -1;
    ASSERT_EQ(ResultOk, context_->GetRegistryStore()->ReadNumberText(ViewSectionsValueName, &sections));
    EXPECT_EQ(0x4, sections) << "bit 2: the third section is open";
    ASSERT_EQ(ResultOk, context_->GetRegistryStore()->ReadNumberText(ViewScrollValueName, &scroll));
    // 137 in the upper half is stored as 137 * 65536 = 8978432; the shift brings back 137, and the
    // lower half stays 0.
    EXPECT_EQ(Position, scroll >> 16);
    EXPECT_EQ(0, scroll & 0xFFFF);
}

TEST_F(MainPage, TabbingToTheLastControlOfAVeryTallPageScrollsItIntoView)
{
    UseDescription(TallDescription());
    OpenSheet();
    Click(page_, MAINPAGE_EXPAND_ALL_BUTTON);
    SectionScrollView* view = View();
    // The test needs this height: below it, a position cut to 16 bits would go unnoticed.
    ASSERT_GT(view->GetContentHeight(), 32767) << "far taller than 16 bits";

    // The last section's last control takes the focus, as a tab from the one before gives it.
    PtrList* sections = view->GetElementChildren();
    auto* last = sections->ListGetAtAs<SectionElement>(sections->ListGetTailPosition());
    // Starts from the body's first child and walks through its siblings, keeping the last one that
    // takes a tab stop. The defaults button is passed over, although it is a tab stop at the end
    // of the section.
    HWND control = GetWindow(last->GetBodyWindow(), GW_CHILD);
    for (HWND next = control; next != nullptr; next = GetWindow(next, GW_HWNDNEXT)) {
        if ((GetWindowLongW(next, GWL_STYLE) & WS_TABSTOP) != 0 && GetDlgCtrlID(next) != SectionDefaultsButtonId)
            control = next;
    }
    SetFocus(control);
    // The view looks for the focus at a timer's tick. The tick is sent by hand, so the scrolling
    // is done when the call returns.
    SendMessageW(view->GetContentWindow(), WM_TIMER, FocusFollowerTimerId, 0);
    RECT rect = {};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, view->GetContentWindow(), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(view->GetViewHeight() - 6, rect.bottom) << "its bottom 6 pixels above the view's";
    // The position itself must exceed the signed 16-bit range, which shows that it was not cut on
    // its way to the view.
    EXPECT_GT(view->GetScrollPosition(), 32767);
    PumpMessages(PumpMs);
    Picture(L"main-page-tall-end");
}

} // namespace
