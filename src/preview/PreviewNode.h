#pragma once
// The small node through which feature links reach a view of the preview area: the view binds
// itself to the node, and a link whose target is the node tells the view of every change of
// the link's source. The node joins no group and has no value, so presets and resets pass it by.

#include "model/SettingNode.h"

class PreviewNode : public SettingNode {
public:
    PreviewNode(const wchar_t* name, const wchar_t* label, FeatureModel* model, SettingNode* parent);

    Result SaveNamedValueToPreset(Preset*, const wchar_t*, const wchar_t*) override { return ResultOk; }
    Result SaveToPreset(Preset*) override { return ResultOk; }
    Result ResetToDefault(int) override { return ResultOk; }

    // Links the node to the feature: a change of the feature reaches the node's view. Answers
    // the link the feature now keeps, or none.
    FeatureLink* LinkToFeature(SettingNode* feature);
    // Takes every link made by LinkToFeature back from its feature; a view calls it before it
    // goes, as the features outlive it.
    void UnlinkFeatures();

    ~PreviewNode() override;

private:
    PtrList linked_; // the features this node's links sit on
};
