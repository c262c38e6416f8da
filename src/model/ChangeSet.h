#pragma once
// The changes made while one modal option dialog is open, newest first. OK hands them to the
// enclosing dialog's set; Cancel rolls them back.

#include "base/ObjectBase.h"
#include "base/PtrList.h"
#include "base/ResultCodes.h"

class ChangeRecord;
class Feature;
class FeatureModel;

class ChangeSet : public ObjectBase {
public:
    ChangeSet(void* owner, ChangeSet* parent);
    ~ChangeSet() override;

    void* GetChangeSetOwner() const { return owner_; }
    ChangeSet* GetChangeSetParent() const { return parent_; }
    PtrList* GetChangeRecords() { return records_; }

    // A record that cannot be kept is deleted; the set answers the failure.
    Result AddChangeRecord(ChangeRecord* record);
    // Copies of this set's records go in front of the parent's, keeping it newest first.
    void HandRecordsToParent();
    // Restores every record, newest first, with the roll-back flags.
    Result RollBackChangeSet(FeatureModel* model);
    // Drops the records that name an option which goes away.
    void ForgetOption(const Feature* feature, ListPosition position);

private:
    void* owner_ = nullptr;
    ChangeSet* parent_ = nullptr;
    PtrList* records_ = nullptr;
};
