/*
 * Checks how a feature takes a new current option and which side effects follow from the selection
 * flags. A selection may pass a constraint check, then leave an undo record, write to the host,
 * refresh the bound control, run links and open the gate; recording doubles for host, context and
 * elements count these steps. Two fixtures prepare the state silently, so the counts belong to the
 * call under test. Table-driven tests build a new fixture for each row, because selections,
 * records and writes would otherwise carry over. The last two tests follow the custom paper size
 * index to the host and back.
 */
#include <gtest/gtest.h>

#include "ModelTestDoubles.h"
#include "model/ChangeSet.h"
#include "model/FeatureLink.h"
#include "model/ModelNames.h"
#include "model/OptionConstraint.h"
#include "model/SelectionFlags.h"

namespace {

// Answers 0 both for an empty change set and when none is open, so callers need not tell the two
// apart.
int RecordCount(FeatureModel& model)
{
    ChangeSet* set = model.GetCurrentChangeSet();
    return set != nullptr ? set->GetChangeRecords()->ListGetCount() : 0;
}

// A feature bound to an element and linked to a second feature bound to its own element,
// inside an open change set; a third feature forbids option 2 of the first one.
struct SelectionFixture : ModelFixture {
    SelectionFixture()
    {
        feature = AddFeature(L"*Duplex", NodeTypePickOne, {L"None", L"Long", L"Short"});
        linked = AddFeature(L"*Staple", NodeTypeListA, {L"False", L"True"});
        blocker = AddFeature(L"*PageSize", NodeTypeListB, {L"A4", L"A5"});
        feature->BindNode(&element);
        linked->BindNode(&linkedElement);
        // Running this link updates the element bound to the linked feature, which is why the
        // tests count link runs by linkedElement.updates.
        feature->AddNodeLink(FeatureLink::FeatureLinkForNodes(linked, feature));
        // The starting options are set silently and before the change set opens, so they leave no
        // host write, refresh or undo record.
        feature->SelectOptionAtIndex(0, SelectSilent);
        blocker->SelectOptionAtIndex(1, SelectSilent);
        // Option 2 is Short; it is forbidden from the start because A5, option 1 of the blocker,
        // is already current.
        Forbid(feature, 2, blocker, 1);
        model.BeginChangeSet(this);
        // Even silent selections open the gate, so the entries from the setup have to go before a
        // test counts its own.
        context.gates.clear();
    }

