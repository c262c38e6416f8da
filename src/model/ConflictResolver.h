#pragma once
// Resolution of a selection that a constraint forbids: a depth-first, first-fit search for
// option changes of the forbidding features (following what each proposed option forbids in
// turn), shown in a modal dialog that applies them on OK.
//
// The model keeps one resolver as its conflict handler; each conflict gets a fresh change list
// that lives only while its dialog is open. One conflict dialog at a time in the process: a
// conflict that arrives while one is open is refused.

#include <windows.h>

#include <cstdint>

#include "base/PtrList.h"
#include "base/ResultCodes.h"
#include "model/ConflictHandler.h"

class DialogResourceFinder;
class Feature;
class ModelContext;
class OptionChange;
class OptionConstraint;
class OptionItem;
class SettingNode;

// Name under which the driver's libraries and the built-in dialogs give the conflict dialog.
inline constexpr wchar_t ConflictDialogKey[] = L"ConflictDialog";

// End codes of the conflict dialog.
constexpr INT_PTR ConflictDialogAccepted = IDOK;
constexpr INT_PTR ConflictDialogRejected = IDCANCEL;
// What DialogBoxParamW answers when the dialog cannot be made (and what the dialog ends with
// when it cannot make its own state).
constexpr INT_PTR ConflictDialogNotMade = -1;

class ConflictResolver : public ConflictHandler {
public:
    // finder may be none: then no dialog can be shown and every conflict fails.
    explicit ConflictResolver(DialogResourceFinder* finder);
    virtual ~ConflictResolver();
    ConflictResolver(const ConflictResolver&) = delete;
    ConflictResolver& operator=(const ConflictResolver&) = delete;

    Result ResolveSelectionConflict(OptionConstraint* violated) override;

    // The steps of one conflict, which the dialog runs.
    Result ShowConflictDialog();
    Result ResolveConflict();
    // OK: applies the proposal.
    Result AcceptConflict();
    // Cancel: the controls show the features' values again; nothing changes.
    void RejectConflict();
    Result ApplyResolution();
    void RefreshBoundFeatures();

    OptionConstraint* GetViolatedConstraint() const { return violated_; }
    Feature* GetConflictFeatureA() const;
    OptionItem* GetConflictOptionA() const;
    Feature* GetConflictFeatureB() const;
    OptionItem* GetConflictOptionB() const;
    // The proposed changes, the request first.
    PtrList* GetConflictChanges() const { return changes_; }
    // The proposal only keeps feature A at its current option: accepting it changes nothing.
    bool IsKeepCurrentProposal() const { return keepCurrent_; }
    ModelContext* GetConflictContext() const { return context_; }
    // Module the dialog's template came from (its resources, the header's instance).
    HMODULE GetDialogModule() const { return dialogModule_; }

    static bool IsConflictDialogOpen();

protected:
    // Runs the conflict dialog modally and gives its end code; a failure when it cannot be
    // found. Tests replace it to accept or reject without a window.
    virtual Result RunConflictDialog(INT_PTR* endCode);

private:
    void BeginConflict(OptionConstraint* violated);
    void EndConflict();
    Result OutcomeOf(INT_PTR endCode) const;

    bool IsNodeReachableInUi(const SettingNode* node) const;
    bool IsChangeResolvable(const OptionChange* change) const;
    bool IsSingleOptionFeature(const OptionChange* change) const;
    bool IsChangeAcceptable(const OptionChange* change) const;
    bool IsTemporaryConstraint(const OptionConstraint* constraint) const;
    bool HasChangeOf(const Feature* feature) const;
    bool AddResolutionChange(OptionChange* change);
    void AddKeepCurrentChange(Feature* feature, ListPosition from, ListPosition to, OptionConstraint* cause);
    void RemoveChangesAfter(int count);
    bool IsOptionInConflict(const Feature* feature, ListPosition position) const;
    Result AddConflictConstraint(PtrList* list, OptionConstraint* constraint);
    void AttachTemporaryConstraint(OptionItem* option);
    void CollectConflicts(PtrList* list, Feature* feature, ListPosition position);
    bool SearchResolution(PtrList* list, bool pageExceptionAllowed);
    bool ResolveOneConstraint(OptionConstraint* constraint, bool* pageExceptionAllowed);
    void NormalizeResolution(bool searchResolved);

    DialogResourceFinder* finder_;
    OptionConstraint* violated_ = nullptr;
    PtrList* changes_ = nullptr;        // of OptionChange, owned with its elements
    PtrList* attachedOptions_ = nullptr; // options whose list holds the temporary constraint
    ModelContext* context_ = nullptr;
    HMODULE dialogModule_ = nullptr;
    bool keepCurrent_ = false;
    bool allocationFailed_ = false; // of the running search
};
