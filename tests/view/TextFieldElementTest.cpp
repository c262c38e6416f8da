/*
 * Tests a labelled text field against a real edit control and the text feature behind it. Text
 * goes in by typing, pasting or setting the window text, and the checks read it back from both the
 * edit and the feature, which must agree after filtering and cutting. Changes also go the other
 * way, from the feature to the edit. Layout checks compare window rectangles with sizes measured
 * from the font in use, so they hold for any font height.
 */
#include "view/TextFieldElement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "EditInput.h"
#include "ElementHost.h"
#include "TestWindow.h"
#include "ViewFixture.h"
#include "model/ModelNames.h"
#include "model/Preset.h"
#include "model/TextFeature.h"
#include "view/FieldNames.h"
#include "view/ViewNames.h"

namespace {

// The left edge of the area each field gets. Label and edit are expected 45 pixels to the right of
// it.
constexpr int AreaLeft = 10;

class TextFieldTest : public testing::Test {
protected:
    // Makes a text feature and its field at the given height. The vector owns the field, while the
    // host gets a plain pointer. The index in fields follows the order of the calls, which the
    // first test uses.
    TextFieldElement* Field(const wchar_t* name, const wchar_t* tag, int length, int top)
    {
        TextFeature* text = fixture.AddText(name, tag, length);
        auto* field = new TextFieldElement(host.Handle(), &fixture.context, text, nullptr);
        fields.emplace_back(field);
        RECT area = {AreaLeft, top, 400, 60};
        field->CreateControl(&area);
        host.Add(field);
        return field;
    }
    static TextFeature* TextOf(TextFieldElement* field) { return static_cast<TextFeature*>(field->GetElementFeature()); }
    // Measures with the same context and window as the fields, so expected positions follow the
    // font.
    SIZE LabelSize(const wchar_t* label)
    {
        SIZE size = {};
        fixture.context.MeasureScaledTextWidth(host.Handle(), label, &size);
        return size;
    }
    void SetUp() override { SetForegroundWindow(host.Handle()); }
    // Counts how often the context was notified under this name, so a test can tell a new notice
    // from earlier ones by comparing counts.
    size_t Notifications(const wchar_t* name)
    {
        return static_cast<size_t>(std::count(fixture.context.notified.begin(), fixture.context.notified.end(), name));
    }

    // Destruction runs in reverse order: the fields go first, then the host window, and last the
    // model and context they refer to.
    ViewFixture fixture;
    ElementHost host{&fixture.context, 520, 420};
    std::vector<std::unique_ptr<TextFieldElement>> fields;
};

DWORD StyleOf(HWND window)
{
    return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
}

} // namespace

TEST_F(TextFieldTest, CreatesLabelAndEditByTagsAndLength)
{
    int fontHeight = fixture.context.GetFontHeight(host.Handle());
    // Lengths 14 and 20 lie on either side of the step from the narrow to the wide edit. Length 0
    // sets no limit of its own and gives 511. Length 100 makes a multi-line edit without
    // ES_AUTOHSCROLL, so its text wraps.
    const struct {
        const wchar_t* name;
        const wchar_t* tag;
        int length;
        int width;
        DWORD wanted;   // style bits that must be set
        DWORD unwanted; // style bits that must not
        int limit;
    } cases[] = {
        {L"*Wide", nullptr, 20, 250, ES_AUTOHSCROLL, ES_NUMBER | ES_PASSWORD | ES_MULTILINE, 20},
        {L"*Narrow", nullptr, 14, 100, ES_AUTOHSCROLL, ES_NUMBER | ES_PASSWORD | ES_MULTILINE, 14},
        {L"*Digits", DigitsTag, 6, 100, ES_NUMBER, ES_PASSWORD, 6},
        {L"*Code", MaskedTagA, 8, 100, ES_PASSWORD, ES_NUMBER, 8},
        {L"*Free", nullptr, 0, 100, ES_AUTOHSCROLL, ES_MULTILINE, 511},
        {L"*Long", nullptr, 100, 250, WS_VSCROLL | ES_MULTILINE, ES_AUTOHSCROLL, 100},
    };
    int top = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name);
        TextFieldElement* field = Field(c.name, c.tag, c.length, top);
        HWND label = field->GetLabelWindow();
        HWND edit = field->GetEditWindow();
        ASSERT_NE(label, nullptr);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(field->GetElementTypeCode(), ElementTypeTextField);
        EXPECT_EQ(GetDlgCtrlID(label), 10009);
        EXPECT_EQ(GetDlgCtrlID(edit), 10008);
        EXPECT_EQ(GetParent(edit), host.Handle());
        EXPECT_EQ(WindowText(label), c.name);
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)), fixture.context.GetUiFont(UiFontBold));
        EXPECT_EQ(StyleOf(edit) & c.wanted, c.wanted);
        EXPECT_EQ(StyleOf(edit) & c.unwanted, 0u);
        EXPECT_EQ(StyleOf(edit) & (WS_CHILD | WS_VISIBLE | WS_TABSTOP), static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_TABSTOP));
        EXPECT_NE(GetWindowLongW(edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
        EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), c.limit);

        SIZE measured = LabelSize(c.name);
        RECT labelRect = RectIn(label, host.Handle());
        RECT editRect = RectIn(edit, host.Handle());
        EXPECT_EQ(labelRect.left, AreaLeft + 45);
        EXPECT_EQ(labelRect.top, top);
        EXPECT_EQ(labelRect.right - labelRect.left, measured.cx);
        EXPECT_EQ(editRect.left, AreaLeft + 45);
        // The edit overlaps the label by one pixel. With a measured height of 16 and top 10 it
        // starts at 25 and is 21 high, ending at 46, which is the top plus the element height of 2
        // * 16 + 4 = 36.
        EXPECT_EQ(editRect.top, top + measured.cy - 1);
        EXPECT_EQ(editRect.right - editRect.left, c.width);
        // Integer division gives whole lines: length 100 with a font height of 16 is 1600 / 2 /
        // 500 = 1 line, so the edit is 16 + 5 = 21 pixels high.
        int lines = static_cast<int>(static_cast<unsigned>(c.length) * fontHeight / 2 / 500);
        if ((c.wanted & ES_MULTILINE) != 0) {
            EXPECT_EQ(editRect.bottom - editRect.top, fontHeight * lines + 5);
            EXPECT_EQ(field->GetElementHeight(), fontHeight + fontHeight * lines + 5 + 4);
        } else {
            EXPECT_EQ(editRect.bottom - editRect.top, measured.cy + 5);
            EXPECT_EQ(field->GetElementHeight(), 2 * measured.cy + 4);
        }
        top += field->GetElementHeight() + 6;
    }
    // The indices follow the table above: 0 is *Wide, 3 is *Code and 5 is *Long. The picture is
    // written after the refresh so that it shows these texts.
    TextOf(fields[0].get())->SetTextValue(L"Quarterly report, final");
    TextOf(fields[3].get())->SetTextValue(L"4711");
    TextOf(fields[5].get())->SetTextValue(L"A note long enough to need more than the one line that a narrow field has");
    for (auto& field : fields) field->RefreshElement();
    host.WritePicture(L"text-fields");
}

