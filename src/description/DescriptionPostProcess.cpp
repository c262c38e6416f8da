// Adjusts the tree to the host and to the user's stored data, then ties the description's
// constraint and link records to the nodes, once the keyword file and the XML description have
// been read. A step that misses its feature, group, host value or stored value does nothing.
//
// Constraints: "*Duplex DuplexTumble *PageSize A5" forbids A5 while DuplexTumble is chosen; an
// empty option stands for every option of its feature but the off option, so a record of that
// kind becomes one record per option (both empty: one per pair of options). A record whose names
// cannot be found stays in the list, unregistered. Links whose features cannot be found are
// deleted.

#include <cwchar>
#include <new>
#include <string>
#include <vector>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/NameCompare.h"
#include "base/TraceLog.h"
#include "description/DescriptionKeywords.h"
#include "description/DescriptionModel.h"
#include "description/DescriptionTree.h"
#include "description/PostProcessNames.h"
#include "description/StoredPaperOrder.h"
#include "description/OwnedAppend.h"
#include "model/Feature.h"
#include "model/FeatureGroup.h"
#include "model/FeatureLink.h"
#include "model/FeatureModel.h"
#include "model/HostCallbacks.h"
#include "model/ModelContext.h"
#include "model/ModelNames.h"
#include "model/NameValueItem.h"
#include "model/NamedOption.h"
#include "model/NodeTypes.h"
#include "model/OptionConstraint.h"
#include "model/OptionItem.h"
#include "model/PageExceptionHelper.h"
#include "model/PageExceptionSource.h"
#include "model/PageExceptionTexts.h"
#include "model/RegistryStore.h"

