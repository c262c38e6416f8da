#include "model/ConflictResolver.h"

#include <memory>
#include <new>

#include "base/Assert.h"
#include "base/BoundaryGuard.h"
#include "base/BoundedText.h"
#include "base/TraceLog.h"
#include "model/BoundElement.h"
#include "model/DialogResourceFinder.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/ModelContext.h"
#include "model/ModelNames.h"
#include "model/OptionChange.h"
#include "model/OptionConstraint.h"
#include "model/OptionItem.h"
#include "model/SelectionFlags.h"

namespace {

// Process-wide: the dialog is modal, and a conflict raised while it runs (by a rule that an
// applied change fires, say) must not open a second one over it.
bool conflictDialogOpen = false;

} // namespace

ConflictResolver::ConflictResolver(DialogResourceFinder* finder) : finder_(finder)
{
    // Held until both exist: a second allocation that throws frees the first.
    auto changes = std::make_unique<PtrList>(DefaultListBlockSize);
    attachedOptions_ = new PtrList(DefaultListBlockSize);
    changes_ = changes.release();
}

ConflictResolver::~ConflictResolver()
{
    EndConflict();
    DeleteOwned(changes_);
    DeleteOwned(attachedOptions_);
}

bool ConflictResolver::IsConflictDialogOpen() { return conflictDialogOpen; }

// ---- One conflict ----

// The refusal comes first: while a dialog is open this very resolver holds its conflict.
Result ConflictResolver::ResolveSelectionConflict(OptionConstraint* violated)
{
    if (!CHECK_ARG(violated != nullptr)) return ResultFailure;
    if (conflictDialogOpen) return ResultFailure;
    BeginConflict(violated);
    Result result = ShowConflictDialog();
    EndConflict();
    return result;
}

void ConflictResolver::BeginConflict(OptionConstraint* violated)
{
    EndConflict();
    violated_ = violated;
    Feature* featureA = violated->GetConstraintFeatureA();
    FeatureModel* model = featureA != nullptr ? featureA->GetNodeModel() : nullptr;
    context_ = model != nullptr ? model->GetModelContext() : nullptr;
}

// The temporary record stays the caller's: it is only taken out of every option list that the
// search put it in, so that no option keeps it once the caller deletes it.
void ConflictResolver::EndConflict()
{
    if (changes_ != nullptr) changes_->ListDeleteAll();
    if (attachedOptions_ != nullptr) {
        while (!attachedOptions_->ListIsEmpty())
            static_cast<OptionItem*>(attachedOptions_->ListRemoveHead())->RemoveConstraint(violated_);
    }
    violated_ = nullptr;
    context_ = nullptr;
    dialogModule_ = nullptr;
    keepCurrent_ = false;
}

Feature* ConflictResolver::GetConflictFeatureA() const
{
    return violated_ != nullptr ? violated_->GetConstraintFeatureA() : nullptr;
}

OptionItem* ConflictResolver::GetConflictOptionA() const
{
    return violated_ != nullptr ? violated_->GetConstraintOptionA() : nullptr;
}

Feature* ConflictResolver::GetConflictFeatureB() const
{
    return violated_ != nullptr ? violated_->GetConstraintFeatureB() : nullptr;
}

OptionItem* ConflictResolver::GetConflictOptionB() const
{
    return violated_ != nullptr ? violated_->GetConstraintOptionB() : nullptr;
}

Result ConflictResolver::ShowConflictDialog()
{
    if (!CHECK_ARG(GetConflictFeatureA() != nullptr && GetConflictOptionA() != nullptr &&
                   GetConflictFeatureB() != nullptr && GetConflictOptionB() != nullptr))
        return ResultFailure;
    if (conflictDialogOpen) return ResultFailure;

    conflictDialogOpen = true;
    INT_PTR endCode = 0;
    Result result = RunConflictDialog(&endCode);
    conflictDialogOpen = false;
    if (Failed(result)) return result;
    return OutcomeOf(endCode);
}

