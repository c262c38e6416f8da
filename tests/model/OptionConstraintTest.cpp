/*
 * Exercises the records that forbid one option while another feature holds a certain option. Side
 * A names the forbidden option and side B the selection that forbids it; creation takes side B
 * first. The tests follow such a record from its names, through its resolved features and list
 * positions, to the check of a selection against it. They also cover failing allocations, copies,
 * and the temporary record that reaches the conflict handler when an option clashes with per-page
 * values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ModelTestDoubles.h"
#include "model/ModelNames.h"
#include "model/OptionConstraint.h"
#include "model/SelectionFlags.h"
#include "support/FailingAllocator.h"

namespace {

// Short of *Duplex is forbidden while the third option of *PageSize is current. That option shares
// its name with the second, which is current at the start, so a check that compared names would
// fire too early.
struct ConstraintFixture : ModelFixture {
    ConstraintFixture()
    {
        duplex = AddFeature(L"*Duplex", NodeTypePickOne, {L"None", L"Long", L"Short"});
        size = AddFeature(L"*PageSize", NodeTypePickOne, {L"A4", L"A5", L"A5"}); // two options named alike
        duplex->SelectOptionAtIndex(0, SelectSilent);
        size->SelectOptionAtIndex(1, SelectSilent);
        shortForbidden = Forbid(duplex, 2, size, 2); // the second A5
    }
    OptionItem* Short() { return duplex->GetOptionByIndex(2); }

    Feature* duplex = nullptr;
    Feature* size = nullptr;
    OptionConstraint* shortForbidden = nullptr;
};

TEST(OptionConstraints, ActiveConstraintComparesPositionsNotItems)
{
    ConstraintFixture f;
    // Starting from a non-null pointer shows that a search without a hit clears the output.
    OptionConstraint* found = f.shortForbidden;
    EXPECT_FALSE(f.Short()->FindActiveConstraint(&found)); // the first A5 is current, not the second
    EXPECT_EQ(found, nullptr);
    f.size->SelectOptionAtIndex(2, SelectSilent);
    EXPECT_TRUE(f.Short()->FindActiveConstraint(&found));
    EXPECT_EQ(found, f.shortForbidden);

    // This search asks about a given option instead of the current one: option 2 hits and option 1
    // does not, with the selection unchanged in between.
    EXPECT_TRUE(f.Short()->FindConstraintAgainst(&found, f.size, f.size->GetOptionByIndex(2)));
    EXPECT_FALSE(f.Short()->FindConstraintAgainst(&found, f.size, f.size->GetOptionByIndex(1)));
    EXPECT_TRUE(f.Short()->HasConstraint(f.size, f.size->GetCurrentPosition()));
    EXPECT_FALSE(f.duplex->GetOptionByIndex(0)->FindActiveConstraint(&found));

    // An unresolved side never fires.
    f.shortForbidden->SetConstraintOptionPosB(nullptr);
    EXPECT_FALSE(f.Short()->FindActiveConstraint(&found));
    // The position is resolved again before the feature is cleared, so that the next check does
    // not merely repeat the one with the null position.
    f.shortForbidden->ResolveConstraintPosB();
    f.shortForbidden->SetConstraintFeatureB(nullptr);
    EXPECT_FALSE(f.Short()->FindActiveConstraint(&found));
}

// Without memory for its names a record is not made, and a renamed record answers false and
// keeps the names it had: a record never answers names it was not given.
TEST(OptionConstraints, NamesThatCannotBeStoredAreAnsweredAsFailures)
{
    std::unique_ptr<OptionConstraint> record;
    // The creation is repeated with allocations made to fail, and the check is told whether that
    // run failed. A run without a failure leaves the record that the renames below work on.
    const long runs = ForEachFailingAllocation(
        [&] { record.reset(OptionConstraint::NewOptionConstraint(L"*CustomPageSize", L"True", L"*Duplex", L"Short")); },
        [&](bool failed) {
            if (failed) {
                EXPECT_EQ(record, nullptr);
                return;
            }
            ASSERT_NE(record, nullptr);
            EXPECT_STREQ(record->GetConstraintFeatureNameB(), L"*CustomPageSize");
            EXPECT_STREQ(record->GetConstraintOptionNameA(), L"Short");
        });
    EXPECT_GE(runs, 1); // the names' block at least could fail
    ASSERT_NE(record, nullptr);
    struct Case {
        const char* setter;
        bool (*rename)(OptionConstraint&);
    };
    const Case cases[] = {
        {"feature A", [](OptionConstraint& r) { return r.SetConstraintFeatureNameA(L"*Staple"); }},
        {"option A", [](OptionConstraint& r) { return r.SetConstraintOptionNameA(L"Long"); }},
        {"feature B", [](OptionConstraint& r) { return r.SetConstraintFeatureNameB(L"*PageSize"); }},
        {"option B", [](OptionConstraint& r) { return r.SetConstraintOptionNameB(L"Custom0"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setter);
        // The guard lives for one loop pass and makes the setter's allocation fail; Failed()
        // confirms that the setter did ask for memory. All four names are compared afterwards, so
        // a change to a neighbouring name would show as well.
        FailingAllocation failing(0);
        EXPECT_FALSE(c.rename(*record));
        EXPECT_TRUE(failing.Failed());
        EXPECT_STREQ(record->GetConstraintFeatureNameB(), L"*CustomPageSize");
        EXPECT_STREQ(record->GetConstraintOptionNameB(), L"True");
        EXPECT_STREQ(record->GetConstraintFeatureNameA(), L"*Duplex");
        EXPECT_STREQ(record->GetConstraintOptionNameA(), L"Short");
    }
    // The guard is gone by now, so the same rename that failed in the loop succeeds.
    EXPECT_TRUE(cases[3].rename(*record));
    EXPECT_STREQ(record->GetConstraintOptionNameB(), L"Custom0");

    // A settled record keeps the name of an option that goes away; without memory for it the
    // model knows, so that the load removing the option fails.
    ConstraintFixture f;
    // A settled record holds no names of its own. When its option is removed, the name has to be
    // copied into the record first, and that is the allocation made to fail below.
    f.shortForbidden->SettleConstraintNames();
    ASSERT_FALSE(f.shortForbidden->HasOwnConstraintNames());
    ASSERT_FALSE(f.model.HasAllocationFailure());
    {
        FailingAllocation failing(0);
        // The removal itself still returns ResultOk; the lost name is reported through the model's
        // failure flag.
        EXPECT_EQ(f.size->RemoveOptionAt(f.size->GetOptionPosition(f.size->GetOptionByIndex(2))), ResultOk);
        EXPECT_TRUE(failing.Failed());
    }
    EXPECT_TRUE(f.model.HasAllocationFailure());
    EXPECT_EQ(f.shortForbidden->GetConstraintOptionB(), nullptr) << "never the option that went";
}

TEST(OptionConstraints, NamesCopiesAndPositions)
{
    std::wstring longName(70, L'c');
    std::unique_ptr<OptionConstraint> made(
        OptionConstraint::NewOptionConstraint(longName.c_str(), L"A5", L"*Duplex", L"Short"));
    ASSERT_NE(made, nullptr);
    OptionConstraint& constraint = *made;
    // Names are cut at 64 characters, so 6 of the 70 are dropped without an error.
    EXPECT_EQ(std::wstring(constraint.GetConstraintFeatureNameB()), longName.substr(0, 64));
    EXPECT_EQ(std::wstring(constraint.GetConstraintOptionNameA()), L"Short");
    EXPECT_EQ(constraint.GetConstraintResolvable(), 1);
    EXPECT_EQ(constraint.GetConstraintOwnedFlag(), 1);

    std::unique_ptr<OptionConstraint> differentCase(
        OptionConstraint::NewOptionConstraint(longName.c_str(), L"a5", L"*Duplex", L"Short"));
    // Names compare case-sensitively: A5 and a5 make different records.
    EXPECT_FALSE(constraint.ConstraintEquals(*differentCase));
    constraint.SetConstraintLinkFlag(1);
    // A copy starts with the owned flag 1 even when its source has 0, and equality ignores that
    // difference. The link flag, in contrast, is carried over.
    constraint.SetConstraintOwnedFlag(0);
    OptionConstraint* copy = OptionConstraint::CopyOptionConstraint(constraint);
    EXPECT_TRUE(copy->ConstraintEquals(constraint));
    EXPECT_EQ(copy->GetConstraintLinkFlag(), 1);
    EXPECT_EQ(copy->GetConstraintOwnedFlag(), 1);
    // The copy belongs to the caller and was not added to a model, so it is deleted here.
    delete copy;

    ModelFixture f;
    Feature* range = f.AddNumber(L"*Scale", NodeTypeRange, 25, 400);
    // An arbitrary non-null value that must not be dereferenced. It shows that the failed lookup
    // for a number feature overwrites the output with null.
    ListPosition position = reinterpret_cast<ListPosition>(1);
    EXPECT_EQ(OptionConstraint::FindOptionPosition(range, range->GetOptionByIndex(0), &position),
              ResultFailure);
    EXPECT_EQ(position, nullptr);
}

// Says every option clashes with the stored per-page values.
struct ClashingPages : PageExceptionCheck {
    bool ClashesWithPageExceptions(Feature*, OptionItem*) override { return true; }
};

// Keeps what it saw of the temporary record while it is alive.
struct RecordingHandler : ConflictHandler {
    Result ResolveSelectionConflict(OptionConstraint* violated) override
    {
        owned = violated->GetConstraintOwnedFlag();
        featureA = violated->GetConstraintFeatureA();
        // The name is copied into a string because the record and its text may be gone when the
        // test looks; the feature pointer above stays valid with the fixture.
        featureB = violated->GetConstraintFeatureNameB();
        return ResultConflictRejected;
    }
    int owned = -1;
    Feature* featureA = nullptr;
    std::wstring featureB;
};

TEST(OptionConstraints, PageExceptionClashNeedsThePageExceptionFeature)
{
    ConstraintFixture f;
    ClashingPages pages;
    f.model.SetPageExceptionCheck(&pages);
    // No page-exception feature: nothing to clash with, the selection passes.
    EXPECT_EQ(f.duplex->SelectOptionAtIndex(1, SelectUserChange), ResultOk);
    // True means a clash, so false says that the option is free even though the page check objects
    // to it.
    EXPECT_FALSE(f.duplex->CheckConstraints(f.duplex->GetOptionByIndex(0), nullptr));

    Feature* pageExceptions = f.AddFeature(PageExceptionFeatureName, NodeTypePickOne, {L"Off", L"On"});
    pageExceptions->SelectOptionAtIndex(1, SelectSilent);
    // The same option clashes as soon as the page-exception feature exists and is set to On.
    EXPECT_TRUE(f.duplex->CheckConstraints(f.duplex->GetOptionByIndex(0), nullptr));
    // Without a conflict handler the clash refuses the selection.
    EXPECT_EQ(f.duplex->SelectOptionAtIndex(0, SelectUserChange), ResultFailure);
    EXPECT_EQ(f.duplex->GetCurrentOptionIndex(), 1);

    RecordingHandler handler;
    f.model.SetConflictHandler(&handler);
    EXPECT_EQ(f.duplex->SelectOptionAtIndex(0, SelectUserChange), ResultConflictRejected);
    // The temporary record carries the owned flag 0, unlike one from NewOptionConstraint. Side A
    // is the feature being changed and side B the page-exception feature.
    EXPECT_EQ(handler.owned, 0);
    EXPECT_EQ(handler.featureA, f.duplex);
    EXPECT_EQ(handler.featureB, PageExceptionFeatureName);
    EXPECT_EQ(f.duplex->GetCurrentOptionIndex(), 1);
}

} // namespace
