/*
 * Turns the lines of the page-exception editor into the delimited text the engine library keeps,
 * and takes that text apart again to read its header and find clashing options. Saving formats
 * each line as one record, in list or paper form as the description chooses, and packs the records
 * into numbered pieces. Checking loads the whole text, splits it and tests the option names in it
 * against an option's constraints. In list mode both directions rely on the order GetListFeatures
 * returns, because a value is matched to its feature by position alone.
 */
#include "model/PageExceptionHelper.h"

#include <cwchar>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/CoreTexts.h"
#include "base/GlobalBuffers.h"
#include "model/DescriptionTreeQuery.h"
#include "model/Feature.h"
#include "model/FeatureGroup.h"
#include "model/FeatureModel.h"
#include "model/ModelNames.h"
#include "model/NameValueItem.h"
#include "model/OptionItem.h"
#include "model/PageExceptionSource.h"
#include "model/PageExceptionTexts.h"
#include "model/RegistryNames.h"

namespace {

// Splitting and stripping compare single characters while the writers append the texts, so a
// longer separator would be written whole but recognised by its first character only.
constexpr wchar_t RangeEnd = PageRangeEndText[0];
constexpr wchar_t RecordEnd = PageRecordEndText[0];
constexpr wchar_t ListSeparator = ListSeparatorText[0];
constexpr wchar_t FieldSeparator = FieldSeparatorText[0];
constexpr wchar_t OptionSeparator = BackslashText[0];

// Text the user typed goes into a delimited record: a separator in it would split the record
// differently on the next read, so separators are left out. A range keeps its commas, which
// the range part is made of; a value (a label without an option, the header text) also loses
// the backslash of a feature/option pair and the field separator of the header flag.
void AppendWithout(std::wstring& out, const std::wstring& text, const wchar_t* dropped)
{
    for (wchar_t c : text) {
        // wcschr also matches the terminator of dropped, so a zero character inside the text is
        // left out too and cannot end the stored text early.
        if (wcschr(dropped, c) == nullptr) out.push_back(c);
    }
}

void AppendFreeRange(std::wstring& out, const std::wstring& text)
{
    const wchar_t dropped[] = {RangeEnd, RecordEnd, ListSeparator, 0};
    AppendWithout(out, text, dropped);
}

void AppendFreeText(std::wstring& out, const std::wstring& text)
{
    // Losing the backslash is what lets CheckRecordValues tell a bare label from a feature/option
    // pair.
    const wchar_t dropped[] = {RangeEnd, RecordEnd, ListSeparator, OptionSeparator, FieldSeparator, 0};
    AppendWithout(out, text, dropped);
}

const wchar_t* OptionNameWithLabel(Feature* feature, const std::wstring& label)
{
    if (feature == nullptr) return nullptr;
    OptionItem* option = feature->FindOptionByLabel(label.c_str());
    return option != nullptr ? option->GetOptionName() : nullptr;
}

const std::wstring& LabelAt(const PageExceptionLine& line, size_t index)
{
    // Static because a reference to it is returned. A line with fewer labels than the form has
    // values thus yields empty ones, and the later fields keep their places.
    static const std::wstring none;
    return index < line.labels.size() ? line.labels[index] : none;
}

} // namespace

PageExceptionHelper::PageExceptionHelper(PageExceptionSource* source) : source_(source) {}

// Capability tests.

const wchar_t* PageExceptionHelper::FindAttributeValue(const wchar_t* name) const
{
    const PtrList* attributes = source_ != nullptr ? source_->GetPageExceptionAttributes() : nullptr;
    if (attributes == nullptr) return nullptr;
    for (ListPosition pos = attributes->ListGetHeadPosition(); pos != nullptr;) {
        auto* item = static_cast<const NameValueItem*>(attributes->ListGetNextConst(pos));
        // Names compare without regard to case and the first match wins, even when its value is
        // null.
        if (item != nullptr && TextEqualsNoCase(item->Name(), name)) return item->Value();
    }
    return nullptr;
}

