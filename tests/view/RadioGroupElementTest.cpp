/*
 * Checks a group of radio buttons on real windows: its geometry, its limit on buttons, its focus
 * handling and its status icons. A test puts a feature into the fixture's model, and Make turns it
 * into an element with controls in the host window. Clicks then go in through ElementHost::Notify,
 * and the outcome is read from the feature's current option, the recorded writes and the buttons'
 * check marks. Window entry 0 is the group box, so the option at index n has its button at entry n
 * + 1.
 */
#include "view/RadioGroupElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ElementHost.h"
#include "TestWindow.h"
#include "ViewFixture.h"
#include "model/Feature.h"
#include "model/ModelNames.h"
#include "model/NamedOption.h"
#include "model/OptionItem.h"
#include "model/SelectionFlags.h"
#include "view/ViewNames.h"

namespace {

// The two offsets differ and neither is zero, so an element that swapped or ignored them would
// fail the position checks.
constexpr LONG AreaLeft = 2;
constexpr LONG AreaTop = 10;

bool IsChecked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// A click on a radio button, as the control reports it (it does not check itself).
void Click(HWND button) { ElementHost::Notify(button, BN_CLICKED); }

// A radio button that, given the focus while unchecked, reports a click to its parent.
WNDPROC focusClickProc = nullptr;
// The button's own procedure runs first, so the check state is read after the button has handled
// the focus. That procedure is kept in one global, so only one button at a time can be replaced
// this way.
LRESULT CALLBACK ReportClickOnFocus(HWND button, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = CallWindowProcW(focusClickProc, button, message, wParam, lParam);
    if (message == WM_SETFOCUS && SendMessageW(button, BM_GETCHECK, 0, 0) != BST_CHECKED) Click(button);
    return result;
}

} // namespace

class RadioGroup : public testing::Test {
protected:
    // The element joins the host before its controls are made, and the refresh then brings the
    // buttons in line with the feature. The returned pointer does not own the element; owned_
    // does.
    RadioGroupElement* Make(Feature* feature, LONG top = AreaTop)
    {
        auto* element = new RadioGroupElement(host_.Handle(), &fixture_.context, feature, nullptr);
        owned_.emplace_back(element);
        host_.Add(element);
        RECT area = {AreaLeft, top, 300, 200};
        element->CreateControl(&area);
        element->RefreshElement();
        return element;
    }

    ViewFixture fixture_;
    ElementHost host_{&fixture_.context, 420, 420};
    // Declared last and so destroyed first: the elements go while the host window and the context
    // they were given still exist.
    std::vector<std::unique_ptr<UiElement>> owned_;
};

TEST_F(RadioGroup, IsAGroupBoxWithOneButtonPerOptionOneRowApart)
{
    Feature* feature = fixture_.AddFeature(L"*Bin", NodeTypePickOne, {L"Upper", L"Middle", L"Lower"}, nullptr,
                                           L"Output bin");
    RadioGroupElement* element = Make(feature);
    EXPECT_EQ(element->GetWindowCount(), 4);
    HWND group = element->GetRadioWindow(0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(group, GWL_STYLE)), 0x50000007u);
    EXPECT_EQ(GetDlgCtrlID(group), RadioGroupBoxWindowId);
    RECT groupRect = RectIn(group, host_.Handle());
    EXPECT_EQ(groupRect.left, AreaLeft + 45);
    EXPECT_EQ(groupRect.top, AreaTop);
    EXPECT_EQ(groupRect.right - groupRect.left, 214);
    EXPECT_EQ(groupRect.bottom - groupRect.top, element->GetElementHeight());

    // The integer division rounds down, and the positions below depend on it: a font height of 13
    // gives 1495 / 100 = 14, so the buttons start at 24, 38 and 52.
    int pitch = fixture_.context.GetFontHeight(group) * 115 / 100;
    for (int entry = 1; entry <= 3; ++entry) {
        HWND button = element->GetRadioWindow(entry);
        ASSERT_NE(button, nullptr);
        // A checked radio button takes the tab stop itself.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(button, GWL_STYLE)) & ~WS_TABSTOP, 0x50000004u);
        EXPECT_EQ(GetDlgCtrlID(button), RadioButtonWindowId);
        RECT rect = RectIn(button, host_.Handle());
        EXPECT_EQ(rect.left, AreaLeft + 45 + 9);
        EXPECT_EQ(rect.top, AreaTop + entry * pitch) << entry;
        EXPECT_EQ(rect.right - rect.left, 173);
        EXPECT_LE(rect.bottom, groupRect.bottom) << "inside the group";
        EXPECT_EQ(element->FindElementByWindow(button), element);
    }
    EXPECT_EQ(element->GetRadioWindow(4), nullptr);
    EXPECT_EQ(element->FindElementByWindow(host_.Handle()), nullptr);

    element->MoveElementTo(AreaLeft, 200);
    EXPECT_EQ(RectIn(element->GetRadioWindow(2), host_.Handle()).top, 200 + 2 * pitch);
    EXPECT_EQ(RectIn(element->GetRadioWindow(2), host_.Handle()).left, AreaLeft + 45 + 9);
}

