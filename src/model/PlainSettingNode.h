#pragma once
// A node without a value: an anchor that other parts add to a group.

#include "model/SettingNode.h"

class PlainSettingNode : public SettingNode {
public:
    PlainSettingNode(const wchar_t* name, const wchar_t* label, const wchar_t* tag, FeatureModel* model,
                     SettingNode* parent, const NodeKeyRecord* key)
        : SettingNode(name, label, NodeTypeNoValue, tag, model, parent, key)
    {
    }

    Result ResetToDefault(int) override { return ResultOk; }
};