namespace {

bool IsEmptyName(const wchar_t* name) { return name == nullptr || name[0] == 0; }

// The pairs of the other record exchanged, ignoring case.
bool MirrorsNames(const OptionConstraint& a, const OptionConstraint& b)
{
    return NameEqualsNoCase(a.GetConstraintFeatureNameA(), b.GetConstraintFeatureNameB()) &&
           NameEqualsNoCase(a.GetConstraintOptionNameA(), b.GetConstraintOptionNameB()) &&
           NameEqualsNoCase(a.GetConstraintFeatureNameB(), b.GetConstraintFeatureNameA()) &&
           NameEqualsNoCase(a.GetConstraintOptionNameB(), b.GetConstraintOptionNameA());
}

OptionItem* FindOffOption(Feature* feature)
{
    OptionItem* off = feature->LookUpOptionByName(AltOffWord);
    return off != nullptr ? off : feature->LookUpOptionByName(OffWord);
}

struct OptionAt {
    OptionItem* option;
    ListPosition position;
    uint32_t index; // in the feature's list
};

// A nameless option (a host may answer one) is left out: its copy would stand for every option
// again and be expanded once more, without end.
std::vector<OptionAt> OptionsButOff(Feature* feature, OptionItem* off)
{
    std::vector<OptionAt> options;
    PtrList* list = feature->GetOptionList();
    if (list == nullptr) return options;
    // One block for the whole list: a description with many empty-option lines expands
    // thousands of sides.
    options.reserve(static_cast<size_t>(list->ListGetCount()));
    uint32_t index = 0;
    for (ListPosition pos = list->ListGetHeadPosition(); pos != nullptr; ++index) {
        ListPosition at = pos;
        OptionItem* option = list->ListGetNextAs<OptionItem>(pos);
        if (option != nullptr && option != off && !IsEmptyName(option->GetOptionName()))
            options.push_back(OptionAt{option, at, index});
    }
    return options;
}

// Label fragments by class, in the order they are tried: class C before B before A.
struct ClassRow {
    const wchar_t* fragment;
    const wchar_t* tag;
    uint32_t flag;
};
constexpr ClassRow ClassTable[] = {
    {ClassFragmentC1, ClassTagC, ClassFlagC}, {ClassFragmentC2, ClassTagC, ClassFlagC},
    {ClassFragmentC3, ClassTagC, ClassFlagC}, {ClassFragmentC4, ClassTagC, ClassFlagC},
    {ClassFragmentC5, ClassTagC, ClassFlagC}, {ClassFragmentB1, ClassTagB, ClassFlagB},
    {ClassFragmentB2, ClassTagB, ClassFlagB}, {ClassFragmentB3, ClassTagB, ClassFlagB},
    {ClassFragmentB4, ClassTagB, ClassFlagB}, {ClassFragmentA1, ClassTagA, ClassFlagA},
    {ClassFragmentA2, ClassTagA, ClassFlagA}, {ClassFragmentA3, ClassTagA, ClassFlagA},
    {ClassFragmentA4, ClassTagA, ClassFlagA},
};

constexpr bool StartsWithLead(const wchar_t* text)
{
    for (const wchar_t* lead = ClassFragmentLead; *lead != 0; ++lead, ++text) {
        if (*text != *lead) return false;
    }
    return true;
}

constexpr bool EveryFragmentStartsWithLead()
{
    for (const ClassRow& row : ClassTable) {
        if (!StartsWithLead(row.fragment)) return false;
    }
    return true;
}
static_assert(EveryFragmentStartsWithLead(), "a label without the lead holds no class fragment");

// The first row whose fragment the label holds, and the label's text before that fragment.
// Most labels hold no fragment: one search for the lead answers them.
const ClassRow* FindClass(const wchar_t* label, std::wstring* before)
{
    if (label == nullptr || wcsstr(label, ClassFragmentLead) == nullptr) return nullptr;
    for (const ClassRow& row : ClassTable) {
        const wchar_t* at = wcsstr(label, row.fragment);
        if (at == nullptr) continue;
        before->assign(label, static_cast<size_t>(at - label));
        return &row;
    }
    return nullptr;
}

// Only named options hold a label that can change; the label is read first, so that the
// options without a fragment (nearly all) cost no cast.
void ClassifyOptions(Feature* feature)
{
    PtrList* options = feature->GetOptionList();
    if (options == nullptr) return;
    std::wstring before;
    for (ListPosition pos = options->ListGetHeadPosition(); pos != nullptr;) {
        OptionItem* item = options->ListGetNextAs<OptionItem>(pos);
        const ClassRow* row = item != nullptr ? FindClass(item->GetOptionLabel(), &before) : nullptr;
        auto* option = row != nullptr ? dynamic_cast<NamedOption*>(item) : nullptr;
        if (option == nullptr) continue;
        option->SetOptionFlagBits(row->flag);
        (void)option->SetOptionLabel(before.c_str());
    }
}

// The page-exception capability tests while the description is read: its own tree and
// attributes, no model yet and no engine.
class DescriptionPageExceptionSource final : public PageExceptionSource {
public:
    explicit DescriptionPageExceptionSource(const DescriptionModel& description) : description_(description) {}
    const DescriptionTree* GetPageExceptionTree() override { return description_.GetDescriptionTree(); }
    const PtrList* GetPageExceptionAttributes() override { return description_.GetDescriptionAttributes(); }
    FeatureModel* GetPageExceptionModel() override { return nullptr; }
    Result WriteEnginePageExceptions(int, const wchar_t*, int) override { return ResultFailure; }
    Result ReadEnginePageExceptions(int, wchar_t* text, size_t textSize) override
    {
        CopyText(text, textSize, nullptr);
        return ResultFailure;
    }

private:
    const DescriptionModel& description_;
};

const NameValueItem* FindAttributeNoCase(const PtrList* attributes, const wchar_t* name)
{
    if (attributes == nullptr) return nullptr;
    for (ListPosition pos = attributes->ListGetHeadPosition(); pos != nullptr;) {
        auto* item = static_cast<const NameValueItem*>(attributes->ListGetNextConst(pos));
        if (item != nullptr && NameEqualsNoCase(item->Name(), name)) return item;
    }
    return nullptr;
}

} // namespace

// ---- Adjustments ----

Result DescriptionModel::PostProcessDescription()
{
    TRACE_HERE();
    if (groups_ == nullptr) return ResultFailure;
    AddHostCustomSizes();
    if (GetSettingC() == 0) {
        TrimOrientationOptions();
        ApplyStoredOrder();
    }
    if (IsClassificationOn()) {
        for (ListPosition pos = groups_->ListGetHeadPosition(); pos != nullptr;)
            (void)ClassifyFeature(groups_->ListGetNextAs<SettingNode>(pos));
    }
    AddPageExceptionFeature();
    if (GetSettingC() == 1) ReplaceHostListOptions();
    return ResultOk;
}

Feature* DescriptionModel::FindDescriptionFeature(const wchar_t* name) const
{
    return dynamic_cast<Feature*>(FindFeatureInGroups(name));
}

