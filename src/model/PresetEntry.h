#pragma once
// One feature's setting in a preset: the value of an option feature (numeric entry) or the text
// of a text feature (literal entry), and whether the feature was at its default.
//
// The entry text of the registry form is the value field, the separator and the default word:
//
//   Letter,Default       option "Letter", the feature was at its default
//   7,Changed            value 7, which names no option
//   "A text, kept",Changed
//
// A first field that begins with a double quote is a literal; the literal runs to the last
// double quote, so separators inside it are kept.

#include <cstddef>
#include <cstdint>

#include "base/ObjectBase.h"
#include "base/ResultCodes.h"

class SettingNode;

class PresetEntry : public ObjectBase {
public:
    static constexpr size_t FeatureNameSize = 66; // at most 63 characters are used
    static constexpr size_t FeatureNameLength = 63;
    // The registry writer's buffer: an entry text of at most 523 characters.
    static constexpr size_t EntryTextSize = 524;

    // A none name is a failed check and gives the empty name.
    explicit PresetEntry(const wchar_t* featureName);
    ~PresetEntry() override;

    // A new entry parsed from an entry text against the tree below root; none for a none text.
    static PresetEntry* PresetEntryFromText(SettingNode* root, const wchar_t* featureName, const wchar_t* text);

    int32_t GetEntryValue() const { return value_; }
    void SetEntryValue(int32_t value, int mark);
    const wchar_t* GetEntryText() const { return literal_; }
    // Makes the entry literal; a none text leaves no text.
    Result SetEntryText(const wchar_t* text, int mark);
    int GetEntryMark() const { return mark_; }
    bool IsEntryNumeric() const { return numeric_ != 0; }
    bool IsEntryApplied() const { return applied_ != 0; }
    void SetEntryApplied(bool applied) { applied_ = applied ? 1 : 0; }

    const wchar_t* EntryFeatureName() const { return featureName_; }
    Result GetEntryFeatureName(wchar_t* buffer, size_t bufferSize) const;
    // Exact comparison, as feature names are compared.
    bool EntryNameEquals(const wchar_t* text) const;

    // The whole entry text, or ResultFailure (and an empty buffer) when it does not fit.
    Result FormatPresetEntry(SettingNode* root, wchar_t* buffer, size_t bufferSize) const;
    Result ParsePresetEntry(SettingNode* root, const wchar_t* text);

private:
    Result ParseLiteral(const wchar_t* field, const wchar_t* end);
    void ParseNumber(SettingNode* root, const wchar_t* token);

    wchar_t featureName_[FeatureNameSize] = {};
    int32_t value_ = 0;
    int32_t mark_ = 0;
    int32_t numeric_ = 1;
    wchar_t* literal_ = nullptr;
    int32_t applied_ = 0;
};