bool PageExceptionHelper::AttributeIs(const wchar_t* name, const wchar_t* value) const
{
    const wchar_t* found = FindAttributeValue(name);
    return found != nullptr && TextEqualsNoCase(found, value);
}

int PageExceptionHelper::ElementIsEnabled(const wchar_t* elementName) const
{
    const DescriptionTreeQuery* tree = source_ != nullptr ? source_->GetPageExceptionTree() : nullptr;
    return tree != nullptr && tree->ElementHasProperty(elementName, EnabledPropertyText) ? 1 : 0;
}

int PageExceptionHelper::IsPageExceptionListMode() const
{
    if (ElementIsEnabled(ListModeElementName) == 0) return 0;
    // source_ and its tree need no test here: ElementIsEnabled answers 1 only after finding both.
    return source_->GetPageExceptionTree()->ElementHasPair(ListModeElementName, ListModePairKey, ListModePairValue) ? 1
                                                                                                                 : 0;
}

int PageExceptionHelper::IsPageExceptionConflictCheckOn() const { return ElementIsEnabled(ConflictCheckElementName); }
int PageExceptionHelper::HasListHeader() const { return ElementIsEnabled(ListHeaderElementName); }
int PageExceptionHelper::HasHeaderSwitch() const { return ElementIsEnabled(HeaderSwitchElementName); }

int PageExceptionHelper::HasNoOnOffField() const
{
    return AttributeIs(PageExceptionStyleAttributeName, StyleNoOnOffValue) ? 1 : 0;
}

// The style without an on/off field still has the paper fields; its on/off word is written as off
// so that the page mode keeps its place. The header style is another value of the same attribute,
// so paper fields and header field exclude each other.
int PageExceptionHelper::HasLegacyPaperFields() const
{
    return AttributeIs(PageExceptionStyleAttributeName, StylePaperFieldsValue) || HasNoOnOffField() ? 1 : 0;
}

int PageExceptionHelper::HasHeaderField() const
{
    return AttributeIs(PageExceptionStyleAttributeName, StyleHeaderValue) ? 1 : 0;
}

int PageExceptionHelper::HasValueMapField() const
{
    return AttributeIs(PageValueFeatureAttributeName, ValueMapTargetFeatureName) ? 1 : 0;
}

// Value features.

int PageExceptionHelper::GetListFeatures(Feature** out, int n) const
{
    // A null out asks for the count alone, capped at MaxListFeatures; with an array the result is
    // also capped at n. Nine tagged features and n = 4 give 7 without an array and 4 with one.
    FeatureModel* model = source_ != nullptr ? source_->GetPageExceptionModel() : nullptr;
    if (model == nullptr || model->GetModelGroupList() == nullptr) return 0;
    PtrList tagged;
    PtrList* groups = model->GetModelGroupList();
    for (ListPosition pos = groups->ListGetHeadPosition(); pos != nullptr;) {
        SettingNode* group = groups->ListGetNextAs<SettingNode>(pos);
        if (group != nullptr) group->CollectByTag(PageExceptionFeatureTag, &tagged);
    }
    int count = 0;
    for (ListPosition pos = tagged.ListGetHeadPosition(); pos != nullptr && count < MaxListFeatures;) {
        auto* feature = dynamic_cast<Feature*>(tagged.ListGetNextAs<SettingNode>(pos));
        if (feature == nullptr) continue;
        if (out != nullptr && count < n) out[count] = feature;
        ++count;
    }
    return out != nullptr && count > n ? n : count;
}

bool PageExceptionHelper::IsListFeature(const Feature* feature) const
{
    Feature* features[MaxListFeatures] = {};
    int count = GetListFeatures(features, MaxListFeatures);
    for (int i = 0; i < count; ++i) {
        if (features[i] == feature) return true;
    }
    return false;
}

Feature* PageExceptionHelper::GetValueFeatureB() const
{
    FeatureModel* model = source_ != nullptr ? source_->GetPageExceptionModel() : nullptr;
    const wchar_t* name = FindAttributeValue(PaperPageFeatureBName);
    return model != nullptr && name != nullptr ? model->FindFeature(name) : nullptr;
}

