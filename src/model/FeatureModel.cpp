#include "model/FeatureModel.h"

#include "core/base/Assert.h"
#include "core/base/BoundedText.h"
#include "core/base/TraceLog.h"
#include "model/ChangeRecord.h"
#include "model/ChangeSet.h"
#include "model/Feature.h"
#include "model/FeatureGroup.h"
#include "model/HostLink.h"
#include "model/OptionConstraint.h"

namespace {

// Depth first, in child order. Stands in for the name index until the model keeps one.
SettingNode* FindInSubtree(SettingNode* node, const wchar_t* name)
{
    if (node == nullptr) return nullptr;
    if (TextEqualsNoCase(node->GetNodeName(), name)) return node;
    auto* group = dynamic_cast<FeatureGroup*>(node);
    PtrList* children = group != nullptr ? group->GetGroupChildren() : nullptr;
    if (children == nullptr) return nullptr;
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;) {
        SettingNode* found = FindInSubtree(children->ListGetNextAs<SettingNode>(pos), name);
        if (found != nullptr) return found;
    }
    return nullptr;
}

} // namespace

FeatureModel::FeatureModel()
{
    groups_ = new PtrList(DefaultListBlockSize);
    constraints_ = new PtrList(DefaultListBlockSize);
}

FeatureModel::~FeatureModel()
{
    groups_->ListDeleteAll();
    DeleteOwned(groups_);
    constraints_->ListDeleteAll();
    DeleteOwned(constraints_);
    if (changeSets_ != nullptr) changeSets_->ListDeleteAll();
    DeleteOwned(changeSets_);
    currentChangeSet_ = nullptr;
}

Result FeatureModel::AddModelGroup(FeatureGroup* group)
{
    if (!CHECK_ARG(group != nullptr)) return ResultFailure;
    groups_->ListAddTail(group);
    InsertIntoNameIndex(group);
    return ResultOk;
}

Result FeatureModel::AddModelConstraint(OptionConstraint* constraint)
{
    if (!CHECK_ARG(constraint != nullptr)) return ResultFailure;
    constraints_->ListAddTail(constraint);
    return ResultOk;
}

// A plain walk of the tree until the model keeps a name index; selections reach it only when
// a per-page value clashes.
SettingNode* FeatureModel::FindNode(const wchar_t* name)
{
    if (!CHECK_ARG(name != nullptr)) return nullptr;
    for (ListPosition pos = groups_->ListGetHeadPosition(); pos != nullptr;) {
        SettingNode* found = FindInSubtree(groups_->ListGetNextAs<SettingNode>(pos), name);
        if (found != nullptr) return found;
    }
    return nullptr;
}

Feature* FeatureModel::FindFeature(const wchar_t* name) { return dynamic_cast<Feature*>(FindNode(name)); }

// The name index is not kept yet: lookups walk the tree.
void FeatureModel::InsertIntoNameIndex(SettingNode*) {}

void FeatureModel::RemoveFromNameIndex(SettingNode*) {}

void FeatureModel::ForgetOption(const Feature* feature, const OptionItem* option, ListPosition position)
{
    for (ListPosition pos = constraints_->ListGetHeadPosition(); pos != nullptr;) {
        auto* constraint = constraints_->ListGetNextAs<OptionConstraint>(pos);
        if (constraint != nullptr) constraint->ForgetOption(feature, option, position);
    }
    if (changeSets_ == nullptr) return;
    for (ListPosition pos = changeSets_->ListGetHeadPosition(); pos != nullptr;) {
        auto* set = changeSets_->ListGetNextAs<ChangeSet>(pos);
        if (set != nullptr) set->ForgetOption(feature, position);
    }
}

void FeatureModel::SetModelSettings(int settingC, int settingB)
{
    settingC_ = settingC;
    settingB_ = settingB;
}

Result FeatureModel::PushFeatureToHost(SettingNode* node)
{
    if (!CHECK_ARG(node != nullptr) || hostLink_ == nullptr) return ResultFailure;
    return hostLink_->WriteFeatureToHost(node);
}

Result FeatureModel::PullFeatureFromHost(SettingNode* node, int flags)
{
    if (hostLink_ == nullptr) return ResultFailure;
    return hostLink_->ReadFeatureFromHost(node, flags);
}

// ---- Change sets ----

Result FeatureModel::BeginChangeSet(void* owner)
{
    if (changeSets_ == nullptr) changeSets_ = new PtrList(DefaultListBlockSize);
    ChangeSet* parent = changeSets_->ListIsEmpty() ? nullptr : static_cast<ChangeSet*>(changeSets_->ListGetTail());
    auto* set = new ChangeSet(owner, parent);
    changeSets_->ListAddTail(set);
    currentChangeSet_ = set;
    return ResultOk;
}

Result FeatureModel::RecordChange(ChangeRecord* record)
{
    if (!CHECK_ARG(record != nullptr)) return ResultFailure;
    if (currentChangeSet_ == nullptr) {
        delete record;
        return ResultFailure;
    }
    currentChangeSet_->AddChangeRecord(record);
    return ResultOk;
}

// Dialogs close their sets innermost first. Should an outer set be closed while inner ones are
// still open (an inner dialog that never closed its own), the inner ones are closed first with
// the same mode: they would otherwise keep the deleted set as their parent.
Result FeatureModel::EndChangeSet(void* owner, int mode)
{
    if (currentChangeSet_ == nullptr || changeSets_ == nullptr) return ResultFailure;
    ListPosition found = nullptr;
    for (ListPosition pos = changeSets_->ListGetHeadPosition(); pos != nullptr && found == nullptr;) {
        ListPosition current = pos;
        auto* set = changeSets_->ListGetNextAs<ChangeSet>(pos);
        if (set != nullptr && set->GetChangeSetOwner() == owner) found = current;
    }
    if (found == nullptr) return ResultFailure;
    if (mode != ChangeSetKeep && mode != ChangeSetRollBack) {
        TRACE_HERE();
        Trace(TraceLevelWarning, L"change set closed with unknown mode %d", mode);
        return ResultFailure;
    }
    while (changeSets_->ListGetTailPosition() != found) CloseChangeSet(changeSets_->ListGetTailPosition(), mode);
    return CloseChangeSet(found, mode);
}

Result FeatureModel::CloseChangeSet(ListPosition position, int mode)
{
    auto* set = changeSets_->ListGetAtAs<ChangeSet>(position);
    Result result = ResultOk;
    if (mode == ChangeSetRollBack) {
        ++rollBackDepth_;
        result = set->RollBackChangeSet(this);
        --rollBackDepth_;
    } else {
        set->HandRecordsToParent();
    }
    currentChangeSet_ = set->GetChangeSetParent();
    changeSets_->ListRemoveAt(position);
    delete set;
    return result;
}
