// The layout page's panels, the installable options and the options page, as the host shows
// them: contexts created for the sample printer, their pages in modeless sheets, the panels'
// real controls clicked and typed into.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/ProcessFootprint.h"
#include "common/WindowPicture.h"
#include "core/HostExports.h"
#include "core/PrinterUiContext.h"
#include "host/HostDouble.h"
#include "model/Feature.h"
#include "model/ModelNames.h"
#include "model/NamedOption.h"
#include "pages/LayoutPanelIds.h"
#include "pages/LayoutPanels.h"
#include "pages/OrientationPanel.h"
#include "view/PanelDialogs.h"
#include "printer/SamplePrinter.h"
#include "support/DialogDriver.h"
#include "support/ChildWindows.h"
#include "support/HostSheet.h"
#include "support/MessagePump.h"

namespace {

// How long the helpers pump messages after each action, so that posted messages are handled before
// a test reads the result. The time is spent at each step, so a larger value slows the whole
// suite.
constexpr DWORD PumpMs = 50;
constexpr wchar_t FirstPrinter[] = L"Layout Test Printer";
constexpr wchar_t SecondPrinter[] = L"Layout Test Printer 2";

// One printer's sheet: the context as the host creates it with settings B and C, its pages
// queried and shown modelessly.
class Sheet {
public:
    // Creates nothing yet: the context and the window come with Open. The printer name is kept as
    // a pointer, so the string must outlive the Sheet; the tests pass the constants above.
    Sheet(const wchar_t* printer, int settingB, int settingC) : printer_(printer), b_(settingB), c_(settingC) {}
    ~Sheet() { Close(); }

    // The settings model may be adjusted between the query and the sheet (a fixture at the edges).
    bool Open(const std::function<void(PrinterUiContext*)>& beforeShow = nullptr)
    {
        // A context left by an earlier Open is used again. CloseSheet followed by Open therefore
        // queries new pages from the same context, which is how a test sees what Apply left in the
        // model.
        if (context_ == nullptr)
            context_ = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr, printer_,
                                              SamplePortName, 0, b_, c_, 0);
        if (context_ == nullptr) return false;
        // The count starts from zero for each query, so a reopened sheet does not carry over the
        // number of pages of the one before. A query that succeeds with no pages counts as a
        // failure to open.
        count_ = 0;
        if (QueryPropertyPages(nullptr, context_, records_, &count_) != ResultOk || count_ <= 0) return false;
        // Runs after the query and before any page window exists, so the panels fill their
        // controls from the model as the callback leaves it.
        if (beforeShow) beforeShow(context_);
        sheet_ = OpenHostSheet(records_, count_, printer_);
        PumpMessages(PumpMs);
        return sheet_ != nullptr;
    }
    void CloseSheet()
    {
        // Only the window goes here; the context, the records and the count stay. Clearing the
        // handle makes a second call harmless, which Close and the destructor rely on when a test
        // has closed the sheet itself.
        if (sheet_ != nullptr) DestroyWindow(sheet_);
        sheet_ = nullptr;
        PumpMessages(PumpMs);
    }
    void Close()
    {
        // The sheet goes before the context its pages were queried from; the other order would
        // leave live page windows on a destroyed context.
        CloseSheet();
        if (context_ != nullptr) DestroyPrinterUiContext(nullptr, context_);
        context_ = nullptr;
    }

