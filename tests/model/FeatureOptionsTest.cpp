/*
 * Exercises the option items, choice and number features, text features and groups of the settings
 * model through their public calls. A test builds a ModelFixture, adds features to it, and then
 * compares return codes, current and default options, notifications and host writes. Where
 * validation can put up a message box, a DialogDriver stands in for the user and a
 * RecordingElement counts what the bound control was told. Silent selections set up a state, and
 * user changes inside an open change set leave the undo records that the removal test then
 * inspects.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/DialogDriver.h"
#include "ModelTestDoubles.h"
#include "model/ChangeSet.h"
#include "model/ModelNames.h"
#include "model/OptionConstraint.h"
#include "model/SelectionFlags.h"
#include "model/TextFeature.h"
#include "model/TextOption.h"

namespace {

TEST(OptionItems, NamesLabelsAndNumbers)
{
    // An option made from a number alone has a null name and no label, and the number does not
    // serve as text: comparing with "7" fails for both.
    OptionItem plain(7);
    EXPECT_FALSE(plain.OptionNameEquals(L"7"));
    EXPECT_FALSE(plain.OptionLabelEquals(L"7"));
    EXPECT_EQ(plain.GetOptionName(), nullptr);

    // The name is cut to 63 characters, so the 70 given here are stored short, and later lookups
    // have to use the cut form.
    std::wstring longName(70, L'x');
    NamedOption named(longName.c_str(), L"12 pages", 3);
    EXPECT_EQ(std::wstring(named.GetOptionName()), longName.substr(0, 63));
    // The number is read from the label, not from the name or the value 3: "12 pages" gives 12. A
    // label without a number gives -1.
    EXPECT_EQ(named.ParseOptionLabelNumber(), 12);
    named.SetOptionLabel(L"Letter");
    EXPECT_EQ(named.ParseOptionLabelNumber(), -1);
    // Setting flag bits adds to those already there, so 1 and then 4 give 5. A copy takes the name
    // but starts again with no bits set.
    named.SetOptionFlagBits(1);
    named.SetOptionFlagBits(4);
    EXPECT_EQ(named.GetOptionFlagBits(), 5u);
    NamedOption copy(named);
    EXPECT_EQ(copy.GetOptionFlagBits(), 0u);
    EXPECT_TRUE(copy.OptionNameEquals(longName.substr(0, 63).c_str()));

    TextOption text(L"free");
    EXPECT_EQ(text.GetOptionValue(), 0);
    EXPECT_TRUE(text.OptionNameEquals(L"free"));
}

TEST(FeatureOptions, LookupsValuesAndDefaults)
{
    ModelFixture f;
    Feature* size = f.AddFeature(L"*PageSize", NodeTypePickOne, {L"Letter", L"A4", L"A5"});
    EXPECT_EQ(size->GetOptionCount(), 3);
    // The upper 16 bits carry the node type and the lower 16 the option count, here 3.
    EXPECT_EQ(size->GetTypeAndOptionCount(), (NodeTypePickOne & 0xFFFF0000) | 3);
    // Without its top bit 0x8001 would be index 1, which exists here, so null shows that the bit
    // is checked and not masked away. Index 3 is one past the end.
    EXPECT_EQ(size->GetOptionByIndex(0x8001), nullptr);
    EXPECT_EQ(size->GetOptionByIndex(3), nullptr);
    EXPECT_EQ(size->FindOption(L"A4"), size->GetOptionByIndex(1));
    EXPECT_EQ(size->FindOptionByLabel(L"A5"), size->GetOptionByIndex(2));
    EXPECT_EQ(std::wstring(size->GetOptionNameByValue(2)), L"A5");
    EXPECT_EQ(size->GetOptionNameByValue(-1), nullptr);
    // Starts at a value that no option has, so the 1 read below can come from the lookup alone.
    int32_t value = -5;
    EXPECT_EQ(size->GetOptionValueByName(L"A4", &value), ResultOk);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(size->GetOptionValueByName(L"B5", &value), ResultFailure);

    EXPECT_EQ(size->GetFeatureNodeValue(), -1); // nothing current yet
    EXPECT_EQ(size->GetCurrentOptionIndex(), -1);
    EXPECT_EQ(size->SetDefaultByValue(2), ResultOk);
    EXPECT_EQ(size->GetDefaultNodeValue(), 2);
    // No option has the value -2, so the call fails instead of clearing the default.
    EXPECT_EQ(size->SetDefaultByValue(-2), ResultFailure);
    EXPECT_EQ(size->SetDefaultOption(nullptr), ResultFailure);
    // Moves the current option off the default A5; otherwise the reset below would have nothing to
    // change.
    size->SelectOptionAtIndex(0, SelectSilent);
    EXPECT_FALSE(size->IsFeatureAtDefault());
    EXPECT_EQ(size->ResetToDefault(0), ResultOk);
    EXPECT_TRUE(size->IsFeatureAtDefault());
    // Feature names are compared without regard to case.
    EXPECT_TRUE(size->IsFeatureNamed(L"*pagesize"));
}

TEST(FeatureOptions, RemovingAnOptionLeavesNothingPointingAtIt)
{
    ModelFixture f;
    Feature* size = f.AddFeature(L"*PageSize", NodeTypePickOne, {L"Letter", L"A4", L"A5"});
    Feature* duplex = f.AddFeature(L"*Duplex", NodeTypePickOne, {L"None", L"Long"});
    size->SelectOptionAtIndex(1, SelectSilent);
    // A4 is now both current and default, and the two constraints below name it once on each side,
    // so its removal has to clear four kinds of reference, counting the undo records.
    size->SetDefaultByValue(1);
    OptionConstraint* against = f.Forbid(duplex, 1, size, 1); // *Duplex Long forbidden by A4
    OptionConstraint* at = f.Forbid(size, 1, duplex, 0);      // A4 forbidden by *Duplex None
    f.model.BeginChangeSet(&f);
    // Two recorded moves, A4 to A5 and back, give A4 both roles in the change set: the old option
    // of the first record and the new option of the second.
    size->SelectOptionAtIndex(2, SelectUserChange);
    size->SelectOptionAtIndex(1, SelectSkipCheck | SelectUserChange);

    EXPECT_EQ(size->RemoveOptionByName(L"A4"), ResultOk);
    EXPECT_EQ(size->GetOptionCount(), 2);
    EXPECT_EQ(size->GetCurrentPosition(), nullptr);
    EXPECT_EQ(size->GetDefaultPosition(), nullptr);
    EXPECT_EQ(against->GetConstraintOptionPosB(), nullptr);
    EXPECT_EQ(against->GetConstraintOptionB(), nullptr);
    EXPECT_EQ(at->GetConstraintOptionA(), nullptr);
    // The record A4 -> A5 cannot be undone any more; A5 -> A4 keeps only its old option.
    PtrList* records = f.model.GetCurrentChangeSet()->GetChangeRecords();
    ASSERT_EQ(records->ListGetCount(), 1);

    // The freed list node goes to the next option; nothing may take it for the old A4.
    size->AddOption(new NamedOption(L"B5", L"B5", 7));
    EXPECT_EQ(size->GetCurrentOption(), nullptr);
    // Makes None current, the option that used to forbid A4, before Long is tried. Long was
    // forbidden by A4; that constraint has lost its option B and must not hold Long back now that
    // B5 sits in the list.
    duplex->SelectOptionAtIndex(0, SelectSilent);
    EXPECT_EQ(duplex->SelectOptionAtIndex(1, SelectUserChange), ResultOk);

    // The record that is left still knows A5 as its old option, so the rollback ends there
    // although the new option is gone.
    EXPECT_EQ(f.model.EndChangeSet(&f, ChangeSetRollBack), ResultOk);
    EXPECT_EQ(std::wstring(size->GetFeatureCurrentOptionName()), L"A5"); // the option before the last change
    EXPECT_EQ(size->RemoveOptionAt(nullptr), ResultFailure);
}

// Indexes are 16-bit and their top bit marks "no option": the option past the last valid
// index is refused, and the last one still answers by its index.
TEST(FeatureOptions, TheOptionPastTheIndexLimitIsRefused)
{
    ModelFixture f;
    Feature* many = f.AddFeature(L"*Many", NodeTypeListB, {});
    for (int i = 0; i < Feature::MaxOptionCount; ++i) ASSERT_EQ(many->AddOption(new OptionItem(i)), ResultOk) << i;
    auto* extra = new OptionItem(Feature::MaxOptionCount);
    EXPECT_EQ(many->AddOption(extra), ResultFailure);
    // A refused option stays with the caller, which has to delete it; accepted ones are left to
    // the feature.
    delete extra;
    EXPECT_EQ(many->GetOptionCount(), Feature::MaxOptionCount);
    OptionItem* last = many->GetOptionByIndex(static_cast<uint16_t>(Feature::MaxOptionCount - 1));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetOptionValue(), Feature::MaxOptionCount - 1);
    EXPECT_EQ(many->GetTypeAndOptionCount() & 0xFFFF, Feature::MaxOptionCount);
}

TEST(FeatureOptions, EmptyNumberFeatureHasNoRange)
{
    ModelFixture f;
    // A range feature gets its limits from its options, and this one is given none.
    auto* number = new Feature(L"*Api", L"Api", NodeTypeRange, nullptr, &f.model, f.main, nullptr);
    f.main->AddGroupChild(number);
    // The two start values show that a failed call leaves its output arguments untouched.
    int32_t minimum = 11;
    int32_t maximum = 22;
    EXPECT_FALSE(number->GetValueRange(&minimum, &maximum));
    EXPECT_EQ(minimum, 11);
    EXPECT_EQ(maximum, 22);
    EXPECT_EQ(number->ValidateNode(), ResultOk);
}

TEST(FeatureOptions, RangeValidationShowsTheLimitsAndRevealsTheControl)
{
    struct {
        int value;
        Result expected;
        size_t boxes;
    } const cases[] = {{25, ResultOk, 0}, {400, ResultOk, 0}, {24, ResultFailure, 1}, {401, ResultFailure, 1}};
    for (const auto& c : cases) {
        DialogDriver driver;
        ModelFixture f;
        Feature* scale = f.AddNumber(L"*Scale", NodeTypeRange, 25, 400);
        RecordingElement element;
        scale->BindNode(&element);
        // Setting the value does not check the range, so 401 is stored and turns up only when the
        // group validates its children.
        scale->SetFeatureValue(c.value, SelectSilent);
        EXPECT_EQ(f.main->ValidateNode(), c.expected) << c.value;
        ASSERT_EQ(driver.Boxes().size(), c.boxes) << c.value;
        EXPECT_EQ(element.reveals, static_cast<int>(c.boxes));
        if (c.boxes == 0) continue;
        EXPECT_NE(driver.Boxes()[0].text.find(L"*Scale"), std::wstring::npos);
        EXPECT_NE(driver.Boxes()[0].text.find(L"400"), std::wstring::npos);
    }

    DialogDriver driver;
    ModelFixture f;
    // The count feature is validated directly and not through its group; a value of 0 lies just
    // below its minimum of 1, and the control also gets the focus.
    Feature* copies = f.AddNumber(CountFeatureName, NodeTypeRange, 1, 999);
    RecordingElement element;
    copies->BindNode(&element);
    copies->SetFeatureValue(0, SelectSilent);
    EXPECT_EQ(copies->ValidateNode(), ResultFailure);
    EXPECT_EQ(element.focuses, 1);
}

TEST(TextFeatures, DefaultsQuotesAndNotifications)
{
    ModelFixture f;
    auto* job = new TextFeature(L"*JobName", L"Job", NodeTypeText, 3, TextLengthTag, &f.model, f.main, nullptr);
    f.main->AddGroupChild(job);
    RecordingElement field;
    job->BindNode(&field);

    // The quotes are removed from the default but kept in the current text. The two therefore
    // differ, and the reset below counts as a real change with one notification and one refresh.
    EXPECT_EQ(job->SetDefaultText(L"\"Untitled\""), ResultOk);
    EXPECT_EQ(std::wstring(job->GetDefaultText()), L"Untitled");
    EXPECT_EQ(std::wstring(job->GetTextValue()), L"\"Untitled\"");
    EXPECT_EQ(job->ResetToDefault(0), ResultOk);
    EXPECT_EQ(std::wstring(job->GetTextValue()), L"Untitled");
    EXPECT_EQ(f.context.notified.size(), 1u);
    EXPECT_EQ(field.refreshes, 1);

    // The same text again is no change and notifies nobody. A new text notifies but does not
    // refresh the control, while null empties the text and does both.
    job->SetTextValue(L"Untitled");
    EXPECT_EQ(f.context.notified.size(), 1u);
    job->SetTextValue(L"Report");
    EXPECT_EQ(f.context.notified.size(), 2u);
    EXPECT_EQ(field.refreshes, 1);
    job->SetTextValue(nullptr);
    EXPECT_EQ(std::wstring(job->GetTextValue()), L"");
    EXPECT_EQ(f.context.notified.size(), 3u);
    EXPECT_EQ(field.refreshes, 2);

    // Text is cut to 511 characters, so 600 go in and 511 come back.
    std::wstring longText(600, L't');
    job->SetTextValue(longText.c_str());
    EXPECT_EQ(std::wstring(job->GetTextValue()).size(), 511u);
}

TEST(FeatureGroups, ValidationByTextLengthAndResetFromLastToFirst)
{
    struct {
        const wchar_t* text;
        Result expected;
    } const cases[] = {{L"", ResultOk}, {L"ab", ResultFailure}, {L"abc", ResultOk}};
    for (const auto& c : cases) {
        ModelFixture f;
        auto* job = new TextFeature(L"*JobName", L"Job", NodeTypeText, 3, TextLengthTag, &f.model, f.main, nullptr);
        f.main->AddGroupChild(job);
        job->SetTextValue(c.text);
        EXPECT_EQ(f.main->ValidateNode(), c.expected) << c.text;
    }

    ModelFixture f;
    Feature* first = f.AddFeature(L"*First", NodeTypeListB, {L"a", L"b"});
    Feature* second = f.AddFeature(L"*Second", NodeTypeListB, {L"a", L"b"});
    // Both features are moved off their defaults, so that resetting the group has to write both of
    // them.
    for (Feature* feature : {first, second}) {
        feature->SetDefaultByValue(0);
        feature->SelectOptionAtIndex(1, SelectSilent);
    }
    // Drops what the setup may have written, leaving the order of the reset's own writes: the last
    // child comes first.
    f.host.writes.clear();
    EXPECT_EQ(f.main->ResetToDefault(1), ResultOk);
    EXPECT_EQ(f.host.writes, (std::vector<std::wstring>{L"*Second", L"*First"}));
}

} // namespace
