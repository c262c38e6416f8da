// Ties the description's constraint and link records to the nodes once the keyword file and the
// XML description have been read.
//
// Constraints: "*Duplex DuplexTumble *PageSize A5" forbids A5 while DuplexTumble is chosen; an
// empty option stands for every option of its feature but the off option, so a record of that
// kind becomes one record per option (both empty: one per pair of options). A record whose names
// cannot be found stays in the list, unregistered. Links whose features cannot be found are
// deleted.

#include <vector>

#include "core/base/BoundedText.h"
#include "core/base/TraceLog.h"
#include "description/DescriptionKeywords.h"
#include "description/DescriptionModel.h"
#include "description/PostProcessNames.h"
#include "model/Feature.h"
#include "model/FeatureLink.h"
#include "model/FeatureModel.h"
#include "model/ModelNames.h"
#include "model/OptionConstraint.h"
#include "model/OptionItem.h"

namespace {

bool IsEmptyName(const wchar_t* name) { return name == nullptr || name[0] == 0; }

// The pairs of the other record exchanged, ignoring case.
bool MirrorsNames(const OptionConstraint& a, const OptionConstraint& b)
{
    return TextEqualsNoCase(a.GetConstraintFeatureNameA(), b.GetConstraintFeatureNameB()) &&
           TextEqualsNoCase(a.GetConstraintOptionNameA(), b.GetConstraintOptionNameB()) &&
           TextEqualsNoCase(a.GetConstraintFeatureNameB(), b.GetConstraintFeatureNameA()) &&
           TextEqualsNoCase(a.GetConstraintOptionNameB(), b.GetConstraintOptionNameA());
}

OptionItem* FindOffOption(Feature* feature)
{
    OptionItem* off = feature->LookUpOptionByName(AltOffWord);
    return off != nullptr ? off : feature->LookUpOptionByName(OffWord);
}

std::vector<OptionItem*> OptionsButOff(Feature* feature, OptionItem* off)
{
    std::vector<OptionItem*> options;
    PtrList* list = feature->GetOptionList();
    if (list == nullptr) return options;
    for (ListPosition pos = list->ListGetHeadPosition(); pos != nullptr;) {
        OptionItem* option = list->ListGetNextAs<OptionItem>(pos);
        if (option != nullptr && option != off && option->GetOptionName() != nullptr) options.push_back(option);
    }
    return options;
}

} // namespace

// The custom-size keyword stands for the paper-size feature's custom options.
void DescriptionModel::RenameCustomSizeSide(OptionConstraint* record)
{
    bool sideB = TextEquals(record->GetConstraintFeatureNameB(), CustomSizeKeyword);
    if (!sideB && !TextEquals(record->GetConstraintFeatureNameA(), CustomSizeKeyword)) return;
    int settingB = model_ != nullptr ? model_->GetModelSettingB() : 0;
    bool indexed = settingB == 0 && GetSettingC() == 0;
    auto rename = [sideB](OptionConstraint* r, const wchar_t* option) {
        if (sideB) {
            r->SetConstraintFeatureNameB(PaperSizeFeatureName);
            r->SetConstraintOptionNameB(option);
        } else {
            r->SetConstraintFeatureNameA(PaperSizeFeatureName);
            r->SetConstraintOptionNameA(option);
        }
    };
    if (!indexed) {
        rename(record, CustomSizeStemText);
        return;
    }
    rename(record, CustomSizeOptionNameA);
    for (const wchar_t* option : {CustomSizeOptionNameB, CustomSizeOptionNameC}) {
        OptionConstraint* copy = OptionConstraint::CopyOptionConstraint(*record);
        rename(copy, option);
        constraints_->ListAddTail(copy);
    }
}

// Looks up side A, then side B. False when a name is missing or not found.
bool DescriptionModel::LookUpConstraintSides(OptionConstraint* record)
{
    SettingNode* node = nullptr;
    OptionItem* option = nullptr;
    if (Failed(FindModelFeature(record->GetConstraintFeatureNameA(), &node))) return false;
    auto* featureA = dynamic_cast<Feature*>(node);
    if (featureA == nullptr) return false;
    record->SetConstraintFeatureA(featureA);
    if (!IsEmptyName(record->GetConstraintOptionNameA())) {
        if (Failed(FindModelOption(featureA, record->GetConstraintOptionNameA(), &option))) return false;
        record->SetConstraintOptionA(option);
        record->ResolveConstraintPosA();
    }
    if (Failed(FindModelFeature(record->GetConstraintFeatureNameB(), &node))) return false;
    auto* featureB = dynamic_cast<Feature*>(node);
    if (featureB == nullptr) return false;
    record->SetConstraintFeatureB(featureB);
    if (!IsEmptyName(record->GetConstraintOptionNameB())) {
        if (Failed(FindModelOption(featureB, record->GetConstraintOptionNameB(), &option))) return false;
        record->SetConstraintOptionB(option);
        record->ResolveConstraintPosB();
    }
    return true;
}