void DescriptionModel::AddHostCustomSizes()
{
    if (model_ == nullptr || model_->GetModelSettingB() != 0 || GetSettingC() != 0) return;
    Feature* paperSize = FindDescriptionFeature(PaperSizeFeatureName);
    HostCallbacks* host = model_->GetHostCallbacks();
    if (paperSize == nullptr || host == nullptr) return;
    int32_t number = 0;
    if (Failed(host->HostGetNumber(CustomSizeHostNumberId, &number, 0)) || number == CustomSizeNoneNumber) return;
    (void)AddCustomSizeOptions(paperSize);
}

// Every option added here has the value of the first one: the host tells the custom sizes apart.
Result DescriptionModel::AddCustomSizeOptions(Feature* paperSize)
{
    HostCallbacks* host = model_ != nullptr ? model_->GetHostCallbacks() : nullptr;
    if (!CHECK_ARG(paperSize != nullptr) || host == nullptr) return ResultFailure;
    const int32_t value = paperSize->GetTypeAndOptionCount() & 0xFFFF;
    for (int i = 0; i < CustomSizeIndexedCount; ++i) {
        wchar_t label[NamedOption::NameSize] = {};
        int32_t number = 0;
        if (Failed(host->HostGetNumberedText(CustomSizeLabelTextId + i, label, NamedOption::NameSize, &number, 0)))
            continue;
        wchar_t name[NamedOption::NameSize] = {};
        FormatText(name, NamedOption::NameSize, IndexedSizeNameFormat, CustomSizeStemText, i);
        AddOwnedOption(*paperSize, new NamedOption(name, label, value));
    }
    int32_t index = 0;
    if (Failed(host->HostGetNumber(CustomSizeIndexNumberId, &index, 0)) || index != PaperOptionIndexNumber)
        return ResultOk;
    wchar_t label[NamedOption::NameSize] = {};
    ModelContext* context = model_->GetModelContext();
    if (context != nullptr)
        context->LoadResString(PaperOptionLabelId, label, NamedOption::NameSize, PaperOptionFallbackLabelText);
    else
        CopyText(label, NamedOption::NameSize, PaperOptionFallbackLabelText);
    AddOwnedOption(*paperSize, new NamedOption(PaperOptionName, label, value));
    return ResultOk;
}

// With the third switch the last orientation is chosen through the switch, not as an option.
void DescriptionModel::TrimOrientationOptions()
{
    Feature* orientation = FindDescriptionFeature(OrientationFeatureName);
    if (orientation == nullptr || FindFeatureInGroups(OrientationSwitch3FeatureName) == nullptr) return;
    OptionItem* last = orientation->LookUpOptionByName(OrientationLastOptionName);
    if (last != nullptr) (void)orientation->RemoveOption(last);
}

void DescriptionModel::ApplyStoredOrder()
{
    RegistryStore* store = model_ != nullptr ? model_->GetModelRegistryStore() : nullptr;
    HKEY key = nullptr;
    if (store == nullptr || Failed(store->GetUserKey(&key, UserDriverKeyKind))) return;
    std::wstring text;
    if (Failed(ReadStoredPaperOrder(key, &text))) return;
    Feature* paperSize = FindDescriptionFeature(PaperSizeFeatureName);
    if (paperSize != nullptr) (void)ApplyStoredPaperOrder(paperSize, text.c_str());
}

bool DescriptionModel::IsClassificationOn() const
{
    if (attributes_ == nullptr) return false;
    for (ListPosition pos = attributes_->ListGetHeadPosition(); pos != nullptr;) {
        auto* item = static_cast<const NameValueItem*>(attributes_->ListGetNextConst(pos));
        if (item != nullptr && NameEqualsNoCase(item->Name(), ClassifyAttributeName) &&
            NameEqualsNoCase(item->Value(), OnWord))
            return true;
    }
    return false;
}

