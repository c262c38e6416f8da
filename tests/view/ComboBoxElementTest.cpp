#include "view/ComboBoxElement.h"
#include "view/OptionItemPainter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ElementHost.h"
#include "TestWindow.h"
#include "ViewFixture.h"
#include "model/Feature.h"
#include "model/ModelNames.h"
#include "model/OptionItem.h"
#include "model/SelectionFlags.h"
#include "view/ViewNames.h"

namespace {

constexpr LONG AreaLeft = 2;
constexpr LONG AreaTop = 10;

std::vector<std::wstring> Entries(HWND combo)
{
    std::vector<std::wstring> entries;
    LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT n = 0; n < count; ++n) {
        wchar_t text[64] = {};
        // The length excludes the terminator, so 63 characters still fit the buffer. A longer text
        // is not fetched and counts as an empty string, which keeps the later entries at their
        // positions.
        if (SendMessageW(combo, CB_GETLBTEXTLEN, n, 0) < 64) SendMessageW(combo, CB_GETLBTEXT, n, reinterpret_cast<LPARAM>(text));
        entries.emplace_back(text);
    }
    return entries;
}

LRESULT Selection(HWND combo) { return SendMessageW(combo, CB_GETCURSEL, 0, 0); }

// A user's choice: the list moves to the entry and tells its parent.
void Choose(HWND combo, int entry)
{
    // CB_SETCURSEL sends no CBN_SELCHANGE of its own, so without the Notify below the element
    // would not hear of the choice.
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    ElementHost::Notify(combo, CBN_SELCHANGE);
}

// The styles windows are asked for: the combo box moves its scroll bar and edge to its list
// and frame, so the window's own styles no longer show them.
struct RequestedStyle {
    DWORD style;
    DWORD exStyle;
};
// A hook procedure gets no pointer to the test's data, so the records go through this global. A
// test must clear it before it installs the hook.
std::vector<RequestedStyle> requested;

// Runs before a window is created, when the styles are still as the caller passed them. For a
// child window hMenu holds the control id, and the filter on it keeps the label and the combo
// box's own inner windows out of the record.
LRESULT CALLBACK RecordCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTW* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        if (create->hMenu == reinterpret_cast<HMENU>(static_cast<INT_PTR>(ComboBoxWindowId)))
            requested.push_back({static_cast<DWORD>(create->style), create->dwExStyle});
    }
    // A non-zero result would stop the window from being created, so the answer is left to the
    // next hook.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

class ComboBox : public testing::Test {
protected:
    // Returns a pointer that owned_ keeps alive until the test ends, so callers must not delete
    // it. Tests with several elements pass different tops to keep them apart in the host.
    ComboBoxElement* Make(Feature* feature, LONG top = AreaTop)
    {
        auto* element = new ComboBoxElement(host_.Handle(), &fixture_.context, feature, nullptr);
        owned_.emplace_back(element);
        host_.Add(element);
        RECT area = {AreaLeft, top, 300, 60};
        element->CreateControl(&area);
        element->RefreshElement();
        return element;
    }

    // Destroyed in reverse order: the elements go first, while the host window and the context
    // they were given still exist.
    ViewFixture fixture_;
    ElementHost host_{&fixture_.context, 420, 320};
    std::vector<std::unique_ptr<UiElement>> owned_;
};

