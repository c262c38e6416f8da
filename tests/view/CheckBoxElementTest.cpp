#include "view/CheckBoxElement.h"
#include "view/SeparatorElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ElementHost.h"
#include "TestWindow.h"
#include "ViewFixture.h"
#include "model/ChangeSet.h"
#include "model/Feature.h"
#include "model/ModelNames.h"
#include "model/SelectionFlags.h"
#include "view/ViewNames.h"

namespace {

// Left and top of the default area; the expected positions below are written as offsets from them.
constexpr LONG AreaLeft = 2;
constexpr LONG AreaTop = 10;

std::wstring WindowText(HWND window)
{
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    return text;
}

bool IsChecked(HWND box) { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// A user's click: the box changes its state and tells its parent.
void Click(HWND box) { SendMessageW(box, BM_CLICK, 0, 0); }

} // namespace

class CheckBox : public testing::Test {
protected:
    // Answers an element that already has its window and shows the feature's state. The fixture
    // keeps ownership, so tests must not delete it.
    CheckBoxElement* Make(Feature* feature, RECT area = {AreaLeft, AreaTop, 300, 40})
    {
        auto* element = new CheckBoxElement(host_.Handle(), &fixture_.context, feature, nullptr);
        owned_.emplace_back(element);
        host_.Add(element);
        element->CreateControl(&area);
        // The refresh follows the creation, so that there is a window to take the feature's
        // current option.
        element->RefreshElement();
        return element;
    }
    // OffWord has index 0 and OnWord index 1, which matters where a test names an option by its
    // index.
    Feature* Staple(const wchar_t* tag = nullptr)
    {
        return fixture_.AddFeature(L"*Staple", NodeTypeListA, {OffWord, OnWord}, tag, L"Staple");
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // elements go before the host window, and both before the fixture whose context they were
    // given.
    ViewFixture fixture_;
    ElementHost host_{&fixture_.context, 400, 300};
    std::vector<std::unique_ptr<UiElement>> owned_;
};

TEST_F(CheckBox, IsCreatedWithItsStyleIdPlaceAndBoldLabel)
{
    CheckBoxElement* element = Make(Staple());
    HWND box = element->GetCheckBoxWindow();
    ASSERT_NE(box, nullptr);
    // WS_GROUP is masked out, so the box passes with or without it, while all the other style bits
    // must match exactly.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(box, GWL_STYLE)) & ~WS_GROUP, 0x50010003u);
    EXPECT_EQ(GetDlgCtrlID(box), CheckBoxWindowId);
    EXPECT_EQ(WindowText(box), L"Staple");
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)), fixture_.context.GetUiFont(UiFontBold));

    // The expected size comes from the label as measured by the context, so the test does not
    // depend on the font's metrics. The place is fixed: left 2 + 45 = 47 and top 10 + 3 = 13.
    SIZE label = {};
    fixture_.context.MeasureScaledTextWidth(host_.Handle(), L"Staple", &label);
    RECT rect = RectIn(box, host_.Handle());
    EXPECT_EQ(rect.left, AreaLeft + 45);
    EXPECT_EQ(rect.top, AreaTop + 3);
    EXPECT_EQ(rect.right - rect.left, label.cx + 10);
    EXPECT_EQ(rect.bottom - rect.top, label.cy + 3);
    EXPECT_EQ(element->GetElementTypeCode(), ElementTypeCheckBox);
    EXPECT_EQ(element->FindElementByWindow(box), element);
    EXPECT_EQ(element->FindElementByWindow(host_.Handle()), nullptr);
}

