#pragma once
// Base of every node of the settings tree: groups, features, text and static features and the
// plain anchor node. It holds what every node shares and the walks over the tree (collect by
// type, key or tag; find by name; reset; validate; bind to the view), which groups extend to
// their children.

#include <cstddef>
#include <cstdint>

#include "base/ObjectBase.h"
#include "base/PtrList.h"
#include "base/ResultCodes.h"
#include "model/NodeTypes.h"

class BoundElement;
class FeatureLink;
class FeatureModel;
class NodeKeyRecord;
class Preset;

// AddNodeLink's answer for a duplicate: not added, and already deleted.
constexpr Result ResultLinkRefused = 1;

class SettingNode : public ObjectBase {
public:
    static constexpr size_t NameSize = 64; // at most 63 characters are kept

    // name and model are required; tag, parent and key may be none.
    SettingNode(const wchar_t* name, const wchar_t* label, NodeTypeCode type, const wchar_t* tag,
                FeatureModel* model, SettingNode* parent, const NodeKeyRecord* key);
    ~SettingNode() override;

    // The tree operations.
    virtual const wchar_t* GetCurrentOptionName() { return nullptr; }
    virtual Result CollectByType(PtrList* list, int mode, NodeTypeCode code);
    virtual Result CollectByKey(PtrList* list, int mode, const wchar_t* key);
    virtual Result CollectByTag(const wchar_t* tag, PtrList* list);
    virtual Result ValidateNode() { return ResultOk; }
    // Presets: the node's own entry, or the entry of a name and a value text read from a preset
    // file. A node without a value adds nothing.
    virtual Result SaveNamedValueToPreset(Preset* preset, const wchar_t* name, const wchar_t* valueText);
    virtual Result SaveToPreset(Preset* preset);
    virtual Result ResetToDefault(int flag) = 0;
    virtual Result BindNode(BoundElement* element);
    // Clears the binding wherever it is this element: an element that goes away calls it so
    // that no node keeps calling a deleted element.
    virtual void UnbindNode(BoundElement* element);
    virtual SettingNode* FindByName(const wchar_t* name);
    virtual int32_t GetNodeValue() { return 0; }

    const wchar_t* GetNodeName() const { return name_; }
    Result SetNodeName(const wchar_t* name);
    const wchar_t* GetNodeLabel() const { return label_; }
    Result SetNodeLabel(const wchar_t* label);
    NodeTypeCode GetNodeType() const { return type_; }
    void SetNodeType(NodeTypeCode type) { type_ = type; }
    const wchar_t* GetNodeTag() const { return tag_; }
    Result SetNodeTag(const wchar_t* tag);
    SettingNode* GetNodeParent() const { return parent_; }
    Result SetNodeParent(SettingNode* parent);
    FeatureModel* GetNodeModel() const { return model_; }
    BoundElement* GetNodeBinding() const { return binding_; }
    const NodeKeyRecord* GetNodeKeyRecord() const { return key_; }
    const wchar_t* GetNodeKeyValue() const;
    int GetNodeSettingB() const;
    int GetNodeSettingC() const;

    Result AppendNodeTag(const wchar_t* text);
    bool NodeHasTag(const wchar_t* text) const;

    // Links whose source is this node; the node owns them.
    Result AddNodeLink(FeatureLink* link);
    Result RemoveNodeLink(FeatureLink* link);
    Result RemoveNodeLinksTo(const wchar_t* targetName);
    Result UpdateNodeLinks();
    PtrList* GetNodeLinks() { return links_; }

    Result RefreshNode();
    void NotifyNodeChanged();
    Result ForwardToBinding(SettingNode* node);

    // The base walks, which the virtual operations of groups call for the group itself.
    Result CollectNodeByType(PtrList* list, int mode, NodeTypeCode code);
    Result CollectNodeByKey(PtrList* list, int mode, const wchar_t* key);
    Result CollectNodeByTag(const wchar_t* tag, PtrList* list);
    SettingNode* MatchNodeName(const wchar_t* name);

protected:
    BoundElement* binding_ = nullptr;

private:
    SettingNode* parent_ = nullptr;
    wchar_t name_[NameSize] = {};
    FeatureModel* model_ = nullptr;
    wchar_t label_[NameSize] = {};
    NodeTypeCode type_ = 0;
    wchar_t* tag_ = nullptr;
    PtrList* links_ = nullptr;
    NodeKeyRecord* key_ = nullptr;
};
