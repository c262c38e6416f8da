/*
 * Passes the shared node data to the base and copies the text, so the caller's string need not
 * outlive the call.
 */
#include "model/StaticFeature.h"

#include "base/BoundedText.h"

StaticFeature::StaticFeature(const wchar_t* name, const wchar_t* label, NodeTypeCode type, const wchar_t* tag,
                             FeatureModel* model, SettingNode* parent, const wchar_t* text, const NodeKeyRecord* key)
    : SettingNode(name, label, type, tag, model, parent, key)
{
    CopyText(text_, TextSize, text);
}
