#include <gtest/gtest.h>

#include <windows.h>

#include "PreviewSheet.h"
#include "core/PrinterUiContext.h"
#include "customisation/PictureIds.h"
#include "host/HostDouble.h"
#include "model/Feature.h"
#include "model/FeatureLink.h"
#include "model/OptionItem.h"
#include "model/SelectionFlags.h"
#include "pages/MainPageIds.h"
#include "preview/PictureRecords.h"
#include "preview/PreviewContainer.h"
#include "preview/PreviewNames.h"
#include "preview/PrinterPicturePanel.h"
#include "support/MessagePump.h"
#include "view/FloatingLabel.h"
#include "view/PropertyPageElement.h"

namespace {

using PicturePanel = PreviewSheet;

// The sample picture's hot spots, in the panel's client coordinates.
constexpr POINT UpperTray = {49, 52};
constexpr POINT SideTray = {14, 77};
constexpr POINT Stapler = {83, 77};
constexpr POINT DuplexUnit = {49, 103};
constexpr COLORREF TrayColour = RGB(120, 124, 134);
constexpr COLORREF BodyColour = RGB(208, 210, 216);

// The picture drawn into a memory DC of the panel's client size.
class PanelPicture {
public:
    explicit PanelPicture(PrinterPicturePanel* panel)
    {
        GetClientRect(panel->GetPanelWindow(), &client_);
        HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, client_.right, client_.bottom);
        old_ = SelectObject(dc_, bitmap_);
        ReleaseDC(nullptr, screen);
        panel->PaintPanel(dc_, client_);
    }
    ~PanelPicture()
    {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    COLORREF At(POINT p) const { return GetPixel(dc_, p.x, p.y); }
    COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

private:
    RECT client_ = {};
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

void Press(HWND panel, POINT at)
{
    SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageW(panel, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    PumpMessages(50);
}

// The cursor put on the point, and the move the panel would be told of.
void Hover(HWND panel, POINT at)
{
    POINT screen = at;
    ClientToScreen(panel, &screen);
    // The display moves the pointer in its own time, and may drop a move while it is busy.
    PumpUntil([&] {
        POINT now = {};
        GetCursorPos(&now);
        if (now.x == screen.x && now.y == screen.y)
            return true;
        SetCursorPos(screen.x, screen.y);
        return false;
    }, UiWaitMs);
    SendMessageW(panel, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
}

std::wstring LabelText(FloatingLabel* label)
{
    wchar_t text[140] = {};
    label->GetFloatingLabelText(text, 140);
    return text;
}

POINT LabelCorner(FloatingLabel* label)
{
    RECT rect = {};
    GetWindowRect(label->GetFloatingLabelWindow(), &rect);
    return {rect.left, rect.top};
}

POINT ScreenOf(HWND panel, POINT at)
{
    ClientToScreen(panel, &at);
    return at;
}

std::wstring ComboChoice(HWND combo)
{
    LRESULT entry = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    auto* option = reinterpret_cast<OptionItem*>(SendMessageW(combo, CB_GETITEMDATA, entry, 0));
    return option != nullptr && entry >= 0 ? option->GetOptionName() : L"";
}

int LinksTo(SettingNode* source, SettingNode* target)
{
    int count = 0;
    PtrList* links = source->GetNodeLinks();
    for (ListPosition pos = links->ListGetHeadPosition(); pos != nullptr;) {
        if (links->ListGetNextAs<FeatureLink>(pos)->GetLinkTarget() == target)
            ++count;
    }
    return count;
}

bool NeedsPaint(HWND window)
{
    RECT rect = {};
    return GetUpdateRect(window, &rect, FALSE) != FALSE;
}

} // namespace

// A click on a hot spot selects its option as the page's combo would: the host hears of it, the
// combo follows and the picture shows the new part; a hot spot whose conditions fail is not there.
TEST_F(PicturePanel, AHotSpotClickSelectsItsOptionAndThePageFollows)
{
    OpenSheet();
    ASSERT_EQ(Preview()->IsPicturePanelShown(), 1);
    HWND panel = Picture()->GetPanelWindow();
    ASSERT_NE(panel, nullptr);
    HWND bin = ComboOf(L"*OutputBin");
    ASSERT_NE(bin, nullptr);
    EXPECT_EQ(ComboChoice(bin), L"Upper");
    EXPECT_NE(PanelPicture(Picture()).At(SideTray.x, SideTray.y + 3), TrayColour) << "no side tray drawn yet";

    Press(panel, SideTray);
    Feature* feature = FindFeature(L"*OutputBin");
    EXPECT_STREQ(feature->GetFeatureCurrentOptionName(), L"Side");
    int32_t host = -1;
    ASSERT_TRUE(HostDoubleGetValue(L"*OutputBin", &host, nullptr));
    EXPECT_EQ(host, feature->GetFeatureNodeValue()) << "the host hears of the click";
    EXPECT_EQ(ComboChoice(bin), L"Side") << "the page's combo follows";
    EXPECT_EQ(PanelPicture(Picture()).At(SideTray.x, SideTray.y + 3), TrayColour) << "the picture shows the side tray";
    EXPECT_EQ(GetCapture(), nullptr) << "no capture is left behind";

    Press(panel, DuplexUnit);
    EXPECT_STREQ(FindFeature(ValueMapTargetFeatureName)->GetFeatureCurrentOptionName(), L"DuplexNoTumble");
    // The stapler is offered only for one-sided printing: now its place is no hot spot.
    Press(panel, Stapler);
    EXPECT_STREQ(FindFeature(L"*Staple")->GetFeatureCurrentOptionName(), L"False");
    EXPECT_TRUE(driver_.Boxes().empty());
}

// Hovering names the hot spot beside the cursor and holds the mouse; moving inside one hot spot
// keeps the label still, moving to another moves it, and leaving the picture lets go.
TEST_F(PicturePanel, HoverShowsTheLabelBesideTheCursorAndLeavingLetsGo)
{
    OpenSheet();
    HWND panel = Picture()->GetPanelWindow();
    FloatingLabel* label = Picture()->GetPanelLabel();
    ASSERT_NE(label, nullptr) << "the main page's picture has hot spots and a label";

    Hover(panel, UpperTray);
    EXPECT_TRUE(label->IsFloatingLabelVisible());
    EXPECT_EQ(LabelText(label), L"Top tray") << "the option's label";
    POINT at = ScreenOf(panel, UpperTray);
    POINT corner = LabelCorner(label);
    EXPECT_EQ(corner.x, at.x + PrinterPicturePanel::LabelOffsetX);
    EXPECT_EQ(corner.y, at.y + PrinterPicturePanel::LabelOffsetY);
    EXPECT_EQ(GetCapture(), panel);
    WritePicture(L"picture-hover");

    Hover(panel, {UpperTray.x + 4, UpperTray.y + 2});
    EXPECT_EQ(LabelCorner(label).x, corner.x) << "still inside one hot spot";
    Hover(panel, Stapler);
    EXPECT_EQ(LabelText(label), L"Staple") << "the feature's label";
    EXPECT_EQ(LabelCorner(label).x, ScreenOf(panel, Stapler).x + PrinterPicturePanel::LabelOffsetX);

    Hover(panel, {2, 2});
    EXPECT_FALSE(label->IsFloatingLabelVisible()) << "no hot spot there";
    EXPECT_EQ(GetCapture(), nullptr);
    Hover(panel, SideTray);
    EXPECT_EQ(GetCapture(), panel);
    Hover(panel, {-300, -300});
    EXPECT_EQ(GetCapture(), nullptr) << "leaving the picture lets go";
    EXPECT_FALSE(label->IsFloatingLabelVisible());
}

// Only the items whose feature and conditions hold are drawn; the key colour of a masked item
// leaves the picture, an extra bitmap is laid under its item, a bitmap the library lacks is left out.
TEST_F(PicturePanel, ThePictureDrawsTheItemsWhoseConditionsHold)
{
    static const NamePairRecord notCurrent[] = {{L"*Duplex", L"DuplexTumble"}};
    static const NamePairRecord unknown[] = {{L"*Nowhere", L"Any"}};
    std::vector<PictureItem> items = {
        TestItem(L"", L"", -28, -23, PICTURE_BODY_BITMAP, SRCCOPY),
        TestItem(L"", L"", -45, -60, PICTURE_TRAY_SIDE_BITMAP, PictureMaskedRop),
        TestItem(L"*NoSuchFeature", L"X", 28, -18, PICTURE_STAPLER_BITMAP, SRCCOPY),
        TestItem(L"", L"", 0, 40, 999, SRCCOPY),
        TestItem(L"", L"", 28, 40, PICTURE_STAPLER_BITMAP, SRCCOPY),
        TestItem(L"*OutputBin", L"Side", -45, 40, PICTURE_TRAY_SIDE_BITMAP, SRCCOPY),
    };
    items[4].conditions = notCurrent;
    items[4].conditionCount = 1;
    items.push_back(TestItem(L"", L"", 28, 60, PICTURE_STAPLER_BITMAP, SRCCOPY));
    items.back().conditions = unknown;
    items.back().conditionCount = 1;
    PictureItem drawer = TestItem(L"", L"", -26, 60, PICTURE_DRAWER_BITMAP, SRCAND);
    drawer.extraBitmapId = PICTURE_DRAWER_PAPER_BITMAP;
    drawer.extraRop = SRCCOPY;
    SetPictureLayout(items, {drawer}, {});
    OpenSheet();
    ASSERT_NE(Picture()->GetPanelWindow(), nullptr);
    PanelPicture picture(Picture());
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    const POINT centre = {49, 77};
    auto at = [&](int x, int y) { return picture.At(centre.x + x, centre.y + y); };
    EXPECT_EQ(at(-28 + 10, -23 + 40), BodyColour) << "an item without a feature is always drawn";
    EXPECT_EQ(at(-45 + 0, -60 + 0), face) << "the key colour leaves the picture as it was";
    EXPECT_EQ(at(-45 + 5, -60 + 15), TrayColour) << "the rest of a masked item is drawn";
    EXPECT_EQ(at(28 + 5, -18 + 10), face) << "an item of a feature that does not exist is never drawn";
    EXPECT_EQ(at(28 + 5, 40 + 10), face) << "an item whose condition names an option that is not current is not drawn";
    EXPECT_NE(at(28 + 5, 60 + 10), face) << "a condition on a feature the printer lacks holds";
    EXPECT_EQ(at(-45 + 5, 40 + 15), face) << "an item whose option is not current is not drawn";
    EXPECT_EQ(at(-26 + 10, 60 + 3), RGB(176 & GetRValue(face), 180 & GetGValue(face), 190 & GetBValue(face)))
        << "the second table's item ANDed in";
    EXPECT_EQ(at(-26 + 10, 60 + 1), RGB(176 & 250 & GetRValue(face), 180 & 250 & GetGValue(face), 190 & 220 & GetBValue(face)))
        << "its extra bitmap under it";
}

// Tables of outside input: none, a first item without a bitmap, a thousand items, overlapping
// hot spots, hot spots of features or options that do not exist.
TEST_F(PicturePanel, OddTablesGiveAPictureOrNoneButNeverAFault)
{
    // No picture: no window, no tabs, the preview is the only view.
    for (const std::vector<PictureItem>& first :
         {std::vector<PictureItem>{}, std::vector<PictureItem>{TestItem(L"", L"", 0, 0, 0, SRCCOPY)}}) {
        SetPictureLayout(first, {}, {TestSpot(L"*OutputBin", L"Side", {0, 0, 90, 150}, 0)});
        OpenSheet();
        EXPECT_EQ(Picture()->GetPanelWindow(), nullptr);
        EXPECT_EQ(Preview()->IsPicturePanelShown(), 0);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(page_, MAINPAGE_PICTURE_TAB)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(page_, MAINPAGE_PREVIEW_TAB)));
        Click(MAINPAGE_PICTURE_TAB);
        EXPECT_EQ(Preview()->IsPicturePanelShown(), 0) << "nothing to switch to";
        CloseSheet();
    }

    std::vector<PictureItem> many;
    for (int i = 0; i < 1000; ++i)
        many.push_back(TestItem(i % 2 == 0 ? L"" : L"*OutputBin", L"Upper", i % 60 - 30, i % 90 - 45, PICTURE_STAPLER_BITMAP,
                                i % 3 == 0 ? PictureMaskedRop : SRCCOPY));
    std::vector<HotSpotItem> spots = {
        TestSpot(L"*OutputBin", L"Side", {0, 0, 60, 60}, 1),
        TestSpot(L"*OutputBin", L"Upper", {30, 30, 90, 90}, 1),
        TestSpot(L"*NoSuchFeature", L"X", {0, 100, 90, 120}, 0),
        TestSpot(L"*OutputBin", L"NoSuchOption", {0, 125, 90, 150}, 1),
    };
    SetPictureLayout(many, {}, spots);
    OpenSheet();
    PrinterPicturePanel* panel = Picture();
    ASSERT_NE(panel->GetPanelWindow(), nullptr);
    { PanelPicture picture(panel); }
    const HotSpotItem* table = panel->GetPanelLayout().hotSpots;
    EXPECT_EQ(panel->HitTestHotSpot(40, 40), &table[0]) << "the earlier of two overlapping hot spots";
    EXPECT_EQ(panel->HitTestHotSpot(70, 70), &table[1]);
    EXPECT_EQ(panel->HitTestHotSpot(95, 5), nullptr);
    Press(panel->GetPanelWindow(), {40, 110});
    Press(panel->GetPanelWindow(), {40, 130});
    EXPECT_STREQ(FindFeature(L"*OutputBin")->GetFeatureCurrentOptionName(), L"Upper") << "nothing selected";
    Hover(panel->GetPanelWindow(), {40, 110});
    EXPECT_FALSE(panel->GetPanelLabel()->IsFloatingLabelVisible()) << "no text, no label";
    Hover(panel->GetPanelWindow(), {2, 200});
    EXPECT_EQ(GetCapture(), nullptr);
}

// The picture is drawn again when a feature its items name changes, not for any other; a second
// picture of the same features (the device page's) hears of the changes as well.
TEST_F(PicturePanel, ItsFeaturesRedrawItAndASecondPictureIsLinkedToo)
{
    OpenSheet();
    HWND window = Picture()->GetPanelWindow();
    PropertyPageElement* element = GetPageElement(page_);
    RECT area = Preview()->GetPreviewArea();
    auto* second = new PrinterPicturePanel(context_, area, page_, element, 0, 0);
    EXPECT_EQ(second->GetPanelLabel(), nullptr) << "without hot spots no label";
    second->ShowPicturePanel();
    PumpMessages(50);
    Feature* duplex = FindFeature(ValueMapTargetFeatureName);
    EXPECT_EQ(LinksTo(duplex, Picture()->GetElementFeature()), 1);
    EXPECT_EQ(LinksTo(duplex, second->GetElementFeature()), 1) << "both pictures are linked";

    ValidateRect(window, nullptr);
    ValidateRect(second->GetPanelWindow(), nullptr);
    FindFeature(PreviewFeature3Name)->SelectOptionByName(PreviewOptionName45, SelectUserChange);
    EXPECT_FALSE(NeedsPaint(window)) << "a feature the picture does not show";
    duplex->SelectOptionByName(PreviewOptionName04, SelectUserChange);
    EXPECT_TRUE(NeedsPaint(window)) << "a feature the picture shows";
    EXPECT_TRUE(NeedsPaint(second->GetPanelWindow()));

    SettingNode* secondNode = second->GetElementFeature();
    delete second;
    EXPECT_EQ(LinksTo(duplex, secondNode), 0) << "a picture that goes takes its links along";
}