Result DescriptionModel::ClassifyFeature(SettingNode* node)
{
    if (!CHECK_ARG(node != nullptr)) return ResultFailure;
    std::wstring before;
    if (const ClassRow* row = FindClass(node->GetNodeLabel(), &before)) {
        (void)node->AppendNodeTag(row->tag);
        (void)node->SetNodeLabel(before.c_str());
    }
    NodeTypeCode type = node->GetNodeType();
    if (IsGroupType(type)) {
        auto* group = dynamic_cast<FeatureGroup*>(node);
        PtrList* children = group != nullptr ? group->GetGroupChildren() : nullptr;
        for (ListPosition pos = children != nullptr ? children->ListGetHeadPosition() : nullptr; pos != nullptr;)
            (void)ClassifyFeature(children->ListGetNextAs<SettingNode>(pos));
        return ResultOk;
    }
    if (type == NodeTypeListA || type == NodeTypePickOne) {
        if (auto* feature = dynamic_cast<Feature*>(node)) ClassifyOptions(feature);
    }
    return ResultOk;
}

// The built-in feature is made once; the feature model refuses a second one.
void DescriptionModel::AddPageExceptionFeature()
{
    if (model_ == nullptr) return;
    SettingNode* node = FindGroup(PageExceptionGroupName);
    if (node == nullptr) node = FindGroup(AltPageExceptionGroupName);
    auto* group = dynamic_cast<FeatureGroup*>(node);
    if (group == nullptr) return;
    DescriptionPageExceptionSource source(*this);
    PageExceptionHelper helper(&source);
    bool wanted = helper.IsPageExceptionListMode() != 0 ||
                  FindAttributeNoCase(attributes_, PaperPageFeatureBName) != nullptr;
    if (wanted) (void)model_->CreateFeatureInGroup(PageExceptionFeatureName, group);
}

// Only a host that has entries replaces the options: a count of 0 or a failure would leave a
// feature without any option, which no page can show or select.
void DescriptionModel::ReplaceHostListOptions()
{
    Feature* feature = FindDescriptionFeature(HostListFeatureName);
    HostCallbacks* host = model_ != nullptr ? model_->GetHostCallbacks() : nullptr;
    PtrList* options = feature != nullptr ? feature->GetOptionList() : nullptr;
    if (options == nullptr || host == nullptr) return;
    int count = host->HostGetListOptionCount(HostListName);
    if (count <= 0) return;
    if (count > MaxHostListOptions) count = MaxHostListOptions;
    while (options->ListGetCount() > 0) (void)feature->RemoveOptionAt(options->ListGetHeadPosition());
    for (int i = 0; i < count; ++i) {
        wchar_t name[HostListTextSize] = {};
        wchar_t label[HostListTextSize] = {};
        int size = static_cast<int>(HostListTextSize);
        (void)host->HostGetListOptionName(HostListName, i, name, &size);
        size = static_cast<int>(HostListTextSize);
        (void)host->HostGetListOptionLabel(HostListName, i, label, &size);
        AddOwnedOption(*feature, new NamedOption(name, label, i));
    }
}

// ---- Constraints and links ----

namespace {

// Every record is asked: the first two characters answer nearly all without a library call.
bool IsCustomSizeKeyword(const wchar_t* name)
{
    return name != nullptr && name[0] == CustomSizeKeyword[0] && name[0] != 0 && name[1] == CustomSizeKeyword[1] &&
           TextEquals(name, CustomSizeKeyword);
}

} // namespace

// The custom-size keyword stands for the paper-size feature's custom options.
void DescriptionModel::RenameCustomSizeSide(OptionConstraint* record)
{
    bool sideB = IsCustomSizeKeyword(record->GetConstraintFeatureNameB());
    if (!sideB && !IsCustomSizeKeyword(record->GetConstraintFeatureNameA())) return;
    int settingB = model_ != nullptr ? model_->GetModelSettingB() : 0;
    bool indexed = settingB == 0 && GetSettingC() == 0;
    // A record left half renamed would name another option than the one it constrains.
    auto rename = [sideB](OptionConstraint* r, const wchar_t* option) {
        return sideB ? r->SetConstraintFeatureNameB(PaperSizeFeatureName) && r->SetConstraintOptionNameB(option)
                     : r->SetConstraintFeatureNameA(PaperSizeFeatureName) && r->SetConstraintOptionNameA(option);
    };
    if (!indexed) {
        if (!rename(record, CustomSizeStemText)) throw std::bad_alloc();
        return;
    }
    if (!rename(record, CustomSizeOptionNameA)) throw std::bad_alloc();
    for (const wchar_t* option : {CustomSizeOptionNameB, CustomSizeOptionNameC}) {
        OptionConstraint* copy = OptionConstraint::CopyOptionConstraint(*record);
        if (copy == nullptr) throw std::bad_alloc();
        if (!rename(copy, option)) {
            delete copy;
            throw std::bad_alloc();
        }
        AppendOwned(*constraints_, copy);
    }
}

