/*
 * Walks a tree of settings by calling the same virtual operation on each child, so a nested group
 * continues the walk into its own children. The collect calls and the two binding calls handle the
 * group itself first and then its children in list order, while a reset runs through the list
 * backwards. Adding and removing a child keep two places in step, the child list and the model's
 * name index. Most walks drop what a child returns and go on, but validation stops at the first
 * failure.
 */
#include "model/FeatureGroup.h"

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "model/FeatureModel.h"
#include "model/ModelNames.h"
#include "model/TextFeature.h"

FeatureGroup::FeatureGroup(const wchar_t* name, const wchar_t* label, NodeTypeCode type, const wchar_t* tag,
                           FeatureModel* model, SettingNode* parent, const NodeKeyRecord* key)
    : SettingNode(name, label, type, tag, model, parent, key)
{
    children_ = new PtrList(DefaultListBlockSize);
}

FeatureGroup::~FeatureGroup()
{
    // The children are deleted through the list, so this has to come before the list itself is
    // freed.
    if (children_ != nullptr) children_->ListDeleteAll();
    DeleteOwned(children_);
}

// After ResultOk the child belongs to the group, while after ResultFailure it was not added and
// stays with the caller. Nothing here looks for a duplicate, so the child must not be in a group
// already. Without a model the child is still added, just not indexed.
Result FeatureGroup::AddGroupChild(SettingNode* child)
{
    if (!CHECK_ARG(child != nullptr) || !CHECK_ARG(children_ != nullptr)) return ResultFailure;
    if (children_->ListAddTail(child) == nullptr) return ResultFailure;
    if (GetNodeModel() != nullptr) GetNodeModel()->InsertIntoNameIndex(child);
    return ResultOk;
}

// The index entry goes too: the caller may delete the child, and the index must not hand out
// a deleted node.
Result FeatureGroup::RemoveGroupChild(SettingNode* child)
{
    if (!CHECK_ARG(child != nullptr) || children_ == nullptr) return ResultFailure;
    // Only direct children are looked for. A node deeper in the subtree gives ResultFailure, and
    // its index entry stays as it was.
    ListPosition pos = children_->ListFind(child);
    if (pos == nullptr) return ResultFailure;
    children_->ListRemoveAt(pos);
    if (GetNodeModel() != nullptr) GetNodeModel()->RemoveFromNameIndex(child);
    return ResultOk;
}

// The list receives this group before its descendants, so parents precede their children. The
// result is ResultOk even when a child's call fails.
Result FeatureGroup::CollectByType(PtrList* list, int mode, NodeTypeCode code)
{
    CollectNodeByType(list, mode, code);
    if (children_ == nullptr) return ResultOk;
    for (ListPosition pos = children_->ListGetHeadPosition(); pos != nullptr;) {
        // This returns the child at pos and moves pos on, which is why the loop header has no
        // step.
        SettingNode* child = children_->ListGetNextAs<SettingNode>(pos);
        if (child != nullptr) child->CollectByType(list, mode, code);
    }
    return ResultOk;
}

Result FeatureGroup::CollectByKey(PtrList* list, int mode, const wchar_t* key)
{
    CollectNodeByKey(list, mode, key);
    if (children_ == nullptr) return ResultOk;
    for (ListPosition pos = children_->ListGetHeadPosition(); pos != nullptr;) {
        SettingNode* child = children_->ListGetNextAs<SettingNode>(pos);
        if (child != nullptr) child->CollectByKey(list, mode, key);
    }
    return ResultOk;
}

Result FeatureGroup::CollectByTag(const wchar_t* tag, PtrList* list)
{
    // Checked before anything is collected, so a failure leaves the list unchanged.
    if (tag == nullptr || list == nullptr) return ResultFailure;
    CollectNodeByTag(tag, list);
    if (children_ == nullptr) return ResultOk;
    for (ListPosition pos = children_->ListGetHeadPosition(); pos != nullptr;) {
        SettingNode* child = children_->ListGetNextAs<SettingNode>(pos);
        if (child != nullptr) child->CollectByTag(tag, list);
    }
    return ResultOk;
}

