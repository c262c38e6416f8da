/*
 * Tests the rules that forbid one option while another feature has a certain option selected. Side
 * A of a constraint is the forbidden option and side B the one that triggers it; ConstraintFixture
 * sets up one such pair. The tests cover the lookup of constraints, copying and comparing them,
 * and the clash with page exceptions, where the conflict handler receives a temporary record
 * instead of a stored constraint.
 */
#include <gtest/gtest.h>

#include <string>

#include "ModelTestDoubles.h"
#include "model/ModelNames.h"
#include "model/OptionConstraint.h"
#include "model/SelectionFlags.h"

namespace {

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
    // Preset to a constraint, so that the nullptr found below proves that a miss clears the
    // result.
    OptionConstraint* found = f.shortForbidden;
    EXPECT_FALSE(f.Short()->FindActiveConstraint(&found)); // the first A5 is current, not the second
    EXPECT_EQ(found, nullptr);
    // Moving from index 1 to 2 changes the position but not the name A5, and only now does the
    // constraint fire.
    f.size->SelectOptionAtIndex(2, SelectSilent);
    EXPECT_TRUE(f.Short()->FindActiveConstraint(&found));
    EXPECT_EQ(found, f.shortForbidden);

    EXPECT_TRUE(f.Short()->FindConstraintAgainst(&found, f.size, f.size->GetOptionByIndex(2)));
    // The option to test against is passed in, so index 1 gives no match whatever is selected at
    // the moment.
    EXPECT_FALSE(f.Short()->FindConstraintAgainst(&found, f.size, f.size->GetOptionByIndex(1)));
    EXPECT_TRUE(f.Short()->HasConstraint(f.size, f.size->GetCurrentPosition()));
    EXPECT_FALSE(f.duplex->GetOptionByIndex(0)->FindActiveConstraint(&found));

    // An unresolved side never fires.
    f.shortForbidden->SetConstraintOptionPosB(nullptr);
    EXPECT_FALSE(f.Short()->FindActiveConstraint(&found));
    f.shortForbidden->ResolveConstraintPosB();
    f.shortForbidden->SetConstraintFeatureB(nullptr);
    EXPECT_FALSE(f.Short()->FindActiveConstraint(&found));
}

TEST(OptionConstraints, NamesCopiesAndPositions)
{
    std::wstring longName(70, L'c');
    // Side B comes first in the arguments, side A second. Names are cut at 64 characters, so the
    // 70 of longName lose 6.
    OptionConstraint constraint(longName.c_str(), L"A5", L"*Duplex", L"Short");
    EXPECT_EQ(std::wstring(constraint.GetConstraintFeatureNameB()), longName.substr(0, 64));
    EXPECT_EQ(std::wstring(constraint.GetConstraintOptionNameA()), L"Short");
    EXPECT_EQ(constraint.GetConstraintResolvable(), 1);
    EXPECT_EQ(constraint.GetConstraintOwnedFlag(), 1);

    OptionConstraint differentCase(longName.c_str(), L"a5", L"*Duplex", L"Short");
    EXPECT_FALSE(constraint.ConstraintEquals(differentCase));
    constraint.SetConstraintLinkFlag(1);
    // A copy keeps the link flag but has an owned flag of 1 even if the source has 0. It still
    // compares equal, so the owned flag takes no part in ConstraintEquals.
    constraint.SetConstraintOwnedFlag(0);
    OptionConstraint* copy = OptionConstraint::CopyOptionConstraint(constraint);
    EXPECT_TRUE(copy->ConstraintEquals(constraint));
    EXPECT_EQ(copy->GetConstraintLinkFlag(), 1);
    EXPECT_EQ(copy->GetConstraintOwnedFlag(), 1);
    delete copy;

    ModelFixture f;
    Feature* range = f.AddNumber(L"*Scale", NodeTypeRange, 25, 400);
    // A made-up value that is not null and must not be dereferenced: it shows that a failed search
    // sets the position to nullptr.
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
    EXPECT_FALSE(f.duplex->CheckConstraints(f.duplex->GetOptionByIndex(0), nullptr));

    Feature* pageExceptions = f.AddFeature(PageExceptionFeatureName, NodeTypePickOne, {L"Off", L"On"});
    // From here on the feature exists and is set to On, so CheckConstraints reports a clash for
    // the same option that it let pass above.
    pageExceptions->SelectOptionAtIndex(1, SelectSilent);
    EXPECT_TRUE(f.duplex->CheckConstraints(f.duplex->GetOptionByIndex(0), nullptr));
    // Without a conflict handler the clash refuses the selection.
    EXPECT_EQ(f.duplex->SelectOptionAtIndex(0, SelectUserChange), ResultFailure);
    EXPECT_EQ(f.duplex->GetCurrentOptionIndex(), 1);

    RecordingHandler handler;
    f.model.SetConflictHandler(&handler);
    EXPECT_EQ(f.duplex->SelectOptionAtIndex(0, SelectUserChange), ResultConflictRejected);
    // The owned flag of 0 tells the temporary record from a constraint built by name, which starts
    // with 1. Its side A is the feature being changed, its side B the page-exception feature.
    EXPECT_EQ(handler.owned, 0);
    EXPECT_EQ(handler.featureA, f.duplex);
    EXPECT_EQ(handler.featureB, PageExceptionFeatureName);
    EXPECT_EQ(f.duplex->GetCurrentOptionIndex(), 1);
}

} // namespace