    // Shows the page of that title; its window, or none.
    HWND ShowPage(const wchar_t* title)
    {
        for (int i = 0; i < count_; ++i) {
            // Records without a title are passed over, since lstrcmpW needs two strings to
            // compare. The position in the records is then used as the page's index in the sheet,
            // so both must keep the same order.
            if (records_[i].pszTitle == nullptr || lstrcmpW(records_[i].pszTitle, title) != 0) continue;
            SendMessageW(sheet_, PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
            PumpMessages(PumpMs);
            // The page's window is asked for after the selection, because a property sheet creates
            // a page's dialog when it is first shown. Later visits give the same window until the
            // sheet closes.
            return reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
        }
        return nullptr;
    }
    void PressButton(int button)
    {
        // Presses the sheet's own button by its PSBTN_ number, so Apply runs the way it does for a
        // user, with the notifications going to the pages.
        SendMessageW(sheet_, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
        PumpMessages(PumpMs);
    }

    HWND SheetWindow() const { return sheet_; }
    PrinterUiContext* Context() const { return context_; }
    Feature* FeatureNamed(const wchar_t* name) const
    {
        // Gives null in three cases: no context, no node of that name, or a node that is not a
        // Feature.
        return dynamic_cast<Feature*>(context_ != nullptr ? context_->ContextFindFeature(name) : nullptr);
    }

private:
    const wchar_t* printer_;
    int b_;
    int c_;
    PrinterUiContext* context_ = nullptr;
    // A member and not a local of Open, because ShowPage looks up titles here for as long as the
    // sheet is shown.
    HostPageRecord records_[MaxPropertyPages] = {};
    int count_ = 0;
    HWND sheet_ = nullptr;
};

// The panel dialog on the page that holds the control.
HWND PanelWith(HWND page, int controlId)
{
    HWND control = FindDescendant(page, controlId);
    // The parent is the dialog that owns the control, so the caller can reach the panel's other
    // controls with GetDlgItem, which finds direct children only. A page without the control gives
    // null, which the tests use to see that the panel is missing.
    return control != nullptr ? GetParent(control) : nullptr;
}

int HostValue(const wchar_t* name)
{
    int32_t current = -1;
    int32_t defaultValue = -1;
    // A value the host double does not hold reads as -1, so a test that expects 0 cannot pass just
    // because nothing was written.
    return HostDoubleGetValue(name, &current, &defaultValue) ? current : -1;
}

void PickComboEntry(HWND dialog, int id, const wchar_t* text)
{
    HWND combo = GetDlgItem(dialog, id);
    // Starting at -1 searches the whole list. The match is on the full text, so "2 pages per
    // sheet" cannot pick a longer entry that begins the same way.
    LRESULT entry = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    // A failed ASSERT leaves this helper but not the test that called it; the test goes on with
    // the old choice and reports its own failures too.
    ASSERT_GE(entry, 0) << "no entry " << std::string(text, text + lstrlenW(text));
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    // CB_SETCURSEL sends the parent no notification, so the one a user's choice would cause is
    // sent by hand. Without it the combo box would show the new entry while the panel wrote
    // nothing to the host.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    PumpMessages(PumpMs);
}

std::wstring ComboText(HWND dialog, int id)
{
    // Reads the window text, so it serves edit fields and static lines as well as combo boxes.
    // Text beyond 127 characters is cut.
    wchar_t text[128] = {};
    GetDlgItemTextW(dialog, id, text, 128);
    return text;
}

void Click(HWND dialog, int id)
{
    // BM_CLICK makes the button act as if pressed and released: an automatic check box changes its
    // tick and the dialog gets its BN_CLICKED.
    SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
    PumpMessages(PumpMs);
}

// A mouse message at the centre of the control, in the dialog's client coordinates.
void MouseAt(HWND dialog, int id, UINT message)
{
    RECT rect = {};
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    // The rectangle is mapped as two points from the screen to the dialog's client area. A control
    // from 20 to 60 across there gives 40 as the x of the message.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    // The message goes to the dialog and not to the control, with a position inside the control.
    // Every message but the right button's press carries MK_LBUTTON, the releases included.
    SendMessageW(dialog, message, message == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON,
                 MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
}

// The tests compare this handle with the one LoadResIcon returns, so they depend on the same icon
// id giving the same handle each time.
HICON PictureIcon(HWND dialog, int id) { return reinterpret_cast<HICON>(SendDlgItemMessageW(dialog, id, STM_GETICON, 0, 0)); }

std::vector<std::wstring> ListTexts(HWND dialog, int id)
{
    // The texts keep the order of the list box, so a test can check the order of the entries as
    // well as their presence.
    std::vector<std::wstring> texts;
    int count = static_cast<int>(SendDlgItemMessageW(dialog, id, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] = {};
        SendDlgItemMessageW(dialog, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        texts.emplace_back(text);
    }
    return texts;
}

bool Holds(const std::vector<std::wstring>& texts, const wchar_t* text)
{
    for (const std::wstring& t : texts) {
        if (t == text) return true;
    }
    return false;
}

void LeavePicture(HWND sheet, const wchar_t* name)
{
    wchar_t folder[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, folder, MAX_PATH);
    // Cutting at the last backslash leaves the folder of the test program, so the bitmap lands
    // beside it whatever the current directory is.
    if (wchar_t* slash = wcsrchr(folder, L'\\')) *slash = 0;
    // The picture is for a person to look at; no test depends on whether it was written.
    WriteWindowPicture(sheet, (std::wstring(folder) + L"\\" + name + L".bmp").c_str());
}

class LayoutPanels : public testing::Test {
protected:
    // The two printers are installed once for all tests of the fixture, from the same description.
    // What a test changes is held by the host double, which is reset around each test.
    static void SetUpTestSuite()
    {
        wchar_t description[MAX_PATH];
        ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
        ASSERT_TRUE(InstallPrinter(FirstPrinter, description));
        ASSERT_TRUE(InstallPrinter(SecondPrinter, description));
    }
    static void TearDownTestSuite()
    {
        RemovePrinter(FirstPrinter);
        RemovePrinter(SecondPrinter);
    }
    void SetUp() override
    {
        // The reset comes first, as it would otherwise wipe the values set below. In these calls
        // the second argument is the current value and the third the default that the defaults
        // button goes back to.
        HostDoubleReset();
        // The values a host of this printer keeps; a test changes them as it needs.
        HostDoubleSetValue(L"*Scaling", 100, 100);
        // This option counts the other way round from the tray: 0 means installed and 1 not
        // installed, while for *OptTray2 the value 1 means installed.
        HostDoubleSetValue(L"*OptDuplexUnit", 0, 0); // installed
        // Value 2 is the booklet finisher and 0 is none. Tests that pick Booklet on the layout
        // page depend on this value, since the folding choices follow the installed finisher.
        HostDoubleSetValue(L"*OptFinisher", 2, 2);
        ResetHotButtonState();
    }
    void TearDown() override { HostDoubleReset(); }

    // Made anew for each test, so the message boxes it has gathered, which a test may expect to be
    // none, come from that test alone.
    DialogDriver driver_;
};

} // namespace

// ---- The tables -------------------------------------------------------------------------------

TEST(LayoutTables, PagesPerSheetIconFollowsPagesOrientationAndBorders)
{
    // settingC decides what the pages value means. With 0 it is a position in the list 1, 2, 4, 6,
    // 9, 16, with 1 or 2 it is the number of pages itself. So value 2 gives the four-page icon
    // under C 0 and the two-page icon under C 1. Only two and six pages have tall and wide
    // pictures, and a single page ignores both orientation and border.
    struct Case {
        int settingC, pages, orientation;
        bool bordered;
        int icon;
    } cases[] = {
        {0, 0, 0, false, PAGES_ICON_1},          {0, 0, 1, true, PAGES_ICON_1},
        {0, 1, 0, false, PAGES_ICON_2_TALL},     {0, 1, 1, false, PAGES_ICON_2_WIDE},
        {0, 1, 2, true, PAGES_ICON_2_WIDE_BORDER}, {1, 2, 0, false, PAGES_ICON_2_TALL},
        // Two pages with orientation 2: upright with four orientations, turned with three.
        {1, 2, 2, true, PAGES_ICON_2_TALL_BORDER}, {2, 2, 2, false, PAGES_ICON_2_TALL},
        {1, 2, 3, false, PAGES_ICON_2_WIDE},     {0, 2, 0, true, PAGES_ICON_4_BORDER},
        {1, 4, 1, false, PAGES_ICON_4},          {0, 3, 0, false, PAGES_ICON_6_TALL},
        {0, 3, 2, true, PAGES_ICON_6_WIDE_BORDER}, {2, 6, 2, false, PAGES_ICON_6_TALL},
        {2, 6, 3, true, PAGES_ICON_6_WIDE_BORDER}, {0, 4, 0, true, PAGES_ICON_9_BORDER},
        {1, 9, 0, false, PAGES_ICON_9},          {0, 5, 1, false, PAGES_ICON_16},
        {2, 16, 0, true, PAGES_ICON_16_BORDER},
        // Values that are no choice keep the picture.
        {0, 6, 0, false, 0}, {0, -1, 0, false, 0}, {1, 3, 0, false, 0}, {1, 0, 0, true, 0},
    };
    // A result of 0 stands for no icon. The same pages value can be valid under one settingC and
    // not under another: 0 is one page under C 0 but no choice under C 1.
    for (const Case& c : cases)
        EXPECT_EQ(PagesPerSheetIcon(c.settingC, c.pages, c.orientation, c.bordered), c.icon)
            << "C " << c.settingC << " pages " << c.pages << " orientation " << c.orientation << " border " << c.bordered;
}

TEST(LayoutTables, OrientationLoadShowsEntryAndRotation)
{
    // Where kind is true, the orientation alone carries both parts: 3 is landscape (1) plus
    // rotation (2), and switch3 is ignored. Where it is false, the tick comes from the third
    // switch if there is one; without it, orientation 2 is landscape with rotation, and 3 has no
    // entry.
    struct Case {
        bool kind;
        int switch3, orientation;
        int entry;
        bool ticked;
        BoxEnabling enabling;
    } cases[] = {
        {true, 0, 0, OrientationEntryPortrait, false, BoxEnabling::Keep},
        {true, 0, 1, OrientationEntryLandscape, false, BoxEnabling::Keep},
        {true, 2, 2, OrientationEntryPortrait, true, BoxEnabling::Keep},
        {true, 1, 3, OrientationEntryLandscape, true, BoxEnabling::Keep},
        {false, Switch3On, 0, OrientationEntryPortrait, true, BoxEnabling::Keep},
        {false, Switch3Off, 0, OrientationEntryPortrait, false, BoxEnabling::Keep},
        {false, Switch3On, 1, OrientationEntryLandscape, true, BoxEnabling::Keep},
        {false, Switch3Off, 2, OrientationEntryLandscape, false, BoxEnabling::Keep},
        {false, Switch3Absent, 0, OrientationEntryPortrait, false, BoxEnabling::Disable},
        {false, Switch3Absent, 1, OrientationEntryLandscape, false, BoxEnabling::Enable},
        {false, Switch3Absent, 2, OrientationEntryLandscape, true, BoxEnabling::Enable},
        {false, Switch3Absent, 3, -1, false, BoxEnabling::Keep},
        {true, 0, 4, -1, false, BoxEnabling::Keep},
    };
    for (const Case& c : cases) {
        OrientationLoad load = OrientationLoadFor(c.kind, c.switch3, c.orientation);
        EXPECT_EQ(load.entry, c.entry) << c.kind << c.switch3 << c.orientation;
        // An entry of -1 means the orientation has no entry to show, so the tick and the enabling
        // mean nothing and are not compared.
        if (load.entry < 0) continue;
        EXPECT_EQ(load.rotateTicked, c.ticked) << c.kind << c.switch3 << c.orientation;
        EXPECT_EQ(load.rotateEnabling, c.enabling) << c.kind << c.switch3 << c.orientation;
    }
}

TEST(LayoutTables, OrientationChoiceSelectsOrientationAndThirdSwitch)
{
    // The way back from the load table. With kind true, landscape and a tick give 1 + 2 = 3, which
    // loads again as landscape ticked. With neither kind nor third switch the same choice gives 2.
    // An entry that does not exist gives -1, and newSwitch3 stays Switch3Absent wherever the
    // switch is not to be written.
    struct Case {
        bool kind;
        int switch3, entry;
        bool ticked;
        int orientation, newSwitch3;
        BoxEnabling enabling;
    } cases[] = {
        {true, 0, OrientationEntryPortrait, false, 0, Switch3Absent, BoxEnabling::Keep},
        {true, 0, OrientationEntryPortrait, true, 2, Switch3Absent, BoxEnabling::Keep},
        {true, 0, OrientationEntryLandscape, false, 1, Switch3Absent, BoxEnabling::Enable},
        {true, 0, OrientationEntryLandscape, true, 3, Switch3Absent, BoxEnabling::Enable},
        // With the third switch the box switches it and the orientation stays 0 or 1.
        {false, Switch3Off, OrientationEntryPortrait, true, 0, Switch3On, BoxEnabling::Keep},
        {false, Switch3On, OrientationEntryPortrait, false, 0, Switch3Off, BoxEnabling::Keep},
        {false, Switch3Off, OrientationEntryLandscape, true, 1, Switch3On, BoxEnabling::Enable},
        // Without it portrait disables the box, landscape with the box is orientation 2.
        {false, Switch3Absent, OrientationEntryPortrait, true, 0, Switch3Absent, BoxEnabling::Disable},
        {false, Switch3Absent, OrientationEntryLandscape, false, 1, Switch3Absent, BoxEnabling::Enable},
        {false, Switch3Absent, OrientationEntryLandscape, true, 2, Switch3Absent, BoxEnabling::Enable},
        {false, Switch3Absent, 7, true, -1, Switch3Absent, BoxEnabling::Keep},
    };
    for (const Case& c : cases) {
        OrientationChoice choice = OrientationChoiceFor(c.kind, c.switch3, c.entry, c.ticked);
        EXPECT_EQ(choice.orientation, c.orientation) << c.kind << c.switch3 << c.entry << c.ticked;
        EXPECT_EQ(choice.switch3State, c.newSwitch3) << c.kind << c.switch3 << c.entry << c.ticked;
        EXPECT_EQ(choice.rotateEnabling, c.enabling) << c.kind << c.switch3 << c.entry << c.ticked;
    }
}

TEST(LayoutTables, OrientationIconByOrientationAndSwitches)
{
    // With kind true only the orientation picks the icon; switch3, a and b are ignored. Otherwise
    // all four count: an absent third switch shows the pictures of the switch turned off for
    // orientation 0, and orientation 2 shows those of landscape with the switch on, so {2, On,
    // true, true} and {1, On, true, true} both give ORIENT_ICON_437.
    struct Case {
        bool kind;
        int orientation, switch3;
        bool a, b;
        int icon;
    } cases[] = {
        {true, 0, 0, true, true, ORIENT_ICON_PORTRAIT},        {true, 1, 0, false, false, ORIENT_ICON_LANDSCAPE},
        {true, 2, 1, false, false, ORIENT_ICON_ROTATED_PORTRAIT}, {true, 3, 0, true, false, ORIENT_ICON_ROTATED_LANDSCAPE},
        {false, 0, Switch3Off, false, false, ORIENT_ICON_PORTRAIT}, {false, 0, Switch3Absent, true, false, ORIENT_ICON_441},
        {false, 0, Switch3Off, false, true, ORIENT_ICON_439},  {false, 0, Switch3Off, true, true, ORIENT_ICON_440},
        {false, 0, Switch3On, false, false, ORIENT_ICON_ROTATED_PORTRAIT}, {false, 0, Switch3On, true, false, ORIENT_ICON_433},
        {false, 0, Switch3On, false, true, ORIENT_ICON_442},   {false, 0, Switch3On, true, true, ORIENT_ICON_443},
        {false, 1, Switch3Off, false, false, ORIENT_ICON_LANDSCAPE}, {false, 1, Switch3Off, true, false, ORIENT_ICON_435},
        {false, 1, Switch3Off, false, true, ORIENT_ICON_444},  {false, 1, Switch3Off, true, true, ORIENT_ICON_434},
        {false, 1, Switch3On, false, false, ORIENT_ICON_ROTATED_LANDSCAPE}, {false, 1, Switch3On, true, false, ORIENT_ICON_438},
        {false, 1, Switch3On, false, true, ORIENT_ICON_436},   {false, 1, Switch3On, true, true, ORIENT_ICON_437},
        {false, 2, Switch3Absent, false, false, ORIENT_ICON_ROTATED_LANDSCAPE}, {false, 2, Switch3On, true, true, ORIENT_ICON_437},
        {false, 3, Switch3Absent, true, true, ORIENT_ICON_PORTRAIT}, {false, 4, Switch3Absent, false, false, 0},
        {true, -1, 0, false, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrientationIcon(c.kind, c.orientation, c.switch3, c.a, c.b), c.icon)
            << c.kind << " v" << c.orientation << " S" << c.switch3 << " A" << c.a << " B" << c.b;
}

TEST(LayoutTables, PictureAndDescriptionByOption)
{
    // The off flag changes the picture for options A and D, which have a one-sided form; option C
    // is listed with the flag set to show that it keeps its picture. A first part of 0 marks the
    // rows that must have no description at all.
    struct Case {
        const wchar_t* option;
        bool off;
        int picture;
        int first, last;
    } cases[] = {
        {OffWord, false, PICTURE_BITMAP_PLAIN, 0, 0},
        {PictureOptionBName, false, PICTURE_BITMAP_B, 143, 148},
        {PictureOptionCName, true, PICTURE_BITMAP_C, 143, 149},
        {PictureOptionAName, false, PICTURE_BITMAP_A, 144, 150},
        {PictureOptionAName, true, PICTURE_BITMAP_A_ONE_SIDED, 145, 150},
        {OptionsChoiceDOption0Name, false, PICTURE_BITMAP_D, 143, 151},
        {OptionsChoiceDOption0Name, true, PICTURE_BITMAP_D_ONE_SIDED, 144, 151},
        {L"Other", false, 0, 0, 0},
        {nullptr, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int picture = PictureForOption(c.option, c.off);
        EXPECT_EQ(picture, c.picture);
        // Three parts describe a picture; the first and the last are compared here. The return
        // value must be false both for the plain picture and for option names that have none.
        int parts[3] = {};
        EXPECT_EQ(PictureDescriptionParts(picture, parts), c.first != 0) << picture;
        if (c.first == 0) continue;
        EXPECT_EQ(parts[0], c.first);
        EXPECT_EQ(parts[2], c.last);
    }
}

// ---- The layout page --------------------------------------------------------------------------

TEST_F(LayoutPanels, PagesPerSheetAndOrientationWriteTheHostAndTheIconsFollow)
{
    // Setting C of 0 makes the host value a position in the list of choices, which is why "4 pages
    // per sheet" is expected as 2 below and not as 4.
    Sheet sheet(FirstPrinter, 1, 0);
    ASSERT_TRUE(sheet.Open());
    HWND page = sheet.ShowPage(L"Layout");
    ASSERT_NE(page, nullptr);
    HWND pages = PanelWith(page, PAGES_COMBO);
    HWND orientation = PanelWith(page, ORIENT_COMBO);
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(orientation, nullptr);
    PrinterUiContext* context = sheet.Context();
    // Without the border switch the box is hidden and the pictures show the borders.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(pages, PAGES_BORDER_BOX)));

    PickComboEntry(pages, PAGES_COMBO, L"4 pages per sheet");
    EXPECT_EQ(HostValue(PagesPerSheetFeatureName), 2);
    EXPECT_EQ(PictureIcon(pages, PAGES_PICTURE), context->LoadResIcon(PAGES_ICON_4_BORDER));

    PickComboEntry(pages, PAGES_COMBO, L"2 pages per sheet");
    // The orientation is still portrait at this point, so two pages give the tall picture;
    // choosing landscape in the other panel must turn it wide without touching this one.
    EXPECT_EQ(PictureIcon(pages, PAGES_PICTURE), context->LoadResIcon(PAGES_ICON_2_TALL_BORDER));
    PickComboEntry(orientation, ORIENT_COMBO, L"Landscape");
    EXPECT_EQ(HostValue(OrientationFeatureName), 1);
    EXPECT_EQ(PictureIcon(pages, PAGES_PICTURE), context->LoadResIcon(PAGES_ICON_2_WIDE_BORDER))
        << "the pages follow the orientation";

    // The third switch: the rotation box switches it and the orientation stays landscape.
    Click(orientation, ORIENT_ROTATE_BOX);
    EXPECT_EQ(HostValue(OrientationSwitch3FeatureName), 1);
    EXPECT_EQ(HostValue(OrientationFeatureName), 1);
    // In this mode the mirror box writes 0 when ticked.
    bool mirrored = IsDlgButtonChecked(orientation, ORIENT_SWITCH1_BOX) == BST_CHECKED;
    // The box starts in whichever state the host's value gives, so the expectations are built from
    // the state before the click. If it was ticked it is now clear, and the value written is 1.
    Click(orientation, ORIENT_SWITCH1_BOX);
    EXPECT_EQ(HostValue(OrientationSwitch1FeatureName), mirrored ? 1 : 0);
    // The icon takes the tick of the box and not the number written to the host; in this mode the
    // two are opposites.
    bool b = !mirrored;
    EXPECT_EQ(PictureIcon(orientation, ORIENT_PICTURE),
              context->LoadResIcon(static_cast<uint16_t>(OrientationIcon(false, 1, Switch3On, false, b))));
    PickComboEntry(orientation, ORIENT_COMBO, L"Portrait");
    EXPECT_EQ(HostValue(OrientationFeatureName), 0);
    // Going back to portrait leaves the third switch on, so the expected icon is the rotated one
    // with Switch3On and not the plain portrait.
    EXPECT_EQ(PictureIcon(orientation, ORIENT_PICTURE),
              context->LoadResIcon(static_cast<uint16_t>(OrientationIcon(false, 0, Switch3On, false, b))));
}

TEST_F(LayoutPanels, HeldPicturesStepThroughTheChoicesAndWrap)
{
    Sheet sheet(FirstPrinter, 1, 0);
    ASSERT_TRUE(sheet.Open());
    HWND page = sheet.ShowPage(L"Layout");
    HWND pages = PanelWith(page, PAGES_COMBO);
    ASSERT_NE(pages, nullptr);
    PickComboEntry(pages, PAGES_COMBO, L"9 pages per sheet");
    // Nine pages is position 4 in a list that ends at 5. The test starts one short of the end so
    // that the first step reaches the last choice and the second must wrap.
    ASSERT_EQ(HostValue(PagesPerSheetFeatureName), 4);

    MouseAt(pages, PAGES_PICTURE, WM_LBUTTONDOWN); // one step at once
    EXPECT_EQ(HostValue(PagesPerSheetFeatureName), 5);
    // The timer message is sent directly, so the test does not wait for the real delay. Nothing is
    // pumped between press and release, which keeps real timer messages from adding steps to the
    // exact counts expected here.
    SendMessageW(pages, WM_TIMER, HotPressTimer, 0); // the first repeat, after a second
    EXPECT_EQ(HostValue(PagesPerSheetFeatureName), 0) << "after the last choice the first";
    EXPECT_EQ(ComboText(pages, PAGES_COMBO), L"1 page per sheet");
    // The button is let go before the next picture is pressed, so that the hold on this panel has
    // ended when the orientation panel's begins.
    MouseAt(pages, PAGES_PICTURE, WM_LBUTTONUP);

    HWND orientation = PanelWith(page, ORIENT_COMBO);
    PickComboEntry(orientation, ORIENT_COMBO, L"Portrait");
    MouseAt(orientation, ORIENT_PICTURE, WM_LBUTTONDOWN);
    EXPECT_EQ(HostValue(OrientationFeatureName), 1);
    SendMessageW(orientation, WM_TIMER, HotPressTimer, 0);
    EXPECT_EQ(HostValue(OrientationFeatureName), 0) << "entry 1 wraps to entry 0 and back";
    MouseAt(orientation, ORIENT_PICTURE, WM_LBUTTONUP);
}

TEST_F(LayoutPanels, NumberPanelTakesTypedPastedAndSteppedValuesInsideItsRange)
{
    Sheet sheet(FirstPrinter, 1, 0);
    ASSERT_TRUE(sheet.Open());
    HWND page = sheet.ShowPage(L"Layout");
    HWND number = PanelWith(page, NUMBER_EDIT);
    ASSERT_NE(number, nullptr);
    HWND edit = GetDlgItem(number, NUMBER_EDIT);
    EXPECT_EQ(ComboText(number, NUMBER_EDIT), L"100");

    // The rows build on each other. The "4" row expects the 250 of the row before because 4 lies
    // below the range, and the empty row expects the 25 that "12" was raised to. Moving a row
    // changes what its neighbours must expect.
    struct Typed {
        const wchar_t* text;
        bool leave;
        int host;
        const wchar_t* shown;
    } typed[] = {
        {L"250", false, 250, L"250"},
        {L"4", false, 250, L"4"},   // on the way to 400: nothing is written yet
        {L"400", false, 400, L"400"},
        {L"12", true, 25, L"25"},   // left below the range: the lowest value
        {L"", true, 25, L"25"},     // left empty: the value again
        {L"999", true, 400, L"400"}, // past the range: the highest value
    };
    for (const Typed& t : typed) {
        // Setting the text of an edit control sends its parent EN_CHANGE, the same notification
        // that typing causes, so the panel reads each row as typed.
        SetWindowTextW(edit, t.text);
        // Leaving the field is what brings a value into the range; without this notification the
        // text stays as typed, as the "4" row shows.
        if (t.leave) SendMessageW(number, WM_COMMAND, MAKEWPARAM(NUMBER_EDIT, EN_KILLFOCUS), reinterpret_cast<LPARAM>(edit));
        PumpMessages(PumpMs);
        EXPECT_EQ(HostValue(NumberPanelFeatureName), t.host) << "typed " << std::string(t.text, t.text + lstrlenW(t.text));
        EXPECT_EQ(ComboText(number, NUMBER_EDIT), t.shown);
    }

    // Pasted text is typed text: a number goes in, letters do not.
    for (const auto& [text, host] : {std::pair<const wchar_t*, int>{L"300", 300}, {L"ab", 300}}) {
        // The clipboard is opened for a window, because emptying it makes that window its owner,
        // and setting data fails after it was emptied without one.
        ASSERT_TRUE(OpenClipboard(number));
        EmptyClipboard();
        // The terminating zero is counted in, since CF_UNICODETEXT data must end with one: "300"
        // takes 4 characters, 8 bytes.
        size_t bytes = (lstrlenW(text) + 1) * sizeof(wchar_t);
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
        memcpy(GlobalLock(memory), text, bytes);
        GlobalUnlock(memory);
        // Once this succeeds the memory belongs to the system, so the test does not free it.
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
        // Selecting the whole text makes the paste replace it. Otherwise "300" would be inserted
        // into the number already there.
        SendMessageW(edit, EM_SETSEL, 0, -1);
        SendMessageW(edit, WM_PASTE, 0, 0);
        PumpMessages(PumpMs);
        EXPECT_EQ(HostValue(NumberPanelFeatureName), host);
    }
    // Puts a known number back after the pasted letters, so that the steps below count from 300.
    SetWindowTextW(edit, L"300");
    PumpMessages(PumpMs);

    // The click area: left up, right down, each repeat by the held button's timer.
    MouseAt(number, NUMBER_CLICK_AREA, WM_LBUTTONDOWN);
    EXPECT_EQ(HostValue(NumberPanelFeatureName), 301);
    MouseAt(number, NUMBER_CLICK_AREA, WM_LBUTTONUP);
    MouseAt(number, NUMBER_CLICK_AREA, WM_RBUTTONDOWN);
    EXPECT_EQ(HostValue(NumberPanelFeatureName), 300);
    // The right button repeats by its own timer, so this message carries HotPressAltTimer where
    // the pictures' test sends HotPressTimer.
    SendMessageW(number, WM_TIMER, HotPressAltTimer, 0);
    EXPECT_EQ(HostValue(NumberPanelFeatureName), 299);
    EXPECT_EQ(ComboText(number, NUMBER_EDIT), L"299");
    MouseAt(number, NUMBER_CLICK_AREA, WM_RBUTTONUP);

    // Stepping stays inside the range: past the top it starts at the bottom.
    SetWindowTextW(edit, L"400");
    PumpMessages(PumpMs);
    MouseAt(number, NUMBER_CLICK_AREA, WM_LBUTTONDOWN);
    // One step up from 400 would be 401, which is past the range, so the value becomes the lowest,
    // 25, and does not stay at 400.
    EXPECT_EQ(HostValue(NumberPanelFeatureName), 25);
    MouseAt(number, NUMBER_CLICK_AREA, WM_LBUTTONUP);
    // Out of range numbers, letters and wrapping must all be dealt with without a message box.
    EXPECT_TRUE(driver_.Boxes().empty());
}

TEST_F(LayoutPanels, PictureShowsTheChoiceAndDescribesIt)
{
    Sheet sheet(FirstPrinter, 1, 0);
    ASSERT_TRUE(sheet.Open());
    HWND page = sheet.ShowPage(L"Layout");
    HWND picture = PanelWith(page, PICTURE_COMBO);
    ASSERT_NE(picture, nullptr);
    PumpMessages(PumpMs);
    EXPECT_EQ(ComboText(picture, PICTURE_LINE_1), L"Paper: US Letter");
    EXPECT_EQ(ComboText(picture, PICTURE_LINE_2), L"Cover: US Letter") << "the same as the paper";
    EXPECT_EQ(ComboText(picture, PICTURE_LINE_3), L"") << "a plain sheet has no steps";

    // Booklet is in the list because SetUp installs the booklet finisher; with no finisher the
    // list holds a single entry.
    PickComboEntry(picture, PICTURE_COMBO, L"Booklet");
    EXPECT_EQ(HostValue(PicturePanelFeatureName), 3);
    EXPECT_EQ(ComboText(picture, PICTURE_LINE_3), L"Finishing:");
    EXPECT_EQ(ComboText(picture, PICTURE_LINE_4), L"print in booklet order, collate, fold and staple");
    LeavePicture(sheet.SheetWindow(), L"layout-booklet");
    PickComboEntry(picture, PICTURE_COMBO, L"No folding");
    // Going back to the plain sheet must also clear the steps, or the booklet's text would stay
    // beside the wrong picture.
    EXPECT_EQ(ComboText(picture, PICTURE_LINE_4), L"");
}

// Two printers' sheets open at once: each orientation panel writes its own mode's values.
TEST_F(LayoutPanels, TwoSheetsKeepTheirOwnSwitchValues)
{
    // The two sheets differ in setting B, which turns the meaning of the mirror box round: ticked
    // is 0 under 1 and 1 under 2. Both are open together, so a mode kept in shared state would
    // show as a wrong value in one of them.
    Sheet first(FirstPrinter, 1, 0);
    Sheet second(SecondPrinter, 2, 0);
    ASSERT_TRUE(first.Open());
    HWND firstPanel = PanelWith(first.ShowPage(L"Layout"), ORIENT_COMBO);
    ASSERT_TRUE(second.Open());
    HWND secondPanel = PanelWith(second.ShowPage(L"Layout"), ORIENT_COMBO);
    ASSERT_NE(firstPanel, nullptr);
    ASSERT_NE(secondPanel, nullptr);
    LeavePicture(second.SheetWindow(), L"layout-with-switches");

    // The steps change between the panels, so each write follows one from the other sheet. The
    // host double is asked by feature name alone, so a value must be read right after its own
    // click.
    struct Step {
        HWND panel;
        bool tick;
        int written;
    } steps[] = {{firstPanel, true, 0}, {secondPanel, true, 1}, {firstPanel, false, 1}, {secondPanel, false, 0}, {firstPanel, true, 0}};
    for (const Step& step : steps) {
        // Brings the box to the opposite of the wanted state first, so the next click is a real
        // change that writes. A box already ticked when a tick is wanted is cleared and then
        // ticked again.
        if ((IsDlgButtonChecked(step.panel, ORIENT_SWITCH1_BOX) == BST_CHECKED) == step.tick) Click(step.panel, ORIENT_SWITCH1_BOX);
        Click(step.panel, ORIENT_SWITCH1_BOX);
        if ((IsDlgButtonChecked(step.panel, ORIENT_SWITCH1_BOX) == BST_CHECKED) != step.tick) Click(step.panel, ORIENT_SWITCH1_BOX);
        EXPECT_EQ(HostValue(OrientationSwitch1FeatureName), step.written) << (step.panel == firstPanel ? "first" : "second");
    }
}

// ---- Installable options ----------------------------------------------------------------------

TEST_F(LayoutPanels, InstallingMovesOptionsAcrossAndChangesWhatOtherPagesOffer)
{
    Sheet sheet(FirstPrinter, 2, 0);
    ASSERT_TRUE(sheet.Open());
    HWND page = sheet.ShowPage(L"Installed options");
    HWND panel = PanelWith(page, INSTALL_AVAILABLE_LIST);
    ASSERT_NE(panel, nullptr);
    // These read the list boxes at each call, so every check below sees the lists as they are at
    // that moment.
    auto available = [&] { return ListTexts(panel, INSTALL_AVAILABLE_LIST); };
    auto installed = [&] { return ListTexts(panel, INSTALL_INSTALLED_LIST); };
    EXPECT_EQ(installed(), (std::vector<std::wstring>{L"Duplex unit", L"Booklet finisher", L"64 MB memory"}));
    EXPECT_EQ(available(), (std::vector<std::wstring>{L"Second paper tray", L"Stapling finisher", L"128 MB memory", L"256 MB memory"}));
    // Nothing is selected yet, so there is nothing to add and the button must be disabled.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(panel, INSTALL_ADD_BUTTON)));

    auto select = [&](int list, const wchar_t* text) {
        LRESULT index = SendDlgItemMessageW(panel, list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
        SendDlgItemMessageW(panel, list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        // LB_SETCURSEL tells the parent nothing, so the selection change is reported by hand. The
        // panel needs it to enable the Add button, which the test checks next.
        SendMessageW(panel, WM_COMMAND, MAKEWPARAM(list, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(panel, list)));
    };
    select(INSTALL_AVAILABLE_LIST, L"Second paper tray");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(panel, INSTALL_ADD_BUTTON)));
    Click(panel, INSTALL_ADD_BUTTON);
    EXPECT_EQ(HostValue(L"*OptTray2"), 1);
    EXPECT_TRUE(Holds(installed(), L"Second paper tray"));
    EXPECT_FALSE(Holds(available(), L"Second paper tray"));
    // The selection stays where it was: the next entry can be installed at once.
    EXPECT_EQ(SendDlgItemMessageW(panel, INSTALL_AVAILABLE_LIST, LB_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(panel, INSTALL_ADD_BUTTON)));

    // A list feature: installing one option puts the one installed before back.
    select(INSTALL_AVAILABLE_LIST, L"256 MB memory");
    Click(panel, INSTALL_ADD_BUTTON);
    EXPECT_TRUE(Holds(installed(), L"256 MB memory"));
    EXPECT_TRUE(Holds(available(), L"64 MB memory"));
    // The memory sizes share one feature, so a single value says which of them is installed: 2 for
    // 256 MB. The 64 MB entry must go back to the other list in the same step.
    EXPECT_EQ(HostValue(L"*OptMemory"), 2);

    // Without a finisher the layout page offers no folding.
    select(INSTALL_INSTALLED_LIST, L"Booklet finisher");
    Click(panel, INSTALL_REMOVE_BUTTON);
    EXPECT_EQ(HostValue(L"*OptFinisher"), 0);
    EXPECT_FALSE(Holds(installed(), L"Booklet finisher"));
    HWND layout = sheet.ShowPage(L"Layout");
    HWND picture = PanelWith(layout, PICTURE_COMBO);
    // The one choice left is the one for no folding. The change was made on another page, so the
    // layout page has to take it up when it is shown.
    EXPECT_EQ(SendDlgItemMessageW(picture, PICTURE_COMBO, CB_GETCOUNT, 0, 0), 1);
    page = sheet.ShowPage(L"Installed options");
    select(INSTALL_AVAILABLE_LIST, L"Stapling finisher");
    // The panel's window from the first visit is still good here, because a property sheet hides a
    // page it has shown and does not destroy it.
    Click(panel, INSTALL_ADD_BUTTON);
    sheet.ShowPage(L"Layout");
    EXPECT_EQ(SendDlgItemMessageW(picture, PICTURE_COMBO, CB_GETCOUNT, 0, 0), 3) << "a stapler folds but makes no booklets";
    sheet.ShowPage(L"Installed options");
    LeavePicture(sheet.SheetWindow(), L"installed-after-install");

    // What Apply commits the next query shows.
    sheet.PressButton(PSBTN_APPLYNOW);
    // Closes the window but keeps the context, so the next Open asks the same model for its pages.
    sheet.CloseSheet();
    ASSERT_TRUE(sheet.Open());
    // The new sheet has new windows, so the panel must be looked up again; the old handle went
    // with the first sheet.
    panel = PanelWith(sheet.ShowPage(L"Installed options"), INSTALL_AVAILABLE_LIST);
    EXPECT_EQ(ListTexts(panel, INSTALL_INSTALLED_LIST),
              (std::vector<std::wstring>{L"Duplex unit", L"Second paper tray", L"Stapling finisher", L"256 MB memory"}));
}

TEST_F(LayoutPanels, RemovingKeepsTheSelectionAndAnOptionWithoutAnOffOption)
{
    // These replace the values from SetUp and must be set before the sheet is opened, when the
    // model is filled from the host. They leave two installed entries, the tray at 0 and the
    // memory at 1.
    HostDoubleSetValue(L"*OptFinisher", 0, 0);
    HostDoubleSetValue(L"*OptDuplexUnit", 1, 1); // not installed
    HostDoubleSetValue(L"*OptTray2", 1, 0);
    Sheet sheet(FirstPrinter, 2, 0);
    ASSERT_TRUE(sheet.Open());
    HWND panel = PanelWith(sheet.ShowPage(L"Installed options"), INSTALL_INSTALLED_LIST);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(ListTexts(panel, INSTALL_INSTALLED_LIST), (std::vector<std::wstring>{L"Second paper tray", L"64 MB memory"}));
    // Memory has no off option: one size always stays installed.
    SendDlgItemMessageW(panel, INSTALL_INSTALLED_LIST, LB_SETCURSEL, 1, 0);
    Click(panel, INSTALL_REMOVE_BUTTON);
    // The click on Remove must leave the entry where it is, as there is no option the feature
    // could fall back to.
    EXPECT_TRUE(Holds(ListTexts(panel, INSTALL_INSTALLED_LIST), L"64 MB memory"));
    SendDlgItemMessageW(panel, INSTALL_INSTALLED_LIST, LB_SETCURSEL, 0, 0);
    Click(panel, INSTALL_REMOVE_BUTTON);
    EXPECT_EQ(HostValue(L"*OptTray2"), 0);
    EXPECT_EQ(ListTexts(panel, INSTALL_INSTALLED_LIST), (std::vector<std::wstring>{L"64 MB memory"}));
    // The tray was at position 0; after its removal the 64 MB entry moves up there and is
    // selected, so the button stays enabled.
    EXPECT_EQ(SendDlgItemMessageW(panel, INSTALL_INSTALLED_LIST, LB_GETCURSEL, 0, 0), 0) << "the entry now at the old place";
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(panel, INSTALL_REMOVE_BUTTON)));
}

TEST_F(LayoutPanels, InTheHostDrivenModeTheListsAreReadFromTheHostOnly)
{
    HostDoubleSetValue(L"*OptTray2", 1, 0);
    Sheet sheet(FirstPrinter, 1, 0);
    ASSERT_TRUE(sheet.Open());
    // Opening the sheet may make calls of its own. Dropping them here means the check below covers
    // just what showing and leaving the pages causes.
    HostDoubleForgetCalls();
    HWND panel = PanelWith(sheet.ShowPage(L"Installed options"), INSTALL_AVAILABLE_LIST);
    ASSERT_NE(panel, nullptr);
    // Setting B of 1 hides both buttons; the tests that install and remove open their sheets with
    // 2.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(panel, INSTALL_ADD_BUTTON)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(panel, INSTALL_REMOVE_BUTTON)));
    EXPECT_TRUE(Holds(ListTexts(panel, INSTALL_INSTALLED_LIST), L"Second paper tray"));
    // The host changed behind the sheet: showing the page again reads it, writing nothing.
    HostDoubleSetValue(L"*OptTray2", 0, 0);
    sheet.ShowPage(L"Layout");
    sheet.ShowPage(L"Installed options");
    EXPECT_TRUE(Holds(ListTexts(panel, INSTALL_AVAILABLE_LIST), L"Second paper tray"));
    // The prefix fits the features whose names begin with *Opt, so a write to any of the
    // installable options fails the test, not just one to the tray.
    for (const std::wstring& call : HostDoubleCalls()) EXPECT_EQ(call.find(L"HostSetValue(*Opt"), std::wstring::npos) << std::string(call.begin(), call.end());
    // A double click installs nothing here.
    SendDlgItemMessageW(panel, INSTALL_AVAILABLE_LIST, LB_SETCURSEL, 0, 0);
    SendMessageW(panel, WM_COMMAND, MAKEWPARAM(INSTALL_AVAILABLE_LIST, LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(GetDlgItem(panel, INSTALL_AVAILABLE_LIST)));
    PumpMessages(PumpMs);
    // The double-clicked entry is the tray, which the host change above moved to the top of the
    // available list. Had it been installed, the value would be 1.
    EXPECT_EQ(HostValue(L"*OptTray2"), 0);
}

// ---- The options page -------------------------------------------------------------------------

TEST_F(LayoutPanels, OptionsPageWritesItsFeaturesAndTheDefaultsButtonRestoresThem)
{
    // Current value and default differ on purpose in these three, so the defaults button has
    // something to restore and a button that did nothing would be noticed.
    HostDoubleSetValue(OptionsChoiceAFeatureName, 3, 2);
    HostDoubleSetValue(OptionsChoiceBFeatureName, 1, 0);
    HostDoubleSetValue(OptionsSwitchFeatureName, 1, 0);
    Sheet sheet(FirstPrinter, 1, 0);
    ASSERT_TRUE(sheet.Open());
    HWND page = sheet.ShowPage(L"Options");
    ASSERT_NE(page, nullptr);
    // The box shows the opposite of the number: value 0 is ticked and value 1 is clear, both when
    // loading and when writing.
    EXPECT_EQ(IsDlgButtonChecked(page, OPTIONS_SWITCH_BOX), BST_UNCHECKED) << "value 1 clears the box";
    EXPECT_EQ(ComboText(page, OPTIONS_CHOICE_A_COMBO), L"3");
    EXPECT_EQ(ComboText(page, OPTIONS_CHOICE_B_COMBO), L"Face up");

    Click(page, OPTIONS_SWITCH_BOX);
    EXPECT_EQ(HostValue(OptionsSwitchFeatureName), 0) << "ticked is value 0";
    Click(page, OPTIONS_SWITCH_BOX);
    EXPECT_EQ(HostValue(OptionsSwitchFeatureName), 1);
    PickComboEntry(page, OPTIONS_CHOICE_B_COMBO, L"Mailbox 2");
    EXPECT_EQ(HostValue(OptionsChoiceBFeatureName), 3);
    PickComboEntry(page, OPTIONS_CHOICE_D_COMBO, L"Photo");
    EXPECT_EQ(HostValue(OptionsChoiceDFeatureName), 3);
    // Another notification of a combo box changes nothing.
    SendDlgItemMessageW(page, OPTIONS_CHOICE_C_COMBO, CB_SETCURSEL, 1, 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(OPTIONS_CHOICE_C_COMBO, CBN_DROPDOWN),
                 reinterpret_cast<LPARAM>(GetDlgItem(page, OPTIONS_CHOICE_C_COMBO)));
    // The combo box shows entry 1 by now, but opening its list is no choice, so the feature in the
    // model must still have its first value.
    EXPECT_EQ(sheet.FeatureNamed(OptionsChoiceCFeatureName)->GetNodeValue(), 0);

    Click(page, OPTIONS_DEFAULTS_BUTTON);
    EXPECT_EQ(HostValue(OptionsChoiceAFeatureName), 2);
    EXPECT_EQ(HostValue(OptionsChoiceBFeatureName), 0);
    // No default was set for this feature in the test; the first value, 0, is what the button must
    // bring back after Photo was written as 3.
    EXPECT_EQ(HostValue(OptionsChoiceDFeatureName), 0);
    EXPECT_EQ(HostValue(OptionsSwitchFeatureName), 0);
    // Checks the controls as well as the host: the button must refresh the page at once, without
    // the page being shown again.
    EXPECT_EQ(ComboText(page, OPTIONS_CHOICE_A_COMBO), L"2");
    EXPECT_EQ(ComboText(page, OPTIONS_CHOICE_B_COMBO), L"Standard bin");
    EXPECT_EQ(ComboText(page, OPTIONS_CHOICE_D_COMBO), L"Standard");
    EXPECT_EQ(IsDlgButtonChecked(page, OPTIONS_SWITCH_BOX), BST_CHECKED);
    // A change from outside the page (a preset, say) shows at the next refresh.
    sheet.FeatureNamed(OptionsSwitchFeatureName)->SelectOptionByValue(1, 0);
    sheet.ShowPage(L"Layout");
    sheet.ShowPage(L"Options");
    EXPECT_EQ(IsDlgButtonChecked(page, OPTIONS_SWITCH_BOX), BST_UNCHECKED);
}

TEST_F(LayoutPanels, NumberPanelShowsAStoredValueOutsideItsRangeAndStepsBackIntoIt)
{
    // A value above the highest the panel accepts, as a host could hold it. Loading must not
    // correct it, so the edit shows 1000 until the user changes something.
    HostDoubleSetValue(NumberPanelFeatureName, 1000, 100);
    Sheet sheet(FirstPrinter, 1, 0);
    ASSERT_TRUE(sheet.Open());
    HWND number = PanelWith(sheet.ShowPage(L"Layout"), NUMBER_EDIT);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(ComboText(number, NUMBER_EDIT), L"1000") << "the panel shows what the host holds";
    MouseAt(number, NUMBER_CLICK_AREA, WM_LBUTTONDOWN);
    MouseAt(number, NUMBER_CLICK_AREA, WM_LBUTTONUP);
    int stepped = HostValue(NumberPanelFeatureName);
    // Whether the step ends at the top or the bottom of the range is left open; the test asks only
    // that one click brings the value inside 25 to 400.
    EXPECT_GE(stepped, 25);
    EXPECT_LE(stepped, 400);
}

// Outside input at its edges: an installable feature of 200 options with names and labels at
// their limit, and one left without options.
TEST_F(LayoutPanels, InstallableListsTakeLongAndEmptyFeatures)
{
    Sheet sheet(FirstPrinter, 2, 0);
    ASSERT_TRUE(sheet.Open([&](PrinterUiContext* context) {
        auto* memory = dynamic_cast<Feature*>(context->ContextFindFeature(L"*OptMemory"));
        auto* finisher = dynamic_cast<Feature*>(context->ContextFindFeature(L"*OptFinisher"));
        // In a lambda a failed ASSERT returns from the lambda alone, and this works only because
        // the lambda returns nothing. It keeps the code below from using a null feature.
        ASSERT_NE(memory, nullptr);
        ASSERT_NE(finisher, nullptr);
        for (int i = 0; i < 200; ++i) {
            // One less than NameSize leaves room for the terminating zero, so this is the longest
            // name that fits.
            std::wstring name(NamedOption::NameSize - 1, static_cast<wchar_t>(L'A' + i % 26));
            // The numbers run from 100 to 299, three digits each, so replacing three characters
            // keeps the length. They also keep the names different, as the letters alone repeat
            // after 26.
            name.replace(0, 3, std::to_wstring(100 + i));
            // The three sizes already there use 0 to 2, so the new values start at 3 and none
            // occurs twice; the last one is 3 + 199 = 202.
            ASSERT_EQ(memory->AddOption(new NamedOption(name.c_str(), name.c_str(), 3 + i)), ResultOk);
        }
        while (finisher->GetOptionCount() > 0) finisher->RemoveOptionAt(finisher->GetOptionList()->ListGetHeadPosition());
    }));
    HWND panel = PanelWith(sheet.ShowPage(L"Installed options"), INSTALL_AVAILABLE_LIST);
    ASSERT_NE(panel, nullptr);
    std::vector<std::wstring> available = ListTexts(panel, INSTALL_AVAILABLE_LIST);
    // The 64 MB size is installed and so not counted, nor is the duplex unit. The finisher has no
    // options left, so it adds no entry to either list.
    EXPECT_EQ(available.size(), 1u + 2u + 200u) << "the tray, two sizes and the 200 long ones; no finisher";
    EXPECT_EQ(available.back().size(), NamedOption::NameSize - 1);
    // An extent above 0 gives the list a horizontal scroll range, without which the end of such
    // long names could not be reached.
    EXPECT_GT(SendDlgItemMessageW(panel, INSTALL_AVAILABLE_LIST, LB_GETHORIZONTALEXTENT, 0, 0), 0);
    SendDlgItemMessageW(panel, INSTALL_AVAILABLE_LIST, LB_SETCURSEL, static_cast<WPARAM>(available.size() - 1), 0);
    Click(panel, INSTALL_ADD_BUTTON);
    EXPECT_EQ(HostValue(L"*OptMemory"), 3 + 199);
    // The list keeps its length of 203, because the 64 MB entry comes back as the long one leaves.
    // Position 202 therefore still exists and can stay selected.
    EXPECT_EQ(SendDlgItemMessageW(panel, INSTALL_AVAILABLE_LIST, LB_GETCURSEL, 0, 0),
              static_cast<LRESULT>(available.size() - 1)) << "the selection stays at its place";
}

// ---- Rounds -----------------------------------------------------------------------------------

// Sheets shown again and again, each page of these panels visited and used: every window goes
// with its sheet and what the process holds stays where the first round left it.
TEST_F(LayoutPanels, RepeatedSheetsWithThesePagesGiveBackTheirWindowsAndMemory)
{
    constexpr int Rounds = 6;
    // Allows for small changes of the heap between measurements. Spread over the five rounds after
    // the first, a loss of more than about 6.4 KB a round goes past it.
    constexpr size_t HeapMarginBytes = 32 * 1024;
    SampleLibrariesPinned pinned;
    auto round = [&] {
        // Local to the round, so an early return still closes the sheet and its context through
        // the destructor.
        Sheet sheet(FirstPrinter, 2, 0);
        if (!sheet.Open()) return false;
        HWND layout = sheet.ShowPage(L"Layout");
        PickComboEntry(PanelWith(layout, PAGES_COMBO), PAGES_COMBO, L"4 pages per sheet");
        HWND installed = PanelWith(sheet.ShowPage(L"Installed options"), INSTALL_AVAILABLE_LIST);
        SendDlgItemMessageW(installed, INSTALL_AVAILABLE_LIST, LB_SETCURSEL, 0, 0);
        Click(installed, INSTALL_ADD_BUTTON);
        SendDlgItemMessageW(installed, INSTALL_INSTALLED_LIST, LB_SETCURSEL, 0, 0);
        Click(installed, INSTALL_REMOVE_BUTTON);
        sheet.ShowPage(L"Options");
        // Closed by hand before the records are cleared. Left to the destructor, the closing would
        // come after the clearing, and the calls it causes would be carried into the measurement.
        sheet.Close();
        // The test's own records grow with each round. Dropping them and the driver's keeps them
        // from looking like memory lost by the pages.
        pinned.ForgetRecordedCalls();
        driver_.Clear();
        return layout != nullptr && installed != nullptr;
    };
    ProcessFootprint before = MeasureProcessFootprint();
    ASSERT_TRUE(round());
    // The heap is compared with the state after one round and not with the state before it, since
    // the first use may allocate things that are kept for the life of the process.
    ProcessFootprint first = MeasureProcessFootprint();
    for (int i = 1; i < Rounds; ++i) ASSERT_TRUE(round()) << "round " << i;
    ProcessFootprint last = MeasureProcessFootprint();
    EXPECT_LE(last.heapBytes, first.heapBytes + HeapMarginBytes)
        << "first " << first.heapBytes / 1024 << " KB, last " << last.heapBytes / 1024 << " KB";
    // Windows have no such margin: the count must equal the one taken before the first round, so a
    // single window left by any round fails the test.
    EXPECT_EQ(last.threadWindows, before.threadWindows) << "windows left behind";
}