Feature* PageExceptionHelper::GetValueFeatureA() const
{
    FeatureModel* model = source_ != nullptr ? source_->GetPageExceptionModel() : nullptr;
    if (model == nullptr) return nullptr;
    // The paper fields win over the value map, the same precedence FormatPaperRecord uses when it
    // chooses which fields to write.
    if (HasLegacyPaperFields()) return model->FindFeature(PaperPageFeatureAName);
    if (HasValueMapField()) return model->FindFeature(ValueMapTargetFeatureName);
    return nullptr;
}

// The stored text.

wchar_t* PageExceptionHelper::LoadPageExceptionText() const
{
    if (source_ == nullptr) return nullptr;
    wchar_t* text = AllocWideBuffer(TextSize);
    if (text == nullptr) return nullptr;
    if (Failed(source_->ReadEnginePageExceptions(PageExceptionEngineKey, text, TextSize)) || text[0] == 0) {
        FreeGlobalBuffer(text);
        return nullptr;
    }
    text[TextSize - 1] = 0;
    return text;
}

// The first record has a prefix, an optional header and the marker in place of a range: "#*:" when
// there is no header. The values follow in GetListFeatures order, and an empty one still gets its
// separator, because CheckRecordValues counts separators to find the feature.
std::wstring PageExceptionHelper::FormatListRecord(const PageExceptionLine& line, bool first,
                                                   const PageExceptionHeader& header) const
{
    std::wstring record;
    if (first) {
        bool hasHeader = HasListHeader() != 0;
        record += hasHeader ? ListHeaderSwitchPrefixText : ListHeaderPrefixText;
        if (hasHeader) {
            bool switchOn = !header.text.empty() && HasHeaderSwitch() && header.switchOn;
            record += switchOn ? SwitchOption1Name : SwitchOption0Name;
            AppendFreeText(record, header.text);
        }
        record += DefaultPagesMarker;
    } else {
        AppendFreeRange(record, line.range);
    }
    record += PageRangeEndText;

    Feature* features[MaxListFeatures] = {};
    int count = GetListFeatures(features, MaxListFeatures);
    for (int i = 0; i < count; ++i) {
        if (i > 0) record += ListSeparatorText;
        const std::wstring& label = LabelAt(line, static_cast<size_t>(i));
        const wchar_t* optionName = OptionNameWithLabel(features[i], label);
        // A label that matches no option is kept as plain text without a backslash, so it is still
        // stored but takes no part in the conflict search.
        if (optionName == nullptr) {
            AppendFreeText(record, label);
            continue;
        }
        wchar_t pair[2 * 64 + 2];
        FormatText(pair, sizeof pair / sizeof pair[0], FeatureOptionPairFormat, features[i]->GetNodeName(),
                   BackslashText, optionName);
        record += pair;
    }
    record += PageRecordEndText;
    return record;
}

// The field order is fixed: feature B, on the first record the header flag and text, then either
// the paper fields or the value-map label. With Letter for feature B, header text Title and the
// switch on, the record starts with "*:Letter", the field separator and "1Title".
std::wstring PageExceptionHelper::FormatPaperRecord(const PageExceptionLine& line, bool first,
                                                    const PageExceptionHeader& header) const
{
    std::wstring record;
    if (first)
        record += DefaultPagesMarker;
    else
        AppendFreeRange(record, line.range);
    record += L':';

    const wchar_t* nameB = OptionNameWithLabel(GetValueFeatureB(), LabelAt(line, 0));
    if (nameB != nullptr)
        record += nameB;
    else
        AppendFreeText(record, LabelAt(line, 0));

    if (first && HasHeaderField()) {
        wchar_t flag[4];
        bool switchOn = !header.text.empty() && header.switchOn;
        FormatText(flag, sizeof flag / sizeof flag[0], HeaderFlagFormat, FieldSeparatorText, switchOn ? L'1' : L'0');
        record += flag;
        AppendFreeText(record, header.text);
    }
    if (HasLegacyPaperFields()) {
        record += ListSeparatorText;
        const wchar_t* nameA = OptionNameWithLabel(GetValueFeatureA(), LabelAt(line, 1));
        // Unlike for feature B, an unknown label is dropped here; the separators around it remain,
        // so the on/off word stays the third field.
        if (nameA != nullptr) record += nameA;
        record += ListSeparatorText;
        record += line.on && !HasNoOnOffField() ? OnLabelText : OffLabelText;
        record += ListSeparatorText;
        record += line.pageMode == PageModeA ? PageModeWordA : line.pageMode == PageModeB ? PageModeWordB : PageModeWordC;
    } else if (HasValueMapField()) {
        record += ListSeparatorText;
        AppendFreeText(record, LabelAt(line, 1));
    }
    record += PageRecordEndText;
    return record;
}

