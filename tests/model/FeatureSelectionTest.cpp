#include <gtest/gtest.h>

#include "ModelTestDoubles.h"
#include "model/ChangeSet.h"
#include "model/FeatureLink.h"
#include "model/OptionConstraint.h"
#include "model/SelectionFlags.h"

namespace {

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
        feature->AddNodeLink(FeatureLink::FeatureLinkForNodes(linked, feature));
        feature->SelectOptionAtIndex(0, SelectSilent);
        blocker->SelectOptionAtIndex(1, SelectSilent);
        Forbid(feature, 2, blocker, 1);
        model.BeginChangeSet(this);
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
        EXPECT_EQ(f.context.gates, std::vector<int>{1}) << c.flags;

        // Option 2 is forbidden while *PageSize is A5; no resolution is available here.
        Result forbidden = f.feature->SelectOptionAtIndex(2, c.flags);
        EXPECT_EQ(Succeeded(forbidden), c.takenDespiteConstraint) << c.flags;
        EXPECT_EQ(f.feature->GetCurrentOptionIndex(), c.takenDespiteConstraint ? 2 : 1) << c.flags;
    }
}

TEST(FeatureSelection, SameOptionAgainOnlyWithApplyEvenIfUnchanged)
{
    SelectionFixture f;
    EXPECT_EQ(f.feature->SelectOptionAtIndex(0, SelectUserChange), ResultOk);
    EXPECT_TRUE(f.host.writes.empty());
    EXPECT_EQ(RecordCount(f.model), 0);
    EXPECT_EQ(f.context.gates.size(), 1u); // a pick-one feature opens the gate anyway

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
    EXPECT_EQ(d->SelectOptionByValue(-1, SelectUserChange), ResultFailure);
    EXPECT_EQ(d->SelectOptionByValue(9, SelectUserChange), ResultFailure);
    EXPECT_EQ(d->SelectOptionItem(d->GetOptionByIndex(1), SelectSilent), ResultOk);
    EXPECT_EQ(std::wstring(d->GetCurrentOptionLabel()), L"Long");
    EXPECT_EQ(d->SelectOptionItem(f.linked->GetOptionByIndex(0), SelectSilent), ResultFailure);
    EXPECT_EQ(d->SelectOptionAtIndex(-1, SelectSilent), ResultFailure);
    EXPECT_EQ(d->SelectOptionAtIndex(3, SelectSilent), ResultFailure);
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
    EXPECT_EQ(range->SelectOptionAtPosition(range->GetOptionPosition(nullptr), SelectUserChange), ResultFailure);
    EXPECT_EQ(range->GetTypeAndOptionCount(), NodeTypeRange & 0xFFFF0000);
    EXPECT_EQ(engine->GetTypeAndOptionCount(), (NodeTypeEngineNumber & 0xFFFF0000) | 2);

    // An unchanged value does nothing, even with 0x40.
    f.host.writes.clear();
    int records = RecordCount(f.model);
    EXPECT_EQ(range->SetFeatureValue(-1, SelectUserChange | SelectEvenIfUnchanged), ResultOk);
    EXPECT_TRUE(f.host.writes.empty());
    EXPECT_EQ(RecordCount(f.model), records);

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
        f.model.SetConflictHandler(&handler);
        EXPECT_EQ(f.feature->SelectOptionAtIndex(2, SelectUserChange), c.answer);
        EXPECT_EQ(handler.calls, 1);
        EXPECT_EQ(handler.lastForbiddingFeature, L"*PageSize");
        EXPECT_EQ(f.feature->GetCurrentOptionIndex(), c.expectedIndex);
        size_t opened = 0;
        for (int gate : f.context.gates) opened += gate == 1 ? 1 : 0;
        EXPECT_EQ(opened, c.gatesOpened);
    }
}

TEST(FeatureSelection, ConstraintOnlyForbidsWhileFeatureBHasOptionB)
{
    SelectionFixture f;
    EXPECT_EQ(f.feature->SelectOptionAtIndex(2, SelectUserChange), ResultFailure);
    f.blocker->SelectOptionAtIndex(0, SelectUserChange);
    EXPECT_EQ(f.feature->SelectOptionAtIndex(2, SelectUserChange), ResultOk);
    EXPECT_EQ(f.feature->GetCurrentOptionIndex(), 2);
}

} // namespace
