#include "model/FeatureLink.h"

#include <cstdint>

#include "base/BoundedText.h"
#include "model/BoundElement.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/ModelNames.h"
#include "model/SettingNode.h"

namespace {

struct ValueMapRow {
    int32_t source;
    int32_t target;
};

// Source value 1 selects the target option with value 3, for example. A source value without a row
// leaves the target as it is.
constexpr ValueMapRow ValueMap[] = {{0, 1}, {1, 3}, {2, 2}};

// Gives null for a node of another kind, and the rules then do nothing.
Feature* AsFeature(SettingNode* node) { return dynamic_cast<Feature*>(node); }

// Selections made by a rule look like a user's change, except while a change set rolls back:
// then they neither ask about conflicts nor make records.
int RuleFlags(SettingNode* node)
{
    FeatureModel* model = node->GetNodeModel();
    return model != nullptr ? model->GetRuleSelectionFlags() : FeatureModel::RuleFlagsDefault;
}

} // namespace

FeatureLink::FeatureLink(const wchar_t* targetName, const wchar_t* sourceName)
{
    CopyText(targetName_, NameSize, targetName);
    CopyText(sourceName_, NameSize, sourceName);
}

FeatureLink* FeatureLink::FeatureLinkForNodes(SettingNode* target, SettingNode* source)
{
    auto* link = new FeatureLink(nullptr, nullptr);
    link->target_ = target;
    link->source_ = source;
    return link;
}

const wchar_t* FeatureLink::GetLinkTargetName() const
{
    return target_ != nullptr ? target_->GetNodeName() : targetName_;
}

const wchar_t* FeatureLink::GetLinkSourceName() const
{
    return source_ != nullptr ? source_->GetNodeName() : sourceName_;
}

bool FeatureLink::HasSameEnds(const FeatureLink& other) const
{
    // Links made for nodes compare the nodes: two views may own link nodes of one name (the
    // printer picture of two pages), and each must hear of the changes.
    if (target_ != nullptr && other.target_ != nullptr && source_ != nullptr && other.source_ != nullptr)
        return target_ == other.target_ && source_ == other.source_;
    return TextEqualsNoCase(GetLinkSourceName(), other.GetLinkSourceName()) &&
           TextEqualsNoCase(GetLinkTargetName(), other.GetLinkTargetName());
}

bool FeatureLink::StoredNamesAre(const wchar_t* source, const wchar_t* target) const
{
    return TextEquals(sourceName_, source) && TextEquals(targetName_, target);
}

Result FeatureLink::OnLinkedFeatureChanged(SettingNode* changed)
{
    // An unresolved target is not an error, so the caller still gets ResultOk.
    if (target_ == nullptr) return ResultOk;
    BoundElement* element = target_->GetNodeBinding();
    if (element != nullptr) {
        if (changed != nullptr)
            element->UpdateElement(changed->GetNodeBinding());
        else
            element->RefreshElement();
    }
    // A link is kept by its source, so an unresolved source is the node that changed.
    SettingNode* source = source_ != nullptr ? source_ : changed;
    if (source == nullptr) return ResultOk;
    // At most one rule runs, and its selection result is not passed on. Unlike HasSameEnds, this
    // match depends on case.
    if (StoredNamesAre(ValueMapSourceFeatureName, ValueMapTargetFeatureName))
        ApplyValueMapRule(source);
    else if (StoredNamesAre(OrientationFeatureName, OptionNameTargetFeatureName))
        ApplyOptionNameRule(source);
    return ResultOk;
}

void FeatureLink::ApplyValueMapRule(SettingNode* source)
{
    Feature* target = AsFeature(target_);
    if (target == nullptr) return;
    int32_t value = source->GetNodeValue();
    for (const ValueMapRow& row : ValueMap) {
        if (row.source == value) {
            target->SelectOptionByValue(row.target, RuleFlags(target));
            return;
        }
    }
}

void FeatureLink::ApplyOptionNameRule(SettingNode* source)
{
    Feature* target = AsFeature(target_);
    if (target == nullptr) return;
    // The rule applies only while both of these settings are zero.
    if (source->GetNodeSettingB() != 0 || source->GetNodeSettingC() != 0) return;
    int32_t value = source->GetNodeValue();
    // Value 0 selects the off option, 1 and 2 both select the on option, and any other value
    // changes nothing.
    if (value == 0)
        target->SelectOptionByName(OffWord, RuleFlags(target));
    else if (value == 1 || value == 2)
        target->SelectOptionByName(OnWord, RuleFlags(target));
}
