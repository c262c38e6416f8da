/*
 * Holds one feature's preset setting as a number or a literal and converts it to and from the
 * entry text. The flag numeric_ decides which of the two counts. Numbers are translated through
 * the feature found below the given root, so the same entry can be written as an option name with
 * one tree and as bare digits with another. Literals never consult the tree.
 */
#include "model/PresetEntry.h"

#include <cwchar>
#include <new>

#include "base/BoundaryGuard.h"
#include "base/Assert.h"
#include "base/BoundedText.h"
#include "model/Feature.h"
#include "model/ModelNames.h"
#include "model/PresetTexts.h"
#include "model/SettingNode.h"

namespace {

// Longer than any entry text a reader or writer passes on, so a cut shows as a failure.
constexpr size_t WorkTextSize = PresetEntry::EntryTextSize + 16;

// None as well when the node of that name is not a Feature.
Feature* FindFeatureBelow(SettingNode* root, const wchar_t* name)
{
    if (root == nullptr) return nullptr;
    return dynamic_cast<Feature*>(root->FindByName(name));
}

const wchar_t* SkipSeparators(const wchar_t* p) { return p + wcsspn(p, FieldSeparatorText); }

const wchar_t* TokenEnd(const wchar_t* p) { return p + wcscspn(p, FieldSeparatorText); }

// The mark token is the first token of the rest; without one the mark is clear.
int ParseMark(const wchar_t* rest)
{
    const wchar_t* start = SkipSeparators(rest);
    size_t length = static_cast<size_t>(TokenEnd(start) - start);
    // Comparing lengths first keeps a mere beginning of the default word from setting the mark.
    if (length == 0 || length != TextLength(DefaultWord)) return 0;
    return wcsncmp(start, DefaultWord, length) == 0 ? 1 : 0;
}

// The caller owns the copy and frees it with delete[]; an empty range gives an empty text, not
// none.
wchar_t* CopyRange(const wchar_t* start, const wchar_t* end)
{
    size_t length = static_cast<size_t>(end - start);
    wchar_t* copy = new (std::nothrow) wchar_t[length + 1];
    if (copy == nullptr) return nullptr;
    wmemcpy(copy, start, length);
    copy[length] = 0;
    return copy;
}

} // namespace

PresetEntry::PresetEntry(const wchar_t* featureName)
{
    CHECK_ARG(featureName != nullptr);
    // Names are cut at 63 characters, and a cut name no longer equals the full one in
    // EntryNameEquals.
    CopyText(featureName_, FeatureNameLength + 1, featureName);
}

PresetEntry::~PresetEntry()
{
    delete[] literal_;
    literal_ = nullptr;
}

PresetEntry* PresetEntry::PresetEntryFromText(SettingNode* root, const wchar_t* featureName, const wchar_t* text)
{
    if (!CHECK_ARG(text != nullptr)) return nullptr;
    auto* entry = NewOrNull<PresetEntry>(featureName);
    if (entry == nullptr) return nullptr;
    // The parse result is not passed on: a text of separators alone still yields an entry, numeric
    // with value 0.
    entry->ParsePresetEntry(root, text);
    return entry;
}

// An earlier literal stays allocated but is no longer formatted, because numeric_ is set.
void PresetEntry::SetEntryValue(int32_t value, int mark)
{
    value_ = value;
    mark_ = mark;
    numeric_ = 1;
}

Result PresetEntry::SetEntryText(const wchar_t* text, int mark)
{
    mark_ = mark;
    numeric_ = 0;
    // The old literal goes before the copy is made, so text must not point into it.
    delete[] literal_;
    literal_ = nullptr;
    if (text == nullptr) return ResultOk;
    literal_ = CopyRange(text, text + TextLength(text));
    return literal_ != nullptr ? ResultOk : ResultFailure;
}

Result PresetEntry::GetEntryFeatureName(wchar_t* buffer, size_t bufferSize) const
{
    if (buffer == nullptr || bufferSize == 0) return ResultFailure;
    CopyText(buffer, bufferSize, featureName_);
    return ResultOk;
}

