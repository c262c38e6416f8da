#include "view/NumberFieldElement.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "EditInput.h"
#include "ElementHost.h"
#include "TestWindow.h"
#include "ViewFixture.h"
#include "model/Feature.h"
#include "model/NamedOption.h"
#include "model/SelectionFlags.h"
#include "support/DialogDriver.h"
#include "view/FieldNames.h"
#include "view/ViewNames.h"

namespace {

// Left edge of every field's area; expected positions are worked out from it, such as 10 + 45 = 55
// for the edit and 10 + 45 + 79 = 134 for the range label.
constexpr int AreaLeft = 10;

class NumberFieldTest : public testing::Test {
protected:
    // The limits are carried by two options named Minimum and Maximum. The value is also stored as
    // the default, so a later reset returns to it.
    Feature* Number(const wchar_t* name, const wchar_t* tag, int32_t minimum, int32_t maximum, int32_t value)
    {
        auto* feature = new Feature(name, name, NodeTypeEngineNumber, tag, &fixture.model, fixture.main, nullptr);
        feature->AddOption(new NamedOption(L"Minimum", L"Minimum", minimum));
        feature->AddOption(new NamedOption(L"Maximum", L"Maximum", maximum));
        fixture.main->AddGroupChild(feature);
        // Silent, so this first value is not logged as a host write and the tests can count writes
        // from zero.
        feature->SetFeatureValue(value, SelectSilent);
        feature->SetFeatureDefaultValue(value);
        return feature;
    }
    // The fixture owns the element through fields; the host and the caller get plain pointers that
    // stay valid until the test ends.
    NumberFieldElement* Field(Feature* feature, int top)
    {
        auto* field = new NumberFieldElement(host.Handle(), &fixture.context, feature, nullptr);
        fields.emplace_back(field);
        RECT area = {AreaLeft, top, 400, 60};
        field->CreateControl(&area);
        host.Add(field);
        return field;
    }
    // The tests move the keyboard focus and read it back, so the host window is brought to the
    // front first.
    void SetUp() override { SetForegroundWindow(host.Handle()); }
    // Counts each logged write of the name, so repeated writes add up and a name never written
    // gives 0.
    size_t HostWrites(const wchar_t* name)
    {
        return static_cast<size_t>(std::count(fixture.host.writes.begin(), fixture.host.writes.end(), name));
    }
    // Moves the focus to another control, so the field's edit reports EN_KILLFOCUS.
    void LeaveField()
    {
        // Made on the first call and reused afterwards; as a child of the host window it is
        // destroyed together with it.
        if (elsewhere == nullptr)
            elsewhere = CreateWindowExW(0, ButtonClassName, L"Other", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 400, 360, 80,
                                        24, host.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
        SetFocus(elsewhere);
    }

    // The order of these members matters: they are destroyed from last to first, so the elements
    // go before the host window, and both go before the context they point to.
    ViewFixture fixture;
    ElementHost host{&fixture.context, 520, 420};
    std::vector<std::unique_ptr<NumberFieldElement>> fields;
    HWND elsewhere = nullptr;
};

std::wstring TextOf(HWND window)
{
    return WindowText(window);
}

} // namespace

TEST_F(NumberFieldTest, CreatesItsControlsForTheRange)
{
    // The limit is the length of the longer bound, with the minus counted: -10 to 10 gives 3,
    // -1000 to 10 gives 5. Typing is restricted to digits where the minimum is not negative,
    // because ES_NUMBER would also block the minus key.
    const struct {
        const wchar_t* name;
        const wchar_t* tag;
        int32_t minimum;
        int32_t maximum;
        int32_t value;
        bool digitsOnly;
        int limit;
        const wchar_t* range;
    } cases[] = {
        {L"*Copies", ZeroPadTag, 1, 999, 5, true, 3, L"(001 - 999)"},
        {L"*Offset", nullptr, -10, 10, 0, false, 3, L"(-10 - 10)"},
        // The minimum has more characters than the maximum, and still fits.
        {L"*Shift", nullptr, -1000, 10, -200, false, 5, L"(-1000 - 10)"},
        // Beyond the 16-bit range of the old up-down messages.
        {L"*Sheets", nullptr, 0, 100000, 70000, true, 6, L"(0 - 100000)"},
    };
    int top = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name);
        NumberFieldElement* field = Field(Number(c.name, c.tag, c.minimum, c.maximum, c.value), top);
        HWND label = field->GetLabelWindow();
        HWND edit = field->GetEditWindow();
        HWND upDown = field->GetUpDownWindow();
        HWND range = field->GetRangeLabelWindow();
        ASSERT_TRUE(label && edit && upDown && range);
        EXPECT_EQ(field->GetElementTypeCode(), ElementTypeNumberField);
        // The ids are the same for each field even though all fields here share one host window,
        // so an id alone does not tell which field a control belongs to.
        EXPECT_EQ(GetDlgCtrlID(label), 10009);
        EXPECT_EQ(GetDlgCtrlID(edit), 10008);
        EXPECT_EQ(GetDlgCtrlID(upDown), 10010);
        EXPECT_EQ(GetDlgCtrlID(range), 10011);
        EXPECT_EQ(field->GetNumberFlags(), c.minimum < 0 ? NumberFlagNegative : 0u);
        DWORD style = static_cast<DWORD>(GetWindowLongW(edit, GWL_STYLE));
        EXPECT_EQ((style & ES_NUMBER) != 0, c.digitsOnly);
        EXPECT_EQ(style & (WS_GROUP | WS_TABSTOP), static_cast<DWORD>(WS_GROUP | WS_TABSTOP));
        EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), c.limit);
        // A new edit shows the plain number even with the zero-pad tag: *Copies starts as 5 while
        // its range label already reads 001. Padding comes when the focus leaves.
        EXPECT_EQ(TextOf(edit), std::to_wstring(c.value));
        EXPECT_EQ(TextOf(range), c.range);
        int low = 0;
        int high = 0;
        // The 32-bit message hands both bounds back through the two pointers.
        SendMessageW(upDown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
        EXPECT_EQ(low, c.minimum);
        EXPECT_EQ(high, c.maximum);
        EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(upDown, UDM_GETBUDDY, 0, 0)), edit);

        // The vertical layout follows the height of the label text. If that is 16, the edit starts
        // 15 below the top and is 21 high, so it ends at 36, which is exactly the element height 2
        // * 16 + 4.
        SIZE measured = {};
        fixture.context.MeasureScaledTextWidth(host.Handle(), c.name, &measured);
        RECT labelRect = RectIn(label, host.Handle());
        RECT editRect = RectIn(edit, host.Handle());
        RECT rangeRect = RectIn(range, host.Handle());
        EXPECT_EQ(labelRect.left, AreaLeft + 45);
        EXPECT_EQ(labelRect.top, top);
        EXPECT_EQ(editRect.left, AreaLeft + 45);
        EXPECT_EQ(editRect.top, top + measured.cy - 1);
        EXPECT_EQ(editRect.bottom - editRect.top, measured.cy + 5);
        EXPECT_EQ(rangeRect.left, AreaLeft + 45 + 79);
        EXPECT_EQ(rangeRect.top, top + measured.cy + 1);
        EXPECT_EQ(field->GetElementHeight(), 2 * measured.cy + 4);
        top += field->GetElementHeight() + 10;
    }
    // Calls the focus handler directly on the zero-padded *Copies field, so the picture is taken
    // after the step that pads its text.
    fields[0]->OnFocusLost(host.Handle(), fields[0]->GetEditWindow(), 10008);
    host.WritePicture(L"number-fields");

    // A number feature without the options that carry its limits shows 0 to 100.
    auto* bare = new Feature(L"*Bare", L"Bare", NodeTypeEngineNumber, nullptr, &fixture.model, fixture.main, nullptr);
    fixture.main->AddGroupChild(bare);
    NumberFieldElement* field = Field(bare, top);
    EXPECT_EQ(TextOf(field->GetRangeLabelWindow()), L"(0 - 100)");
    // Three characters, the length of the fallback maximum 100.
    EXPECT_EQ(SendMessageW(field->GetEditWindow(), EM_GETLIMITTEXT, 0, 0), 3);
}