// The walk reaches the records appended during it too (copies of expansion and custom sizes).
// A mirror of the previous record takes that record's nodes crosswise; only a record whose
// lookups all succeeded can lend them, so a failed record never passes on half its results.
Result DescriptionModel::ResolveConstraints()
{
    TRACE_HERE();
    if (constraints_ == nullptr) return ResultFailure;
    const OptionConstraint* previous = nullptr;
    // The next position is taken after a record is handled, so that what it appended is reached.
    for (ListPosition at = constraints_->ListGetHeadPosition(); at != nullptr; (void)constraints_->ListGetNext(at)) {
        auto* record = constraints_->ListGetAtAs<OptionConstraint>(at);
        if (record == nullptr) continue;
        RenameCustomSizeSide(record);
        bool reusable = previous != nullptr && !IsEmptyName(record->GetConstraintOptionNameA()) &&
                        !IsEmptyName(record->GetConstraintOptionNameB()) && MirrorsNames(*record, *previous);
        if (reusable) {
            record->SetConstraintFeatureA(previous->GetConstraintFeatureB());
            record->SetConstraintOptionA(previous->GetConstraintOptionB());
            record->ResolveConstraintPosA();
            record->SetConstraintFeatureB(previous->GetConstraintFeatureA());
            record->SetConstraintOptionB(previous->GetConstraintOptionA());
            record->ResolveConstraintPosB();
            previous = record;
            continue;
        }
        if (!LookUpConstraintSides(record)) continue;
        if (IsEmptyName(record->GetConstraintOptionNameA()) || IsEmptyName(record->GetConstraintOptionNameB()))
            ExpandConstraint(record);
        previous = record;
    }
    AttachConstraints();
    return ResultOk;
}

Result DescriptionModel::ExpandConstraint(OptionConstraint* record)
{
    if (record == nullptr) return ResultFailure;
    if (IsEmptyName(record->GetConstraintOptionNameA()) && !ExpandConstraintSide(record, true)) return ResultOk;
    if (IsEmptyName(record->GetConstraintOptionNameB())) ExpandConstraintSide(record, false);
    return ResultOk;
}

// One record per option of the side's feature but the off option: the record itself takes the
// first, copies the others. A feature without an off option is not expanded.
bool DescriptionModel::ExpandConstraintSide(OptionConstraint* record, bool sideA)
{
    Feature* feature = sideA ? record->GetConstraintFeatureA() : record->GetConstraintFeatureB();
    if (feature == nullptr) return false;
    OptionItem* off = FindOffOption(feature);
    if (off == nullptr) return false;
    std::vector<OptionItem*> options = OptionsButOff(feature, off);
    OptionConstraint* current = record;
    for (size_t i = 0; i < options.size(); ++i) {
        if (sideA) {
            current->SetConstraintOptionNameA(options[i]->GetOptionName());
            current->SetConstraintOptionA(options[i]);
            current->ResolveConstraintPosA();
        } else {
            current->SetConstraintOptionNameB(options[i]->GetOptionName());
            current->SetConstraintOptionB(options[i]);
            current->ResolveConstraintPosB();
        }
        if (current != record) constraints_->ListAddTail(current);
        if (i + 1 < options.size()) current = OptionConstraint::CopyOptionConstraint(*current);
    }
    return true;
}

// Every fully resolved record is kept at its option A; a linked one also links its features.
void DescriptionModel::AttachConstraints()
{
    for (ListPosition pos = constraints_->ListGetHeadPosition(); pos != nullptr;) {
        auto* record = constraints_->ListGetNextAs<OptionConstraint>(pos);
        if (record == nullptr || record->GetConstraintOptionA() == nullptr || record->GetConstraintOptionPosA() == nullptr)
            continue;
        record->GetConstraintOptionA()->AddConstraint(record);
        if (record->GetConstraintLinkFlag() == 0 || record->GetConstraintFeatureB() == nullptr) continue;
        // A refused duplicate is deleted by the node.
        (void)record->GetConstraintFeatureB()->AddNodeLink(
            FeatureLink::FeatureLinkForNodes(record->GetConstraintFeatureA(), record->GetConstraintFeatureB()));
    }
}

Result DescriptionModel::AddBuiltInLinks()
{
    SettingNode* trigger = nullptr;
    bool found = Succeeded(FindModelFeature(LinkTriggerFeatureName, &trigger)) ||
                 Succeeded(FindModelFeature(MainGroupName, &trigger)) ||
                 Succeeded(FindModelFeature(AltMainGroupName, &trigger));
    if (!found || links_ == nullptr) return ResultFailure;
    for (const BuiltInLinkRow& row : BuiltInLinkTable) links_->ListAddTail(new FeatureLink(row.target, row.source));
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