TEST_F(ComboBox, IsALabelAboveAnOwnerDrawnListAtItsPlace)
{
    Feature* feature = fixture_.AddFeature(L"*Media", NodeTypePickOne, {L"Plain", L"Film"}, nullptr, L"Paper & film");
    requested.clear();
    // The hook must be in place before Make creates the windows. It is limited to this thread and
    // removed right afterwards, so windows created later in the test are not recorded.
    HHOOK hook = SetWindowsHookExW(WH_CBT, RecordCreation, nullptr, GetCurrentThreadId());
    ComboBoxElement* element = Make(feature);
    UnhookWindowsHookEx(hook);
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(requested[0].style, 0x50210213u);
    EXPECT_EQ(requested[0].exStyle, 0x204u);
    HWND combo = element->GetComboWindow();
    HWND label = element->GetLabelWindow();
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(label, GWL_STYLE)), 0x50000000u);
    EXPECT_EQ(GetDlgCtrlID(combo), ComboBoxWindowId);
    EXPECT_EQ(GetDlgCtrlID(label), ComboLabelWindowId);
    wchar_t text[32] = {};
    GetWindowTextW(label, text, 32);
    // A static control takes a single & as the mark of a shortcut key, so the label needs it
    // doubled to show one. The measuring below uses the text as it is seen, with one &.
    EXPECT_STREQ(text, L"Paper && film");
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)), fixture_.context.GetUiFont(UiFontBold));

    SIZE measured = {};
    fixture_.context.MeasureScaledTextWidth(host_.Handle(), L"Paper & film", &measured);
    RECT labelRect = RectIn(label, host_.Handle());
    RECT comboRect = RectIn(combo, host_.Handle());
    EXPECT_EQ(labelRect.left, AreaLeft + 45);
    EXPECT_EQ(labelRect.top, AreaTop);
    EXPECT_EQ(comboRect.left, AreaLeft + 45);
    // The label's measured height sets the layout. With a text 16 pixels high the combo box starts
    // at 10 + 16 - 1 = 25, and the whole element is 2 * 16 + 4 = 36 high.
    EXPECT_EQ(comboRect.top, AreaTop + measured.cy - 1);
    EXPECT_EQ(comboRect.right - comboRect.left, 214);
    EXPECT_EQ(element->GetElementHeight(), 2 * measured.cy + 4);
    EXPECT_EQ(element->GetElementWidth(), -1);
    EXPECT_EQ(element->FindElementByWindow(label), element);
    EXPECT_EQ(element->FindElementByWindow(combo), element);
    // The item data leads from an entry back to its option, whatever entries were left out before
    // it.
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 1, 0), reinterpret_cast<LRESULT>(feature->GetOptionByIndex(1)));

    // The new position is that of the element, not of its windows: the label lands at 2 + 45 = 47,
    // and the combo box keeps its distance below the label.
    element->MoveElementTo(AreaLeft, 100);
    EXPECT_EQ(RectIn(label, host_.Handle()).left, AreaLeft + 45) << "moves keep the offsets of the creation";
    EXPECT_EQ(RectIn(combo, host_.Handle()).top, 100 + measured.cy - 1);
}

TEST_F(ComboBox, LeavesOutOptionsThatALinkedActiveRuleExcludes)
{
    Feature* feature = fixture_.AddFeature(L"*Media", NodeTypePickOne, {L"A", L"B", L"C", L"D"});
    Feature* other = fixture_.AddFeature(L"*Tray", NodeTypePickOne, {L"Upper", L"Lower"});
    fixture_.Forbid(feature, 1, other, 0, true);  // B: active and linked, left out
    fixture_.Forbid(feature, 3, other, 0, false); // D: active but not linked, listed (drawn grey)
    fixture_.Forbid(feature, 0, other, 1, true);  // A: linked but not active
    // C is option 2 of the feature but entry 1 of the list, because B is missing before it.
    feature->SelectOptionByName(L"C", SelectSilent);
    ComboBoxElement* element = Make(feature);
    HWND combo = element->GetComboWindow();
    EXPECT_EQ(Entries(combo), (std::vector<std::wstring>{L"A", L"C", L"D"}));
    EXPECT_EQ(Selection(combo), 1) << "the entry of C, not the third entry";

    // The current option itself excluded: no entry is selected.
    feature->SelectOptionByName(L"B", SelectSilent);
    // Silent selections are followed by an explicit refresh here; the tests that use
    // SelectUserChange expect the list to follow without one.
    element->RefreshElement();
    EXPECT_EQ(Selection(combo), CB_ERR);

    // A change of the other feature lifts the rule once the list is rebuilt.
    other->SelectOptionAtIndex(1, SelectSilent);
    element->RefreshElement();
    EXPECT_EQ(Entries(combo), (std::vector<std::wstring>{L"B", L"C", L"D"}));
    EXPECT_EQ(Selection(combo), 0);
}

