/*
 * Turns a loaded model into lines of text for a DumpSink, which hashes them in the order they
 * arrive. DumpModel walks the group tree through the recursive DumpNode, then the model's
 * constraint list, then the name index. Nodes are written by name and list positions by index,
 * never as addresses, so two runs can be compared. Wording, spacing and order all feed the hash,
 * so changing any of them invalidates the fingerprints pinned in the load tests.
 */
#include "ModelDump.h"

#include <cwctype>
#include <sstream>

#include "model/Feature.h"
#include "model/FeatureGroup.h"
#include "model/FeatureLink.h"
#include "model/FeatureModel.h"
#include "model/FeatureNameIndex.h"
#include "model/OptionConstraint.h"
#include "model/OptionItem.h"

namespace {


// Streaming a null wide string, or building a std::wstring from one, is undefined, so a null
// becomes a visible word instead.
const wchar_t* Or(const wchar_t* text) { return text != nullptr ? text : L"(none)"; }

std::wstring NodeName(const SettingNode* node) { return node != nullptr ? node->GetNodeName() : L"(none)"; }

// A null option and an option whose name is null give the same text.
std::wstring OptionName(OptionItem* option) { return option != nullptr ? Or(option->GetOptionName()) : L"(none)"; }

// The index of a position in the feature's option list, -1 for none or not found.
int PositionIndex(Feature* feature, ListPosition position)
{
    PtrList* options = feature != nullptr ? feature->GetOptionList() : nullptr;
    if (options == nullptr || position == nullptr) return -1;
    int index = 0;
    // The comparison comes before ListGetNext moves pos on, so the head position gives 0 and the
    // third entry gives 2.
    for (ListPosition pos = options->ListGetHeadPosition(); pos != nullptr; ++index) {
        if (pos == position) return index;
        (void)options->ListGetNext(pos);
    }
    return -1;
}

// Side B is written before side A, as in "*Staple [True] -> *Duplex [None] nodes ...". The stored
// names and the resolved nodes both appear, so a side that kept its name but has no node shows
// "(none)" and @-1.
std::wstring DescribeConstraint(const OptionConstraint* c)
{
    std::wostringstream out;
    out << Or(c->GetConstraintFeatureNameB()) << L" [" << Or(c->GetConstraintOptionNameB()) << L"] -> "
        << Or(c->GetConstraintFeatureNameA()) << L" [" << Or(c->GetConstraintOptionNameA()) << L"] nodes "
        << NodeName(c->GetConstraintFeatureB()) << L"/" << OptionName(c->GetConstraintOptionB()) << L"@"
        << PositionIndex(c->GetConstraintFeatureB(), c->GetConstraintOptionPosB()) << L" "
        << NodeName(c->GetConstraintFeatureA()) << L"/" << OptionName(c->GetConstraintOptionA()) << L"@"
        << PositionIndex(c->GetConstraintFeatureA(), c->GetConstraintOptionPosA()) << L" flags "
        << c->GetConstraintResolvable() << c->GetConstraintLinkFlag() << c->GetConstraintOwnedFlag();
    return out.str();
}

void DumpNode(DumpSink& sink, SettingNode* node, const std::wstring& indent)
{
    std::wostringstream line;
    // Only the node type is hexadecimal. Without the switch back to std::dec, the position indexes
    // added to this stream below would be too, and index 10 would read "a".
    line << indent << std::hex << node->GetNodeType() << std::dec << L" " << node->GetNodeName() << L" \""
         << node->GetNodeLabel() << L"\" tag " << Or(node->GetNodeTag()) << L" in " << NodeName(node->GetNodeParent());
    auto* feature = dynamic_cast<Feature*>(node);
    if (feature != nullptr && !IsGroupType(node->GetNodeType())) {
        line << L" current " << PositionIndex(feature, feature->GetCurrentPosition()) << L" default "
             << PositionIndex(feature, feature->GetDefaultPosition());
    }
    sink.Line(line.str());
    PtrList* links = node->GetNodeLinks();
    // ListGetNextAs advances pos, which is why the loop header has no step of its own.
    for (ListPosition pos = links != nullptr ? links->ListGetHeadPosition() : nullptr; pos != nullptr;) {
        auto* link = links->ListGetNextAs<FeatureLink>(pos);
        sink.Line(indent + L" link " + Or(link->GetLinkTargetName()) + L" <- " + Or(link->GetLinkSourceName()) +
                  L" nodes " + NodeName(link->GetLinkTarget()) + L" <- " + NodeName(link->GetLinkSource()));
    }
    // A group ends here after its children, each indented two more spaces; the option lines below
    // are for other nodes.
    if (auto* group = dynamic_cast<FeatureGroup*>(node)) {
        PtrList* children = group->GetGroupChildren();
        for (ListPosition pos = children != nullptr ? children->ListGetHeadPosition() : nullptr; pos != nullptr;)
            DumpNode(sink, children->ListGetNextAs<SettingNode>(pos), indent + L"  ");
        return;
    }
    PtrList* options = feature != nullptr ? feature->GetOptionList() : nullptr;
    for (ListPosition pos = options != nullptr ? options->ListGetHeadPosition() : nullptr; pos != nullptr;) {
        auto* option = options->ListGetNextAs<OptionItem>(pos);
        std::wostringstream optionLine;
        optionLine << indent << L"  option " << OptionName(option) << L" \"" << Or(option->GetOptionLabel()) << L"\" "
                   << option->GetOptionValue() << L" flags " << option->GetOptionFlagBits();
        sink.Line(optionLine.str());
        // These are the constraints registered at this option, in list order, so a change in
        // registration order also changes the hash.
        PtrList* constraints = option->GetOptionConstraints();
        for (ListPosition at = constraints != nullptr ? constraints->ListGetHeadPosition() : nullptr; at != nullptr;)
            sink.Line(indent + L"    constraint " + DescribeConstraint(constraints->ListGetNextAs<OptionConstraint>(at)));
    }
}

// A null text comes out as "(NONE)", since Or runs before the letters are raised.
std::wstring Upper(const wchar_t* text)
{
    std::wstring upper = Or(text);
    for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
    return upper;
}

} // namespace

void DumpModel(DumpSink& sink, FeatureModel& model)
{
    PtrList* groups = model.GetModelGroupList();
    for (ListPosition pos = groups != nullptr ? groups->ListGetHeadPosition() : nullptr; pos != nullptr;)
        DumpNode(sink, groups->ListGetNextAs<SettingNode>(pos), L"");
    PtrList* constraints = model.GetModelConstraints();
    for (ListPosition pos = constraints != nullptr ? constraints->ListGetHeadPosition() : nullptr; pos != nullptr;)
        sink.Line(L"record " + DescribeConstraint(constraints->ListGetNextAs<OptionConstraint>(pos)));
    FeatureNameIndex* index = model.GetModelIndex();
    for (int i = 0; index != nullptr && i < index->GetIndexCount(); ++i) {
        const wchar_t* name = index->GetIndexName(i);
        // Each entry shows its own node beside what a lookup of its name finds, as written and in
        // upper case. This records which node wins when names repeat, and how letter case affects
        // the answer.
        sink.Line(L"index " + std::wstring(Or(name)) + L" " + NodeName(index->GetIndexNode(i)) + L" finds " +
                  NodeName(model.LookUpNameIndex(name)) + L" upper " + NodeName(model.LookUpNameIndex(Upper(name).c_str())));
    }
}