// Looks up one side: its feature, then its option unless the name is empty. False when a name
// is not found. *matched stays true only while each name was found by an index, which compares
// exactly against the very text the node answers; an empty option name matches only a side
// without an option.
bool DescriptionModel::LookUpConstraintSide(OptionConstraint* record, bool sideA, bool* matched,
                                            uint32_t* firstOption, uint32_t* ordinal)
{
    const IndexedNode* found =
        FindIndexedFeature(sideA ? record->GetConstraintFeatureNameA() : record->GetConstraintFeatureNameB());
    Feature* feature = found != nullptr ? found->feature : nullptr;
    if (feature == nullptr) return false;
    *firstOption = found->firstOption;
    if (sideA)
        record->SetConstraintFeatureA(feature);
    else
        record->SetConstraintFeatureB(feature);
    const wchar_t* optionName = sideA ? record->GetConstraintOptionNameA() : record->GetConstraintOptionNameB();
    if (IsEmptyName(optionName)) {
        if ((sideA ? record->GetConstraintOptionA() : record->GetConstraintOptionB()) != nullptr) *matched = false;
        return true;
    }
    OptionItem* option = nullptr;
    ListPosition position = nullptr;
    if (!FindIndexedOption(feature, optionName, &option, &position, ordinal)) {
        // Options that compare their names in their own way are found as the feature finds them.
        *matched = false;
        if (Failed(FindModelOption(feature, optionName, &option)) ||
            Failed(OptionConstraint::FindOptionPosition(feature, option, &position)))
            return false;
    }
    if (sideA) {
        record->SetConstraintOptionA(option);
        record->SetConstraintOptionPosA(position);
    } else {
        record->SetConstraintOptionB(option);
        record->SetConstraintOptionPosB(position);
    }
    return true;
}

// Resolves one record of the walk; true when it may lend its nodes to a mirror after it.
// A mirror of the previous record takes that record's nodes crosswise; only a record whose
// lookups all succeeded can lend them, so a failed record never passes on half its results.
// A record that resolved lets its names go to its nodes, so the copies that expansion makes of
// it carry no names.
// *ordinals comes in with the previous record's and goes out with this one's.
bool DescriptionModel::ResolveConstraint(OptionConstraint* record, const OptionConstraint* previous,
                                         SideOrdinals* ordinals)
{
    RenameCustomSizeSide(record);
    const bool emptyA = IsEmptyName(record->GetConstraintOptionNameA());
    const bool emptyB = IsEmptyName(record->GetConstraintOptionNameB());
    if (previous != nullptr && !emptyA && !emptyB && MirrorsNames(*record, *previous)) {
        *ordinals = SideOrdinals{ordinals->b, ordinals->a};
        // The previous record's positions are those of the same options in the same lists.
        record->SetConstraintFeatureA(previous->GetConstraintFeatureB());
        record->SetConstraintOptionA(previous->GetConstraintOptionB());
        record->SetConstraintOptionPosA(previous->GetConstraintOptionPosB());
        record->SetConstraintFeatureB(previous->GetConstraintFeatureA());
        record->SetConstraintOptionB(previous->GetConstraintOptionA());
        record->SetConstraintOptionPosB(previous->GetConstraintOptionPosA());
        // The mirror compares ignoring case: its names may still differ from the nodes'.
        record->SettleConstraintNames();
        return true;
    }
    bool matched = true;
    uint32_t firstA = NoOrdinal;
    uint32_t firstB = NoOrdinal;
    *ordinals = SideOrdinals{NoOrdinal, NoOrdinal};
    if (!LookUpConstraintSide(record, true, &matched, &firstA, &ordinals->a) ||
        !LookUpConstraintSide(record, false, &matched, &firstB, &ordinals->b))
        return false;
    if (matched)
        record->SettleMatchedConstraintNames();
    else
        record->SettleConstraintNames();
    if (emptyA || emptyB) ExpandResolved(record, firstA, firstB, ordinals);
    return true;
}

