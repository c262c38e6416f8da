#pragma once
// Owner of the settings model of one printer context: the top-level groups with everything
// below them, the constraint list, the undo stack of change sets and the links to the host,
// the context, the conflict resolution and the page-exception check.

#include "core/base/ObjectBase.h"
#include "core/base/PtrList.h"
#include "core/base/ResultCodes.h"
#include "model/SelectionFlags.h"

class ChangeRecord;
class ChangeSet;
class ConflictHandler;
class Feature;
class FeatureGroup;
class HostLink;
class ModelContext;
class OptionConstraint;
class OptionItem;
class PageExceptionCheck;
class SettingNode;

// How EndChangeSet closes a set.
constexpr int ChangeSetKeep = 1;     // OK: the changes stay, the enclosing set takes the records
constexpr int ChangeSetRollBack = 2; // Cancel: the changes are undone

class FeatureModel : public ObjectBase {
public:
    static constexpr int RuleFlagsDefault = SelectUserChange;

    FeatureModel();
    ~FeatureModel() override;

    // Tree.
    PtrList* GetModelGroupList() { return groups_; }
    PtrList* GetModelConstraints() { return constraints_; }
    // Appends a top-level group (owned from now on) and enters it into the name index.
    Result AddModelGroup(FeatureGroup* group);
    // Appends a constraint (owned from now on).
    Result AddModelConstraint(OptionConstraint* constraint);
    // The feature of that name, ignoring case, or none.
    Feature* FindFeature(const wchar_t* name);
    SettingNode* FindNode(const wchar_t* name);
    void InsertIntoNameIndex(SettingNode* node);
    void RemoveFromNameIndex(SettingNode* node);
    // An option goes away: no constraint side or undo record may keep naming it.
    void ForgetOption(const Feature* feature, const OptionItem* option, ListPosition position);

    // Settings B and C of the create call (C is -1 until the model is initialised).
    int GetModelSettingB() const { return settingB_; }
    int GetModelSettingC() const { return settingC_; }
    void SetModelSettings(int settingC, int settingB);

    // Peers; none of them is owned.
    ModelContext* GetModelContext() const { return context_; }
    void SetModelContext(ModelContext* context) { context_ = context; }
    HostLink* GetHostLink() const { return hostLink_; }
    void SetHostLink(HostLink* hostLink) { hostLink_ = hostLink; }
    ConflictHandler* GetConflictHandler() const { return conflictHandler_; }
    void SetConflictHandler(ConflictHandler* handler) { conflictHandler_ = handler; }
    PageExceptionCheck* GetPageExceptionCheck() const { return pageExceptionCheck_; }
    void SetPageExceptionCheck(PageExceptionCheck* check) { pageExceptionCheck_ = check; }

    Result PushFeatureToHost(SettingNode* node);
    Result PullFeatureFromHost(SettingNode* node, int flags);

    // Undo change sets, opened and closed by modal option dialogs (owner: the dialog window).
    Result BeginChangeSet(void* owner);
    Result RecordChange(ChangeRecord* record);
    Result EndChangeSet(void* owner, int mode);
    bool HasOpenChangeSet() const { return currentChangeSet_ != nullptr; }
    ChangeSet* GetCurrentChangeSet() const { return currentChangeSet_; }
    // The flags with which the link rules select.
    int GetRuleSelectionFlags() const { return rollBackDepth_ > 0 ? SelectRollBack : RuleFlagsDefault; }

private:
    Result CloseChangeSet(ListPosition position, int mode);

    PtrList* groups_ = nullptr;
    PtrList* constraints_ = nullptr;
    ModelContext* context_ = nullptr;
    int settingC_ = -1;
    int settingB_ = 0;
    HostLink* hostLink_ = nullptr;
    PtrList* changeSets_ = nullptr; // in opening order; made on first use
    ChangeSet* currentChangeSet_ = nullptr;
    ConflictHandler* conflictHandler_ = nullptr;
    PageExceptionCheck* pageExceptionCheck_ = nullptr;
    int rollBackDepth_ = 0;
};