TEST_F(ComboBox, AChoiceReachesTheFeatureAndARefusedOneIsUndoneInTheList)
{
    Feature* feature = fixture_.AddFeature(L"*Media", NodeTypePickOne, {L"Plain", L"Film", L"Card"});
    Feature* other = fixture_.AddFeature(L"*Tray", NodeTypePickOne, {L"Upper", L"Lower"});
    // The rule is not linked, so Card stays in the list and can be chosen; the conflict shows up
    // when the feature is asked to take it.
    fixture_.Forbid(feature, 2, other, 0, false); // Card conflicts with the upper tray
    ComboBoxElement* element = Make(feature);
    HWND combo = element->GetComboWindow();

    Choose(combo, 1);
    EXPECT_STREQ(feature->GetFeatureCurrentOptionName(), L"Film") << Selection(combo) << " " << fixture_.conflicts.calls << " " << fixture_.host.writes.size();
    EXPECT_EQ(fixture_.host.writes, std::vector<std::wstring>{L"*Media"});

    // By now the list already stands on Card. The refusal has to move it back to entry 1, or list
    // and feature would disagree.
    Choose(combo, 2);
    EXPECT_EQ(fixture_.conflicts.calls, 1);
    EXPECT_STREQ(feature->GetFeatureCurrentOptionName(), L"Film");
    EXPECT_EQ(Selection(combo), 1) << "back on the current option";

    // A change made elsewhere moves the list.
    feature->SelectOptionByName(L"Plain", SelectUserChange);
    EXPECT_EQ(Selection(combo), 0);

    // No selection changes nothing.
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // Called directly rather than through Choose, so that the result can be checked too.
    EXPECT_EQ(element->OnControlCommand(host_.Handle(), combo, ComboBoxWindowId), ResultOk);
    EXPECT_STREQ(feature->GetFeatureCurrentOptionName(), L"Plain");

    // Puts the list back on Plain after its selection was cleared, so that the advance goes from
    // the first option to the second.
    element->RefreshElement();
    element->AdvanceOption();
    EXPECT_STREQ(feature->GetFeatureCurrentOptionName(), L"Film");
}

TEST_F(ComboBox, AChangeOfAWatchedFeatureRebuildsEveryListOnce)
{
    // The feature must bear this name to be watched; a change of it reaches the lists of other
    // features without a refresh by the test.
    Feature* rule = fixture_.AddFeature(ComboRuleFeatureBName, NodeTypePickOne, {L"Any", L"Strict"});
    Feature* media = fixture_.AddFeature(L"*Media", NodeTypePickOne, {L"Plain", L"Film"});
    Feature* tray = fixture_.AddFeature(L"*Tray", NodeTypePickOne, {L"Upper", L"Lower"});
    fixture_.Forbid(media, 1, rule, 1, true);
    fixture_.Forbid(tray, 1, rule, 1, true);
    // The returned pointer is dropped, but owned_ still holds the element, so two elements exist
    // for this node from the next Make on.
    Make(media);
    // A second element for the same node adds no second link; it is the node's element now.
    ComboBoxElement* first = Make(media, 80);
    ComboBoxElement* trayElement = Make(tray, 150);
    // One link for media and one for tray, although three elements were made.
    EXPECT_EQ(rule->GetNodeLinks()->ListGetCount(), 2);

    // Strict is option 1, the one both rules name, so Film and Lower disappear together. Going
    // back to Any must restore both lists in full.
    rule->SelectOptionByName(L"Strict", SelectUserChange);
    EXPECT_EQ(Entries(first->GetComboWindow()), std::vector<std::wstring>{L"Plain"});
    EXPECT_EQ(Entries(trayElement->GetComboWindow()), std::vector<std::wstring>{L"Upper"});
    EXPECT_EQ(rule->SelectOptionByName(L"Any", SelectUserChange), ResultOk);
    EXPECT_STREQ(rule->GetFeatureCurrentOptionName(), L"Any");
    EXPECT_EQ(Entries(first->GetComboWindow()), (std::vector<std::wstring>{L"Plain", L"Film"}));
    EXPECT_EQ(Entries(trayElement->GetComboWindow()), (std::vector<std::wstring>{L"Upper", L"Lower"}));
}

