#include "view/ControlElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWindow.h"
#include "ViewFixture.h"
#include "model/ModelNames.h"
#include "model/TextFeature.h"
#include "support/MessagePump.h"
#include "view/ViewNames.h"

namespace {

constexpr int EditId = 10008;

// A control element with one edit, as text fields have.
class EditProbe : public ControlElement {
public:
    EditProbe(HWND host, ViewContext* context, SettingNode* node) : ControlElement(host, context, node, nullptr) {}
    Result CreateControl(const RECT* area) override
    {
        // The base class goes first, because the edit is then placed by its x_ and y_ and created
        // in its host window.
        ControlElement::CreateControl(area);
        edit = CreateWindowExW(0, EditClassName, L"", WS_CHILD | WS_VISIBLE | WS_BORDER, x_, y_, 100, 20,
                               GetElementHostWindow(), reinterpret_cast<HMENU>(EditId), GetElementInstance(), nullptr);
        return ResultOk;
    }
    // The node is ignored, since this element has a single edit to focus.
    Result FocusNode(SettingNode*) override
    {
        SetFocus(edit);
        return ResultOk;
    }
    HWND edit = nullptr;
};

struct TextCase {
    const wchar_t* tag;
    const wchar_t* text;
    size_t boxes;
};

} // namespace

class TextLength : public testing::Test {
protected:
    void SetUp() override
    {
        // The focus checks below need an active window of this thread, as GetFocus reports the
        // focus of the calling thread.
        SetForegroundWindow(window_.Handle());
        SetActiveWindow(window_.Handle());
    }
    // The result belongs to fields_ and must not be used after its entry there is removed.
    EditProbe* Field(const wchar_t* name, const wchar_t* tag, int length, int top)
    {
        TextFeature* text = fixture_.AddText(name, tag, length);
        auto* field = new EditProbe(window_.Handle(), &fixture_.context, text);
        RECT area = {10, top, 200, 30};
        field->CreateControl(&area);
        fields_.emplace_back(field);
        return field;
    }

    ViewFixture fixture_;
    TestWindow window_{0, 0, 300, 200};
    std::vector<std::unique_ptr<EditProbe>> fields_;
};

TEST_F(TextLength, AShortTaggedTextShowsTheMessageAndTakesTheFocusBack)
{
    const TextCase cases[] = {
        {TextLengthTag, L"abc", 1},  // one short of four
        {TextLengthTag, L"", 0},     // empty: not yet typed
        {TextLengthTag, L"abcd", 0}, // complete
        {nullptr, L"abc", 0},        // untagged texts have no length to reach
    };
    // Gives the focus somewhere to go within the same window, which counts as leaving the field
    // but not the page.
    EditProbe* other = Field(L"*Other", nullptr, 0, 100);
    for (const auto& c : cases) {
        fixture_.context.boxes.clear();
        EditProbe* field = Field(L"*Pin", c.tag, 4, 10);
        static_cast<TextFeature*>(field->GetElementFeature())->SetTextValue(c.text);
        SetFocus(other->edit);
        ASSERT_EQ(GetFocus(), other->edit);
        EXPECT_EQ(field->OnFocusLost(window_.Handle(), field->edit, EditId), ResultOk);
        EXPECT_EQ(fixture_.context.boxes.size(), c.boxes) << c.text;
        if (c.boxes != 0) {
            EXPECT_EQ(fixture_.context.boxes[0], TextTooShortStringId);
            EXPECT_EQ(GetFocus(), field->edit) << "the focus returns to the short field";
        }
        // The last entry is the field of this round; the other field stays first. The element goes
        // before its node, which it refers to, and the node is then removed so that the next round
        // can add the same name afresh.
        fields_.pop_back();
        SettingNode* pin = fixture_.model.FindNode(L"*Pin");
        fixture_.main->RemoveGroupChild(pin);
        delete pin;
    }
}

// A minimum above the 511 characters a text keeps is the 511: a full text satisfies it, both
// at the focus loss and when the page is left.
TEST_F(TextLength, AMinimumAboveWhatATextKeepsIsCappedByIt)
{
    constexpr int Kept = static_cast<int>(TextFeature::TextSize - 1);
    EditProbe* other = Field(L"*Other", nullptr, 0, 100);
    EditProbe* field = Field(L"*Long", TextLengthTag, 600, 10);
    auto* text = static_cast<TextFeature*>(field->GetElementFeature());
    EXPECT_EQ(text->GetTextMinLength(), Kept);
    const struct {
        size_t length;
        size_t boxes;
        Result group;
    } cases[] = {{static_cast<size_t>(Kept), 0, ResultOk}, {static_cast<size_t>(Kept - 1), 1, ResultFailure}};
    for (const auto& c : cases) {
        fixture_.context.boxes.clear();
        text->SetTextValue(std::wstring(c.length, L'x').c_str());
        SetFocus(other->edit);
        field->OnFocusLost(window_.Handle(), field->edit, EditId);
        EXPECT_EQ(fixture_.context.boxes.size(), c.boxes) << c.length;
        EXPECT_EQ(fixture_.main->ValidateGroup(), c.group) << c.length;
    }
}

TEST_F(TextLength, TwoShortFieldsDoNotPassTheMessageBackAndForth)
{
    EditProbe* first = Field(L"*PinA", TextLengthTag, 4, 10);
    EditProbe* second = Field(L"*PinB", TextLengthTag, 4, 50);
    static_cast<TextFeature*>(first->GetElementFeature())->SetTextValue(L"1");
    static_cast<TextFeature*>(second->GetElementFeature())->SetTextValue(L"2");
    SetFocus(second->edit);
    // While the first field's box is up, the second loses the focus too.
    fixture_.context.whileBoxShown = [&] { second->OnFocusLost(window_.Handle(), second->edit, EditId); };
    first->OnFocusLost(window_.Handle(), first->edit, EditId);
    EXPECT_EQ(fixture_.context.boxes.size(), 1u);
    EXPECT_EQ(GetFocus(), first->edit);
}

TEST_F(TextLength, FocusLeavingThePageShowsNothing)
{
    EditProbe* field = Field(L"*Pin", TextLengthTag, 4, 10);
    static_cast<TextFeature*>(field->GetElementFeature())->SetTextValue(L"12");
    TestWindow elsewhere(320, 0, 200, 100);
    HWND button = elsewhere.AddChild(ButtonClassName, WS_TABSTOP, 1, 10, 10, 80, 24);
    SetForegroundWindow(elsewhere.Handle());
    SetFocus(button);
    // Confirms that the focus really left for the other window; otherwise the empty list of boxes
    // would prove nothing. The text is two characters short, so its length alone would call for
    // the message.
    ASSERT_EQ(GetFocus(), button);
    field->OnFocusLost(window_.Handle(), field->edit, EditId);
    EXPECT_TRUE(fixture_.context.boxes.empty());
}
