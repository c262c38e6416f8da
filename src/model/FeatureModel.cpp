#include "model/FeatureModel.h"

#include <memory>

#include <cwchar>
#include <new>

#include "base/Assert.h"
#include "base/BoundaryGuard.h"
#include "base/BoundedText.h"
#include "base/TraceLog.h"
#include "model/ChangeRecord.h"
#include "model/ChangeSet.h"
#include "model/ComponentFiles.h"
#include "model/DescriptionTreeQuery.h"
#include "model/EngineModule.h"
#include "model/Feature.h"
#include "model/FeatureGroup.h"
#include "model/FeatureNameIndex.h"
#include "model/FeatureTreeBuilder.h"
#include "model/HostCallbacks.h"
#include "model/HostLink.h"
#include "model/ModelExtensions.h"
#include "model/ModelNames.h"
#include "model/NameValueItem.h"
#include "model/OptionConstraint.h"
#include "model/RegistryStore.h"
#include "model/TextFeature.h"

namespace {

// The features whose current option the engine receives at commit, in this order.
const wchar_t* const EngineOptionFeatureNames[] = {
    ToolPanelFeatureName, EngineCommitFeatureName, ValueMapTargetFeatureName, PagesPerSheetFeatureName,
    OrientationFeatureName,
};

// Clears the sign bit, so a tick count of 0x80000005 gives 5 and the number is not negative.
constexpr int32_t SessionNumberMask = 0x7FFFFFFF;

// A number that differs from session to session; never 0, which means "none".
int32_t NewSessionNumber()
{
    // A tick count of 0x80000000 is masked to 0, which is why the next line still has to turn 0
    // into 1.
    int32_t number = static_cast<int32_t>(GetTickCount() & SessionNumberMask);
    return number != 0 ? number : 1;
}

void DeleteList(PtrList*& list)
{
    // The items go before the list that leads to them; a list that was never made is left alone.
    if (list != nullptr) list->ListDeleteAll();
    DeleteOwned(list);
}

// Takes over a list of the description, or keeps an empty list of our own.
void AdoptList(PtrList*& own, PtrList* taken)
{
    // Keeping the old list when none is delivered means groups_ and constraints_ are not null
    // between constructor and destructor, and the loops over them rely on that.
    if (taken == nullptr) return;
    DeleteList(own);
    own = taken;
}

} // namespace

FeatureModel::FeatureModel()
{
    // Held until all exist: an allocation that throws half-way frees the ones made before it.
    auto groups = std::make_unique<PtrList>(DefaultListBlockSize);
    // The index is allocated last and straight into its member: nothing after it can throw, since
    // release() only hands pointers over. Were another allocation added below it, the index would
    // leak if that one threw, because a destructor does not run for a half-built object.
    auto constraints = std::make_unique<PtrList>(DefaultListBlockSize);
    auto hostCallbacks = std::make_unique<HostCallbacks>();
    auto builder = std::make_unique<FeatureTreeBuilder>(this);
    nameIndex_ = new FeatureNameIndex();
    groups_ = groups.release();
    constraints_ = constraints.release();
    hostCallbacks_ = hostCallbacks.release();
    builder_ = builder.release();
}

FeatureModel::~FeatureModel()
{
    // The host link is not owned and may be a different object, so it is dropped only when it
    // points at the callbacks deleted just below.
    if (hostLink_ == hostCallbacks_) hostLink_ = nullptr;
    hostCallbacks_->ClearNameValues();
    DeleteOwned(hostCallbacks_);
    // The engine session is closed while its module object still exists; closing has to stay ahead
    // of the delete.
    if (engine_ != nullptr) engine_->CloseEngine();
    DeleteOwned(engine_);
    // Nothing may find a node while the tree goes away.
    nameIndex_->ClearNameIndex();
    groups_->ListDeleteAll();
    DeleteOwned(groups_);
    constraints_->ListDeleteAll();
    DeleteOwned(constraints_);
    delete builder_;
    builder_ = nullptr;
    if (changeSets_ != nullptr) changeSets_->ListDeleteAll();
    DeleteOwned(changeSets_);
    currentChangeSet_ = nullptr;
    DeleteList(valueItems_);
    DeleteList(attributes_);
    // The index object outlives the groups and constraints although it was emptied earlier: a
    // lookup or removal made while they are deleted meets an empty index rather than a freed one.
    DeleteOwned(nameIndex_);
    DeleteOwned(sectionTable_);
    DeleteOwned(descriptionTree_);
}