TEST_F(RadioGroup, ButtonsFollowTheFeatureAndClicksSelectByPlace)
{
    Feature* feature = fixture_.AddFeature(L"*Orient", NodeTypePickOne, {L"Portrait", L"Landscape"});
    feature->SelectOptionAtIndex(1, SelectSilent);
    RadioGroupElement* element = Make(feature);
    EXPECT_FALSE(IsChecked(element->GetRadioWindow(1)));
    EXPECT_TRUE(IsChecked(element->GetRadioWindow(2)));

    // The button does not check itself, so the changed marks below show that the click went to the
    // feature and came back to the buttons.
    Click(element->GetRadioWindow(1));
    EXPECT_STREQ(feature->GetFeatureCurrentOptionName(), L"Portrait");
    EXPECT_EQ(fixture_.host.writes, std::vector<std::wstring>{L"*Orient"});
    EXPECT_TRUE(IsChecked(element->GetRadioWindow(1)));
    EXPECT_FALSE(IsChecked(element->GetRadioWindow(2)));

    Click(element->GetRadioWindow(0)); // the group box names no option
    EXPECT_STREQ(feature->GetFeatureCurrentOptionName(), L"Portrait");
    EXPECT_EQ(fixture_.host.writes.size(), 1u);

    // No refresh is called here: the element follows the feature's change by itself.
    feature->SelectOptionAtIndex(1, SelectUserChange); // a change made elsewhere
    EXPECT_TRUE(IsChecked(element->GetRadioWindow(2)));
    element->AdvanceOption();
    EXPECT_STREQ(feature->GetFeatureCurrentOptionName(), L"Portrait") << "wraps to the first";
}

TEST_F(RadioGroup, NeverMakesMoreButtonsThanItHasRoomFor)
{
    // Options added after the element was made get no button.
    Feature* growing = fixture_.AddFeature(L"*Grow", NodeTypePickOne, {L"A", L"B", L"C"});
    // Built without Make, because the options have to arrive between construction and
    // CreateControl. The count is fixed at construction: three options and the box give 4,
    // although the feature has 15 options when the controls are made.
    auto* element = new RadioGroupElement(host_.Handle(), &fixture_.context, growing, nullptr);
    owned_.emplace_back(element);
    for (int n = 0; n < 12; ++n) growing->AddOption(new NamedOption(L"Late", L"Late", 10 + n));
    RECT area = {AreaLeft, AreaTop, 300, 200};
    element->CreateControl(&area);
    EXPECT_EQ(element->GetWindowCount(), 4);
    EXPECT_EQ(element->GetRadioWindow(4), nullptr);

    Feature* many = fixture_.AddManyOptions(L"*Many", NodeTypePickOne, 1000);
    many->SelectOptionAtIndex(999, SelectSilent);
    RadioGroupElement* crowded = Make(many, 150);
    // The group box takes one of the slots, so at most WindowSlots - 1 options get a button, and
    // the option at index 999 is beyond them.
    EXPECT_EQ(crowded->GetWindowCount(), RadioGroupElement::WindowSlots);
    crowded->RefreshElement(); // the current option has no button: none is set
    for (int entry = 1; entry < crowded->GetWindowCount(); ++entry) {
        EXPECT_FALSE(IsChecked(crowded->GetRadioWindow(entry)));
    }

    Feature* none = fixture_.AddFeature(L"*None", NodeTypeRange, {});
    RadioGroupElement empty(host_.Handle(), &fixture_.context, none, nullptr);
    EXPECT_EQ(empty.CreateControl(&area), ResultFailure) << "no option list";
    EXPECT_EQ(empty.FocusNode(none), ResultFailure);
    EXPECT_EQ(empty.GetWindowCount(), 1);
}

