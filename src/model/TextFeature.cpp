#include "model/TextFeature.h"

#include <windows.h>

#include <new>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "model/ModelNames.h"
#include "model/Preset.h"

namespace {
constexpr wchar_t QuoteChar = L'"';
}

TextFeature::TextFeature(const wchar_t* name, const wchar_t* label, NodeTypeCode type, int minimumLength,
                         const wchar_t* tag, FeatureModel* model, SettingNode* parent, const NodeKeyRecord* key)
    : SettingNode(name, label, type, tag, model, parent, key),
      // A minimum above what the feature keeps could never be met: every focus loss would
      // complain and the page could never be left with a text.
      minimumLength_(minimumLength < static_cast<int>(TextSize - 1) ? minimumLength : static_cast<int>(TextSize - 1))
{
}

TextFeature::~TextFeature()
{
    SecureZeroMemory(text_, sizeof text_);
    delete[] default_;
    default_ = nullptr;
}

// An emptied text also refreshes the field; a changed text only notifies (the field it came
// from shows it already).
Result TextFeature::SetTextValue(const wchar_t* text)
{
    if (text == nullptr) {
        StoreText(nullptr);
        NotifyNodeChanged();
        RefreshNode();
        return ResultOk;
    }
    if (TextEquals(text_, text)) return ResultOk;
    StoreText(text);
    NotifyNodeChanged();
    return ResultOk;
}

// A shorter text would leave the end of the one before it behind its terminator.
void TextFeature::StoreText(const wchar_t* text)
{
    SecureZeroMemory(text_, sizeof text_);
    CopyText(text_, TextSize, text);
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
    StoreText(text);
    return ResultOk;
}

Result TextFeature::ResetText(int)
{
    if (default_ != nullptr) {
        if (TextEquals(text_, default_)) return ResultOk;
        StoreText(default_);
    } else {
        if (text_[0] == 0) return ResultOk;
        StoreText(nullptr);
    }
    NotifyNodeChanged();
    RefreshNode();
    return ResultOk;
}

// A masked text is left out, also when it comes from a preset file: applying the preset keeps
// the text the user typed.
Result TextFeature::SaveNamedTextToPreset(Preset* preset, const wchar_t* name, const wchar_t* text)
{
    if (!CHECK_ARG(preset != nullptr)) return ResultFailure;
    if (IsMaskedText()) return ResultOk;
    return preset->AddPresetTextEntry(name, text, 0);
}

Result TextFeature::SaveTextToPreset(Preset* preset)
{
    if (!CHECK_ARG(preset != nullptr)) return ResultFailure;
    if (IsMaskedText()) return ResultOk;
    return preset->AddPresetTextEntry(GetNodeName(), text_, 0);
}

bool TextFeature::IsMaskedText() const
{
    return NodeHasTag(MaskedTagA) || NodeHasTag(MaskedTagB) || NodeHasTag(MaskedTagC);
}

bool IsSecretText(const SettingNode* node)
{
    auto* text = dynamic_cast<const TextFeature*>(node);
    return text != nullptr && text->IsMaskedText();
}
