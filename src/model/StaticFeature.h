#pragma once
// A fixed text of the description, shown by the view; it has no value and never changes.

#include <cstddef>

#include "model/SettingNode.h"

class StaticFeature : public SettingNode {
public:
    static constexpr size_t TextSize = 66; // at most 65 characters are kept

    StaticFeature(const wchar_t* name, const wchar_t* label, NodeTypeCode type, const wchar_t* tag,
                  FeatureModel* model, SettingNode* parent, const wchar_t* text, const NodeKeyRecord* key);

    const wchar_t* GetStaticText() const { return text_; }
    Result ResetToDefault(int) override { return ResultOk; }

private:
    wchar_t text_[TextSize] = {};
};