    Feature* feature = nullptr;
    Feature* linked = nullptr;
    Feature* blocker = nullptr;
    RecordingElement element;
    RecordingElement linkedElement;
};

TEST(FeatureSelection, EachFlagValueRunsExactlyItsSteps)
{
    struct {
        int flags;
        size_t hostWrites;
        int refreshes;
        size_t notifications;
        int linkRuns;
        int undoRecords;
        bool takenDespiteConstraint;
    } const cases[] = {
        {SelectUserChange, 1, 1, 2, 2, 1, false},   // 7: refresh runs the links, and so does 0x04
        {SelectReset, 1, 1, 2, 2, 1, true},         // 15
        {SelectRollBack, 1, 1, 2, 2, 0, true},      // 31
        {SelectReadFromHost, 1, 1, 2, 2, 1, true},  // 47
        {SelectSilent, 0, 0, 0, 0, 0, true},        // 24
        {SelectRereadOne, 0, 0, 0, 0, 0, false},    // 16
        {SelectPresetTrial, 0, 0, 0, 0, 1, true},   // 8
        {SelectWriteAndLinks, 1, 0, 1, 1, 1, false}, // 6
        {SelectNone, 0, 0, 0, 0, 1, false},         // 0
    };
    for (const auto& c : cases) {
        SelectionFixture f;
        EXPECT_EQ(f.feature->SelectOptionAtIndex(1, c.flags), ResultOk) << c.flags;
        EXPECT_EQ(f.feature->GetCurrentOptionIndex(), 1) << c.flags;
        EXPECT_EQ(f.host.writes.size(), c.hostWrites) << c.flags;
        EXPECT_EQ(f.element.refreshes, c.refreshes) << c.flags;
        EXPECT_EQ(f.context.notified.size(), c.notifications) << c.flags;
        EXPECT_EQ(f.linkedElement.updates, c.linkRuns) << c.flags;
        EXPECT_EQ(RecordCount(f.model), c.undoRecords) << c.flags;
        // The gate opens once whatever the flags are, even for SelectNone.
        EXPECT_EQ(f.context.gates, std::vector<int>{1}) << c.flags;

        // Option 2 is forbidden while *PageSize is A5; no resolution is available here.
        Result forbidden = f.feature->SelectOptionAtIndex(2, c.flags);
        // A refused option leaves the earlier one current, hence index 1; with bit 8 set the same
        // request ends at index 2.
        EXPECT_EQ(Succeeded(forbidden), c.takenDespiteConstraint) << c.flags;
        EXPECT_EQ(f.feature->GetCurrentOptionIndex(), c.takenDespiteConstraint ? 2 : 1) << c.flags;
    }
}

TEST(FeatureSelection, SameOptionAgainOnlyWithApplyEvenIfUnchanged)
{
    SelectionFixture f;
    // None is already current, so there is no host write and no record, yet the call succeeds.
    EXPECT_EQ(f.feature->SelectOptionAtIndex(0, SelectUserChange), ResultOk);
    EXPECT_TRUE(f.host.writes.empty());
    EXPECT_EQ(RecordCount(f.model), 0);
    EXPECT_EQ(f.context.gates.size(), 1u); // a pick-one feature opens the gate anyway

    // The extra flag makes the feature run the steps for an option that it already has, including
    // an undo record.
    EXPECT_EQ(f.feature->SelectOptionAtIndex(0, SelectUserChange | SelectEvenIfUnchanged), ResultOk);
    EXPECT_EQ(f.host.writes.size(), 1u);
    EXPECT_EQ(f.element.refreshes, 1);
    EXPECT_EQ(RecordCount(f.model), 1);
    EXPECT_EQ(f.context.gates.size(), 2u);
}

TEST(FeatureSelection, ByNameValueItemAndIndex)
{
    SelectionFixture f;
    Feature* d = f.feature;
    EXPECT_EQ(d->SelectOptionByName(L"Long", SelectSilent), ResultOk);
    EXPECT_EQ(std::wstring(d->GetFeatureCurrentOptionName()), L"Long");
    EXPECT_EQ(d->SelectOptionByName(L"long", SelectSilent), ResultFailure); // names are exact
    EXPECT_EQ(d->SelectOptionByValue(0, SelectSilent), ResultOk);
    EXPECT_EQ(d->GetFeatureNodeValue(), 0);
    // Neither -1 nor 9 is the value of an option here. A choice feature refuses such numbers,
    // whereas a range feature stores them.
    EXPECT_EQ(d->SelectOptionByValue(-1, SelectUserChange), ResultFailure);
    EXPECT_EQ(d->SelectOptionByValue(9, SelectUserChange), ResultFailure);
    EXPECT_EQ(d->SelectOptionItem(d->GetOptionByIndex(1), SelectSilent), ResultOk);
    EXPECT_EQ(std::wstring(d->GetCurrentOptionLabel()), L"Long");
    // An item is looked up in the feature's own list, so an option of the linked feature is
    // refused.
    EXPECT_EQ(d->SelectOptionItem(f.linked->GetOptionByIndex(0), SelectSilent), ResultFailure);
    EXPECT_EQ(d->SelectOptionAtIndex(-1, SelectSilent), ResultFailure);
    EXPECT_EQ(d->SelectOptionAtIndex(3, SelectSilent), ResultFailure);
    // None of the failed calls above has moved the current option; Long is left from the last one
    // that succeeded.
    EXPECT_EQ(d->GetCurrentOptionIndex(), 1);
}

TEST(FeatureSelection, NumberFeatures)
{
    ModelFixture f;
    Feature* range = f.AddNumber(L"*Scale", NodeTypeRange, 25, 400);
    Feature* engine = f.AddNumber(L"*Darkness", NodeTypeEngineNumber, 0, 10);
    f.model.BeginChangeSet(&f);

    // A range feature stores any number; the range is checked on validation only.
    EXPECT_EQ(range->SelectOptionByValue(-1, SelectUserChange), ResultOk);
    EXPECT_EQ(range->GetFeatureNodeValue(), -1);
    EXPECT_EQ(range->GetOptionList(), nullptr);
    // A range feature offers no option list, so there is no position to select, and the attempt
    // fails even with the flags of a user change.
    EXPECT_EQ(range->SelectOptionAtPosition(range->GetOptionPosition(nullptr), SelectUserChange), ResultFailure);
    // The lower 16 bits, the option count, stay 0 for a range feature, while an engine number
    // reports 2 there.
    EXPECT_EQ(range->GetTypeAndOptionCount(), NodeTypeRange & 0xFFFF0000);
    EXPECT_EQ(engine->GetTypeAndOptionCount(), (NodeTypeEngineNumber & 0xFFFF0000) | 2);

    // An unchanged value does nothing, even with 0x40.
    f.host.writes.clear();
    int records = RecordCount(f.model);
    EXPECT_EQ(range->SetFeatureValue(-1, SelectUserChange | SelectEvenIfUnchanged), ResultOk);
    EXPECT_TRUE(f.host.writes.empty());
    EXPECT_EQ(RecordCount(f.model), records);

    // Setting a default does not touch the current value; the feature is at its default only after
    // the reset.
    EXPECT_EQ(engine->SetDefaultByValue(5), ResultOk);
    EXPECT_EQ(engine->GetDefaultNodeValue(), 5);
    EXPECT_FALSE(engine->IsFeatureAtDefault());
    EXPECT_EQ(engine->ResetToDefault(1), ResultOk);
    EXPECT_TRUE(engine->IsFeatureAtDefault());
}

TEST(FeatureSelection, ConflictGoesToTheHandlerAndItsOutcomeIsReturned)
{
    struct {
        Result answer;
        int expectedIndex;
        size_t gatesOpened;
    } const cases[] = {
        {ResultConflictResolved, 2, 1}, // the resolution applied the request; the gate opens
        {ResultConflictRejected, 0, 0},
    };
    for (const auto& c : cases) {
        SelectionFixture f;
        ScriptedConflictHandler handler;
        handler.answer = c.answer;
        // With a handler installed, a forbidden choice is passed to it and its answer becomes the
        // return value. Without one the same choice ends in ResultFailure.
        f.model.SetConflictHandler(&handler);
        EXPECT_EQ(f.feature->SelectOptionAtIndex(2, SelectUserChange), c.answer);
        EXPECT_EQ(handler.calls, 1);
        EXPECT_EQ(handler.lastForbiddingFeature, L"*PageSize");
        EXPECT_EQ(f.feature->GetCurrentOptionIndex(), c.expectedIndex);
        size_t opened = 0;
        // Counts only the entries equal to 1, since the list may hold other gate calls as well.
        for (int gate : f.context.gates) opened += gate == 1 ? 1 : 0;
        EXPECT_EQ(opened, c.gatesOpened);
    }
}

TEST(FeatureSelection, ConstraintOnlyForbidsWhileFeatureBHasOptionB)
{
    SelectionFixture f;
    EXPECT_EQ(f.feature->SelectOptionAtIndex(2, SelectUserChange), ResultFailure);
    // With A4 current the blocker no longer has the option named in the constraint, and the same
    // request for Short now succeeds. The constraint itself is still there; it is tested anew at
    // each selection.
    f.blocker->SelectOptionAtIndex(0, SelectUserChange);
    EXPECT_EQ(f.feature->SelectOptionAtIndex(2, SelectUserChange), ResultOk);
    EXPECT_EQ(f.feature->GetCurrentOptionIndex(), 2);
}

// The paper size with the host's three indexed custom sizes and the plain one, while the host
// offers them; Custom2 is forbidden by another feature's current option.
struct PaperFixture : ModelFixture {
    PaperFixture()
    {
        // The position in this list and the index for the host differ by one: Custom1 is option 2
        // here, but its index is 1.
        paper = AddFeature(PaperSizeFeatureName, NodeTypeListB, {L"A4", L"Custom0", L"Custom1", L"Custom2", L"Custom"});
        other = AddFeature(L"*MediaType", NodeTypeListB, {L"Plain", L"Film"});
        paper->SelectOptionAtIndex(0, SelectSilent);
        other->SelectOptionAtIndex(1, SelectSilent);
        // Option 3 is Custom2, and Film is already current, so Custom2 is forbidden from the
        // start.
        Forbid(paper, 3, other, 1);
        model.SetConflictHandler(&handler);
        // Without this the host counts as offering no custom sizes, and no index is passed or
        // read.
        context.extraOptionAvailable = 1;
    }