TEST_F(NumberFieldTest, ACompleteTypedNumberIsStoredAndPaddedWhenTheFocusLeaves)
{
    Feature* copies = Number(L"*Copies", ZeroPadTag, 1, 999, 5);
    NumberFieldElement* field = Field(copies, 10);
    HWND edit = field->GetEditWindow();
    // No real focus change is needed here: the handler gets the edit and its id as the
    // notification would deliver them, and turns 5 into 005.
    field->OnFocusLost(host.Handle(), edit, 10008);
    EXPECT_EQ(TextOf(edit), L"005");

    // FocusNode also selects the whole text. That is why the 7 typed below replaces 005 instead of
    // being added to it, which the limit of three characters would refuse.
    ASSERT_EQ(field->FocusNode(copies), ResultOk);
    EXPECT_EQ(GetFocus(), edit);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);
    TypeInto(edit, L"7");
    EXPECT_EQ(copies->GetNodeValue(), 7);
    // One typed digit makes one write; the silent start value and the padding before it made none.
    EXPECT_EQ(HostWrites(L"*Copies"), 1u);
    LeaveField();
    EXPECT_EQ(TextOf(edit), L"007");
    EXPECT_EQ(copies->GetNodeValue(), 7);

    // The up-down's arrows set the edit's text, which stores the next value.
    SendMessageW(field->GetUpDownWindow(), UDM_SETPOS32, 0, 8);
    // A single-line edit reports a change for text set from code just as it does for typing, so
    // this takes the same path to the feature.
    SetWindowTextW(edit, L"8");
    EXPECT_EQ(copies->GetNodeValue(), 8);
}