// From the last child to the first, so that a rule run by an earlier child's reset cannot
// overwrite a later child's reset.
Result FeatureGroup::ResetToDefault(int flag)
{
    if (children_ == nullptr) return ResultFailure;
    // Nested groups walk backwards too, so the whole subtree is reset in reverse order. A child
    // that fails does not stop the others, and ResultFailure means only that there is no child
    // list.
    for (ListPosition pos = children_->ListGetTailPosition(); pos != nullptr;) {
        SettingNode* child = children_->ListGetPrevAs<SettingNode>(pos);
        if (child != nullptr) child->ResetToDefault(flag);
    }
    return ResultOk;
}

Result FeatureGroup::BindNode(BoundElement* element)
{
    if (element == nullptr || children_ == nullptr) return ResultFailure;
    // The group and all its descendants share this one element. A null element is refused before
    // the group's own binding is touched.
    SettingNode::BindNode(element);
    for (ListPosition pos = children_->ListGetHeadPosition(); pos != nullptr;) {
        SettingNode* child = children_->ListGetNextAs<SettingNode>(pos);
        if (child != nullptr) child->BindNode(element);
    }
    return ResultOk;
}

void FeatureGroup::UnbindNode(BoundElement* element)
{
    // The group lets go of the element even when it has no child list.
    SettingNode::UnbindNode(element);
    if (children_ == nullptr) return;
    for (ListPosition pos = children_->ListGetHeadPosition(); pos != nullptr;) {
        SettingNode* child = children_->ListGetNextAs<SettingNode>(pos);
        if (child != nullptr) child->UnbindNode(element);
    }
}

// The named node of the subtree answers; a name that no node has adds nothing.
Result FeatureGroup::SaveNamedValueToPreset(Preset* preset, const wchar_t* name, const wchar_t* valueText)
{
    if (!CHECK_ARG(preset != nullptr)) return ResultFailure;
    SettingNode* node = FindByName(name);
    // The group's own name counts as not found, because calling the method on this node again
    // would recurse without end. ResultOk means that a node was found, not that it saved anything,
    // since its result is dropped.
    if (node == nullptr || node == this) return ResultFailure;
    node->SaveNamedValueToPreset(preset, name, valueText);
    return ResultOk;
}

Result FeatureGroup::SaveToPreset(Preset* preset)
{
    if (!CHECK_ARG(preset != nullptr) || children_ == nullptr) return ResultFailure;
    for (ListPosition pos = children_->ListGetHeadPosition(); pos != nullptr;) {
        SettingNode* child = children_->ListGetNextAs<SettingNode>(pos);
        if (child != nullptr) child->SaveToPreset(preset);
    }
    return ResultOk;
}

// Depth first, the group before its children, so with duplicate names the first node in list order
// wins. A group without a child list does not answer even to its own name.
SettingNode* FeatureGroup::FindByName(const wchar_t* name)
{
    if (name == nullptr || children_ == nullptr) return nullptr;
    if (TextEquals(GetNodeName(), name)) return this;
    for (ListPosition pos = children_->ListGetHeadPosition(); pos != nullptr;) {
        SettingNode* child = children_->ListGetNextAs<SettingNode>(pos);
        SettingNode* found = child != nullptr ? child->FindByName(name) : nullptr;
        if (found != nullptr) return found;
    }
    return nullptr;
}

// The first invalid node of the subtree decides. A text shorter than its minimum length fails
// the group without a message; an empty text passes.
Result FeatureGroup::ValidateGroup()
{
    // A missing child list passes here, whereas a reset or a save reports it as a failure.
    Result result = ResultOk;
    if (children_ == nullptr) return result;
    for (ListPosition pos = children_->ListGetHeadPosition(); pos != nullptr;) {
        SettingNode* child = children_->ListGetNextAs<SettingNode>(pos);
        if (child == nullptr) continue;
        if (child->NodeHasTag(TextLengthTag)) {
            auto* text = dynamic_cast<TextFeature*>(child);
            if (text == nullptr) continue;
            size_t length = TextLength(text->GetTextValue());
            // With a minimum of 4, a text of 3 characters fails and one of 4 passes. A node with
            // this tag is judged by length alone, as ValidateNode is not called for it.
            if (length > 0 && length < static_cast<size_t>(text->GetTextMinLength())) return ResultFailure;
            continue;
        }
        // For a nested group this runs ValidateGroup again, so its first failure comes back up
        // through every level and later nodes stay unchecked.
        result = child->ValidateNode();
        if (Failed(result)) return result;
    }
    return result;
}