Result ConflictResolver::RunConflictDialog(INT_PTR* endCode)
{
    HMODULE module = nullptr;
    uint16_t templateId = 0;
    DLGPROC procedure = nullptr;
    HWND owner = nullptr;
    if (finder_ == nullptr) return ResultFailure;
    Result result = finder_->FindDialogResource(ConflictDialogKey, &module, &templateId, &procedure, &owner);
    if (Failed(result)) {
        TRACE_HERE();
        Trace(TraceLevelWarning, L"no conflict dialog: 0x%08X", static_cast<unsigned>(result));
        return result;
    }
    dialogModule_ = module;
    INT_PTR answer = DialogBoxParamW(module, MAKEINTRESOURCEW(templateId), owner, procedure,
                                     reinterpret_cast<LPARAM>(this));
    // A dialog that could not be made gave the user no choice: the selection is refused as it is
    // without a resolver, not reported as the user's rejection.
    if (answer == ConflictDialogNotMade) {
        TRACE_HERE();
        Trace(TraceLevelWarning, L"conflict dialog %u not made: error %lu", static_cast<unsigned>(templateId),
              GetLastError());
        return ResultFailure;
    }
    *endCode = answer;
    return ResultOk;
}

// Accepted only when the request itself took effect: the keep-current proposal, or an apply
// after which feature A still lacks the requested option, resolved nothing.
Result ConflictResolver::OutcomeOf(INT_PTR endCode) const
{
    if (endCode != ConflictDialogAccepted || keepCurrent_) return ResultConflictRejected;
    Feature* featureA = GetConflictFeatureA();
    if (featureA->GetCurrentPosition() != violated_->GetConstraintOptionPosA()) return ResultConflictRejected;
    return ResultConflictResolved;
}

// ---- Tests of a change ----

bool ConflictResolver::IsNodeReachableInUi(const SettingNode* node) const
{
    for (; node != nullptr; node = node->GetNodeParent()) {
        if (node->GetNodeBinding() != nullptr) return true;
    }
    return false;
}

bool ConflictResolver::IsChangeResolvable(const OptionChange* change) const
{
    if (change == nullptr || change->GetChangeCause() == nullptr) return true;
    return change->GetChangeCause()->GetConstraintResolvable() != 0;
}

bool ConflictResolver::IsSingleOptionFeature(const OptionChange* change) const
{
    OptionConstraint* cause = change != nullptr ? change->GetChangeCause() : nullptr;
    Feature* featureB = cause != nullptr ? cause->GetConstraintFeatureB() : nullptr;
    return featureB != nullptr && featureB->GetOptionCount() == 1;
}

bool ConflictResolver::IsChangeAcceptable(const OptionChange* change) const
{
    return IsNodeReachableInUi(change->GetChangeFeature()) && IsChangeResolvable(change) &&
           !IsSingleOptionFeature(change);
}

// The page-exception check's record is known by its owned flag: a constraint of the
// description against the page-exception feature is the model's and must stay where it is.
bool ConflictResolver::IsTemporaryConstraint(const OptionConstraint* constraint) const
{
    return constraint != nullptr && constraint->GetConstraintOwnedFlag() == 0;
}

// ---- The change list ----

bool ConflictResolver::HasChangeOf(const Feature* feature) const
{
    for (ListPosition pos = changes_->ListGetHeadPosition(); pos != nullptr;) {
        if (changes_->ListGetNextAs<OptionChange>(pos)->GetChangeFeature() == feature) return true;
    }
    return false;
}

// A feature gets at most one change; a second one is deleted.
bool ConflictResolver::AddResolutionChange(OptionChange* change)
{
    if (change == nullptr) {
        allocationFailed_ = true;
        return false;
    }
    if (HasChangeOf(change->GetChangeFeature())) {
        delete change;
        return false;
    }
    if (changes_->ListAddTail(change) == nullptr) {
        delete change;
        allocationFailed_ = true;
        return false;
    }
    return true;
}

// Abandoning a candidate abandons everything its branch proposed, so that nothing of it is
// shown, applied or blocks the candidates tried after it.
void ConflictResolver::RemoveChangesAfter(int count)
{
    while (changes_->ListGetCount() > count) delete static_cast<OptionChange*>(changes_->ListRemoveTail());
}

bool ConflictResolver::IsOptionInConflict(const Feature* feature, ListPosition position) const
{
    for (ListPosition pos = changes_->ListGetHeadPosition(); pos != nullptr;) {
        OptionChange* change = changes_->ListGetNextAs<OptionChange>(pos);
        OptionItem* proposed = change->GetChangeFeature()->GetOptionAtPosition(change->GetChangeTo());
        if (proposed != nullptr && proposed->HasConstraint(feature, position)) return true;
    }
    return false;
}