// ---- Lifecycle ----

Result FeatureModel::InitFeatureModel(HMODULE hostModule, void* hostCookie, int settingC, int settingB,
                                      ModelContext* context, int settingA, RegistryStore* store)
{
    TRACE_HERE();
    hostModule_ = hostModule;
    hostCookie_ = hostCookie;
    settingC_ = settingC;
    settingB_ = settingB;
    context_ = context;
    registryStore_ = store;
    // On failure the arguments are already stored, but the host link, the engine and the session
    // number stay as they were.
    Result result = hostCallbacks_->InitHostCallbacks(this, hostModule, hostCookie);
    if (Failed(result)) return result;
    SetHostLink(hostCallbacks_);
    // A second initialisation keeps the engine module, and with it the open session.
    if (engine_ == nullptr) engine_ = new (std::nothrow) EngineModule(settingB, settingC, this);
    // The reduced mode ends here with an engine object whose library was not loaded by this call.
    // It also leaves the host's session number untouched, because ChooseSessionNumber has not run.
    if (settingA == ReducedModeSettingA) return ResultOk;
    if (registryStore_ != nullptr && engine_ != nullptr) {
        // The number is chosen before the library is loaded because the load takes it as an
        // argument. The enclosing test also guarantees the registry store that ChooseSessionNumber
        // uses without checking.
        int32_t number = ChooseSessionNumber(settingA);
        // A failed load shows in every engine operation failing by itself.
        engine_->LoadEngineModule(registryStore_->GetPrinterName(), number);
    }
    hostCallbacks_->CollectEngineNameValues();
    return ResultOk;
}

// Page sets 1 and 2 use the host's number and leave the host with none. Page set 0 continues the
// host's session in the next number, with a copy of its stored state, or starts a new one.
int32_t FeatureModel::ChooseSessionNumber(int settingA)
{
    int32_t number = 0;
    // Stays 0 when the call delivers nothing, so a host without a number is treated as having no
    // session.
    hostCallbacks_->HostGetSessionNumber(&number);
    if (settingA == 1 || settingA == 2) {
        // The number was read above, so clearing it at the host does not lose it; when the host
        // had none, the 0 is returned as it is.
        hostCallbacks_->HostSetSessionNumber(0);
        return number;
    }
    if (number != 0) {
        // Any number continues in the next one; past the largest the numbers start again at 1,
        // and 0, which means none, is passed over.
        int32_t next = number == INT32_MAX ? 1 : number + 1;
        // Only -1 gets here as 0, since -1 + 1 is 0; it continues at 1. The largest number was
        // turned away one line earlier because adding 1 to it would overflow a signed integer.
        if (next == 0) next = 1;
        hostCallbacks_->HostSetSessionNumber(next);
        // The new number is passed first, the old one second. With 7 at the host, the host is
        // given 8, the state stored under 7 is copied to 8, and 8 is returned.
        registryStore_->CopyNumberedSubkey(next, number);
        return next;
    }
    number = NewSessionNumber();
    hostCallbacks_->HostSetSessionNumber(number);
    return number;
}