TEST_F(NumberFieldTest, ALoneMinusWaitsForADigit)
{
    Feature* offset = Number(L"*Offset", nullptr, -10, 10, 3);
    NumberFieldElement* field = Field(offset, 10);
    HWND edit = field->GetEditWindow();
    // Emptying the edit is not a change of value either: the feature keeps 3 and nothing is
    // written.
    SetWindowTextW(edit, L"");
    TypeInto(edit, L"-");
    EXPECT_EQ(TextOf(edit), L"-");
    EXPECT_EQ(offset->GetNodeValue(), 3);
    EXPECT_EQ(HostWrites(L"*Offset"), 0u);
    // The minus is still in the edit, so the text becomes -4, the first complete number and
    // therefore the only write.
    TypeInto(edit, L"4");
    EXPECT_EQ(offset->GetNodeValue(), -4);
    EXPECT_EQ(HostWrites(L"*Offset"), 1u);
}

// What is no number is replaced at once by the stored value, and nothing is stored; a paste of
// 100,000 digits is cut to the edit's limit first.
TEST_F(NumberFieldTest, RefusesTextThatIsNoNumber)
{
    Feature* copies = Number(L"*Copies", nullptr, 1, 999, 12);
    Feature* offset = Number(L"*Offset", nullptr, -10, 10, -3);
    NumberFieldElement* copiesField = Field(copies, 10);
    NumberFieldElement* offsetField = Field(offset, 80);
    const std::wstring huge(100000, L'9');
    // A sign is refused for *Copies, whose minimum is 1, even when digits follow. *Offset accepts
    // a minus, but only in front, so 1-2 is refused.
    const struct {
        NumberFieldElement* field;
        const wchar_t* text;
    } refused[] = {
        {copiesField, L"1a"}, {copiesField, L"x"},   {copiesField, L"1.5"}, {copiesField, L"+5"},
        {copiesField, L"-5"}, {offsetField, L"1-2"}, {offsetField, L"#"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.text).substr(0, 8));
        Feature* feature = static_cast<Feature*>(c.field->GetElementFeature());
        int32_t before = feature->GetNodeValue();
        // ES_NUMBER filters only typed characters. Text set from code gets past it, so the
        // element's own check has to put the stored value back.
        SetWindowTextW(c.field->GetEditWindow(), c.text);
        EXPECT_EQ(TextOf(c.field->GetEditWindow()), std::to_wstring(before));
        EXPECT_EQ(feature->GetNodeValue(), before);
    }
    // Putting the old text back changes the edit again, and that must not be logged as a write.
    EXPECT_TRUE(fixture.host.writes.empty());

    // The limit counts characters already present, so the edit is emptied to leave room for all
    // three nines.
    SetWindowTextW(copiesField->GetEditWindow(), L"");
    PasteInto(copiesField->GetEditWindow(), huge);
    EXPECT_EQ(TextOf(copiesField->GetEditWindow()), L"999");
    EXPECT_EQ(copies->GetNodeValue(), 999);
}