Result ConflictResolver::AddConflictConstraint(PtrList* list, OptionConstraint* constraint)
{
    for (ListPosition pos = list->ListGetHeadPosition(); pos != nullptr;) {
        OptionConstraint* other = list->ListGetNextAs<OptionConstraint>(pos);
        if (other != nullptr && other->ConstraintEquals(*constraint)) return ResultFailure;
    }
    if (HasChangeOf(constraint->GetConstraintFeatureB())) return ResultFailure;
    if (list->ListAddTail(constraint) == nullptr) {
        allocationFailed_ = true;
        return ResultFailure;
    }
    return ResultOk;
}

void ConflictResolver::AttachTemporaryConstraint(OptionItem* option)
{
    if (Failed(AddConflictConstraint(option->GetOptionConstraints(), violated_))) return;
    // An option that is not remembered would keep the record after its owner deleted it.
    if (attachedOptions_->ListAddTail(option) == nullptr) {
        option->RemoveConstraint(violated_);
        allocationFailed_ = true;
    }
}

// The constraints that choosing the option at the position of the feature would violate now.
// A page-exception conflict is resolved first wherever others are found; where none are, the
// option carries it for the rest of the search.
void ConflictResolver::CollectConflicts(PtrList* list, Feature* feature, ListPosition position)
{
    OptionItem* option = feature->GetOptionAtPosition(position);
    if (option == nullptr || option->GetOptionConstraints() == nullptr) return;
    bool temporary = IsTemporaryConstraint(violated_);
    bool violatedAdded = false;
    PtrList* constraints = option->GetOptionConstraints();
    for (ListPosition pos = constraints->ListGetHeadPosition(); pos != nullptr;) {
        OptionConstraint* constraint = constraints->ListGetNextAs<OptionConstraint>(pos);
        if (constraint == nullptr || !constraint->IsConstraintViolated()) continue;
        if (temporary && !violatedAdded) {
            AddConflictConstraint(list, violated_);
            violatedAdded = true;
        }
        AddConflictConstraint(list, constraint);
    }
    if (temporary && !violatedAdded) AttachTemporaryConstraint(option);
}

// ---- The search ----

// A search that ran out of memory has no proposal to show: it answers a failure with none.
Result ConflictResolver::ResolveConflict()
{
    if (!CHECK_ARG(violated_ != nullptr && GetConflictFeatureA() != nullptr)) return ResultFailure;
    allocationFailed_ = false;
    try {
        Feature* featureA = GetConflictFeatureA();
        ListPosition requested = violated_->GetConstraintOptionPosA();
        AddResolutionChange(
            NewOrNull<OptionChange>(featureA, featureA->GetCurrentPosition(), requested, violated_));
        PtrList conflicts(DefaultListBlockSize);
        if (!allocationFailed_) CollectConflicts(&conflicts, featureA, requested);
        bool resolved = !allocationFailed_ && SearchResolution(&conflicts, false);
        if (!allocationFailed_) NormalizeResolution(resolved);
    } catch (const std::bad_alloc&) {
        allocationFailed_ = true;
    }
    if (!allocationFailed_) return ResultOk;
    TRACE_HERE();
    Trace(TraceLevelWarning, L"conflict search of %ls: out of memory", GetConflictFeatureA()->GetNodeName());
    changes_->ListDeleteAll();
    return ResultFailure;
}

// Every constraint of the list resolved by one change of its forbidding feature each, first fit.
bool ConflictResolver::SearchResolution(PtrList* list, bool pageExceptionAllowed)
{
    for (ListPosition pos = list->ListGetHeadPosition(); pos != nullptr;) {
        OptionConstraint* constraint = list->ListGetNextAs<OptionConstraint>(pos);
        if (!ResolveOneConstraint(constraint, &pageExceptionAllowed)) return false;
    }
    return true;
}