Result FeatureModel::LoadFeatureModel()
{
    TRACE_HERE();
    // Comes before the flag is cleared, so that a shortage noted while the old tree is released
    // does not count against the new load.
    ReleaseLoadedModel();
    allocationFailed_ = false;
    Result result = ResultFailure;
    // A tree missing a part for want of memory is no tree to show: the load fails and keeps
    // nothing of it.
    try {
        result = ReadDescription();
        // A result of success is not enough: parts of the tree report a shortage through
        // NoteAllocationFailure, and the reader may still answer success. Values are read only
        // into a complete tree.
        if (Succeeded(result) && !allocationFailed_) {
            HostLink* host = hostLink_ != nullptr ? hostLink_ : hostCallbacks_;
            host->ReadAllFeatures(groups_, SelectReadFromHost);
            // Runs after the host's values are in, so that the engine's answer has the last word
            // on this feature. A description without the feature makes the call fail, which does
            // not fail the load.
            SyncEngineStateFeature();
        }
        if (!allocationFailed_) StoreSessionInRing();
    } catch (const std::bad_alloc&) {
        allocationFailed_ = true;
    }
    // Both ways of running out of memory meet here, the noted flag and the caught exception. The
    // flag survives the release, so HasAllocationFailure still tells the cause after the load has
    // failed.
    if (allocationFailed_) {
        Trace(TraceLevelWarning, L"settings model not loaded: out of memory");
        ReleaseLoadedModel();
        return ResultFailure;
    }
    return result;
}

// Nothing of an earlier load stays reachable: the index goes first, then the tree and every
// list the description delivered.
void FeatureModel::ReleaseLoadedModel()
{
    nameIndex_->ClearNameIndex();
    // Undo records go before the features they refer to, and the current set is reset with them,
    // as it points into the list just emptied.
    if (changeSets_ != nullptr) changeSets_->ListDeleteAll();
    currentChangeSet_ = nullptr;
    // These two lists are emptied but kept, because the rest of the model uses them without a null
    // check; the optional lists below are deleted altogether.
    groups_->ListDeleteAll();
    constraints_->ListDeleteAll();
    DeleteList(valueItems_);
    DeleteList(attributes_);
    DeleteOwned(sectionTable_);
    DeleteOwned(descriptionTree_);
    // Only what a description delivers is reset. The reader, extensions, host link, engine and
    // registry store are bindings and must survive for the next load.
    switchFlag_ = 0;
    modelName_[0] = 0;
    secondModelName_[0] = 0;
    modelNameSwitch_ = 0;
    overlayFlag_ = 0;
}

Result FeatureModel::ReadDescription()
{
    if (descriptionReader_ == nullptr) {
        Trace(TraceLevelWarning, L"no description reader set");
        return ResultFailure;
    }
    // The reader gets the model itself and delivers through TakeOverDescription, so the members
    // are filled during this call and not from its result.
    return descriptionReader_->ReadDescriptionInto(this);
}

// Ownership of the lists, the section table and the tree passes to the model, so the reader must
// not delete them afterwards. A missing group or constraint list leaves the existing one in place,
// whereas the other parts are replaced even by null.
void FeatureModel::TakeOverDescription(const DescriptionParts& parts)
{
    AdoptList(groups_, parts.groups);
    AdoptList(constraints_, parts.constraints);
    switchFlag_ = parts.switchFlag;
    DeleteList(valueItems_);
    valueItems_ = parts.valueItems;
    DeleteOwned(sectionTable_);
    sectionTable_ = parts.sectionTable;
    CopyText(modelName_, ModelNameSize, parts.modelName);
    // A tab in the model name becomes a single space, so the length stays the same; the second
    // model name is kept as delivered.
    for (wchar_t* c = modelName_; *c != 0; ++c)
        if (*c == L'\t') *c = L' ';
    CopyText(secondModelName_, ModelNameSize, parts.secondModelName);
    modelNameSwitch_ = parts.modelNameSwitch;
    DeleteList(attributes_);
    attributes_ = parts.attributes;
    overlayFlag_ = parts.overlayFlag;
    DeleteOwned(descriptionTree_);
    descriptionTree_ = parts.tree;
    // Has to follow the replacement of attributes_: anything appended earlier would have been
    // deleted with the old list.
    AddExtensionAttributes();
    for (ListPosition pos = groups_->ListGetHeadPosition(); pos != nullptr;)
        InsertIntoNameIndex(groups_->ListGetNextAs<SettingNode>(pos));
}

