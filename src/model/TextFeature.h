#pragma once
// A text the user types, with a default text and a minimum length. A masked text (a password,
// a PIN) is a secret: it never goes into a preset, and its buffer is wiped whenever it changes.

#include <cstddef>

#include "model/SettingNode.h"

class TextFeature : public SettingNode {
public:
    static constexpr size_t TextSize = 512; // at most 511 characters are kept

    TextFeature(const wchar_t* name, const wchar_t* label, NodeTypeCode type, int minimumLength, const wchar_t* tag,
                FeatureModel* model, SettingNode* parent, const NodeKeyRecord* key);
    ~TextFeature() override;

    const wchar_t* GetTextValue() const { return text_; }
    Result SetTextValue(const wchar_t* text);
    int GetTextMinLength() const { return minimumLength_; }
    void SetTextMinLength(int n) { minimumLength_ = n; }
    Result SetDefaultText(const wchar_t* text);
    const wchar_t* GetDefaultText() const { return default_; }

    Result ResetToDefault(int flag) override { return ResetText(flag); }
    Result SaveNamedValueToPreset(Preset* preset, const wchar_t* name, const wchar_t* valueText) override
    {
        return SaveNamedTextToPreset(preset, name, valueText);
    }
    Result SaveToPreset(Preset* preset) override { return SaveTextToPreset(preset); }
    Result SaveNamedTextToPreset(Preset* preset, const wchar_t* name, const wchar_t* text);
    Result SaveTextToPreset(Preset* preset);
    Result ResetText(int flag);
    bool IsMaskedText() const;

private:
    void StoreText(const wchar_t* text);

    wchar_t text_[TextSize] = {};
    int minimumLength_ = 0;
    wchar_t* default_ = nullptr;
};

// Whether the node is a masked text feature, whose text must not be stored or traced.
bool IsSecretText(const SettingNode* node);