TEST_F(TextFieldTest, TypedTextReachesTheFeatureFiltered)
{
    // The allowed characters come from the tag or from the feature's name: letters alone drop the
    // 7, a list of two classes keeps both but drops the comma and the point, and a field without a
    // tag keeps everything typed.
    const struct {
        const wchar_t* name;
        const wchar_t* tag;
        const wchar_t* typed;
        const wchar_t* kept;
    } cases[] = {
        {L"*Initials", LettersTag, L"ab7c", L"abc"},
        {NoCommaFeatureName, nullptr, L"12,34", L"1234"},
        {L"*Account", L"letters,digits", L"ab,1.2", L"ab12"},
        {L"*Comment", nullptr, L"a, b.", L"a, b."},
    };
    int top = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name);
        TextFieldElement* field = Field(c.name, c.tag, 20, top);
        TypeInto(field->GetEditWindow(), c.typed);
        EXPECT_STREQ(TextOf(field)->GetTextValue(), c.kept);
        // The edit has to show the filtered text too, not just the feature, or the user would see
        // characters that were not kept.
        EXPECT_EQ(WindowText(field->GetEditWindow()), c.kept);
        EXPECT_GT(Notifications(c.name), 0u);
        top += field->GetElementHeight() + 6;
    }
}

TEST_F(TextFieldTest, ClearingEmptiesTheFeatureOnce)
{
    TextFieldElement* field = Field(L"*Name", nullptr, 20, 10);
    TypeInto(field->GetEditWindow(), L"ab");
    ASSERT_STREQ(TextOf(field)->GetTextValue(), L"ab");
    SetWindowTextW(field->GetEditWindow(), L"");
    EXPECT_STREQ(TextOf(field)->GetTextValue(), L"");
    // Taken after the first clearing. Setting an empty text again changes nothing, so the count
    // must stay the same.
    size_t afterFirst = Notifications(L"*Name");
    SetWindowTextW(field->GetEditWindow(), L"");
    EXPECT_EQ(Notifications(L"*Name"), afterFirst);
}

// A change made elsewhere shows in the edit; a reset gives back the description's default text.
TEST_F(TextFieldTest, ShowsChangesMadeElsewhereAndResetsToTheDefault)
{
    TextFieldElement* field = Field(L"*Name", nullptr, 20, 10);
    TextFeature* text = TextOf(field);
    // The quotes belong to the description's text. The refresh shows them as they are, while the
    // reset further down gives the text without them.
    text->SetDefaultText(L"\"Draft\"");
    field->RefreshElement();
    EXPECT_EQ(WindowText(field->GetEditWindow()), L"\"Draft\"");

    text->SetTextValue(L"Set by a preset");
    text->RefreshNode();
    EXPECT_EQ(WindowText(field->GetEditWindow()), L"Set by a preset");

    SetWindowTextW(field->GetEditWindow(), L"Final");
    ASSERT_STREQ(text->GetTextValue(), L"Final");
    EXPECT_EQ(field->ResetElement(0), ResultOk);
    EXPECT_STREQ(text->GetTextValue(), L"Draft");
    EXPECT_EQ(WindowText(field->GetEditWindow()), L"Draft");

    // A null text counts as empty, and the edit shows it without a refresh call in between.
    text->SetTextValue(nullptr);
    EXPECT_EQ(WindowText(field->GetEditWindow()), L"");
}