bool ConflictResolver::ResolveOneConstraint(OptionConstraint* constraint, bool* pageExceptionAllowed)
{
    Feature* featureB = constraint->GetConstraintFeatureB();
    PtrList* options = featureB != nullptr ? featureB->GetOptionList() : nullptr;
    if (options == nullptr) return false;
    // An earlier constraint of this list already moves the feature off its current option.
    if (HasChangeOf(featureB)) return true;

    ListPosition current = featureB->GetCurrentPosition();
    for (ListPosition pos = options->ListGetHeadPosition(); pos != nullptr;) {
        ListPosition candidate = pos;
        OptionItem* option = options->ListGetNextAs<OptionItem>(pos);
        if (option == nullptr || candidate == current || IsOptionInConflict(featureB, candidate)) continue;
        if (!*pageExceptionAllowed && featureB->CheckConstraints(option, nullptr)) continue;

        int mark = changes_->ListGetCount();
        auto* change = NewOrNull<OptionChange>(featureB, current, candidate, violated_);
        if (change == nullptr) {
            allocationFailed_ = true;
            return false;
        }
        if (!IsChangeAcceptable(change)) {
            delete change;
            return false;
        }
        if (!AddResolutionChange(change) && allocationFailed_) return false;

        bool found = true;
        OptionConstraint* active = nullptr;
        if (TextEquals(featureB->GetNodeName(), PageExceptionFeatureName)) {
            *pageExceptionAllowed = true;
        } else if (option->FindActiveConstraint(&active)) {
            PtrList nested(DefaultListBlockSize);
            CollectConflicts(&nested, featureB, candidate);
            found = SearchResolution(&nested, *pageExceptionAllowed);
        }
        if (found) return true;
        RemoveChangesAfter(mark);
    }
    return false;
}

// A proposal that is not acceptable throughout, or that left a forbidding constraint
// unresolved, is never offered: the user is shown feature A staying at its current option.
void ConflictResolver::NormalizeResolution(bool searchResolved)
{
    bool acceptable = searchResolved;
    for (ListPosition pos = changes_->ListGetHeadPosition(); acceptable && pos != nullptr;)
        acceptable = IsChangeAcceptable(changes_->ListGetNextAs<OptionChange>(pos));
    if (acceptable) return;

    OptionChange* seed = changes_->ListGetAtAs<OptionChange>(changes_->ListGetHeadPosition());
    Feature* feature = seed->GetChangeFeature();
    ListPosition current = feature->GetCurrentPosition();
    ListPosition requested = seed->GetChangeTo();
    OptionConstraint* cause = seed->GetChangeCause();
    changes_->ListDeleteAll();
    AddKeepCurrentChange(feature, current, requested, cause);
    AddKeepCurrentChange(feature, requested, current, cause);
    keepCurrent_ = true;
}

// Both rows name feature A, so they bypass the one-change-per-feature rule.
void ConflictResolver::AddKeepCurrentChange(Feature* feature, ListPosition from, ListPosition to,
                                            OptionConstraint* cause)
{
    auto* change = NewOrNull<OptionChange>(feature, from, to, cause);
    if (change != nullptr && changes_->ListAddTail(change) != nullptr) return;
    delete change;
    allocationFailed_ = true;
}

// ---- OK and Cancel ----

// Neither answer touches the command gate. OK leaves it to the selection, which opens it when the
// resolution took effect. On Cancel the control that made the choice keeps the gate as it set it:
// a radio closed it for its own report of the focus coming back, while a combo box or a text
// field gets no such report, and a gate closed here would swallow the user's next real click.
Result ConflictResolver::AcceptConflict() { return ApplyResolution(); }

void ConflictResolver::RejectConflict() { RefreshBoundFeatures(); }

// Last to first, so that the request comes after every change it depends on. An option that is
// already current (a rule of an earlier change chose it) counts as applied. The keep-current
// proposal applies nothing.
Result ConflictResolver::ApplyResolution()
{
    if (!keepCurrent_) {
        for (ListPosition pos = changes_->ListGetTailPosition(); pos != nullptr;) {
            OptionChange* change = changes_->ListGetPrevAs<OptionChange>(pos);
            Feature* feature = change->GetChangeFeature();
            ListPosition to = change->GetChangeTo();
            if (feature == nullptr || to == nullptr || feature->GetCurrentPosition() == to) continue;
            feature->SetCurrentPosition(to, SelectUserChange);
        }
    }
    RefreshBoundFeatures();
    return ResultOk;
}

void ConflictResolver::RefreshBoundFeatures()
{
    for (ListPosition pos = changes_->ListGetHeadPosition(); pos != nullptr;) {
        OptionChange* change = changes_->ListGetNextAs<OptionChange>(pos);
        Feature* feature = change->GetChangeFeature();
        if (feature == nullptr || change->GetChangeTo() == nullptr) continue;
        BoundElement* element = feature->GetNodeBinding();
        if (element != nullptr) element->RefreshElement();
    }
}