// A stored value longer than the edit's limit (the host's, say) shortens key by key: each
// shorter number is taken, not put back.
TEST_F(NumberFieldTest, AValueLongerThanTheLimitCanBeShortened)
{
    Feature* copies = Number(L"*Copies", nullptr, 1, 999, 1);
    NumberFieldElement* field = Field(copies, 10);
    // A value above the maximum of 999 is accepted by the feature. The element is refreshed by
    // hand because the change is silent.
    copies->SelectOptionByValue(70000, SelectSilent);
    field->RefreshElement();
    HWND edit = field->GetEditWindow();
    ASSERT_EQ(TextOf(edit), L"70000");
    SetFocus(edit);
    // Puts the caret behind the fifth digit, so the backspace removes the last zero. The remaining
    // 7000 is still longer than the limit of 3 but is stored.
    SendMessageW(edit, EM_SETSEL, 5, 5);
    SendMessageW(edit, WM_CHAR, VK_BACK, 0);
    EXPECT_EQ(TextOf(edit), L"7000");
    EXPECT_EQ(copies->GetNodeValue(), 7000);
    // The edit's limit does not cut text set from code, so all 20 digits reach the conversion,
    // which stops at 2147483647 and not at the field's maximum.
    SetWindowTextW(edit, std::wstring(20, L'9').c_str());
    EXPECT_EQ(copies->GetNodeValue(), INT32_MAX) << "past 32 bits: the nearest limit";
}

// Out of the range a typed number is stored as it is; the page's check refuses it with the
// feature's range message.
TEST_F(NumberFieldTest, ANumberOutOfTheRangeIsLeftToThePageCheck)
{
    // Created before the check runs, so that the message box it raises is recorded.
    DialogDriver driver;
    Feature* offset = Number(L"*Offset", nullptr, -10, 10, 0);
    NumberFieldElement* field = Field(offset, 10);
    SetWindowTextW(field->GetEditWindow(), L"-11");
    EXPECT_EQ(offset->GetNodeValue(), -11);
    EXPECT_EQ(field->ValidateElementFeature(), ResultFailure);
    ASSERT_EQ(driver.Boxes().size(), 1u);
    // The typed -11 does not contain -10, so a match can only come from the lower bound in the
    // message.
    EXPECT_NE(driver.Boxes()[0].text.find(L"-10"), std::wstring::npos);
}

TEST_F(NumberFieldTest, ShowsChangesMadeElsewhereAndResetsToTheDefault)
{
    Feature* copies = Number(L"*Copies", nullptr, 1, 999, 1);
    NumberFieldElement* field = Field(copies, 10);
    HWND edit = field->GetEditWindow();
    copies->SelectOptionByValue(42, SelectUserChange);
    EXPECT_EQ(TextOf(edit), L"42");
    SetWindowTextW(edit, L"042");
    field->RefreshElement();
    EXPECT_EQ(TextOf(edit), L"042") << "leading zeros alone are no change";

    SetWindowTextW(edit, L"300");
    ASSERT_EQ(copies->GetNodeValue(), 300);
    // A constraint that would refuse the default (its option of value 1, while the tray is
    // the upper one): the reset takes the default all the same, without a conflict.
    Feature* tray = fixture.AddFeature(L"*Tray", NodeTypePickOne, {L"Upper", L"Lower"});
    fixture.Forbid(copies, 0, tray, 0, false);
    EXPECT_EQ(field->ResetElement(0), ResultOk);
    EXPECT_EQ(copies->GetNodeValue(), 1);
    EXPECT_EQ(TextOf(edit), L"1");
    EXPECT_EQ(fixture.conflicts.calls, 0) << "no constraint check on the way back to the default";
}

