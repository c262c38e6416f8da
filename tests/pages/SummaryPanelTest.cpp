/*
 * Opens a printer preset sheet and checks its summary panel through window messages: row texts,
 * the options menu on a right click, the jump to a section on a left click, the chooser dialog and
 * the cutting of long labels. Menus and dialogs run loops of their own, so a test scripts the
 * answers first and then sends the click that opens them. For menus, DriveMenus fills
 * namespace-level state that a timer callback uses up step by step, recording what it saw for
 * later checks. Dialogs get a lambda through the sheet's dialog driver.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "PresetSheet.h"
#include "common/WindowPicture.h"
#include "host/HostDouble.h"
#include "model/Feature.h"
#include "model/ModelNames.h"
#include "model/NameValueItem.h"
#include "model/OptionItem.h"
#include "model/RegistryNames.h"
#include "model/RegistryStore.h"
#include "pages/MainPageIds.h"
#include "pages/SummaryIds.h"
#include "pages/SummaryNode.h"
#include "pages/SummaryTexts.h"
#include "support/MessagePump.h"
#include "view/FloatingLabel.h"
#include "view/SectionElement.h"
#include "view/UiElement.h"

namespace {

constexpr wchar_t SummaryPrinterName[] = L"Summary Test Printer";
constexpr DWORD PumpMs = 50;

using Texts = std::vector<std::wstring>;

// --- Driving the option menu ------------------------------------------------------------------------

// What a step sees of an open menu, and the keys it presses.
struct MenuView {
    int count = 0;
    UINT firstId = 0;
    bool firstGrayed = false;
    UINT lastId = 0;
    bool lastGrayed = false;
};
using MenuStep = std::function<std::vector<UINT>(const MenuView&)>;

// Kept at namespace scope because a timer callback receives no pointer of the caller's. DriveMenus
// resets the script and the record, OnMenuTimer consumes one and fills the other. lastView means
// something only while lastViewValid is true.
std::vector<MenuStep> menuSteps;
std::vector<MenuView> menuViews;
MenuView lastView;
bool lastViewValid = false;
std::wstring menuPicture;

// Popup menus are windows of the system class "#32768". Returning FALSE ends the enumeration at
// the first visible one; with none open the caller's handle stays null.
BOOL CALLBACK FindMenuWindow(HWND window, LPARAM data)
{
    wchar_t name[16] = {};
    // A class name longer than 15 characters is truncated here, which cannot turn it into the
    // six-character name sought.
    GetClassNameW(window, name, 16);
    if (lstrcmpW(name, L"#32768") != 0 || !IsWindowVisible(window))
        return TRUE;
    *reinterpret_cast<HWND*>(data) = window;
    return FALSE;
}

// Compares the size and the two ends only, not the items between. That tells a scrolled menu from
// its predecessor when an arrow at either end changes between grayed and enabled.
bool SameView(const MenuView& a, const MenuView& b)
{
    return a.count == b.count && a.firstId == b.firstId && a.firstGrayed == b.firstGrayed && a.lastId == b.lastId &&
           a.lastGrayed == b.lastGrayed;
}

// Runs inside the menu's own loop: each menu that shows items other than the last one's gets
// the next step.
void CALLBACK OnMenuTimer(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND window = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindMenuWindow, reinterpret_cast<LPARAM>(&window));
    // With steps left but no menu open yet, the timer keeps running and tries again at the next
    // tick. Once the steps are used up, the tick that notices it stops the timer.
    if (window == nullptr || menuSteps.empty()) {
        if (menuSteps.empty())
            KillTimer(nullptr, timer);
        return;
    }
    // The menu window hands out its HMENU through MN_GETHMENU; the item queries below need that
    // handle, not the window.
    auto menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
    MenuView view;
    view.count = GetMenuItemCount(menu);
    // GetMenuItemCount gives -1 on failure. Leaving here keeps the step for a later tick.
    if (view.count <= 0)
        return;
    view.firstId = GetMenuItemID(menu, 0);
    view.firstGrayed = (GetMenuState(menu, 0, MF_BYPOSITION) & MF_GRAYED) != 0;
    view.lastId = GetMenuItemID(menu, view.count - 1);
    view.lastGrayed = (GetMenuState(menu, view.count - 1, MF_BYPOSITION) & MF_GRAYED) != 0;
    // The timer fires again while the same menu is still open. Without this test a single menu
    // would swallow several steps.
    if (lastViewValid && SameView(view, lastView))
        return;
    lastView = view;
    lastViewValid = true;
    menuViews.push_back(view);
    // The picture has to be taken before the keys are posted, since they may close the menu.
    // Clearing the path limits it to the first menu of a script.
    if (!menuPicture.empty()) {
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW);
        WriteWindowPicture(window, menuPicture.c_str());
        menuPicture.clear();
    }
    // Copied out before the erase, which destroys the element in the vector.
    MenuStep step = menuSteps.front();
    menuSteps.erase(menuSteps.begin());
    // Posted rather than sent, so that the menu's loop takes the keys from the queue in order
    // after this callback has returned.
    for (UINT key : step(view))
        PostMessageW(window, WM_KEYDOWN, key, 0);
}

// Call this before the click that opens the menu, because the click does not return until the menu
// has closed. A timer without a window gets its id from the system; the callback receives that id
// and uses it to stop the timer.
void DriveMenus(std::vector<MenuStep> steps, const std::wstring& picture = L"")
{
    menuSteps = std::move(steps);
    menuViews.clear();
    lastViewValid = false;
    menuPicture = picture;
    SetTimer(nullptr, 0, 30, OnMenuTimer);
}

// The item at the position, from no highlighted item, then Enter.
std::vector<UINT> PickItem(int position)
{
    // The first Down highlights item 0, so position 1 becomes Down, Down, Enter.
    std::vector<UINT> keys(position + 1, VK_DOWN);
    keys.push_back(VK_RETURN);
    return keys;
}

// Fixture with one printer for the whole suite and a new context for each test. The helpers that
// read the panel need an open sheet.
class Summary : public PresetSheet {
protected:
    static void SetUpTestSuite() { InstallSuitePrinter(SummaryPrinterName); }
    static void TearDownTestSuite() { RemoveSuitePrinter(SummaryPrinterName); }
    void SetUp() override
    {
        HostDoubleReset();
        CreateContext(SummaryPrinterName);
    }
    // Found through its first label and looked up on each call, so it stays right after a sheet is
    // closed and reopened.
    HWND Panel() const { return GetParent(FindControl(SUMMARY_FIRST_LABEL)); }
    SummaryNode* Node() const { return dynamic_cast<SummaryNode*>(context_->ContextFindFeature(SummaryNodeName)); }
    // Gives at most 127 characters, and an empty string when the control does not exist.
    std::wstring Text(int id) const
    {
        wchar_t text[128] = {};
        GetWindowTextW(GetDlgItem(Panel(), id), text, 128);
        return text;
    }
    // Yields SummaryRowCount entries even if fewer rows are filled; unused rows come back as empty
    // strings. Relies on the label ids being consecutive.
    Texts Labels() const
    {
        Texts texts;
        for (int n = 0; n < SummaryRowCount; ++n)
            texts.push_back(Text(SUMMARY_FIRST_LABEL + n));
        return texts;
    }
    Texts Values() const
    {
        Texts texts;
        for (int n = 0; n < SummaryRowCount; ++n)
            texts.push_back(Text(SUMMARY_FIRST_VALUE + n));
        return texts;
    }
    // A mouse message at the middle of the control, as the panel receives it.
    void MouseAt(UINT message, int id)
    {
        RECT rect = {};
        GetWindowRect(GetDlgItem(Panel(), id), &rect);
        // Treats the rectangle as two points, from screen to panel coordinates. A control from
        // left 10, top 20 to bottom 34 is then hit at (13, 27).
        MapWindowPoints(nullptr, Panel(), reinterpret_cast<POINT*>(&rect), 2);
        SendMessageW(Panel(), message, message == WM_RBUTTONDOWN ? MK_RBUTTON : 0,
                     MAKELPARAM(rect.left + 3, (rect.top + rect.bottom) / 2));
        PumpMessages(PumpMs);
    }
    // The tests store rows before OpenSheet, so the names are already there when the panel is
    // filled.
    void StoreRows(std::initializer_list<const wchar_t*> names)
    {
        PtrList rows;
        for (const wchar_t* name : names)
            rows.ListAddTail(new NameValueItem(SummaryRowItemName, name));
        ASSERT_EQ(ResultOk, context_->GetRegistryStore()->WriteRowFeatureList(&rows));
        rows.ListDeleteAll();
    }
    // A failed read gives an empty list. The names are copied into strings before the items are
    // deleted.
    Texts StoredRows()
    {
        PtrList rows;
        Texts names;
        if (Succeeded(context_->GetRegistryStore()->ReadRowFeatureList(&rows)))
            for (ListPosition pos = rows.ListGetHeadPosition(); pos != nullptr;)
                names.push_back(rows.ListGetNextAs<NameValueItem>(pos)->Value());
        rows.ListDeleteAll();
        return names;
    }
};

// A driver of the test's own without an XML description: the summary keeps the user's rows.
std::string OwnDescription(int bigOptions)
{
    std::string text = "*PPD-Adobe: \"4.3\"\r\n*OpenGroup: Main/Main<20>settings\tmain\r\n*CloseGroup: Main\r\n"
                       "*%Attribute: SummaryChooser True\r\n"
                       "*%Definition: Sections/Sections: sections\r\n*%SubGroup: Sections/Main: kindA\r\n"
                       "*%Definition: Output/Output: output\r\n*%SubGroup: Output/Sections: kindB\r\n";
    const char* names[] = {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta"};
    for (const char* name : names) {
        // For Alpha this writes the feature *Alpha labelled "Alpha setting", with the options One,
        // the default, and Two.
        text += std::string("*%Feature: *") + name + "\r\n*%InGroup: group Output/Output\r\n*OpenUI *" + name + "/" +
                name + " setting: PickOne\r\n*Default" + name + ": One\r\n*" + name + " One/One: \"\"\r\n*" + name +
                " Two/Two: \"\"\r\n*CloseUI: *" + name + "\r\n";
    }
    // Options run from B0 to B(bigOptions - 1). The default is B0, so at least one option is
    // needed.
    text += "*%Feature: *Big\r\n*%InGroup: group Output/Output\r\n*OpenUI *Big/Big choice: PickOne\r\n*DefaultBig: B0\r\n";
    for (int i = 0; i < bigOptions; ++i)
        text += "*Big B" + std::to_string(i) + "/Option " + std::to_string(i) + ": \"\"\r\n";
    text += "*CloseUI: *Big\r\n*%Value: *Alpha\r\n*%Value: *Big\r\n*%Value: *Beta\r\n";
    return text;
}

TEST_F(Summary, TheSampleShowsSixRowsWithTheirCurrentOptions)
{
    OpenSheet();
    ASSERT_NE(nullptr, Panel()) << "the summary sits on the main page";
    EXPECT_EQ(6, Node()->GetRowCount());
    Texts labels = Labels();
    EXPECT_EQ(L"Paper size", labels[1]);
    EXPECT_EQ(L"Output tray", labels[2]);
    EXPECT_EQ(L"Colour", labels[4]);
    // Only the start is compared, because this label may be cut to the width of its control.
    EXPECT_EQ(0u, labels[0].find(L"Two-sided")) << "the description's rows, in its order";
    Select(L"*OutputBin", L"Side");
    EXPECT_EQ(L"Side tray", Values()[2]) << "a change reaches the row through its link";
    Picture(L"summary-rows");
}

TEST_F(Summary, ARowMenuPicksAnOptionForTheFeatureTheSectionAndTheHost)
{
    OpenSheet();
    auto* bin = FeatureNamed(L"*OutputBin");
    DriveMenus({[](const MenuView&) { return PickItem(1); }}, L"summary-row-menu.bmp");
    MouseAt(WM_RBUTTONDOWN, SUMMARY_FIRST_VALUE + 2);
    ASSERT_EQ(1u, menuViews.size()) << "the row's menu opened";
    EXPECT_EQ(bin->GetOptionCount(), menuViews[0].count) << "one item per option, no arrows";
    EXPECT_EQ(L"Side", OptionName(L"*OutputBin"));
    EXPECT_EQ(bin->GetFeatureNodeValue(), HostValue(L"*OutputBin")) << "the host hears it";
    EXPECT_EQ(L"Side tray", Values()[2]);
    // No row remains active once its menu has closed.
    EXPECT_EQ(nullptr, Node()->GetActiveRow());

    // Leaving the menu without a choice changes nothing.
    DriveMenus({[](const MenuView&) { return std::vector<UINT>{VK_ESCAPE}; }});
    MouseAt(WM_RBUTTONDOWN, SUMMARY_FIRST_LABEL + 2);
    EXPECT_EQ(L"Side", OptionName(L"*OutputBin"));
}

TEST_F(Summary, ARowClickShowsTheFeatureInItsSection)
{
    OpenSheet();
    auto* resolution = FeatureNamed(L"*Resolution");
    auto* section = dynamic_cast<SectionElement*>(dynamic_cast<UiElement*>(resolution->GetNodeBinding())->GetParentElement());
    ASSERT_NE(nullptr, section);
    // The section must start collapsed, or the click below would prove nothing.
    ASSERT_TRUE(section->IsSectionCollapsed());
    MouseAt(WM_LBUTTONDOWN, SUMMARY_FIRST_LABEL + 3);
    EXPECT_FALSE(section->IsSectionCollapsed()) << "the quality section opened";
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page_, MAINPAGE_COLLAPSE_ALL_BUTTON)));
    // The paper size has no element on this page: its row does nothing.
    MouseAt(WM_LBUTTONDOWN, SUMMARY_FIRST_LABEL + 1);
    EXPECT_FALSE(section->IsSectionCollapsed());
}

TEST_F(Summary, TheChoosersOrderSurvivesApplyAndTheNextQuery)
{
    UseDescription(OwnDescription(3));
    // SetUp built its context before the description was replaced, so a new one is created after
    // it.
    DestroyContext();
    CreateContext(SummaryPrinterName);
    StoreRows({L"*Beta", L"*NoLongerThere", L"*Alpha"});
    OpenSheet();
    EXPECT_EQ((Texts{L"Beta setting", L"Alpha setting", L"", L"", L"", L""}), Labels())
        << "stored rows, a name the tree lacks passed over";

    // Empties the record of message boxes, so the count of one further down covers the chooser
    // alone.
    driver_.Clear();
    driver_.ScriptNextDialog([this](HWND chooser) {
        Picture(L"summary-chooser", chooser);
        HWND available = GetDlgItem(chooser, SUMMARY_AVAILABLE_LIST);
        auto pick = [&](HWND list, int index) {
            // LB_SETCURSEL does not notify the parent, so the selection change is reported by
            // hand.
            SendMessageW(list, LB_SETCURSEL, index, 0);
            SendMessageW(chooser, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        };
        // Seven named features plus Big make eight; Alpha and Beta are shown already, which leaves
        // six.
        EXPECT_EQ(6, SendMessageW(available, LB_GETCOUNT, 0, 0)) << "the section's features not shown yet";
        // Two rows plus four additions reach the limit of six.
        for (int i = 0; i < 4; ++i) {
            pick(available, 0);
            SendMessageW(chooser, WM_COMMAND, SUMMARY_ADD_BUTTON, 0);
        }
        pick(available, 0);
        SendMessageW(chooser, WM_COMMAND, SUMMARY_ADD_BUTTON, 0); // a seventh: refused
        HWND shown = GetDlgItem(chooser, SUMMARY_SHOWN_LIST);
        EXPECT_EQ(6, SendMessageW(shown, LB_GETCOUNT, 0, 0));
        pick(shown, 1);
        SendMessageW(chooser, WM_COMMAND, SUMMARY_UP_BUTTON, 0); // Alpha first
        // Index 5 is the last of the six rows; removing it leaves the five expected below.
        pick(shown, 5);
        SendMessageW(chooser, WM_COMMAND, SUMMARY_REMOVE_BUTTON, 0);
        DialogDriver::Press(chooser, IDOK);
    });
    MouseAt(WM_LBUTTONDOWN, SUMMARY_CHOOSER_LINK);
    ASSERT_EQ(1u, driver_.Boxes().size()) << "the seventh row is refused with a message";
    EXPECT_NE(std::wstring::npos, driver_.Boxes()[0].text.find(L"at most six"));
    Texts chosen = Labels();
    EXPECT_EQ(L"Alpha setting", chosen[0]);
    EXPECT_EQ(L"Beta setting", chosen[1]);
    EXPECT_EQ(5, Node()->GetRowCount());
    PressSheetButton(PSBTN_APPLYNOW);
    CloseSheet();

    OpenSheet();
    EXPECT_EQ(chosen, Labels()) << "the next query shows the chosen rows";
    EXPECT_EQ(5u, StoredRows().size());
}

// A feature with more options than the screen holds: the menu shows a window of them between
// two arrows, and the user's choice is what counts, not the arrows on the way.
TEST_F(Summary, ARowMenuOfAThousandOptionsScrolls)
{
    UseDescription(OwnDescription(1000));
    DestroyContext();
    CreateContext(SummaryPrinterName);
    StoreRows({L"*Big"});
    OpenSheet();
    ASSERT_EQ(L"Big choice", Labels()[0]);
    DriveMenus({
        [](const MenuView&) { return std::vector<UINT>{VK_UP, VK_RETURN}; }, // the last item: the down arrow
        [](const MenuView&) { return PickItem(1); },                        // past the up arrow: option 1
    });
    MouseAt(WM_RBUTTONDOWN, SUMMARY_FIRST_VALUE);
    // Enter on the down arrow led to a second menu instead of a choice. It starts one option
    // further on, so position 1, just below the up arrow, is B1 rather than B0.
    ASSERT_EQ(2u, menuViews.size());
    const MenuView& top = menuViews[0];
    EXPECT_LT(top.count, 1000) << "only what the screen holds";
    EXPECT_TRUE(top.firstGrayed) << "no way up at the top";
    EXPECT_FALSE(top.lastGrayed);
    const MenuView& next = menuViews[1];
    EXPECT_FALSE(next.firstGrayed) << "one option down, the way up is open";
    EXPECT_EQ(L"B1", OptionName(L"*Big")) << "the option picked after scrolling";
}

TEST_F(Summary, ALongLabelIsCutWithTheEllipsisAndShownWholeOnHover)
{
    OpenSheet();
    HWND label = GetDlgItem(Panel(), SUMMARY_FIRST_LABEL);
    wchar_t cut[64] = {};
    HFONT bold = context_->GetUiFont(UiFontBold);
    const wchar_t* full = L"A label far too long for the narrow place that a summary row has";
    SummaryNode::FitLabelText(label, bold, full, cut, 64);
    std::wstring shown = cut;
    ASSERT_GT(shown.size(), 3u);
    EXPECT_EQ(L"...", shown.substr(shown.size() - 3));
    // What stands before the ellipsis must be an unchanged beginning of the full text.
    EXPECT_EQ(0u, std::wstring(full).find(shown.substr(0, shown.size() - 3)));
    EXPECT_TRUE(SummaryNode::TextFitsControl(label, bold, cut, nullptr));

    // A control too narrow for anything: the ellipsis alone, nothing before the text.
    SetWindowPos(label, nullptr, 0, 0, 2, 10, SWP_NOMOVE | SWP_NOZORDER);
    SummaryNode::FitLabelText(label, bold, L"Ab", cut, 64);
    EXPECT_STREQ(L"...", cut);
    SummaryNode::FitLabelText(label, bold, L"", cut, 64);
    EXPECT_STREQ(L"", cut) << "nothing to cut";

    // The sample's first label is cut: hovering it shows it whole.
    SetWindowPos(label, nullptr, 0, 0, 30, 14, SWP_NOMOVE | SWP_NOZORDER);
    // The texts are fitted to the width a label has at the time of filling, so the rows are
    // refilled after the resize.
    Node()->FillSummaryRows(Panel());
    // Guards the hover check: with a label that fits, there would be no cut text to show whole.
    ASSERT_NE(Text(SUMMARY_FIRST_LABEL), std::wstring(L"Two-sided printing"));
    MouseAt(WM_MOUSEMOVE, SUMMARY_FIRST_LABEL);
    ASSERT_NE(nullptr, Node()->PeekFullLabel());
    EXPECT_TRUE(Node()->PeekFullLabel()->IsFloatingLabelVisible());
    wchar_t text[64] = {};
    Node()->PeekFullLabel()->GetFloatingLabelText(text, 64);
    EXPECT_STREQ(L"Two-sided printing", text);
    MouseAt(WM_MOUSEMOVE, SUMMARY_FIRST_VALUE + 5);
    EXPECT_FALSE(Node()->PeekFullLabel()->IsFloatingLabelVisible()) << "leaving the label hides it";
}

} // namespace