void FeatureModel::AddExtensionAttributes()
{
    if (extensions_ == nullptr) return;
    int count = extensions_->GetExtensionAttributeCount();
    for (int i = 0; i < count; ++i) {
        const wchar_t* name = nullptr;
        const wchar_t* value = nullptr;
        // An entry that cannot be read or has no name is skipped and the remaining ones are still
        // added; a null value is passed on to the item.
        if (Failed(extensions_->GetExtensionAttributeAt(i, &name, &value)) || name == nullptr || name[0] == 0) continue;
        // A description without attributes has left no list, so one is made when the first usable
        // extension attribute turns up.
        if (attributes_ == nullptr) attributes_ = NewOrNull<PtrList>(DefaultListBlockSize);
        auto* attribute = NewOrNull<NameValueItem>(name, value);
        // One test covers three failures: no list, no item, or no room in the list. The item is
        // still unowned in each case and is deleted here, and the noted shortage makes the running
        // load fail.
        if (attributes_ == nullptr || attribute == nullptr || attributes_->ListAddTail(attribute) == nullptr) {
            delete attribute;
            NoteAllocationFailure();
            return;
        }
    }
}

// The ring remembers the session numbers of recent loads; the slot used is shown by its feature.
void FeatureModel::StoreSessionInRing()
{
    Feature* slotFeature = FindFeature(RingSlotFeatureName);
    // A description without this feature switches the ring off: nothing is stored in the registry.
    if (slotFeature == nullptr || registryStore_ == nullptr) return;
    int32_t number = 0;
    if (Failed(hostCallbacks_->HostGetSessionNumber(&number))) return;
    int slot = 0;
    // The slot number serves as the option's value, so slot 2 selects the option with value 2. If
    // storing fails the feature keeps its selection.
    if (Succeeded(registryStore_->StoreValueInRing(static_cast<DWORD>(number), &slot)))
        slotFeature->SelectOptionByValue(slot, SelectUserChange);
}

Result FeatureModel::SyncEngineStateFeature()
{
    Feature* feature = FindFeature(PageExceptionFeatureName);
    if (feature == nullptr) return ResultFailure;
    wchar_t text[PageExceptionTextSize] = {};
    // A missing engine, a failed read and an empty text all count as no page exceptions, giving
    // value 0; any text gives 1. The default is 0 in either case.
    bool hasList = engine_ != nullptr && Succeeded(engine_->ReadEnginePageExceptions(0, text, PageExceptionTextSize))
        && text[0] != 0;
    feature->SelectOptionByValue(hasList ? 1 : 0, SelectUserChange);
    feature->SetDefaultByValue(0);
    return ResultOk;
}

Result FeatureModel::CommitFeatureModel(int flag)
{
    TRACE_HERE();
    if (hostCallbacks_ == nullptr) return ResultFailure;
    // With any flag other than 0 the engine is left alone and only the host hears of it.
    if (flag == 0) CommitToEngine();
    return hostCallbacks_->HostCommit(flag);
}

// Text features first, then the options of the fixed features, then the engine's own commit.
// The engine's answers are not checked: the host's commit decides.
void FeatureModel::CommitToEngine()
{
    if (engine_ == nullptr) return;
    PtrList texts(DefaultListBlockSize);
    for (ListPosition pos = groups_->ListGetHeadPosition(); pos != nullptr;) {
        SettingNode* group = groups_->ListGetNextAs<SettingNode>(pos);
        // The list merely borrows the nodes; they go on belonging to their groups.
        if (group != nullptr) group->CollectByType(&texts, CollectModeExact, NodeTypeText);
    }
    for (ListPosition pos = texts.ListGetHeadPosition(); pos != nullptr;) {
        auto* text = dynamic_cast<TextFeature*>(texts.ListGetNextAs<SettingNode>(pos));
        if (text == nullptr) continue;
        const wchar_t* value = text->GetTextValue();
        // The length passed includes the terminating zero: a text of two characters is sent with
        // 3.
        engine_->SetEngineNamedText(text->GetNodeName(), value, static_cast<int>(TextLength(value) + 1));
    }
    // Removes the entries without deleting the nodes; ListDeleteAll here would destroy features
    // still in the tree.
    texts.ListRemoveAll();
    // A feature without a named current option has nothing to send.
    for (const wchar_t* name : EngineOptionFeatureNames) {
        Feature* feature = FindFeature(name);
        const wchar_t* option = feature != nullptr ? feature->GetFeatureCurrentOptionName() : nullptr;
        if (option != nullptr) engine_->SetEngineFeatureOption(feature->GetNodeName(), option);
    }
    engine_->CommitEngine();
}

