#include "model/ChangeSet.h"

#include "base/Assert.h"
#include "model/ChangeRecord.h"
#include "model/Feature.h"
#include "model/SelectionFlags.h"

ChangeSet::ChangeSet(void* owner, ChangeSet* parent) : owner_(owner), parent_(parent)
{
    records_ = new PtrList(DefaultListBlockSize);
}

ChangeSet::~ChangeSet()
{
    records_->ListDeleteAll();
    DeleteOwned(records_);
}

void ChangeSet::HandRecordsToParent()
{
    if (parent_ == nullptr || parent_ == this) return;
    // Walking from the oldest and adding each at the parent's head leaves ours, newest first,
    // in front of the parent's own.
    for (ListPosition pos = records_->ListGetTailPosition(); pos != nullptr;) {
        ChangeRecord* record = records_->ListGetPrevAs<ChangeRecord>(pos);
        if (record != nullptr) (void)parent_->AddChangeRecord(ChangeRecord::CopyChangeRecord(*record));
    }
}

Result ChangeSet::AddChangeRecord(ChangeRecord* record)
{
    if (record != nullptr && records_->ListAddHead(record) != nullptr) return ResultOk;
    delete record;
    return ResultFailure;
}

Result ChangeSet::RollBackChangeSet(FeatureModel* model)
{
    if (!CHECK_ARG(model != nullptr)) return ResultFailure;
    for (ListPosition pos = records_->ListGetHeadPosition(); pos != nullptr;) {
        ChangeRecord* record = records_->ListGetNextAs<ChangeRecord>(pos);
        Feature* feature = record != nullptr ? record->GetChangedFeature() : nullptr;
        if (feature == nullptr) continue;
        if (IsValueType(feature->GetNodeType())) {
            feature->SelectOptionByValue(record->GetOldValue(), SelectRollBack);
        } else if (record->GetOldPosition() != nullptr) {
            // A feature that had no option before the dialog cannot be given "none" by a
            // selection; it keeps the option chosen in the dialog.
            feature->SelectOptionAtPosition(record->GetOldPosition(), SelectRollBack);
        }
    }
    return ResultOk;
}

void ChangeSet::ForgetOption(const Feature* feature, ListPosition position)
{
    for (ListPosition pos = records_->ListGetHeadPosition(); pos != nullptr;) {
        ListPosition current = pos;
        ChangeRecord* record = records_->ListGetNextAs<ChangeRecord>(pos);
        if (record == nullptr || record->GetChangedFeature() != feature) continue;
        // Without its old option the change cannot be undone; its new option is only kept.
        if (record->GetOldPosition() == position) {
            records_->ListRemoveAt(current);
            delete record;
        } else if (record->GetNewPosition() == position) {
            record->ClearNewPosition();
        }
    }
}
