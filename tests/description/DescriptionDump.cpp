/*
 * Writes a loaded description model as text, one line per record, so that two models can be
 * compared as plain strings. DumpDescription passes one stream through the helpers: first the
 * groups with their nested nodes and options, then constraints, links and definitions, then the
 * model's names and attributes, and last the tree and the section table. Lists are written in
 * their own order, so the same records in another order give a different text. The helpers share
 * the stream's number format, so one that changes it must set it back.
 */
#include <sstream>

#include "DescriptionFixture.h"
#include "description/DescriptionTree.h"
#include "description/NamedNumber.h"
#include "description/RangeEntry.h"
#include "description/SectionTableReader.h"
#include "description/TreeElement.h"
#include "description/TreePair.h"
#include "description/TreeProperty.h"
#include "description/NamedDefinition.h"
#include "model/Feature.h"
#include "model/FeatureGroup.h"
#include "model/FeatureLink.h"
#include "model/NameValueItem.h"
#include "model/NodeKeyRecord.h"
#include "model/OptionConstraint.h"
#include "model/OptionItem.h"
#include "model/StaticFeature.h"
#include "model/TextFeature.h"

namespace {

// Takes a null list as an empty one. ListGetNextConst returns the item at pos and moves pos on,
// which is what ends the loop. The cast is unchecked, so T has to be the type the list really
// holds.
template <class T, class F>
void ForEach(const PtrList* list, F f)
{
    if (list == nullptr) return;
    for (ListPosition pos = list->ListGetHeadPosition(); pos != nullptr;)
        f(static_cast<const T*>(list->ListGetNextConst(pos)));
}

// A null pointer must not be streamed as text. The placeholder also keeps a missing text distinct
// from an empty one.
const wchar_t* Or(const wchar_t* text) { return text ? text : L"(none)"; }

// The indent shows the owner: two spaces for an element's own pairs, four for those of a property.
void DumpPairs(std::wostringstream& out, const PtrList& pairs, const wchar_t* indent)
{
    ForEach<TreePair>(&pairs, [&](const TreePair* pair) {
        out << indent << L"pair " << Or(pair->GetPairKey()) << L"=" << Or(pair->GetPairValue()) << L"\n";
    });
}

void DumpTree(std::wostringstream& out, const DescriptionTree* tree)
{
    if (tree == nullptr) return;
    ForEach<TreeElement>(&tree->GetTreeElements(), [&](const TreeElement* element) {
        out << L"element " << element->GetElementName() << L" kind " << element->GetElementValueKind() << L"\n";
        ForEach<TreeProperty>(&element->GetElementProperties(), [&](const TreeProperty* property) {
            out << L"  property " << property->GetPropertyText() << L"\n";
            DumpPairs(out, property->GetPropertyPairs(), L"    ");
        });
        DumpPairs(out, element->GetElementPairs(), L"  ");
    });
}

// An entry named Tray with number 2 and values 5 and 7 gives "entry Tray 2: 5 7". An entry without
// values ends at the colon.
void DumpTable(std::wostringstream& out, const SectionTableReader* table)
{
    if (table == nullptr) return;
    out << L"table state " << table->GetTableState() << L" rows " << table->GetRowCounter() << L"\n";
    ForEach<NamedNumber>(&table->GetTableEntries(), [&](const NamedNumber* entry) {
        out << L"  entry " << entry->GetEntryName() << L" " << entry->GetEntryNumber() << L":";
        for (int i = 0; i < entry->GetValueCount(); ++i) out << L" " << entry->GetValue(i);
        out << L"\n";
    });
    ForEach<RangeEntry>(&table->GetTableRanges(), [&](const RangeEntry* range) {
        out << L"  range [" << range->GetRangeSection() << L"] " << range->GetRangeName() << L" "
            << range->GetRangeFirst() << L".." << range->GetRangeSecond() << L"\n";
    });
}

void DumpNode(std::wostringstream& out, SettingNode* node, const std::wstring& indent);

void DumpOptions(std::wostringstream& out, Feature* feature, const std::wstring& indent)
{
    ForEach<OptionItem>(feature->GetOptionList(), [&](const OptionItem* item) {
        // ForEach hands out const items, while the getters are called on a non-const option.
        // Nothing is changed through the cast.
        auto* option = const_cast<OptionItem*>(item);
        out << indent << L"option " << Or(option->GetOptionName()) << L" \"" << Or(option->GetOptionLabel()) << L"\" "
            << option->GetOptionValue() << L"\n";
    });
}

// The node type decides which class the node is cast to, so the type and the real class must
// agree. Children are written by recursion, two spaces deeper per level.
void DumpNode(std::wostringstream& out, SettingNode* node, const std::wstring& indent)
{
    // Only the type is in hex. Without the return to std::dec, a later option value of 16 would be
    // written as 10.
    out << indent << std::hex << L"0x" << node->GetNodeType() << std::dec << L" " << node->GetNodeName() << L" \""
        << node->GetNodeLabel() << L"\"";
    if (node->GetNodeTag() != nullptr) out << L" tag " << node->GetNodeTag();
    if (node->GetNodeKeyRecord() != nullptr) out << L" key " << node->GetNodeKeyRecord()->GetKey();
    // The parent comes from the node's own pointer and the indent from the list that holds it, so
    // a wrong parent link shows in the text.
    if (node->GetNodeParent() != nullptr) out << L" in " << node->GetNodeParent()->GetNodeName();
    switch (node->GetNodeType()) {
    case NodeTypeText: {
        auto* text = static_cast<TextFeature*>(node);
        out << L" min " << text->GetTextMinLength() << L" default " << Or(text->GetDefaultText());
        break;
    }
    case NodeTypeStatic: out << L" text " << static_cast<StaticFeature*>(node)->GetStaticText(); break;
    case NodeTypeEngineNumber: {
        auto* feature = static_cast<Feature*>(node);
        out << L" extra " << feature->GetFeatureExtraNumber() << L" default " << feature->GetDefaultNodeValue();
        break;
    }
    default: break;
    }
    out << L"\n";
    if (IsGroupType(node->GetNodeType())) {
        ForEach<SettingNode>(static_cast<FeatureGroup*>(node)->GetGroupChildren(),
                             [&](const SettingNode* child) { DumpNode(out, const_cast<SettingNode*>(child), indent + L"  "); });
    } else if (node->GetNodeType() != NodeTypeText && node->GetNodeType() != NodeTypeStatic) {
        DumpOptions(out, static_cast<Feature*>(node), indent + L"  ");
    }
}

void DumpRecords(std::wostringstream& out, const DescriptionModel& model)
{
    // Starts as null, so a getter that sets nothing leads to no lines.
    PtrList* groups = nullptr;
    model.GetDescriptionGroups(&groups);
    ForEach<SettingNode>(groups, [&](const SettingNode* group) { DumpNode(out, const_cast<SettingNode*>(group), L""); });
    PtrList* constraints = nullptr;
    model.GetDescriptionConstraints(&constraints);
    ForEach<OptionConstraint>(constraints, [&](const OptionConstraint* c) {
        // The B side is written before the A side, each with its option in brackets.
        out << L"constraint " << c->GetConstraintFeatureNameB() << L" [" << c->GetConstraintOptionNameB() << L"] "
            << c->GetConstraintFeatureNameA() << L" [" << c->GetConstraintOptionNameA() << L"]\n";
    });
    ForEach<FeatureLink>(model.GetDescriptionLinks(), [&](const FeatureLink* link) {
        out << L"link " << link->GetLinkTargetName() << L" <- " << link->GetLinkSourceName() << L"\n";
    });
    ForEach<NamedDefinition>(&model.GetDefinitions(), [&](const NamedDefinition* d) {
        out << L"definition " << d->GetDefinitionName() << L" \"" << d->GetDefinitionLabel() << L"\" "
            << Or(d->GetDefinitionValue()) << L"\n";
    });
}

} // namespace

std::wstring DumpDescription(const DescriptionModel& model)
{
    std::wostringstream out;
    DumpRecords(out, model);
    // The quotes make an empty name or one with spaces at its ends visible.
    out << L"model \"" << model.GetDescriptionModelName() << L"\" switch " << model.GetModelNameSwitch() << L"\n";
    out << L"second name \"" << model.GetSecondModelName() << L"\"\n";
    out << L"keyword switch " << model.GetKeywordSwitchFlag() << L"\n";
    ForEach<NameValueItem>(model.GetDescriptionAttributes(), [&](const NameValueItem* item) {
        out << L"attribute " << item->Name() << L"=" << item->Value() << L"\n";
    });
    ForEach<NameValueItem>(model.GetDescriptionValueItems(), [&](const NameValueItem* item) {
        out << L"value " << item->Name() << L"=" << item->Value() << L"\n";
    });
    // The tree and the table may both be absent, and then add no lines.
    DumpTree(out, model.GetDescriptionTree());
    DumpTable(out, model.GetSectionTableReader());
    return out.str();
}
