/*
 * Exercises the setting tree in memory: groups, features, and the links and elements attached to
 * them. Most cases start from TreeFixture, which hangs a small known tree under the model
 * fixture's main group; a case then changes or queries that tree and compares the names, counts or
 * results that come back. Collected nodes are compared as one string, so their order counts as
 * well as their presence. A node or link that a test takes out of the tree is deleted by that
 * test.
 */
#include <gtest/gtest.h>

#include <string>

#include "ModelTestDoubles.h"
#include "model/FeatureLink.h"
#include "model/ModelNames.h"
#include "model/NodeKeyRecord.h"
#include "model/PlainSettingNode.h"
#include "model/StaticFeature.h"
#include "model/TextFeature.h"

namespace {

// ListGetNextAs moves pos on as it hands out a node, so the loop has no step of its own. An empty
// list gives an empty string.
std::wstring Names(PtrList& list)
{
    std::wstring names;
    for (ListPosition pos = list.ListGetHeadPosition(); pos != nullptr;) {
        if (!names.empty()) names += L" ";
        names += list.ListGetNextAs<SettingNode>(pos)->GetNodeName();
    }
    return names;
}

// The joined tags are searched as one text, which is why "o,m" matches across two tags. The empty
// text counts as not found, although it is a substring of everything.
TEST(SettingNodeTags, MatchAnySubstringIgnoringCase)
{
    FeatureModel model;
    PlainSettingNode node(L"*Anchor", L"", L"combo", &model, nullptr, nullptr);
    node.AppendNodeTag(L"minlen");
    ASSERT_EQ(std::wstring(node.GetNodeTag()), std::wstring(L"combo") + TagSeparatorText + L"minlen");
    struct {
        const wchar_t* text;
        bool found;
    } const cases[] = {
        {L"combo", true}, {L"MINLEN", true}, {L"mbo", true},   {L"o,m", true}, // across the separator
        {L"comboo", false}, {L"radio", false}, {L"", false},     {L"ccombo", false},
    };
    for (const auto& c : cases) EXPECT_EQ(node.NodeHasTag(c.text), c.found) << c.text;

    PlainSettingNode untagged(L"*Bare", L"", nullptr, &model, nullptr, nullptr);
    EXPECT_FALSE(untagged.NodeHasTag(L"combo"));
}

// Longer texts are cut without an error: 70 characters go in and the first 63 are read back. A
// null name, by contrast, is reported as a failure.
TEST(SettingNodeTexts, NamesAndLabelsKeep63Characters)
{
    FeatureModel model;
    std::wstring longName(70, L'n');
    PlainSettingNode node(longName.c_str(), longName.c_str(), nullptr, &model, nullptr, nullptr);
    EXPECT_EQ(std::wstring(node.GetNodeName()), longName.substr(0, 63));
    EXPECT_EQ(std::wstring(node.GetNodeLabel()), longName.substr(0, 63));
    EXPECT_EQ(node.SetNodeName(nullptr), ResultFailure);
}

// Main holds Finish, *Duplex, *JobName and *Sep in that order. Finish and *JobName are given the
// same key, so a search by key has two nodes to find at different places.
struct TreeFixture : ModelFixture {
    TreeFixture()
    {
        NodeKeyRecord key(L"K1", L"second");
        sub = new FeatureGroup(L"Finish", L"Finishing", NodeTypeGroupA, L"fin-tag", &model, main, &key);
        main->AddGroupChild(sub);
        duplex = AddFeature(L"*Duplex", NodeTypePickOne, {L"None", L"Long"});
        duplex->SetNodeTag(L"duplexTag");
        // Made after *Duplex but placed inside Finish, so a walk that goes down into groups meets
        // it before *Duplex.
        staple = AddFeature(L"*Staple", NodeTypeListA, {L"False", L"True"}, sub);
        text = new TextFeature(L"*JobName", L"Job", NodeTypeText, 3, L"minlen", &model, main, &key);
        main->AddGroupChild(text);
        main->AddGroupChild(new StaticFeature(L"*Sep", L"", NodeTypeStatic, nullptr, &model, main, L"---", nullptr));
    }
    FeatureGroup* sub = nullptr;
    Feature* duplex = nullptr;
    Feature* staple = nullptr;
    TextFeature* text = nullptr;
};

// A group is listed ahead of its children, and its children ahead of its next sibling. The
// starting group takes part too, as Main in the first row shows.
TEST(SettingTreeCollect, ByTypeTagAndKey)
{
    TreeFixture tree;
    struct {
        int mode;
        NodeTypeCode code;
        const wchar_t* expected;
    } const byType[] = {
        {CollectModeAnyBit, NodeTypeGroupBit, L"Main Finish"},
        {CollectModeExact, NodeTypePickOne, L"*Duplex"},
        {CollectModeExact, NodeTypeText, L"*JobName"},
        // Every feature code shares bit 0x10000 with 0x10002; the first kind of group shares 0x2.
        {CollectModeAnyBit, NodeTypeListA, L"Finish *Staple *Duplex *JobName *Sep"},
    };
    for (const auto& c : byType) {
        PtrList list;
        EXPECT_EQ(tree.main->CollectByType(&list, c.mode, c.code), ResultOk);
        EXPECT_EQ(Names(list), c.expected) << c.code;
    }

    PtrList tagged;
    // "TAG" is found in both "fin-tag" and "duplexTag", because letter case is ignored; the tag
    // "minlen" on *JobName does not contain it.
    EXPECT_EQ(tree.main->CollectByTag(L"TAG", &tagged), ResultOk);
    EXPECT_EQ(Names(tagged), L"Finish *Duplex");
    EXPECT_EQ(tree.main->CollectByTag(nullptr, &tagged), ResultFailure);

    PtrList keyed;
    tree.main->CollectByKey(&keyed, CollectModeKey, L"k1");
    EXPECT_EQ(Names(keyed), L"Finish *JobName");
    EXPECT_EQ(std::wstring(tree.text->GetNodeKeyValue()), L"second");
}

// The group's own search compares letter case and can return the group it starts from. The model's
// two searches ignore case, and of these only FindNode also returns groups.
TEST(SettingTreeFind, ByNameExactAndThroughModelIgnoringCase)
{
    TreeFixture tree;
    EXPECT_EQ(tree.main->FindByName(L"*Staple"), tree.staple);
    EXPECT_EQ(tree.main->FindByName(L"*staple"), nullptr);
    EXPECT_EQ(tree.main->FindByName(L"Main"), tree.main);
    EXPECT_EQ(tree.model.FindFeature(L"*STAPLE"), tree.staple);
    EXPECT_EQ(tree.model.FindFeature(L"Finish"), nullptr); // a group is not a feature
    EXPECT_EQ(tree.model.FindNode(L"finish"), tree.sub);
}

TEST(SettingTreeFind, RemovedChildIsNoLongerFound)
{
    TreeFixture tree;
    EXPECT_EQ(tree.sub->RemoveGroupChild(tree.staple), ResultOk);
    EXPECT_EQ(tree.model.FindFeature(L"*Staple"), nullptr);
    // The node has left the group, so a second removal finds no such child. It is still a valid
    // object here, which is why the delete comes last.
    EXPECT_EQ(tree.sub->RemoveGroupChild(tree.staple), ResultFailure);
    delete tree.staple;
}

TEST(SettingNodeLinks, DuplicateIsRefusedAndFreed)
{
    TreeFixture tree;
    auto* byName = new FeatureLink(L"*Staple", L"*Duplex");
    EXPECT_EQ(tree.duplex->AddNodeLink(byName), ResultOk);
    // Same ends in other letter case: not added, deleted by the node.
    EXPECT_EQ(tree.duplex->AddNodeLink(new FeatureLink(L"*STAPLE", L"*duplex")), ResultLinkRefused);
    EXPECT_EQ(tree.duplex->GetNodeLinks()->ListGetCount(), 1);
    // Links made from nodes compare by the nodes' names.
    EXPECT_EQ(tree.duplex->AddNodeLink(FeatureLink::FeatureLinkForNodes(tree.text, tree.duplex)), ResultOk);
    // *Staple to *Duplex repeats the ends of byName, so this link is refused although it was made
    // from nodes and byName from texts.
    EXPECT_EQ(tree.duplex->AddNodeLink(FeatureLink::FeatureLinkForNodes(tree.staple, tree.duplex)), ResultLinkRefused);
    EXPECT_EQ(tree.duplex->GetNodeLinks()->ListGetCount(), 2);

    // Takes out byName, whatever the letter case of the name, and leaves the link to *JobName as
    // the only one.
    EXPECT_EQ(tree.duplex->RemoveNodeLinksTo(L"*staple"), ResultOk);
    ASSERT_EQ(tree.duplex->GetNodeLinks()->ListGetCount(), 1);
    auto* left = static_cast<FeatureLink*>(tree.duplex->GetNodeLinks()->ListGetHead());
    EXPECT_EQ(tree.duplex->RemoveNodeLink(left), ResultOk);
    EXPECT_EQ(tree.duplex->RemoveNodeLink(left), ResultFailure);
    delete left;
    delete byName; // taken out by RemoveNodeLinksTo, so the caller's again
}

TEST(SettingNodeBinding, RefreshOfUnboundNodeStillRunsLinksAndUnbindClearsSubtree)
{
    TreeFixture tree;
    RecordingElement target;
    tree.staple->BindNode(&target);
    // *Duplex has no element of its own, but its link leads to *Staple, whose element is the one
    // updated.
    tree.duplex->AddNodeLink(FeatureLink::FeatureLinkForNodes(tree.staple, tree.duplex));
    EXPECT_EQ(tree.duplex->RefreshNode(), ResultOk);
    EXPECT_EQ(target.updates, 1);
    EXPECT_EQ(target.lastChanged, nullptr);

    RecordingElement page;
    // Binding the group reaches down to *Staple inside Finish and replaces the element it had
    // before.
    EXPECT_EQ(tree.main->BindNode(&page), ResultOk);
    EXPECT_EQ(tree.staple->GetNodeBinding(), &page);
    EXPECT_EQ(tree.main->BindNode(nullptr), ResultFailure);
    tree.main->UnbindNode(&page);
    EXPECT_EQ(tree.staple->GetNodeBinding(), nullptr);
    EXPECT_EQ(tree.main->GetNodeBinding(), nullptr);
    EXPECT_EQ(tree.duplex->ForwardToBinding(tree.duplex), ResultFailure);
}

} // namespace