TEST_F(NumberFieldTest, MovesAndFindsItsControls)
{
    NumberFieldElement* field = Field(Number(L"*Copies", nullptr, 1, 999, 1), 10);
    HWND label = field->GetLabelWindow();
    HWND edit = field->GetEditWindow();
    HWND upDown = field->GetUpDownWindow();
    HWND range = field->GetRangeLabelWindow();
    RECT editBefore = RectIn(edit, host.Handle());
    RECT upDownBefore = RectIn(upDown, host.Handle());
    RECT rangeBefore = RectIn(range, host.Handle());
    // The arguments are the new left and top of the area, not an offset: going from (10, 10) to
    // (2, 150) shifts the controls by -8 and 140.
    ASSERT_EQ(field->MoveElementTo(2, 150), ResultOk);
    EXPECT_EQ(field->GetElementY(), 150);
    int dy = 150 - 10;
    int dx = 2 - AreaLeft;
    for (auto [window, before] : {std::pair{edit, editBefore}, std::pair{upDown, upDownBefore}, std::pair{range, rangeBefore}}) {
        RECT after = RectIn(window, host.Handle());
        EXPECT_EQ(after.left, before.left + dx);
        EXPECT_EQ(after.top, before.top + dy);
        EXPECT_EQ(after.right - after.left, before.right - before.left);
    }
    EXPECT_EQ(RectIn(label, host.Handle()).left, 2 + 45);
    for (HWND window : {label, edit, upDown}) EXPECT_EQ(field->FindElementByWindow(window), field);
    // The range label does not lead back to its element, and a null window matches nothing.
    EXPECT_EQ(field->FindElementByWindow(range), nullptr);
    EXPECT_EQ(field->FindElementByWindow(nullptr), nullptr);
}

// The arrow keys step the value through the up-down, past the 16-bit limits and from a padded
// text, and each step reaches the feature.
TEST_F(NumberFieldTest, ArrowKeysStepTheStoredValue)
{
    Feature* copies = Number(L"*Copies", ZeroPadTag, 1, 999, 5);
    Feature* sheets = Number(L"*Sheets", nullptr, 0, 100000, 70000);
    NumberFieldElement* copiesField = Field(copies, 10);
    NumberFieldElement* sheetsField = Field(sheets, 80);
    // Pads the text first, so the first step has to read 005 as 5 to arrive at 6.
    copiesField->OnFocusLost(host.Handle(), copiesField->GetEditWindow(), FieldEditWindowId);
    ASSERT_EQ(TextOf(copiesField->GetEditWindow()), L"005");
    // The steps build on each other: the last one returns to 70000 only because the one before
    // reached 70001.
    const struct {
        NumberFieldElement* field;
        Feature* feature;
        WPARAM key;
        int32_t expected;
    } steps[] = {
        {copiesField, copies, VK_UP, 6},
        {sheetsField, sheets, VK_UP, 70001},
        {sheetsField, sheets, VK_DOWN, 70000},
    };
    for (const auto& step : steps) {
        HWND edit = step.field->GetEditWindow();
        SetFocus(edit);
        // The key goes to the edit, which has the focus, and not to the up-down.
        SendMessageW(edit, WM_KEYDOWN, step.key, 0);
        SendMessageW(edit, WM_KEYUP, step.key, 0);
        EXPECT_EQ(step.feature->GetNodeValue(), step.expected);
    }
    EXPECT_EQ(HostWrites(L"*Sheets"), 2u);
}