// ---- Bindings ----

EngineModule* FeatureModel::GetEngineModule() const
{
    return engine_ != nullptr && engine_->IsEngineOpen() ? engine_ : nullptr;
}

Result FeatureModel::BuildComponentFileName(wchar_t* buffer, size_t* size, int type)
{
    // The leading colons pick the free function; the bare name would find this method. The model
    // only adds its callbacks and setting C.
    return ::BuildComponentFileName(hostCallbacks_, settingC_, buffer, size, type);
}

// ---- Building the tree ----

FeatureGroup* FeatureModel::CreateGroupNode(const wchar_t* name, const wchar_t* label, const wchar_t* tag,
                                            const wchar_t* keyText)
{
    // A missing name is treated as a caller's error, while a missing key text quietly yields no
    // group.
    if (!CHECK_ARG(name != nullptr) || keyText == nullptr) return nullptr;
    NodeTypeCode type = 0;
    // Kind B is tested first, so a key text containing both words makes a group of kind B.
    if (std::wcsstr(keyText, GroupKindTextB) != nullptr)
        type = NodeTypeGroupB;
    else if (std::wcsstr(keyText, GroupKindTextA) != nullptr)
        type = NodeTypeGroupA;
    else
        return nullptr;
    // The new group is neither in the model's list nor in the index yet; AddModelGroup does both
    // for a top-level group.
    return NewOrNull<FeatureGroup>(name, label, type, tag, this, nullptr, nullptr);
}

Result FeatureModel::PopulateBuiltInGroup(FeatureGroup* group)
{
    if (!CHECK_ARG(group != nullptr) || !CHECK_ARG(context_ != nullptr)) return ResultFailure;
    return builder_->PopulateGroup(group);
}