std::wstring PageExceptionHelper::FormatPageExceptionRecord(const PageExceptionLine& line, bool first,
                                                            const PageExceptionHeader& header) const
{
    return IsPageExceptionListMode() ? FormatListRecord(line, first, header) : FormatPaperRecord(line, first, header);
}

Result PageExceptionHelper::SavePageExceptionLines(const std::vector<PageExceptionLine>& lines,
                                                   const PageExceptionHeader& header)
{
    std::vector<std::wstring> records;
    records.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) records.push_back(FormatPageExceptionRecord(lines[i], i == 0, header));
    return WritePageExceptionPieces(records);
}

// Packs records into pieces of at most 254 characters, numbered from 0. Records of 200, 50 and 10
// characters make two pieces: 200 + 50 + 2 fits into 256, but 250 + 10 + 2 does not, so the third
// record starts a new piece.
Result PageExceptionHelper::WritePageExceptionPieces(const std::vector<std::wstring>& records)
{
    if (!CHECK_ARG(source_ != nullptr)) return ResultFailure;
    constexpr size_t limit = PieceSize - RecordRoom;
    Result result = ResultOk;
    int index = 0;
    std::wstring piece;
    auto write = [&](const std::wstring& text) {
        // The index advances even when a write fails and later pieces are still sent; the caller
        // gets the first failure.
        Result written = source_->WriteEnginePageExceptions(PageExceptionEngineKey, text.c_str(), index++);
        if (Failed(written) && Succeeded(result)) result = written;
    };
    for (const std::wstring& record : records) {
        // An oversized record takes this branch too, so the text gathered before it is written
        // ahead of its cuts and the order holds.
        if (piece.size() + record.size() + RecordRoom > PieceSize) {
            write(piece);
            piece.clear();
        }
        if (record.size() <= limit) {
            piece += record;
            continue;
        }
        // The engine joins the pieces again, so a record too long for one is simply cut.
        for (size_t start = 0; start < record.size(); start += limit) write(record.substr(start, limit));
    }
    // Runs for an empty piece as well, so a save without records still sends an empty text as
    // piece 0.
    write(piece);
    return result;
}

// Reading and checking.

std::vector<PageExceptionRecord> SplitPageExceptionText(const wchar_t* text)
{
    // Offsets count characters from the start of the whole text: "*:A4;2:B5;" gives range offsets
    // 0 and 5 and value offsets 2 and 7.
    std::vector<PageExceptionRecord> records;
    size_t length = TextLength(text);
    size_t start = 0;
    while (start < length) {
        PageExceptionRecord record;
        record.rangeOffset = start;
        size_t i = start;
        while (i < length && text[i] != RangeEnd && text[i] != RecordEnd) ++i;
        record.range.assign(text + start, i - start);
        if (i < length && text[i] == RangeEnd) {
            record.valueOffset = ++i;
            while (i < length && text[i] != RecordEnd) ++i;
            record.values.assign(text + record.valueOffset, i - record.valueOffset);
        } else {
            record.valueOffset = i;
        }
        records.push_back(record);
        // Steps over the record end. A text that closes with one leaves start equal to length, so
        // no empty record follows.
        start = i + 1;
    }
    return records;
}