// One walk resolves, keeps and registers each record in list order. It reaches the records
// appended during it too (copies of expansion and custom sizes); nothing changes a record once
// the walk has passed it, so it is done with it at once.
Result DescriptionModel::ResolveConstraints()
{
    TRACE_HERE();
    if (constraints_ == nullptr) return ResultFailure;
    IndexFeatureNames();
    const OptionConstraint* previous = nullptr;
    SideOrdinals previousOrdinals{NoOrdinal, NoOrdinal};
    std::vector<PendingRecord> pending;
    // Records are only ever appended, at the tail: the next position taken before a record is
    // handled stays good, except after the last one, whose appended copies come after it.
    for (ListPosition at = constraints_->ListGetHeadPosition(); at != nullptr && !tooManyRecords_;) {
        const ListPosition current = at;
        auto* record = constraints_->ListGetNextAs<OptionConstraint>(at);
        if (record != nullptr) {
            SideOrdinals ordinals = previousOrdinals;
            if (ResolveConstraint(record, previous, &ordinals)) {
                previous = record;
                previousOrdinals = ordinals;
            }
            // Records whose names differ from their nodes', or that did not resolve, stop
            // borrowing from the reading's store of names, which goes with the description.
            if (!record->KeepOwnConstraintNames()) throw std::bad_alloc();
            if (IsRegisteredRecord(record)) {
                if (ordinals.a != NoOrdinal)
                    pending.push_back(PendingRecord{ordinals.a, record->GetConstraintOptionA(), record});
                else if (Failed(record->GetConstraintOptionA()->AddConstraint(record)))
                    throw std::bad_alloc();
                LinkConstraint(record);
            }
        }
        if (at == nullptr) {
            at = current;
            (void)constraints_->ListGetNext(at);
        }
    }
    const uint32_t ordinalCount = indexedOptions_;
    ForgetFeatureNames();
    // A refused description is not kept: what the walk registered goes with it.
    if (tooManyRecords_) {
        KeepUnsettledNames();
        return ResultFailure;
    }
    RegisterPendingRecords(pending, ordinalCount);
    return ResultOk;
}