Result FeatureModel::CreateFeatureInGroup(const wchar_t* name, FeatureGroup* group)
{
    if (!CHECK_ARG(name != nullptr) || !CHECK_ARG(group != nullptr)) return ResultFailure;
    Feature* feature = builder_->CreateFeature(name, group);
    if (feature == nullptr) return ResultFailure;
    Result result = group->AddGroupChild(feature);
    // The group takes the feature over only if adding it succeeds; otherwise it is still ours to
    // delete.
    if (Failed(result)) delete feature;
    return result;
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

// ---- Lookups ----

SettingNode* FeatureModel::FindNode(const wchar_t* name) { return LookUpNameIndex(name); }

// A group of that name gives null, because the cast accepts features only.
Feature* FeatureModel::FindFeature(const wchar_t* name) { return dynamic_cast<Feature*>(FindNode(name)); }

// The index grows as it fills: a node it cannot take is a load without memory, never a name
// that is quietly not found.
Result FeatureModel::InsertIntoNameIndex(SettingNode* node)
{
    Result result = nameIndex_->InsertIntoNameIndex(node);
    if (Failed(result) && node != nullptr) NoteAllocationFailure();
    return result;
}

SettingNode* FeatureModel::LookUpNameIndex(const wchar_t* name) { return nameIndex_->LookUpNameIndex(name); }

int FeatureModel::FindInNameIndexByTag(const wchar_t* tag, SettingNode** out, int n)
{
    return nameIndex_->FindInNameIndexByTag(tag, out, n);
}

// Despite its name, it returns nodes of whatever kind carries the tag; a caller that needs
// features has to cast.
int FeatureModel::FindFeaturesByTag(const wchar_t* tag, SettingNode** out, int n)
{
    return FindInNameIndexByTag(tag, out, n);
}

void FeatureModel::RemoveFromNameIndex(SettingNode* node) { nameIndex_->RemoveFromNameIndex(node); }

NameValueItem* FeatureModel::FindAttribute(const wchar_t* name)
{
    if (!CHECK_ARG(name != nullptr) || attributes_ == nullptr) return nullptr;
    for (ListPosition pos = attributes_->ListGetHeadPosition(); pos != nullptr;) {
        auto* item = attributes_->ListGetNextAs<NameValueItem>(pos);
        // The first match wins. Extension attributes are appended behind those of the description,
        // so the description's value hides an extension's attribute of the same name.
        if (item != nullptr && TextEqualsNoCase(item->Name(), name)) return item;
    }
    return nullptr;
}

bool FeatureModel::IsAttributeSwitchOn()
{
    NameValueItem* item = FindAttribute(AttributeSwitchName);
    return item != nullptr && TextEqualsNoCase(item->Value(), OnWord);
}

void FeatureModel::CopyModelName(wchar_t* buffer, size_t bufferSize) const
{
    if (!CHECK_ARG(buffer != nullptr)) return;
    CopyText(buffer, bufferSize, modelName_);
}

void FeatureModel::ForgetOption(const Feature* feature, const OptionItem* option, ListPosition position)
{
    for (ListPosition pos = constraints_->ListGetHeadPosition(); pos != nullptr;) {
        auto* constraint = constraints_->ListGetNextAs<OptionConstraint>(pos);
        if (constraint != nullptr && !constraint->ForgetOption(feature, option, position)) NoteAllocationFailure();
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
    if (changeSets_ == nullptr) changeSets_ = NewOrNull<PtrList>(DefaultListBlockSize);
    if (changeSets_ == nullptr) return ResultFailure;
    // The newest open set becomes the parent, which makes the list a stack; the first set has
    // none.
    ChangeSet* parent = changeSets_->ListIsEmpty() ? nullptr : static_cast<ChangeSet*>(changeSets_->ListGetTail());
    auto* set = NewOrNull<ChangeSet>(owner, parent);
    if (set == nullptr || changeSets_->ListAddTail(set) == nullptr) {
        delete set;
        return ResultFailure;
    }
    currentChangeSet_ = set;
    return ResultOk;
}

Result FeatureModel::RecordChange(ChangeRecord* record)
{
    // No record (none could be made) is a failure of the change that wanted it, not a caller's
    // error.
    if (record == nullptr) return ResultFailure;
    if (currentChangeSet_ == nullptr) {
        // The record is taken over even when no set is open, so the caller must not use or delete
        // it after this failure.
        delete record;
        return ResultFailure;
    }
    return currentChangeSet_->AddChangeRecord(record);
}

// Dialogs close their sets innermost first. Should an outer set be closed while inner ones are
// still open (an inner dialog that never closed its own), the inner ones are closed first with
// the same mode: they would otherwise keep the deleted set as their parent.
Result FeatureModel::EndChangeSet(void* owner, int mode)
{
    if (currentChangeSet_ == nullptr || changeSets_ == nullptr) return ResultFailure;
    ListPosition found = nullptr;
    // Searches from the oldest set on, so an owner with several open sets closes its outermost one
    // and everything opened after it.
    for (ListPosition pos = changeSets_->ListGetHeadPosition(); pos != nullptr && found == nullptr;) {
        ListPosition current = pos;
        auto* set = changeSets_->ListGetNextAs<ChangeSet>(pos);
        if (set != nullptr && set->GetChangeSetOwner() == owner) found = current;
    }
    if (found == nullptr) return ResultFailure;
    // Checked before anything is closed, so an unknown mode leaves the whole stack as it was.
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
        // While the depth is above 0, GetRuleSelectionFlags makes the link rules select with
        // SelectRollBack instead of as a user's change. A counter rather than a flag keeps this
        // right if roll-backs nest.
        ++rollBackDepth_;
        result = set->RollBackChangeSet(this);
        --rollBackDepth_;
    } else {
        set->HandRecordsToParent();
    }
    // The parent is read before the set is deleted. For the outermost set it is null, and
    // HasOpenChangeSet then answers false.
    currentChangeSet_ = set->GetChangeSetParent();
    changeSets_->ListRemoveAt(position);
    delete set;
    return result;
}
