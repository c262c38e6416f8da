#pragma once
// Owner of the settings model of one printer context: the top-level groups with everything
// below them, the constraint list, the attributes and value items of the description, the name
// index through which every part finds nodes by name, the undo stack of change sets, and the
// bindings to the host's callbacks and to the driver's engine. The context creates it,
// initialises it once, loads it at every page query and commits it on Apply and Cancel.

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "base/ObjectBase.h"
#include "base/PtrList.h"
#include "base/ResultCodes.h"
#include "model/BindingOwner.h"
#include "model/DescriptionReader.h"
#include "model/SelectionFlags.h"

class ChangeRecord;
class ChangeSet;
class ConflictHandler;
class DescriptionTreeQuery;
class EngineModule;
class Feature;
class FeatureGroup;
class FeatureNameIndex;
class FeatureTreeBuilder;
class HostCallbacks;
class HostLink;
class ModelContext;
class ModelExtensions;
class NameValueItem;
class OptionConstraint;
class OptionItem;
class PageExceptionCheck;
class RegistryStore;
class SettingNode;

// How EndChangeSet closes a set.
constexpr int ChangeSetKeep = 1;     // OK: the changes stay, the enclosing set takes the records
constexpr int ChangeSetRollBack = 2; // Cancel: the changes are undone

// Create setting A of the reduced mode, which loads no engine library.
constexpr int ReducedModeSettingA = 3;

class FeatureModel : public ObjectBase, public BindingOwner {
public:
    static constexpr int RuleFlagsDefault = SelectUserChange;
    static constexpr size_t ModelNameSize = 64; // at most 63 characters are kept
    // The page-exception text is only tested for being empty.
    static constexpr size_t PageExceptionTextSize = 512;

    FeatureModel();
    ~FeatureModel() override;

    // Lifecycle. settingA decides the reduced mode and the session number; store, when given,
    // is the printer's registry store (not owned).
    Result InitFeatureModel(HMODULE hostModule, void* hostCookie, int settingC, int settingB, ModelContext* context,
                            int settingA, RegistryStore* store);
    // Rebuilds the tree from the description files and the built-in features and reads every
    // value from the host. Whatever an earlier load built is released first.
    Result LoadFeatureModel();
    // flag 0 commits (the engine first, then the host), 1 discards; the host's answer.
    Result CommitFeatureModel(int flag);
    Result SyncEngineStateFeature();

    // BindingOwner.
    int GetSettingB() const override { return settingB_; }
    int GetSettingC() const override { return settingC_; }
    // None unless an engine session is open: without one the engine holds no value.
    EngineModule* GetEngineModule() const override;
    Result BuildComponentFileName(wchar_t* buffer, size_t* size, int type) override;

    HostCallbacks* GetHostCallbacks() const { return hostCallbacks_; }
    // The engine module whether or not its session is open.
    EngineModule* GetEngineModuleObject() const { return engine_; }
    RegistryStore* GetModelRegistryStore() const { return registryStore_; }
    ModelExtensions* GetModelExtensions() const { return extensions_; }
    void SetModelExtensions(ModelExtensions* extensions) { extensions_ = extensions; }
    FeatureTreeBuilder* GetFeatureTreeBuilder() const { return builder_; }

    // Building the tree (the description reader calls them).
    // A group of kind B when the key text contains GroupKindTextB, of kind A when it contains
    // GroupKindTextA, else none.
    FeatureGroup* CreateGroupNode(const wchar_t* name, const wchar_t* label, const wchar_t* tag, const wchar_t* keyText);
    Result PopulateBuiltInGroup(FeatureGroup* group);
    Result CreateFeatureInGroup(const wchar_t* name, FeatureGroup* group);

    // Lookups and what the description delivered.
    int FindFeaturesByTag(const wchar_t* tag, SettingNode** out, int n);
    NameValueItem* FindAttribute(const wchar_t* name);
    bool IsAttributeSwitchOn();
    void CopyModelName(wchar_t* buffer, size_t bufferSize) const;
    FeatureNameIndex* GetModelIndex() const { return nameIndex_; }
    PtrList* GetFeatureModelValueItems() const { return valueItems_; }
    PtrList* GetModelAttributes() const { return attributes_; }
    bool FeatureModelHasOverlay() const { return overlayFlag_ != 0; }
    int GetModelSwitchFlag() const { return switchFlag_; }
    int GetFeatureModelNameSwitch() const { return modelNameSwitch_; }
    const wchar_t* GetFeatureModelSecondName() const { return secondModelName_; }
    DescriptionTreeQuery* GetFeatureModelDescriptionTree() const { return descriptionTree_; }

    // Reading the description (the reader is not owned; without one a load fails).
    DescriptionReader* GetDescriptionReader() const { return descriptionReader_; }
    void SetDescriptionReader(DescriptionReader* reader) { descriptionReader_ = reader; }
    // The reader's hand-over: adopts what the parts hold, adds the extensions' attributes and
    // enters the groups into the name index.
    void TakeOverDescription(const DescriptionParts& parts);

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
    Result InsertIntoNameIndex(SettingNode* node);
    SettingNode* LookUpNameIndex(const wchar_t* name);
    int FindInNameIndexByTag(const wchar_t* tag, SettingNode** out, int n);
    // Takes the node, and a group's whole subtree, out of the index.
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

    // A part of the tree that could not be made for want of memory: the load that was making it
    // answers a failure. Cleared when a load starts.
    void NoteAllocationFailure() { allocationFailed_ = true; }
    bool HasAllocationFailure() const { return allocationFailed_; }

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
    int32_t ChooseSessionNumber(int settingA);
    void ReleaseLoadedModel();
    Result ReadDescription();
    void AddExtensionAttributes();
    void BuildBuiltInGroups();
    void StoreSessionInRing();
    void CommitToEngine();

    PtrList* groups_ = nullptr;
    PtrList* constraints_ = nullptr;
    PtrList* attributes_ = nullptr;
    PtrList* valueItems_ = nullptr;
    ModelContext* context_ = nullptr;
    int settingC_ = -1;
    int settingB_ = 0;
    int switchFlag_ = 0;
    HMODULE hostModule_ = nullptr;
    void* hostCookie_ = nullptr;
    HostCallbacks* hostCallbacks_ = nullptr;
    EngineModule* engine_ = nullptr;
    FeatureTreeBuilder* builder_ = nullptr;
    // The description delivers up to 63 characters; the model keeps them all.
    wchar_t modelName_[ModelNameSize] = {};
    wchar_t secondModelName_[ModelNameSize] = {};
    int modelNameSwitch_ = 0;
    int overlayFlag_ = 0;
    FeatureNameIndex* nameIndex_ = nullptr;
    ObjectBase* sectionTable_ = nullptr;
    DescriptionTreeQuery* descriptionTree_ = nullptr;
    DescriptionReader* descriptionReader_ = nullptr;
    RegistryStore* registryStore_ = nullptr;
    ModelExtensions* extensions_ = nullptr;
    HostLink* hostLink_ = nullptr;
    PtrList* changeSets_ = nullptr; // in opening order; made on first use
    ChangeSet* currentChangeSet_ = nullptr;
    ConflictHandler* conflictHandler_ = nullptr;
    PageExceptionCheck* pageExceptionCheck_ = nullptr;
    int rollBackDepth_ = 0;
    bool allocationFailed_ = false;
};