// Expects prefix, switch character, text and marker. In "!xTitle*", with x as the switch
// character, the size is 8, so the text is the 5 characters from index 2. Another prefix returns
// false with the header reset.
bool ReadListHeader(const PageExceptionRecord& first, PageExceptionHeader* header)
{
    if (!CHECK_ARG(header != nullptr)) return false;
    *header = PageExceptionHeader();
    const std::wstring& range = first.range;
    if (range.size() < 2 || range[0] != ListHeaderSwitchPrefixText[0]) return false;
    header->switchOn = range[1] == SwitchOption1Name[0];
    // The default-pages marker ends the range part.
    header->text = range.substr(2, range.size() - 3);
    return true;
}

// With | standing for the field separator, "Letter|1Title" and a list separator after it give
// field 6, the flag at 7 and end 13, so the text is 13 - 6 - 2 = 5 characters from index 8.
bool ReadPaperHeader(const PageExceptionRecord& first, PageExceptionHeader* header)
{
    if (!CHECK_ARG(header != nullptr)) return false;
    *header = PageExceptionHeader();
    size_t field = first.values.find(FieldSeparator);
    // The flag character must exist. This also keeps field + 2 within the size, a start that
    // substr accepts even when the header text is empty.
    if (field == std::wstring::npos || field + 1 >= first.values.size()) return false;
    header->switchOn = first.values[field + 1] == L'1';
    size_t end = first.values.find(ListSeparator, field + 2);
    header->text = first.values.substr(field + 2, end == std::wstring::npos ? std::wstring::npos : end - field - 2);
    return true;
}

// Walks values and features in step: value i belongs to features[i], and the feature name before
// the backslash is not compared. For "*Duplex\None" as the first value the backslash is at 7 and
// the end at 12, so the option name is the 4 characters from 8.
void PageExceptionHelper::CheckRecordValues(const PageExceptionRecord& record, Feature* const* features, int count,
                                            OptionItem* option)
{
    size_t start = 0;
    for (int i = 0; i < count && start <= record.values.size(); ++i) {
        size_t end = record.values.find(ListSeparator, start);
        if (end == std::wstring::npos) end = record.values.size();
        size_t slash = record.values.find(OptionSeparator, start);
        if (slash != std::wstring::npos && slash < end) {
            std::wstring name = record.values.substr(slash + 1, end - slash - 1);
            OptionItem* listOption = features[i]->LookUpOptionByName(name.c_str());
            OptionConstraint* constraint = nullptr;
            if (listOption != nullptr && option->FindConstraintAgainst(&constraint, features[i], listOption)) {
                // Each conflict adds two offsets into the whole stored text, so even entries of
                // conflicts_ are ranges and the odd entry after each is its option name.
                conflicts_.push_back(static_cast<int32_t>(record.rangeOffset));
                conflicts_.push_back(static_cast<int32_t>(record.valueOffset + slash + 1));
            }
        }
        start = end + 1;
    }
}

int PageExceptionHelper::FindPageExceptionConflicts(Feature* feature, OptionItem* option)
{
    conflicts_.clear();
    // A list feature takes its value on the pages of a range from the record itself, so its
    // options are not tested against the list.
    if (feature == nullptr || option == nullptr || IsListFeature(feature)) return 0;
    wchar_t* text = LoadPageExceptionText();
    if (text == nullptr) return 0;
    Feature* features[MaxListFeatures] = {};
    int count = GetListFeatures(features, MaxListFeatures);
    std::vector<PageExceptionRecord> records = SplitPageExceptionText(text);
    // The records hold copies of their parts, so the buffer can go before they are checked.
    FreeGlobalBuffer(text);
    for (size_t i = 1; i < records.size(); ++i) CheckRecordValues(records[i], features, count, option);
    return conflicts_.empty() ? 0 : 1;
}

// The engine text is read only when both capability tests answer 1; otherwise conflicts_ keeps
// what the last search left.
bool PageExceptionHelper::ClashesWithPageExceptions(Feature* feature, OptionItem* option)
{
    return IsPageExceptionListMode() && IsPageExceptionConflictCheckOn() &&
           FindPageExceptionConflicts(feature, option) != 0;
}