// No text longer than the feature keeps gets in: a paste is cut to the edit's limit, and a text
// set around the limit is cut by the feature, never past its buffer.
TEST_F(TextFieldTest, AHugePasteIsCutToTheLimit)
{
    // Far longer than any limit in the table. What is kept is the field's length if that is below
    // 511, and 511 otherwise; a length of 0 also gives 511.
    const std::wstring huge(100000, L'x');
    const struct {
        const wchar_t* name;
        int length;
        size_t kept;
    } cases[] = {{L"*Free", 0, 511}, {L"*Short", 20, 20}, {L"*Long", 600, 511}};
    int top = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        TextFieldElement* field = Field(c.name, nullptr, c.length, top);
        PasteInto(field->GetEditWindow(), huge);
        EXPECT_EQ(wcslen(TextOf(field)->GetTextValue()), c.kept);
        EXPECT_EQ(WindowText(field->GetEditWindow()).size(), c.kept);
        // Set from elsewhere, past the limit (a multi-line edit would take long to wrap it).
        if ((GetWindowLongW(field->GetEditWindow(), GWL_STYLE) & ES_MULTILINE) == 0) {
            // An edit's limit holds for typing and pasting but not for SetWindowTextW, so here the
            // feature alone has to cut the text. The length kept is therefore TextSize - 1, even
            // for the field limited to 20.
            SetWindowTextW(field->GetEditWindow(), huge.c_str());
            EXPECT_EQ(wcslen(TextOf(field)->GetTextValue()), TextFeature::TextSize - 1);
        }
        top += field->GetElementHeight() + 6;
    }
}

// What the user types into a masked field reaches the feature, but no preset.
TEST_F(TextFieldTest, AMaskedTextIsTypedButNeverSavedInAPreset)
{
    TextFieldElement* code = Field(L"*AccessCode", MaskedTagC, 8, 10);
    TextFieldElement* name = Field(L"*JobName", nullptr, 20, 60);
    TypeInto(code->GetEditWindow(), L"4711");
    TypeInto(name->GetEditWindow(), L"Report");
    EXPECT_STREQ(TextOf(code)->GetTextValue(), L"4711");
    // Both features hold text by now, so a missing entry comes from the mask and not from an empty
    // value. *JobName shows that saving itself works.
    Preset preset(L"Saved", 0, 1, 1, 0);
    fixture.main->SaveToPreset(&preset);
    EXPECT_FALSE(preset.PresetHasEntryFor(L"*AccessCode"));
    EXPECT_TRUE(preset.PresetHasEntryFor(L"*JobName"));
}

TEST_F(TextFieldTest, MovesFindsAndFocusesItsControls)
{
    TextFieldElement* field = Field(L"*Name", nullptr, 20, 10);
    HWND label = field->GetLabelWindow();
    HWND edit = field->GetEditWindow();
    RECT labelBefore = RectIn(label, host.Handle());
    RECT editBefore = RectIn(edit, host.Handle());
    // The X passed is the element's own, so label and edit land at 2 + 45. The distance between
    // them and the edit's width must survive the move.
    EXPECT_EQ(field->MoveElementTo(2, 120), ResultOk);
    EXPECT_EQ(field->GetElementX(), 2);
    EXPECT_EQ(field->GetElementY(), 120);
    RECT labelAfter = RectIn(label, host.Handle());
    RECT editAfter = RectIn(edit, host.Handle());
    EXPECT_EQ(labelAfter.left, 2 + 45);
    EXPECT_EQ(labelAfter.top, 120);
    EXPECT_EQ(editAfter.left, 2 + 45);
    EXPECT_EQ(editAfter.top - labelAfter.top, editBefore.top - labelBefore.top);
    EXPECT_EQ(editAfter.right - editAfter.left, editBefore.right - editBefore.left);

    EXPECT_EQ(field->FindElementByWindow(edit), field);
    EXPECT_EQ(field->FindElementByWindow(label), field);
    EXPECT_EQ(field->FindElementByWindow(host.Handle()), nullptr);
    EXPECT_EQ(field->FindElementByWindow(nullptr), nullptr);
    EXPECT_EQ(field->FocusNode(field->GetElementFeature()), ResultOk);
    EXPECT_EQ(GetFocus(), edit);

    // A second field on the same feature whose CreateControl never ran. It has no windows to focus
    // or move, so both calls have to report failure.
    TextFieldElement unmade(host.Handle(), &fixture.context, TextOf(field), nullptr);
    EXPECT_EQ(unmade.FocusNode(nullptr), ResultFailure);
    EXPECT_EQ(unmade.MoveElementTo(0, 0), ResultFailure);
}