TEST_F(RadioGroup, TheFocusGoesToTheCurrentOptionWithoutChangingIt)
{
    SetForegroundWindow(host_.Handle());
    Feature* feature = fixture_.AddFeature(L"*Bin", NodeTypePickOne, {L"Upper", L"Middle", L"Lower"});
    feature->SelectOptionAtIndex(2, SelectSilent);
    RadioGroupElement* element = Make(feature);
    EXPECT_EQ(element->FocusNode(feature), ResultOk);
    EXPECT_EQ(GetFocus(), element->GetRadioWindow(3));
    EXPECT_STREQ(feature->GetFeatureCurrentOptionName(), L"Lower");

    // Without a current option the first button gets the focus and nothing is chosen (a radio
    // button may report a click when it gets the focus unchecked).
    Feature* unset = fixture_.AddFeature(L"*Unset", NodeTypePickOne, {});
    unset->AddOption(new NamedOption(L"One", L"One", 0));
    unset->AddOption(new NamedOption(L"Two", L"Two", 1));
    RadioGroupElement* other = Make(unset, 150);
    // The click such a button reports is played here as the platform sends it: this build's
    // button control does not report it, so the gate's work would not show otherwise.
    HWND first = other->GetRadioWindow(1);
    focusClickProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(first, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ReportClickOnFocus)));
    // The focus is parked on the other group first. If the button already had it, no WM_SETFOCUS
    // would arrive and the click would not be played.
    SetFocus(element->GetRadioWindow(3));
    fixture_.host.writes.clear();
    EXPECT_EQ(other->FocusNode(unset), ResultOk);
    EXPECT_EQ(GetFocus(), first);
    // The count proves that the click was sent and turned away; the unchanged option alone would
    // also fit a click that never came.
    EXPECT_EQ(host_.droppedClicks, 1) << "the focus click met the closed gate";
    EXPECT_EQ(unset->GetCurrentOption(), nullptr);
    EXPECT_EQ(fixture_.context.gate, 1) << "the gate is open again";
    EXPECT_TRUE(fixture_.host.writes.empty());
    // The button gets its own procedure back, so later focus changes report no more clicks.
    SetWindowLongPtrW(first, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(focusClickProc));

    // A group whose buttons were never made answers failure and leaves the focus where it is.
    RadioGroupElement unmade(host_.Handle(), &fixture_.context, unset, nullptr);
    SetFocus(element->GetRadioWindow(3));
    EXPECT_EQ(unmade.FocusNode(unset), ResultFailure);
    EXPECT_EQ(GetFocus(), element->GetRadioWindow(3));
}

TEST_F(RadioGroup, StatusIconsStandBesideTheTaggedGroupAndFlaggedOptions)
{
    Feature* feature = fixture_.AddFeature(L"*Finish", NodeTypePickOne, {L"None", L"Staple", L"Punch"}, ClassTagB,
                                           L"Finishing & binding");
    feature->GetOptionByIndex(1)->SetOptionFlagBits(ClassFlagB);
    feature->GetOptionByIndex(2)->SetOptionFlagBits(ClassFlagC);
    fixture_.context.SetOptionIcon(L"*Finish", L"None", 2);
    fixture_.context.iconLoads.clear();
    RadioGroupElement* element = Make(feature);
    // One load for the tagged group, then one for each flagged option in order. The icon set for
    // None adds no load, and its button is not shifted either.
    EXPECT_EQ(fixture_.context.iconLoads, (std::vector<uint16_t>{StatusIconB, StatusIconB, StatusIconC}));
    RECT group = RectIn(element->GetRadioWindow(0), host_.Handle());
    // An icon moves its control 17 to the right: the box from 47 to 64, which puts the first
    // button at 73 and the flagged second one at 90.
    EXPECT_EQ(group.left, AreaLeft + 45 + 17);
    EXPECT_EQ(RectIn(element->GetRadioWindow(1), host_.Handle()).left, group.left + 9);
    EXPECT_EQ(RectIn(element->GetRadioWindow(2), host_.Handle()).left, group.left + 9 + 17);

    Make(fixture_.AddFeature(L"*Orient", NodeTypePickOne, {L"Portrait", L"Landscape"}, nullptr, L"Orientation"), 170);
    host_.WritePicture(L"view-radiogroup");
}