TEST_F(CheckBox, ClassTagsShiftTheBoxForTheirStatusIconAndAreasCutTheSize)
{
    const struct {
        const wchar_t* tag;
        int shift;
        uint16_t icon;
    } cases[] = {
        {ClassTagB, 17, StatusIconB},
        {ClassTagC, 17, StatusIconC},
        {ClassTagA, 17, StatusIconA},
        {nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        // The context's list grows with each load, so it is emptied for each case; otherwise the
        // second case would also see the icon of the first.
        fixture_.context.iconLoads.clear();
        Feature* feature = fixture_.AddFeature(L"*Tagged", NodeTypeListA, {OffWord, OnWord}, c.tag, L"Tagged");
        CheckBoxElement* element = Make(feature);
        // With a class tag the box starts at 2 + 45 + 17 = 64, without one at 47.
        EXPECT_EQ(RectIn(element->GetCheckBoxWindow(), host_.Handle()).left, AreaLeft + 45 + c.shift);
        if (c.icon != 0) {
            EXPECT_EQ(fixture_.context.iconLoads, std::vector<uint16_t>{c.icon});
        } else {
            EXPECT_TRUE(fixture_.context.iconLoads.empty());
        }
        element->DestroyControls();
        EXPECT_EQ(element->GetCheckBoxWindow(), nullptr);
    }

    // The third number of the area acts as a width, not as a right edge: with left 2 and 50 given,
    // the element is 50 wide, not 48.
    CheckBoxElement* narrow = Make(fixture_.AddFeature(L"*Long", NodeTypeListA, {OffWord, OnWord}, nullptr,
                                                      L"A rather long label for a check box"),
                                   {AreaLeft, AreaTop, 50, 40});
    EXPECT_EQ(narrow->GetElementWidth(), 50);
    RECT rect = RectIn(narrow->GetCheckBoxWindow(), host_.Handle());
    EXPECT_EQ(rect.right - rect.left, 50);
}

TEST_F(CheckBox, AClickReachesTheFeatureAndAChangeElsewhereReachesTheBox)
{
    Feature* staple = Staple();
    CheckBoxElement* element = Make(staple);
    HWND box = element->GetCheckBoxWindow();
    EXPECT_FALSE(IsChecked(box));

    // One click must select the option, write the feature to the host exactly once, notify the
    // context and leave the box ticked.
    Click(box);
    EXPECT_STREQ(staple->GetFeatureCurrentOptionName(), OnWord);
    EXPECT_EQ(fixture_.host.writes, std::vector<std::wstring>{L"*Staple"});
    EXPECT_FALSE(fixture_.context.notified.empty());
    EXPECT_TRUE(IsChecked(box));

    // The test does not refresh the element here, so the change has to reach the box from the
    // feature by itself.
    staple->SelectOptionByName(OffWord, SelectUserChange); // a preset or a link, say
    EXPECT_FALSE(IsChecked(box));

    // Inside an open change set the click leaves an undo record.
    int owner = 0;
    fixture_.model.BeginChangeSet(&owner);
    Click(box);
    EXPECT_EQ(fixture_.model.GetCurrentChangeSet()->GetChangeRecords()->ListGetCount(), 1);
    // The feature was at OffWord when the set was opened and the click took it to OnWord, so the
    // rollback must restore OffWord and clear the box as well.
    fixture_.model.EndChangeSet(&owner, ChangeSetRollBack);
    EXPECT_STREQ(staple->GetFeatureCurrentOptionName(), OffWord);
    EXPECT_FALSE(IsChecked(box));

    // Advancing from OffWord gives the same result as a click, without going through the window.
    element->AdvanceOption();
    EXPECT_STREQ(staple->GetFeatureCurrentOptionName(), OnWord);
    EXPECT_TRUE(IsChecked(box));
}

TEST_F(CheckBox, ARefusedChoicePutsTheBoxBack)
{
    Feature* staple = Staple();
    Feature* duplex = fixture_.AddFeature(L"*Duplex", NodeTypePickOne, {L"None", L"Long"});
    // Index 1 of the first feature is OnWord and index 0 of the second is None, so the click below
    // asks for the forbidden option.
    fixture_.Forbid(staple, 1, duplex, 0, false); // stapling forbidden without two-sided printing
    CheckBoxElement* element = Make(staple);
    Click(element->GetCheckBoxWindow());
    // The click has already ticked the box when the choice is refused, so the tick must be taken
    // back too. The conflict is reported once and nothing is written to the host.
    EXPECT_EQ(fixture_.conflicts.calls, 1);
    EXPECT_STREQ(staple->GetFeatureCurrentOptionName(), OffWord);
    EXPECT_FALSE(IsChecked(element->GetCheckBoxWindow()));
    EXPECT_TRUE(fixture_.host.writes.empty());
}

TEST_F(CheckBox, ShowsTheCurrentOptionWhateverItsNames)
{
    // Neither word is current: an empty box.
    Feature* three = fixture_.AddFeature(L"*Three", NodeTypeListA, {OffWord, OnWord, L"Maybe"});
    // Selected before the element exists, so this checks the state that the first refresh gives,
    // not a later update.
    three->SelectOptionByName(L"Maybe", SelectSilent);
    CheckBoxElement* threeBox = Make(three);
    EXPECT_FALSE(IsChecked(threeBox->GetCheckBoxWindow()));

    // Two options with names of their own: the second is the checked state, and clicks work.
    Feature* plain = fixture_.AddFeature(L"*Plain", NodeTypeListA, {L"Off", L"On"});
    CheckBoxElement* element = Make(plain);
    HWND box = element->GetCheckBoxWindow();
    EXPECT_FALSE(IsChecked(box));
    Click(box);
    EXPECT_STREQ(plain->GetFeatureCurrentOptionName(), L"On");
    EXPECT_TRUE(IsChecked(box));
    plain->SelectOptionAtIndex(0, SelectUserChange);
    EXPECT_FALSE(IsChecked(box));
}

// Options where only one of the two words names an option: the words cannot say which state
// the other option is, so the position does, and both options stay reachable.
TEST_F(CheckBox, OneWordAloneIsMappedByPositionAndBothOptionsStayReachable)
{
    const struct {
        const wchar_t* name;
        const wchar_t* first;
        const wchar_t* second;
    } cases[] = {{L"*OnFirst", OnWord, L"Auto"}, {L"*OffSecond", L"Auto", OffWord}, {L"*OffFirst", OffWord, L"Auto"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name);
        Feature* feature = fixture_.AddFeature(c.name, NodeTypeListA, {c.first, c.second});
        feature->SelectOptionAtIndex(0, SelectSilent);
        CheckBoxElement* element = Make(feature);
        HWND box = element->GetCheckBoxWindow();
        EXPECT_FALSE(IsChecked(box));
        Click(box);
        EXPECT_STREQ(feature->GetFeatureCurrentOptionName(), c.second);
        EXPECT_TRUE(IsChecked(box));
        Click(box);
        EXPECT_STREQ(feature->GetFeatureCurrentOptionName(), c.first);
        EXPECT_FALSE(IsChecked(box));
        element->AdvanceOption();
        EXPECT_STREQ(feature->GetFeatureCurrentOptionName(), c.second);
        EXPECT_TRUE(IsChecked(box));
    }
}

TEST_F(CheckBox, WithoutAHostInstanceNothingIsCreated)
{
    Feature* staple = Staple();
    // The element lives on the stack and is not added to a host. Without a window, creating and
    // refreshing still succeed, whereas focusing and advancing answer a failure.
    CheckBoxElement element(nullptr, &fixture_.context, staple, nullptr);
    RECT area = {0, 0, 0, 0};
    EXPECT_EQ(element.CreateControl(&area), ResultOk);
    EXPECT_EQ(element.GetCheckBoxWindow(), nullptr);
    EXPECT_EQ(element.FocusNode(staple), ResultFailure);
    EXPECT_EQ(element.RefreshElement(), ResultOk);
    EXPECT_EQ(element.AdvanceOption(), ResultFailure);
    // The area's width is 0 here and must not act as a limit, unlike the 50 of the narrow case.
    EXPECT_GT(element.GetElementWidth(), 0) << "an area without a size keeps the measured one";
}

TEST_F(CheckBox, MovesWithItsOffsetsAndDrawsItsIconsForThePicture)
{
    Feature* staple = Staple(ClassTagB);
    // OnWord alone is given an icon; the checks without a hit or a frame below rely on OffWord
    // having none.
    fixture_.context.SetOptionIcon(L"*Staple", OnWord, 2);
    CheckBoxElement* element = Make(staple);
    // The move sets the element's origin and the box keeps its offsets: left stays 2 + 45 + 17 =
    // 64 and top becomes 60 + 3 = 63.
    element->MoveElementTo(AreaLeft, 60);
    RECT rect = RectIn(element->GetCheckBoxWindow(), host_.Handle());
    EXPECT_EQ(rect.left, AreaLeft + 45 + 17);
    EXPECT_EQ(rect.top, 63);
    // Selects OnWord, so that there is an icon to find, hit and frame.
    Click(element->GetCheckBoxWindow());
    RECT icon = {};
    element->GetIconRect(&icon);
    EXPECT_EQ(icon.left, 6);
    EXPECT_EQ(icon.top, 63 - 6);
    // The icon starts at 6, 57, so the point 20, 70 falls inside it, while 200, 70 lies to its
    // right.
    EXPECT_EQ(element->HitElementIcon(host_.Handle(), 20, 70), 1);
    EXPECT_EQ(element->HitElementIcon(host_.Handle(), 200, 70), 0);
    EXPECT_EQ(element->DrawElementIconFrame(host_.Handle(), RectFrameSunken), ResultOk);
    EXPECT_EQ(fixture_.context.frames, std::vector<int>{RectFrameSunken});
    // With two options, advancing from OnWord goes round to OffWord. The frame count therefore
    // stays at 1, from the sunken frame above.
    element->AdvanceOption(); // an option without an icon: no hit, no frame
    EXPECT_EQ(element->HitElementIcon(host_.Handle(), 20, 70), 0);
    element->DrawElementIconFrame(host_.Handle(), RectFrameRaised);
    EXPECT_EQ(fixture_.context.frames.size(), 1u);
    // Back to OnWord, so that the picture shows the box ticked and with its option icon.
    element->AdvanceOption();

    // This row and the next have no checks of their own: they are placed below the first, at 120
    // and 170, to fill the picture.
    Make(fixture_.AddFeature(L"*Collate", NodeTypeListA, {OffWord, OnWord}, ClassTagC, L"Collate & sort"),
         {AreaLeft, 120, 300, 40});
    Make(fixture_.AddFeature(L"*Plain", NodeTypeListA, {OffWord, OnWord}, nullptr, L"Print on both sides"),
         {AreaLeft, 170, 300, 40});
    host_.WritePicture(L"view-checkbox");
}

TEST(Separator, IsAnEtchedLineThatNoClickFinds)
{
    ViewFixture fixture;
    ElementHost host(&fixture.context, 400, 120);
    // The feature is null, since a separator stands for none.
    SeparatorElement separator(host.Handle(), &fixture.context, nullptr, nullptr);
    RECT area = {AreaLeft, AreaTop, 300, 40};
    ASSERT_EQ(separator.CreateControl(&area), ResultOk);
    HWND line = separator.GetLineWindow();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(line, GWL_STYLE)), 0x50000010u);
    EXPECT_EQ(GetDlgCtrlID(line), SeparatorWindowId);
    RECT rect = RectIn(line, host.Handle());
    // The line has the same offsets of 45 and 3 from its area as an untagged check box.
    EXPECT_EQ(rect.left, AreaLeft + 45);
    EXPECT_EQ(rect.top, AreaTop + 3);
    RECT client = {};
    GetClientRect(line, &client);
    EXPECT_EQ(client.right, 250) << "the etched style adds its edge around the line";
    EXPECT_EQ(separator.GetElementHeight(), 1);
    // Even the separator's own window finds no element, in contrast to the check box, which
    // answers itself for its window.
    EXPECT_EQ(separator.FindElementByWindow(line), nullptr);
    EXPECT_EQ(separator.FocusNode(nullptr), ResultOk);
    EXPECT_EQ(separator.GetElementTypeCode(), ElementTypeSeparator);

    separator.MoveElementTo(AreaLeft, 60);
    // The handle is the one from before the move, so the line must be moved and not created again.
    EXPECT_EQ(RectIn(line, host.Handle()).top, 63);
    host.WritePicture(L"view-separator");
    separator.DestroyControls();
    // Asks the system about the old handle, which shows that the window is really gone and not
    // merely forgotten by the element.
    EXPECT_FALSE(IsWindow(line));
}