bool PresetEntry::EntryNameEquals(const wchar_t* text) const { return TextEquals(featureName_, text); }

Result PresetEntry::FormatPresetEntry(SettingNode* root, wchar_t* buffer, size_t bufferSize) const
{
    if (buffer == nullptr || bufferSize == 0) return ResultFailure;
    buffer[0] = 0;
    wchar_t text[WorkTextSize] = {};
    if (IsEntryNumeric()) {
        Feature* feature = FindFeatureBelow(root, featureName_);
        const wchar_t* option = feature != nullptr ? feature->GetOptionNameByValue(value_) : nullptr;
        if (option != nullptr)
            CopyText(text, WorkTextSize, option);
        else
            FormatText(text, WorkTextSize, EntryNumberFormat, value_);
    } else if (literal_ != nullptr) {
        // Inner quotes are not escaped: a"b becomes "a"b", and ParseLiteral recovers it by looking
        // for the last quote.
        FormatText(text, WorkTextSize, LiteralFormat, literal_);
    } else {
        CopyText(text, WorkTextSize, EmptyLiteralText);
    }
    AppendText(text, WorkTextSize, FieldSeparatorText);
    // With a 524-character buffer, 523 characters fit and 524 fail; the buffer was emptied above,
    // so a failure leaves no partial text.
    size_t length = AppendText(text, WorkTextSize, mark_ != 0 ? DefaultWord : NonDefaultWord);
    // A cut entry text would store another value than the preset holds.
    if (length + 1 >= WorkTextSize || length + 1 > bufferSize) return ResultFailure;
    CopyText(buffer, bufferSize, text);
    return ResultOk;
}

Result PresetEntry::ParsePresetEntry(SettingNode* root, const wchar_t* text)
{
    if (text == nullptr) return ResultFailure;
    const wchar_t* field = SkipSeparators(text);
    if (*field == 0) return ResultFailure;
    // Tested before the token is cut, since a literal may contain separators.
    if (*field == LiteralQuoteChar) return ParseLiteral(field, field + TextLength(field));
    const wchar_t* end = TokenEnd(field);
    wchar_t token[WorkTextSize] = {};
    size_t length = static_cast<size_t>(end - field);
    // The size counts the terminator: for "Letter,Default" it is 7, which copies just "Letter".
    CopyText(token, length + 1 < WorkTextSize ? length + 1 : WorkTextSize, field);
    ParseNumber(root, token);
    mark_ = ParseMark(end);
    return ResultOk;
}

// The literal runs from behind the opening quote to the last quote of the text, so separators
// and quotes inside it survive. Without a closing quote the field ends at the first separator.
Result PresetEntry::ParseLiteral(const wchar_t* field, const wchar_t* end)
{
    const wchar_t* start = field + 1;
    const wchar_t* close = wcsrchr(start, LiteralQuoteChar);
    const wchar_t* literalEnd = close != nullptr ? close : TokenEnd(start);
    const wchar_t* rest = close != nullptr ? close + 1 : literalEnd;
    // Copied before the old literal is freed, so a failed allocation leaves the entry unchanged.
    wchar_t* literal = CopyRange(start, literalEnd);
    if (literal == nullptr) return ResultFailure;
    delete[] literal_;
    literal_ = literal;
    numeric_ = 0;
    mark_ = rest < end ? ParseMark(rest) : 0;
    return ResultOk;
}

// Option names win over digits: if an option is named "7" and has value 3, the token "7" gives 3.
// Only a token that names no option is scanned as a number. Without a feature, or when neither way
// succeeds, the value is 0.
void PresetEntry::ParseNumber(SettingNode* root, const wchar_t* token)
{
    numeric_ = 1;
    value_ = 0;
    Feature* feature = FindFeatureBelow(root, featureName_);
    if (feature == nullptr) return;
    int32_t value = 0;
    if (Succeeded(feature->GetOptionValueByName(token, &value))) {
        value_ = value;
        return;
    }
    int scanned = 0;
    if (swscanf(token, EntryNumberScanFormat, &scanned) == 1) value_ = scanned;
}
