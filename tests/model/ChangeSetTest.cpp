/*
 * Exercises change sets, the undo scopes that a dialog opens and closes under its own address as
 * owner. Each test builds an UndoFixture with a pick-one feature at index 0 and a number at 100,
 * makes user changes while one or two sets are open, and then ends a set with keep or roll back.
 * Keeping an inner set hands its records to the outer one, so a later cancel there still undoes
 * them. The last test adds a link rule and a constraint, to show that a roll-back runs rules
 * without asking the conflict handler.
 */
#include <gtest/gtest.h>

#include "ModelTestDoubles.h"
#include "model/ChangeSet.h"
#include "model/FeatureLink.h"
#include "model/ModelNames.h"
#include "model/SelectionFlags.h"
#include "support/FailingAllocator.h"

namespace {

struct UndoFixture : ModelFixture {
    // The starting values are selected with SelectSilent while no set is open, so they are the
    // state that a full roll-back has to come back to.
    UndoFixture()
    {
        size = AddFeature(L"*PageSize", NodeTypePickOne, {L"Letter", L"A4", L"A5"});
        scale = AddNumber(L"*Scale", NodeTypeRange, 25, 400);
        size->SelectOptionAtIndex(0, SelectSilent);
        scale->SetFeatureValue(100, SelectSilent);
    }
    Feature* size = nullptr;
    Feature* scale = nullptr;
    // Only the addresses of these two ints are used, as the owners that BeginChangeSet and
    // EndChangeSet match; their values play no part.
    int outer = 0;
    int inner = 0;
};

// The outer set takes one record and the inner one four, so keeping the inner set leaves five in
// the outer. They have to be undone newest first: the size went 1>2, 2>0, 0>1, which backwards
// ends at 1 but forwards would end at 0. The scale went 100>200>300 and backwards ends at 100.
TEST(ChangeSets, InnerOkThenOuterCancelRestoresTheValuesFromBeforeTheOuterDialog)
{
    UndoFixture f;
    f.size->SelectOptionAtIndex(1, SelectUserChange); // on the page: never rolled back
    f.model.BeginChangeSet(&f.outer);
    f.size->SelectOptionAtIndex(2, SelectUserChange);
    f.model.BeginChangeSet(&f.inner);
    f.size->SelectOptionAtIndex(0, SelectUserChange);
    f.size->SelectOptionAtIndex(1, SelectUserChange);
    f.scale->SetFeatureValue(200, SelectUserChange);
    f.scale->SetFeatureValue(300, SelectUserChange);
    EXPECT_EQ(f.model.EndChangeSet(&f.inner, ChangeSetKeep), ResultOk);
    EXPECT_EQ(f.model.GetCurrentChangeSet()->GetChangeRecords()->ListGetCount(), 5);
    EXPECT_EQ(f.size->GetCurrentOptionIndex(), 1);

    // Emptied here so that a write found below can only come from the roll-back.
    f.host.writes.clear();
    EXPECT_EQ(f.model.EndChangeSet(&f.outer, ChangeSetRollBack), ResultOk);
    EXPECT_EQ(f.size->GetCurrentOptionIndex(), 1);
    EXPECT_EQ(f.scale->GetFeatureNodeValue(), 100);
    EXPECT_FALSE(f.model.HasOpenChangeSet());
    EXPECT_FALSE(f.host.writes.empty()); // the roll-back writes the host
    // The set was removed by the first call, so ending it again finds no owner and fails.
    EXPECT_EQ(f.model.EndChangeSet(&f.outer, ChangeSetRollBack), ResultFailure);
}

// A change that could not be taken back is not made: where its undo record cannot be
// allocated, the selection fails and the value stays; Cancel then restores everything.
TEST(ChangeSets, AChangeWhoseUndoRecordCannotBeMadeIsRefused)
{
    UndoFixture f;
    ASSERT_EQ(f.model.BeginChangeSet(&f.outer), ResultOk);
    Result option = ResultOk;
    Result value = ResultOk;
    {
        // The failure is limited to this block and the result is checked after it, so that the
        // assertions' own allocations do not meet the failing allocator.
        FailingAllocation failing(0);
        option = f.size->SelectOptionAtIndex(2, SelectUserChange);
    }
    {
        FailingAllocation failing(0);
        value = f.scale->SetFeatureValue(300, SelectUserChange);
    }
    EXPECT_EQ(option, ResultFailure);
    EXPECT_EQ(value, ResultFailure);
    EXPECT_EQ(f.size->GetCurrentOptionIndex(), 0);
    EXPECT_EQ(f.scale->GetFeatureNodeValue(), 100);
    EXPECT_EQ(f.model.GetCurrentChangeSet()->GetChangeRecords()->ListGetCount(), 0);
    EXPECT_EQ(f.model.EndChangeSet(&f.outer, ChangeSetRollBack), ResultOk);
}

// A call that names the wrong owner or an unknown mode must fail without closing the set, so that
// the real owner can still cancel. Rolling back a set without records succeeds and writes nothing
// to the host.
TEST(ChangeSets, CancelWithoutChangesAndUnknownOwnersOrModes)
{
    UndoFixture f;
    EXPECT_EQ(f.model.EndChangeSet(&f.outer, ChangeSetRollBack), ResultFailure); // nothing open
    f.model.BeginChangeSet(&f.outer);
    EXPECT_EQ(f.model.EndChangeSet(&f.inner, ChangeSetKeep), ResultFailure);
    EXPECT_EQ(f.model.EndChangeSet(&f.outer, 3), ResultFailure);
    EXPECT_TRUE(f.model.HasOpenChangeSet());
    f.host.writes.clear();
    EXPECT_EQ(f.model.EndChangeSet(&f.outer, ChangeSetRollBack), ResultOk);
    EXPECT_TRUE(f.host.writes.empty());
    EXPECT_EQ(f.size->GetCurrentOptionIndex(), 0);
}

// Ending the outer set takes the inner one with it in the same mode. The size goes 0>1 in the
// outer set and 1>2 in the inner one, so a roll-back ends at 0 and a keep at 2. The inner owner's
// own late call then fails, because its set is gone.
TEST(ChangeSets, ClosingTheOuterSetFirstClosesTheInnerOnesWithIt)
{
    struct {
        int mode;
        int expectedIndex;
    } const cases[] = {{ChangeSetRollBack, 0}, {ChangeSetKeep, 2}};
    for (const auto& c : cases) {
        UndoFixture f;
        f.model.BeginChangeSet(&f.outer);
        f.size->SelectOptionAtIndex(1, SelectUserChange);
        f.model.BeginChangeSet(&f.inner);
        f.size->SelectOptionAtIndex(2, SelectUserChange);
        EXPECT_EQ(f.model.EndChangeSet(&f.outer, c.mode), ResultOk);
        EXPECT_FALSE(f.model.HasOpenChangeSet());
        EXPECT_EQ(f.size->GetCurrentOptionIndex(), c.expectedIndex) << c.mode;
        EXPECT_EQ(f.model.EndChangeSet(&f.inner, c.mode), ResultFailure);
    }
}

// A conflict handler that must never be asked.
struct CountingHandler : ConflictHandler {
    // Rejecting as well as counting means that a question asked by mistake would also block the
    // change and show up in the final indexes.
    Result ResolveSelectionConflict(OptionConstraint*) override
    {
        ++calls;
        return ResultConflictRejected;
    }
    int calls = 0;
};

TEST(ChangeSets, RollBackAsksNoQuestionsAndRecordsNothingAlsoThroughLinkRules)
{
    UndoFixture f;
    Feature* source = f.AddFeature(ValueMapSourceFeatureName, NodeTypePickOne, {L"Left", L"Top", L"Right"});
    Feature* target = f.AddFeature(ValueMapTargetFeatureName, NodeTypePickOne, {L"None", L"Long", L"Short", L"Book"});
    Feature* blocker = f.AddFeature(L"*Media", NodeTypePickOne, {L"Plain", L"Labels"});
    source->AddNodeLink(new FeatureLink(ValueMapTargetFeatureName, ValueMapSourceFeatureName));
    // The link was created from names alone, so the test sets the target feature itself; the rule
    // needs it to move the target when the source changes.
    static_cast<FeatureLink*>(source->GetNodeLinks()->ListGetHead())->SetLinkTarget(target);
    source->SelectOptionAtIndex(1, SelectSilent);
    // The target starts at 2 although the rule gives 3 for the source's index 1, which makes it
    // visible below whether the rule ran during the roll-back.
    target->SelectOptionAtIndex(2, SelectSilent);
    blocker->SelectOptionAtIndex(0, SelectSilent);
    f.Forbid(target, 3, blocker, 1); // "Book" forbidden while *Media is Labels
    CountingHandler handler;
    f.model.SetConflictHandler(&handler);

    f.model.BeginChangeSet(&f.outer);
    blocker->SelectOptionAtIndex(1, SelectUserChange);
    source->SelectOptionAtIndex(0, SelectUserChange); // the rule maps 0 to "Long"
    EXPECT_EQ(target->GetCurrentOptionIndex(), 1);
    // Two changes are the user's and the third is the target's move from 2 to 1, which the link
    // rule made and which is recorded like the others.
    EXPECT_EQ(f.model.GetCurrentChangeSet()->GetChangeRecords()->ListGetCount(), 3);

    // Undoing the source runs the rule again while *Media is still Labels: it maps 1 to the
    // forbidden "Book", which the roll-back takes without asking.
    EXPECT_EQ(f.model.EndChangeSet(&f.outer, ChangeSetRollBack), ResultOk);
    EXPECT_EQ(handler.calls, 0);
    EXPECT_EQ(source->GetCurrentOptionIndex(), 1);
    EXPECT_EQ(blocker->GetCurrentOptionIndex(), 0);
    // The target ends at 3 and not at its starting 2: its own record is undone first, and undoing
    // the source then runs the rule once more.
    EXPECT_EQ(target->GetCurrentOptionIndex(), 3);
    // The flags that link rules select with must be back at the user's setting, or later rule
    // changes would go on without questions.
    EXPECT_EQ(f.model.GetRuleSelectionFlags(), SelectUserChange);
}

} // namespace
