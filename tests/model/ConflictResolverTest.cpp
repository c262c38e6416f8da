/*
 * Checks how a conflict raised by selecting an option is searched, proposed and settled.
 * ConflictFixture builds a small model and installs ScriptedResolver where the dialog would be. A
 * test adds constraints with Forbid and calls Request, which selects an option as a user does and
 * so leads into RunConflictDialog. The resolver keeps the proposal as text, lets the test step in
 * through whileOpen and then accepts or rejects. What remains to compare is the result, the writes
 * to the host, the current options and the command gate.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ModelTestDoubles.h"
#include "model/ConflictResolver.h"
#include "model/ModelNames.h"
#include "model/OptionChange.h"
#include "model/OptionConstraint.h"
#include "model/SelectionFlags.h"

namespace {

// A null position, a missing option and an option without a name all give "-", so a description
// can be built for any change.
std::wstring OptionName(Feature* feature, ListPosition position)
{
    OptionItem* option = position != nullptr ? feature->GetOptionAtPosition(position) : nullptr;
    return option != nullptr && option->GetOptionName() != nullptr ? option->GetOptionName() : L"-";
}

// "feature:from>to" for each change, the request first.
std::vector<std::wstring> Describe(PtrList* changes)
{
    std::vector<std::wstring> rows;
    // ListGetNextAs moves pos on to the next entry, and to null after the last, so the loop has no
    // step of its own.
    for (ListPosition pos = changes->ListGetHeadPosition(); pos != nullptr;) {
        OptionChange* change = changes->ListGetNextAs<OptionChange>(pos);
        Feature* feature = change->GetChangeFeature();
        rows.push_back(std::wstring(feature->GetNodeName()) + L":" + OptionName(feature, change->GetChangeFrom()) +
                       L">" + OptionName(feature, change->GetChangeTo()));
    }
    return rows;
}

// Stands in for the dialog: runs the search as the dialog's start does, keeps what it would
// show, then presses OK or Cancel.
class ScriptedResolver : public ConflictResolver {
public:
    ScriptedResolver() : ConflictResolver(nullptr) {}

    bool pressOk = true;
    // Runs after the search and before the button, the moment at which a real dialog would be
    // waiting. Tests use it to change the model or to raise a second conflict.
    std::function<void()> whileOpen;
    int dialogs = 0;
    std::vector<std::wstring> proposal;
    bool keepCurrent = false;

protected:
    // The returned result says that the dialog ran; the button pressed goes back through endCode.
    Result RunConflictDialog(INT_PTR* endCode) override
    {
        ++dialogs;
        // The search has to come first, since it fills the change list and the keep-current flag
        // read below.
        ResolveConflict();
        // Copied as text at once, so that nothing done by whileOpen or by the button can alter
        // what the test compares.
        proposal = Describe(GetConflictChanges());
        keepCurrent = IsKeepCurrentProposal();
        if (whileOpen) whileOpen();
        if (pressOk) {
            AcceptConflict();
            *endCode = ConflictDialogAccepted;
        } else {
            RejectConflict();
            *endCode = ConflictDialogRejected;
        }
        return ResultOk;
    }
};

class ClashingPageExceptions : public PageExceptionCheck {
public:
    bool ClashesWithPageExceptions(Feature* feature, OptionItem* option) override
    {
        // Compares pointers, so both members must come from the model under test. While they are
        // null no real option clashes.
        return feature == clashFeature && option == clashOption;
    }
    Feature* clashFeature = nullptr;
    OptionItem* clashOption = nullptr;
};

// Features A to D and the page-exception feature on a page that shows them, E in a group
// that no page shows, S with a single option; every feature at its first option but the
// page-exception feature, which is at its second.
struct ConflictFixture : ModelFixture {
    ConflictFixture()
    {
        a = AddFeature(L"*A", NodeTypeListB, {L"a0", L"a1", L"a2"});
        b = AddFeature(L"*B", NodeTypeListB, {L"b0", L"b1", L"b2"});
        c = AddFeature(L"*C", NodeTypeListB, {L"c0", L"c1"});
        d = AddFeature(L"*D", NodeTypePickOne, {L"d0", L"d1"});
        s = AddFeature(L"*S", NodeTypeListB, {L"s0"});
        pages = AddFeature(PageExceptionFeatureName, NodeTypeListB, {L"p0", L"p1"});
        // This group is not bound to the page, unlike main below, and that is what leaves E
        // without a control.
        hidden = new FeatureGroup(L"Hidden", L"Hidden", NodeTypeGroupA, nullptr, &model, nullptr, nullptr);
        model.AddModelGroup(hidden);
        e = AddFeature(L"*E", NodeTypeListB, {L"e0", L"e1"}, hidden);
        for (Feature* f : {a, b, c, d, s, e}) f->SelectOptionAtIndex(0, SelectSilent);
        // Standing at p1 gives the resolver something to propose: the change p1>p0.
        pages->SelectOptionAtIndex(1, SelectSilent);
        main->BindNode(&page);
        model.SetConflictHandler(&resolver);
        // Comes last so that the writes a test compares are those of its own request.
        host.writes.clear();
    }

    Result Request(Feature* feature, int index) { return feature->SelectOptionAtIndex(index, SelectUserChange); }
    OptionItem* OptionOf(Feature* feature, int index) { return feature->GetOptionByIndex(static_cast<uint16_t>(index)); }
    int ConstraintCount(Feature* feature, int index)
    {
        return OptionOf(feature, index)->GetOptionConstraints()->ListGetCount();
    }

    Feature *a, *b, *c, *d, *e, *s, *pages;
    FeatureGroup* hidden;
    RecordingElement page;
    ScriptedResolver resolver;
};

using Arrange = std::function<void(ConflictFixture&)>;

// a1 is requested in every case.
const struct SearchCase {
    // The order of the rows matters: a later test takes the setup of searchCases[7], so a new row
    // belongs at the end.
    const char* name;
    Arrange setup;
    std::vector<std::wstring> proposal;
    // True goes with a proposal that takes the request back: a0>a1 is followed by a1>a0.
    bool keepCurrent;
} searchCases[] = {
    {"another option of the forbidding feature is free", [](ConflictFixture& f) { f.Forbid(f.a, 1, f.b, 0); },
     {L"*A:a0>a1", L"*B:b0>b1"}, false},
    {"the constraint may not be resolved",
     [](ConflictFixture& f) { f.Forbid(f.a, 1, f.b, 0)->SetConstraintResolvable(0); },
     {L"*A:a0>a1", L"*A:a1>a0"}, true},
    {"the forbidding feature is on no page", [](ConflictFixture& f) { f.Forbid(f.a, 1, f.e, 0); },
     {L"*A:a0>a1", L"*A:a1>a0"}, true},
    {"the forbidding feature has a single option", [](ConflictFixture& f) { f.Forbid(f.a, 1, f.s, 0); },
     {L"*A:a0>a1", L"*A:a1>a0"}, true},
    {"the proposed option is forbidden by a third feature",
     [](ConflictFixture& f) {
         // a1 rules out b0, so b moves to b1. That rules out c0, so c has to move to c1 as well,
         // and the proposal grows by one row for each step.
         f.Forbid(f.a, 1, f.b, 0);
         f.Forbid(f.b, 1, f.c, 0);
     },
     {L"*A:a0>a1", L"*B:b0>b1", L"*C:c0>c1"}, false},
    {"a candidate that the request forbids is skipped",
     [](ConflictFixture& f) {
         // Both b0 and b1 are ruled out by a1, so the search passes over b1 and takes b2.
         f.Forbid(f.a, 1, f.b, 0);
         f.Forbid(f.a, 1, f.b, 1);
     },
     {L"*A:a0>a1", L"*B:b0>b2"}, false},
    {"an abandoned candidate leaves none of its branch's changes",
     [](ConflictFixture& f) {
         f.Forbid(f.a, 1, f.b, 0);
         f.Forbid(f.b, 1, f.c, 0); // resolved by c1 ...
         f.Forbid(f.b, 1, f.e, 0); // ... but this one cannot be: b1 is given up, and c1 with it
     },
     {L"*A:a0>a1", L"*B:b0>b2"}, false},
    {"a forbidding constraint left unresolved offers no partial proposal",
     [](ConflictFixture& f) {
         // b alone could move to b1, but c has just c0 and c1 and both are ruled out. The change
         // found for b is dropped too, and the request is taken back.
         f.Forbid(f.a, 1, f.b, 0);
         f.Forbid(f.a, 1, f.c, 0);
         f.Forbid(f.a, 1, f.c, 1); // c has no option left for a1
     },
     {L"*A:a0>a1", L"*A:a1>a0"}, true},
    {"constraints that forbid each other end the search",
     [](ConflictFixture& f) {
         // c1 rules out b0, but b is already leaving it for b1. The search has to count its own
         // pending changes here, or it would go round between b and c.
         f.Forbid(f.a, 1, f.b, 0);
         f.Forbid(f.b, 1, f.c, 0);
         f.Forbid(f.c, 1, f.b, 0);
     },
     {L"*A:a0>a1", L"*B:b0>b1", L"*C:c0>c1"}, false},
};

TEST(ConflictSearch, ProposesTheChangesOfTheFirstFit)
{
    for (const auto& sc : searchCases) {
        ConflictFixture f;
        sc.setup(f);
        // Cancel leaves the model alone, so this test is about the proposal and nothing that
        // follows it.
        f.resolver.pressOk = false;
        EXPECT_EQ(f.Request(f.a, 1), ResultConflictRejected) << sc.name;
        EXPECT_EQ(f.resolver.dialogs, 1) << sc.name;
        EXPECT_EQ(f.resolver.proposal, sc.proposal) << sc.name;
        EXPECT_EQ(f.resolver.keepCurrent, sc.keepCurrent) << sc.name;
    }
}

TEST(ConflictResolution, OkAppliesLastToFirstAndAcceptsOnlyWhatResolves)
{
    // a1 needs b off b0, and b1 needs c off c0.
    auto chain = [](ConflictFixture& f) {
        f.Forbid(f.a, 1, f.b, 0);
        f.Forbid(f.b, 1, f.c, 0);
    };
    const struct {
        const char* name;
        Arrange setup;
        bool pressOk;
        Arrange whileOpen;
        Result outcome;
        // Names in the order of writing. The chain is applied from its end: with c at c1 first, b1
        // no longer clashes with c0, and with b at b1, a1 no longer clashes with b0.
        std::vector<std::wstring> writes;
        std::vector<int> finalIndexes; // of a, b, c
    } cases[] = {
        {"accepted chain", chain, true, nullptr, ResultConflictResolved, {L"*C", L"*B", L"*A"}, {1, 1, 1}},
        {"cancelled chain", chain, false, nullptr, ResultConflictRejected, {}, {0, 0, 0}},
        {"OK on a constraint that may not be resolved",
         [](ConflictFixture& f) { f.Forbid(f.a, 1, f.b, 0)->SetConstraintResolvable(0); }, true, nullptr,
         ResultConflictRejected, {}, {0, 0, 0}},
        {"OK where one forbidding constraint stays", searchCases[7].setup, true, nullptr, ResultConflictRejected,
         {}, {0, 0, 0}},
        {"a change already made while the dialog was open", chain, true,
         [](ConflictFixture& f) { f.b->SelectOptionAtIndex(1, SelectSilent); }, ResultConflictResolved,
         {L"*C", L"*A"}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        ConflictFixture f;
        c.setup(f);
        f.resolver.pressOk = c.pressOk;
        // The wrapper is set just for rows that have a function. A lambda around an empty one
        // would make the member look set, and calling it would throw std::bad_function_call.
        if (c.whileOpen) f.resolver.whileOpen = [&f, &c] { c.whileOpen(f); };
        EXPECT_EQ(f.Request(f.a, 1), c.outcome) << c.name;
        // In the last row b is already at b1 when OK is pressed, so "*B" is missing between "*C"
        // and "*A". The silent selection itself writes nothing either.
        EXPECT_EQ(f.host.writes, c.writes) << c.name;
        EXPECT_EQ(f.a->GetCurrentOptionIndex(), c.finalIndexes[0]) << c.name;
        EXPECT_EQ(f.b->GetCurrentOptionIndex(), c.finalIndexes[1]) << c.name;
        EXPECT_EQ(f.c->GetCurrentOptionIndex(), c.finalIndexes[2]) << c.name;
        EXPECT_GT(f.page.refreshes, 0) << c.name; // the controls show the values again either way
    }
}

// The gate is open after every accepted resolution, whatever the types of the features (d is
// the pick-one feature), and after OK on the keep-current proposal; Cancel leaves it as it was
// (open here), so that no later click is swallowed.
TEST(ConflictResolution, TheCommandGateAfterTheDialog)
{
    using Member = Feature* ConflictFixture::*;
    const struct {
        const char* name;
        // Pointers to members, because the fixture is built anew for each row and its features do
        // not exist yet when the table is made.
        Member requested;
        Member forbidding;
        bool resolvable;
        bool pressOk;
        Result outcome;
        int gate;
    } cases[] = {
        {"OK, neither pick-one", &ConflictFixture::a, &ConflictFixture::b, true, true, ResultConflictResolved, 1},
        {"OK, forbidding feature pick-one", &ConflictFixture::a, &ConflictFixture::d, true, true,
         ResultConflictResolved, 1},
        {"OK, requested feature pick-one", &ConflictFixture::d, &ConflictFixture::b, true, true,
         ResultConflictResolved, 1},
        {"OK on the keep-current proposal", &ConflictFixture::a, &ConflictFixture::d, false, true,
         ResultConflictRejected, 1},
        {"Cancel", &ConflictFixture::a, &ConflictFixture::b, true, false, ResultConflictRejected, 1},
        {"Cancel, requested feature pick-one", &ConflictFixture::d, &ConflictFixture::b, true, false,
         ResultConflictRejected, 1},
    };
    for (const auto& c : cases) {
        ConflictFixture f;
        Feature* requested = f.*c.requested;
        f.Forbid(requested, 1, f.*c.forbidding, 0)->SetConstraintResolvable(c.resolvable ? 1 : 0);
        f.resolver.pressOk = c.pressOk;
        // Drops what building the fixture recorded, so that the last entry belongs to the dialog.
        f.context.gates.clear();
        EXPECT_EQ(f.Request(requested, 1), c.outcome) << c.name;
        // An empty record means that nobody touched the gate, and as it was open before, that
        // counts as 1.
        int gate = f.context.gates.empty() ? 1 : f.context.gates.back();
        EXPECT_EQ(gate, c.gate) << c.name;
    }
}

TEST(ConflictResolution, ASecondConflictWhileTheDialogIsOpenIsRefused)
{
    ConflictFixture f;
    f.Forbid(f.a, 1, f.b, 0);
    f.Forbid(f.c, 1, f.b, 0);
    f.resolver.pressOk = false;
    Result nested = ResultOk;
    // Asks for c1, which rules out b0 just as a1 does, while the first dialog is still being
    // handled.
    f.resolver.whileOpen = [&f, &nested] {
        EXPECT_TRUE(ConflictResolver::IsConflictDialogOpen());
        nested = f.Request(f.c, 1);
    };
    EXPECT_EQ(f.Request(f.a, 1), ResultConflictRejected);
    // The answer is a plain failure and not a rejected conflict, as no dialog was shown for it.
    // The open dialog keeps its own proposal, without a row for c.
    EXPECT_EQ(nested, ResultFailure);
    EXPECT_EQ(f.resolver.dialogs, 1);
    EXPECT_EQ(f.c->GetCurrentOptionIndex(), 0);
    EXPECT_EQ(f.resolver.proposal, (std::vector<std::wstring>{L"*A:a0>a1", L"*B:b0>b1"}));
    EXPECT_FALSE(ConflictResolver::IsConflictDialogOpen());

    // Once closed, the next conflict gets its dialog.
    f.resolver.whileOpen = nullptr;
    // Cancel is still scripted, so this is rejected as well, but now after a dialog of its own,
    // the second.
    EXPECT_EQ(f.Request(f.c, 1), ResultConflictRejected);
    EXPECT_EQ(f.resolver.dialogs, 2);
}

TEST(ConflictResolution, ThePageExceptionRecordIsKnownByBeingTemporary)
{
    // The check's temporary record: carried by the request's option only while the dialog is open.
    {
        ConflictFixture f;
        ClashingPageExceptions check;
        check.clashFeature = f.a;
        check.clashOption = f.OptionOf(f.a, 1);
        f.model.SetPageExceptionCheck(&check);
        f.resolver.pressOk = false;
        // Starts at -1, a count no list can have, so a callback that did not run cannot pass for
        // an empty list.
        int duringDialog = -1;
        f.resolver.whileOpen = [&f, &duringDialog] { duringDialog = f.ConstraintCount(f.a, 1); };
        EXPECT_EQ(f.Request(f.a, 1), ResultConflictRejected);
        // With the page exceptions as the sole obstacle the proposal holds nothing but the
        // request.
        EXPECT_EQ(f.resolver.proposal, std::vector<std::wstring>{L"*A:a0>a1"});
        EXPECT_EQ(duringDialog, 1);
        EXPECT_EQ(f.ConstraintCount(f.a, 1), 0);
    }
    // With another forbidding constraint the page exceptions are resolved first.
    {
        ConflictFixture f;
        ClashingPageExceptions check;
        check.clashFeature = f.a;
        check.clashOption = f.OptionOf(f.a, 1);
        f.model.SetPageExceptionCheck(&check);
        f.Forbid(f.a, 1, f.b, 0);
        // The resolver presses OK by default. The clash now gets a row of its own, ahead of the
        // one for b.
        EXPECT_EQ(f.Request(f.a, 1), ResultConflictResolved);
        EXPECT_EQ(f.resolver.proposal, (std::vector<std::wstring>{L"*A:a0>a1", L"*PageExceptions:p1>p0", L"*B:b0>b1"}));
        // The constraint against b stays; the temporary record is gone.
        EXPECT_EQ(f.ConstraintCount(f.a, 1), 1);
    }
    // A description's own constraint against the page-exception feature stays the model's.
    {
        ConflictFixture f;
        // The pointer is kept to show later that the very same record is still in the option's
        // list.
        OptionConstraint* owned = f.Forbid(f.a, 1, f.pages, 1);
        f.resolver.pressOk = false;
        EXPECT_EQ(f.Request(f.a, 1), ResultConflictRejected);
        EXPECT_EQ(f.resolver.proposal, (std::vector<std::wstring>{L"*A:a0>a1", L"*PageExceptions:p1>p0"}));
        ASSERT_EQ(f.ConstraintCount(f.a, 1), 1);
        EXPECT_EQ(f.OptionOf(f.a, 1)->GetOptionConstraints()->ListGetHead(), owned);
        // Asking again goes through the record once more, so it must have outlived the first
        // dialog in working order.
        EXPECT_EQ(f.Request(f.a, 1), ResultConflictRejected);
        EXPECT_EQ(f.resolver.dialogs, 2);
    }
}

} // namespace
