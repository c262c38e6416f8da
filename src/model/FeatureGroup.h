#pragma once
// An inner node of the settings tree: holds features, text and static features and further
// groups, and passes every tree operation on to its children, so one call on a top-level group
// covers its whole subtree. The group owns its children.

#include "model/SettingNode.h"

class FeatureGroup : public SettingNode {
public:
    FeatureGroup(const wchar_t* name, const wchar_t* label, NodeTypeCode type, const wchar_t* tag,
                 FeatureModel* model, SettingNode* parent, const NodeKeyRecord* key);
    ~FeatureGroup() override;

    // Appends the child and enters it into the model's name index.
    Result AddGroupChild(SettingNode* child);
    // Takes the child out of the list and the name index without deleting it.
    Result RemoveGroupChild(SettingNode* child);
    PtrList* GetGroupChildren() { return children_; }

    Result CollectByType(PtrList* list, int mode, NodeTypeCode code) override;
    Result CollectByKey(PtrList* list, int mode, const wchar_t* key) override;
    Result CollectByTag(const wchar_t* tag, PtrList* list) override;
    Result ValidateNode() override { return ValidateGroup(); }
    Result SaveNamedValueToPreset(Preset* preset, const wchar_t* name, const wchar_t* valueText) override;
    Result SaveToPreset(Preset* preset) override;
    Result ResetToDefault(int flag) override;
    Result BindNode(BoundElement* element) override;
    void UnbindNode(BoundElement* element) override;
    SettingNode* FindByName(const wchar_t* name) override;

    Result ValidateGroup();

private:
    PtrList* children_ = nullptr;
};