TEST_F(ComboBox, CopesWithNoOptionsAndWithAThousand)
{
    Feature* none = fixture_.AddFeature(L"*Empty", NodeTypePickOne, {});
    ComboBoxElement* empty = Make(none);
    EXPECT_EQ(SendMessageW(empty->GetComboWindow(), CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(Selection(empty->GetComboWindow()), CB_ERR);
    EXPECT_EQ(empty->AdvanceOption(), ResultOk);
    // An empty list has no entry 0, so the selection stays at none and the notification arrives
    // with nothing chosen.
    Choose(empty->GetComboWindow(), 0);

    Feature* many = fixture_.AddManyOptions(L"*Many", NodeTypePickOne, 1000);
    // The last index shows that the list was filled to its end and that the selection reaches it.
    many->SelectOptionAtIndex(999, SelectSilent);
    ComboBoxElement* element = Make(many, 80);
    EXPECT_EQ(SendMessageW(element->GetComboWindow(), CB_GETCOUNT, 0, 0), 1000);
    EXPECT_EQ(Selection(element->GetComboWindow()), 999);

    // Without a host window creation still reports success but makes no combo box, and a later
    // attempt to set the focus fails.
    ComboBoxElement loose(nullptr, &fixture_.context, many, nullptr);
    RECT area = {0, 0, 0, 0};
    EXPECT_EQ(loose.CreateControl(&area), ResultOk);
    EXPECT_EQ(loose.GetComboWindow(), nullptr);
    EXPECT_EQ(loose.FocusNode(many), ResultFailure);
}

TEST(OptionItemPainter, GreysExcludedOptionsAveragingEachChannelOnTheHighlight)
{
    // Each channel is averaged by itself and rounded down. In the last case red is (1 + 0) / 2 =
    // 0, green (0 + 255) / 2 = 127 and blue (255 + 1) / 2 = 128.
    const struct {
        COLORREF gray;
        COLORREF highlight;
        COLORREF blended;
    } cases[] = {
        {RGB(128, 128, 128), RGB(0, 0, 128), RGB(64, 64, 128)},
        {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)}, // no channel carries over
        {RGB(1, 0, 255), RGB(0, 255, 1), RGB(0, 127, 128)},
    };
    for (const auto& c : cases) EXPECT_EQ(BlendExcludedOnHighlight(c.gray, c.highlight), c.blended);

    const struct {
        uint32_t flags;
        int icon;
    } icons[] = {{0, 0}, {1, StatusIconC}, {2, StatusIconB}, {4, StatusIconA}, {6, StatusIconB}, {7, StatusIconC}};
    for (const auto& c : icons) EXPECT_EQ(StatusIconForFlags(c.flags), c.icon) << c.flags;
}

TEST_F(ComboBox, EntriesAreDrawnWithStatusIconsHighlightAndFocus)
{
    Feature* feature = fixture_.AddFeature(L"*Media", NodeTypePickOne, {L"Plain", L"Film"});
    feature->GetOptionByIndex(1)->SetOptionFlagBits(ClassFlagB);
    ComboBoxElement* element = Make(feature);
    HWND combo = element->GetComboWindow();

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 200;
    info.bmiHeader.biHeight = 20;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // A new memory DC holds a one-pixel monochrome bitmap. The 32-bit one must be selected before
    // drawing, or GetPixel could not return the exact system colours.
    HGDIOBJ old = SelectObject(dc, bitmap);
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_COMBOBOX;
    item.hwndItem = combo;
    item.hDC = dc;
    item.rcItem = {0, 0, 200, 20};
    item.itemAction = ODA_DRAWENTIRE;
    item.itemID = 1;
    // Taken from the list itself, as Windows fills this field for a real draw request.
    item.itemData = static_cast<ULONG_PTR>(SendMessageW(combo, CB_GETITEMDATA, 1, 0));
    item.itemState = ODS_SELECTED;
    // Emptied before each draw, so that the comparison sees the icons of this one entry.
    fixture_.context.iconLoads.clear();
    EXPECT_EQ(DrawOptionComboItem(&fixture_.context, &item), 1);
    EXPECT_EQ(fixture_.context.iconLoads, std::vector<uint16_t>{StatusIconB});
    // The point lies near the right end of the 200-pixel row, past the short text, so it shows the
    // background.
    EXPECT_EQ(GetPixel(dc, 190, 10), GetSysColor(COLOR_HIGHLIGHT)) << "selected: the highlight behind the text";

    item.itemState = 0;
    item.itemID = 0;
    item.itemData = static_cast<ULONG_PTR>(SendMessageW(combo, CB_GETITEMDATA, 0, 0));
    fixture_.context.iconLoads.clear();
    EXPECT_EQ(DrawOptionComboItem(&fixture_.context, &item), 1);
    EXPECT_TRUE(fixture_.context.iconLoads.empty());
    EXPECT_EQ(GetPixel(dc, 190, 10), GetSysColor(COLOR_WINDOW));

    // What the painter leaves alone.
    DRAWITEMSTRUCT skipped[3] = {item, item, item};
    // This id means that the request is for no entry, as with an empty list. The other two are a
    // different kind of control and a change of focus alone; each copy differs from a drawable
    // item in one field.
    skipped[0].itemID = static_cast<UINT>(-1);
    skipped[1].CtlType = ODT_LISTBOX;
    skipped[2].itemAction = ODA_FOCUS;
    for (const auto& s : skipped) EXPECT_EQ(DrawOptionComboItem(&fixture_.context, &s), 0);
    EXPECT_EQ(DrawOptionComboItem(&fixture_.context, nullptr), 0);
    // The old bitmap goes back first, because a bitmap cannot be deleted while it is selected into
    // a DC.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// The focus rectangle marks the chosen entry only when it can be chosen: an entry that an
// active constraint excludes is drawn grey on the highlight, without the dotted frame.
TEST_F(ComboBox, ASelectedEntryGetsAFocusRectangleUnlessAConstraintExcludesIt)
{
    Feature* media = fixture_.AddFeature(L"*Media", NodeTypePickOne, {L"Plain", L"Film"});
    Feature* tray = fixture_.AddFeature(L"*Tray", NodeTypePickOne, {L"Upper", L"Lower"});
    fixture_.Forbid(media, 1, tray, 0, false); // Film excluded, still listed
    HWND combo = Make(media)->GetComboWindow();
    ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 2);

    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 20);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const struct {
        UINT entry;
        bool framed;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        DRAWITEMSTRUCT item = {};
        item.CtlType = ODT_COMBOBOX;
        item.hwndItem = combo;
        item.hDC = dc;
        item.rcItem = {0, 0, 200, 20};
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = ODS_SELECTED;
        item.itemID = c.entry;
        item.itemData = static_cast<ULONG_PTR>(SendMessageW(combo, CB_GETITEMDATA, c.entry, 0));
        ASSERT_EQ(DrawOptionComboItem(&fixture_.context, &item), 1);
        int marked = 0; // pixels of the left edge that the dotted frame changed
        for (int y = 0; y < 20; ++y) marked += GetPixel(dc, 0, y) != GetSysColor(COLOR_HIGHLIGHT) ? 1 : 0;
        EXPECT_EQ(marked > 0, c.framed) << "entry " << c.entry;
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// A refresh with the same entries and the same choice still draws again what changed in their
// look: an entry that a constraint now greys, an icon that a condition now shows. One with
// nothing changed touches nothing.
TEST_F(ComboBox, ARefreshRepaintsWhatAConstraintOrAConditionalIconChanged)
{
    Feature* media = fixture_.AddFeature(L"*Media", NodeTypePickOne, {L"Plain", L"Film"});
    Feature* tray = fixture_.AddFeature(L"*Tray", NodeTypePickOne, {L"Upper", L"Lower"});
    fixture_.Forbid(media, 1, tray, 1, false); // Film greyed while the lower tray is chosen
    ComboBoxElement* element = Make(media);
    HWND combo = element->GetComboWindow();
    HWND host = host_.Handle();
    ShowWindow(host, SW_SHOWNOACTIVATE);
    auto settle = [&] {
        UpdateWindow(host);
        ValidateRect(combo, nullptr);
        ValidateRect(host, nullptr);
    };
    auto pending = [](HWND window) { return GetUpdateRect(window, nullptr, FALSE) != FALSE; };

    settle();
    element->RefreshElement();
    EXPECT_FALSE(pending(combo)) << "nothing changed";
    EXPECT_FALSE(pending(host));

    const struct {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"a constraint now greys an entry", [&] { tray->SelectOptionAtIndex(1, SelectSilent); }},
        {"the constraint lets it go again", [&] { tray->SelectOptionAtIndex(0, SelectSilent); }},
        {"a condition now gives the current option an icon",
         [&] { fixture_.context.SetOptionIcon(L"*Media", L"Plain", 2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        settle();
        c.apply();
        element->RefreshElement();
        EXPECT_EQ(Entries(combo), (std::vector<std::wstring>{L"Plain", L"Film"}));
        EXPECT_EQ(Selection(combo), 0);
        EXPECT_TRUE(pending(combo));
        EXPECT_TRUE(pending(host)) << "the area with the icons";
    }
}

TEST_F(ComboBox, LeavesAPictureWithItsListOpen)
{
    Feature* media = fixture_.AddFeature(L"*Media", NodeTypePickOne, {L"Plain paper", L"Film", L"Card", L"Labels"},
                                         ClassTagA, L"Media type");
    Feature* tray = fixture_.AddFeature(L"*Tray", NodeTypePickOne, {L"Upper", L"Lower"});
    // An unlinked rule is needed here; a linked one would take Card out of the list and the
    // picture.
    fixture_.Forbid(media, 2, tray, 0, false); // Card drawn grey
    media->GetOptionByIndex(1)->SetOptionFlagBits(ClassFlagB);
    media->GetOptionByIndex(3)->SetOptionFlagBits(ClassFlagC);
    fixture_.context.SetOptionIcon(L"*Media", L"Plain paper", 2);
    ComboBoxElement* element = Make(media, 20);
    Make(tray, 120);
    // The entries are painted in the open list, so it must be down while the picture is written,
    // and it is closed again afterwards.
    SendMessageW(element->GetComboWindow(), CB_SHOWDROPDOWN, TRUE, 0);
    host_.WritePicture(L"view-combobox");
    // The appearance itself is not compared; the test checks that the host was asked to draw
    // entries.
    EXPECT_GT(host_.drawnItems, 0);
    SendMessageW(element->GetComboWindow(), CB_SHOWDROPDOWN, FALSE, 0);
}