// Registered one option after the other, in the options' order in the tree, and at each option
// in the walk's order: each option's list is reached once, and near the one before, instead of
// once per record at random (a cache miss each, which cost more than all the lookups). The
// option comes with the record, so that the records themselves are not read again.
void DescriptionModel::RegisterPendingRecords(const std::vector<PendingRecord>& pending, uint32_t ordinalCount)
{
    std::vector<uint32_t> starts(static_cast<size_t>(ordinalCount) + 1, 0);
    for (const PendingRecord& entry : pending) ++starts[entry.ordinal + 1];
    for (size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
    std::vector<const PendingRecord*> byOption(pending.size());
    for (const PendingRecord& entry : pending) byOption[starts[entry.ordinal]++] = &entry;
    for (const PendingRecord* entry : byOption) {
        if (Failed(entry->option->AddConstraint(entry->record))) throw std::bad_alloc();
    }
}

// The records the walk did not reach, when it stopped early.
void DescriptionModel::KeepUnsettledNames()
{
    for (ListPosition pos = constraints_->ListGetHeadPosition(); pos != nullptr;) {
        auto* record = constraints_->ListGetNextAs<OptionConstraint>(pos);
        if (record != nullptr && !record->KeepOwnConstraintNames()) throw std::bad_alloc();
    }
}

Result DescriptionModel::ExpandConstraint(OptionConstraint* record)
{
    if (record == nullptr) return ResultFailure;
    SideOrdinals ordinals{NoOrdinal, NoOrdinal};
    ExpandResolved(record, NoOrdinal, NoOrdinal, &ordinals);
    return ResultOk;
}

// firstA and firstB: the ordinals of the first options of the sides' features; an expanded
// side's ordinal becomes that of the option the record keeps.
void DescriptionModel::ExpandResolved(OptionConstraint* record, uint32_t firstA, uint32_t firstB, SideOrdinals* ordinals)
{
    if (IsEmptyName(record->GetConstraintOptionNameA()) && !ExpandConstraintSide(record, true, firstA, &ordinals->a))
        return;
    if (IsEmptyName(record->GetConstraintOptionNameB())) ExpandConstraintSide(record, false, firstB, &ordinals->b);
}

bool DescriptionModel::HasRoomForRecords(size_t more)
{
    const size_t count = static_cast<size_t>(constraints_->ListGetCount());
    if (count + more <= static_cast<size_t>(MaxConstraintRecords)) return true;
    if (!tooManyRecords_) {
        TRACE_HERE();
        Trace(TraceLevelWarning, L"constraints expand to more than %d records: the description is refused",
              MaxConstraintRecords);
    }
    tooManyRecords_ = true;
    return false;
}

// One record per option of the side's feature but the off option: the record itself takes the
// first, copies the others. A feature without an off option is not expanded.
bool DescriptionModel::ExpandConstraintSide(OptionConstraint* record, bool sideA, uint32_t firstOption, uint32_t* ordinal)
{
    Feature* feature = sideA ? record->GetConstraintFeatureA() : record->GetConstraintFeatureB();
    if (feature == nullptr) return false;
    OptionItem* off = FindOffOption(feature);
    if (off == nullptr) return false;
    std::vector<OptionAt> options = OptionsButOff(feature, off);
    if (options.size() > 1 && !HasRoomForRecords(options.size() - 1)) return false;
    if (!options.empty()) *ordinal = firstOption != NoOrdinal ? firstOption + options[0].index : NoOrdinal;
    OptionConstraint* current = record;
    for (size_t i = 0; i < options.size(); ++i) {
        // The option first: a record without names of its own then already answers its name.
        bool named;
        if (sideA) {
            current->SetConstraintOptionA(options[i].option);
            current->SetConstraintOptionPosA(options[i].position);
            named = current->SetConstraintOptionNameA(options[i].option->GetOptionName());
        } else {
            current->SetConstraintOptionB(options[i].option);
            current->SetConstraintOptionPosB(options[i].position);
            named = current->SetConstraintOptionNameB(options[i].option->GetOptionName());
        }
        if (!named) {
            if (current != record) delete current;
            throw std::bad_alloc();
        }
        if (current != record) AppendOwned(*constraints_, current);
        if (i + 1 == options.size()) break;
        current = OptionConstraint::CopyOptionConstraint(*current);
        if (current == nullptr) throw std::bad_alloc();
    }
    return true;
}

// A record whose lookups all succeeded is kept at its option A; a linked one also links its
// features. A record that names a feature or option that does not exist, on either side, is
// neither registered nor linked: it could never be violated, and its link would tie features
// that no constraint relates.
bool DescriptionModel::IsRegisteredRecord(const OptionConstraint* record) const
{
    if (record->GetConstraintOptionA() == nullptr || record->GetConstraintOptionPosA() == nullptr) return false;
    if (record->GetConstraintFeatureB() == nullptr) return false;
    return record->GetConstraintOptionPosB() != nullptr || IsEmptyName(record->GetConstraintOptionNameB());
}

void DescriptionModel::LinkConstraint(OptionConstraint* record)
{
    if (record->GetConstraintLinkFlag() == 0) return;
    // A refused duplicate is deleted by the node.
    (void)record->GetConstraintFeatureB()->AddNodeLink(
        FeatureLink::FeatureLinkForNodes(record->GetConstraintFeatureA(), record->GetConstraintFeatureB()));
}

Result DescriptionModel::AddBuiltInLinks()
{
    SettingNode* trigger = nullptr;
    bool found = Succeeded(FindModelFeature(LinkTriggerFeatureName, &trigger)) ||
                 Succeeded(FindModelFeature(MainGroupName, &trigger)) ||
                 Succeeded(FindModelFeature(AltMainGroupName, &trigger));
    if (!found || links_ == nullptr) return ResultFailure;
    for (const BuiltInLinkRow& row : BuiltInLinkTable) AppendOwned(*links_, new FeatureLink(row.target, row.source));
    return ResultOk;
}

// Afterwards the list is empty: a resolved link belongs to its source node, the others are gone.
Result DescriptionModel::ValidateLinks()
{
    TRACE_HERE();
    (void)AddBuiltInLinks();
    if (links_ == nullptr) return ResultFailure;
    while (links_->ListGetCount() > 0) {
        auto* link = static_cast<FeatureLink*>(links_->ListRemoveHead());
        SettingNode* target = nullptr;
        SettingNode* source = nullptr;
        if (Failed(FindModelFeature(link->GetLinkTargetName(), &target)) ||
            Failed(FindModelFeature(link->GetLinkSourceName(), &source))) {
            delete link;
            continue;
        }
        link->SetLinkTarget(target);
        link->SetLinkSource(source);
        (void)source->AddNodeLink(link);
    }
    return ResultOk;
}
