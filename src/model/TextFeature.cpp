#include "model/TextFeature.h"

#include <new>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "model/Preset.h"

namespace {
constexpr wchar_t QuoteChar = L'"';
}

TextFeature::TextFeature(const wchar_t* name, const wchar_t* label, NodeTypeCode type, int minimumLength,
                         const wchar_t* tag, FeatureModel* model, SettingNode* parent, const NodeKeyRecord* key)
    : SettingNode(name, label, type, tag, model, parent, key), minimumLength_(minimumLength)
{
}

TextFeature::~TextFeature()
{
    delete[] default_;
    default_ = nullptr;
}

// An emptied text also refreshes the field; a changed text only notifies (the field it came
// from shows it already).
Result TextFeature::SetTextValue(const wchar_t* text)
{
    if (text == nullptr) {
        text_[0] = 0;
        NotifyNodeChanged();
        RefreshNode();
        return ResultOk;
    }
    if (TextEquals(text_, text)) return ResultOk;
    CopyText(text_, TextSize, text);
    NotifyNodeChanged();
    return ResultOk;
}

// The description gives defaults in quotes: the default drops them, the current text keeps
// them until a reset.
Result TextFeature::SetDefaultText(const wchar_t* text)
{
    if (!CHECK_ARG(text != nullptr)) return ResultFailure;
    size_t size = TextLength(text) + 1;
    wchar_t* copy = new (std::nothrow) wchar_t[size];
    if (copy == nullptr) return ResultFailure;
    const wchar_t* start = text[0] == QuoteChar ? text + 1 : text;
    CopyText(copy, size, start);
    if (start != text) {
        size_t length = TextLength(copy);
        if (length > 0 && copy[length - 1] == QuoteChar) copy[length - 1] = 0;
    }
    delete[] default_;
    default_ = copy;
    CopyText(text_, TextSize, text);
    return ResultOk;
}

Result TextFeature::ResetText(int)
{
    if (default_ != nullptr) {
        if (TextEquals(text_, default_)) return ResultOk;
        CopyText(text_, TextSize, default_);
    } else {
        if (text_[0] == 0) return ResultOk;
        text_[0] = 0;
    }
    NotifyNodeChanged();
    RefreshNode();
    return ResultOk;
}

Result TextFeature::SaveNamedTextToPreset(Preset* preset, const wchar_t* name, const wchar_t* text)
{
    if (!CHECK_ARG(preset != nullptr)) return ResultFailure;
    return preset->AddPresetTextEntry(name, text, 0);
}

Result TextFeature::SaveTextToPreset(Preset* preset)
{
    if (!CHECK_ARG(preset != nullptr)) return ResultFailure;
    return preset->AddPresetTextEntry(GetNodeName(), text_, 0);
}