    Feature* paper = nullptr;
    Feature* other = nullptr;
    ScriptedConflictHandler handler;
};

TEST(FeatureSelection, ChosenCustomSizeGoesToTheHostOnlyWithAWrite)
{
    struct {
        int flags;
        const wchar_t* option;
        int extraAvailable;
        std::vector<std::pair<int, int32_t>> numberWrites;
    } const cases[] = {
        {SelectUserChange, L"Custom1", 1, {{CustomSizeIndexNumberId, 1}}},
        {SelectWriteAndLinks, L"Custom0", 1, {{CustomSizeIndexNumberId, 0}}},
        {SelectReset, L"Custom2", 1, {{CustomSizeIndexNumberId, 2}}},
        {SelectUserChange, L"Custom1", 0, {}}, // the host offers no custom sizes
        {SelectSilent, L"Custom1", 1, {}},
        {SelectPresetTrial, L"Custom1", 1, {}},
        {SelectRereadOne, L"Custom1", 1, {}},
        {SelectNone, L"Custom1", 1, {}},
        {SelectUserChange, L"Custom", 1, {}}, // the plain size has no index
        {SelectUserChange, L"A4", 1, {}},
    };
    for (const auto& c : cases) {
        PaperFixture f;
        f.context.extraOptionAvailable = c.extraAvailable;
        // A4 is current from the setup, so the extra flag is needed for its row to run the steps
        // at all.
        EXPECT_EQ(f.paper->SelectOptionByName(c.option, c.flags | SelectEvenIfUnchanged), ResultOk) << c.flags;
        EXPECT_EQ(f.host.numberWrites, c.numberWrites) << c.flags << " " << c.option;
    }

    // Only the paper size passes an index.
    ModelFixture f;
    f.context.extraOptionAvailable = 1;
    // The same option names on another feature must not write an index, even though the host
    // offers custom sizes.
    Feature* tray = f.AddFeature(L"*InputSlot", NodeTypeListB, {L"Custom0", L"Custom1"});
    EXPECT_EQ(tray->SelectOptionAtIndex(1, SelectUserChange), ResultOk);
    EXPECT_TRUE(f.host.numberWrites.empty());
}

// The host's value selects the first custom size; reading every value from the host then takes
// the custom size the host's index names, without a constraint check or an undo record.
TEST(FeatureSelection, ReadingFromTheHostPicksTheHostsCustomSize)
{
    struct {
        int settingC;
        int extraAvailable;
        const wchar_t* selectedByValue;
        bool hasIndex;
        int32_t index;
        const wchar_t* expected;
        std::vector<std::wstring> reads;
    } const cases[] = {
        {0, 1, L"Custom0", true, 2, L"Custom2", {L"36"}}, // forbidden, yet no dialog
        {0, 1, L"Custom0", true, 1, L"Custom1", {L"36"}},
        {0, 1, L"Custom0", false, 0, L"Custom0", {L"36"}}, // a failed read selects nothing
        {0, 1, L"Custom0", true, 3, L"Custom0", {L"36"}},
        {0, 1, L"Custom0", true, -1, L"Custom0", {L"36"}},
        {0, 1, L"A4", true, 2, L"A4", {}},
        {0, 0, L"Custom0", true, 2, L"Custom0", {}},
        {1, 1, L"Custom", true, 2, L"Custom", {L"'8'"}},
        {1, 1, L"Custom0", true, 2, L"Custom0", {}},
    };
    for (const auto& c : cases) {
        PaperFixture f;
        f.model.SetModelSettings(c.settingC, 0);
        f.context.extraOptionAvailable = c.extraAvailable;
        // Fills both ways of asking with the same index, so the list of reads shows which one was
        // used. Without an entry the read fails.
        if (c.hasIndex) {
            f.host.numbers[CustomSizeIndexNumberId] = c.index;
            f.host.codedNumbers[CustomSizeIndexCode] = c.index;
        }
        f.model.BeginChangeSet(&f);
        EXPECT_EQ(f.paper->SelectOptionByName(c.selectedByValue, SelectReadFromHost), ResultOk);
        EXPECT_STREQ(f.paper->GetFeatureCurrentOptionName(), c.expected) << c.settingC << " " << c.index;
        EXPECT_EQ(f.host.numberReads, c.reads) << c.settingC << " " << c.index;
        EXPECT_TRUE(f.host.numberWrites.empty());
        EXPECT_EQ(f.handler.calls, 0);
        // A4 was current already and leaves no record. The other rows leave one, from the
        // selection by name; the move on to the host's index, such as Custom0 to Custom2, adds no
        // second.
        EXPECT_EQ(RecordCount(f.model), TextEquals(c.selectedByValue, L"A4") ? 0 : 1);
    }
}

} // namespace
