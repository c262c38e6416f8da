// The handlers that create nodes of the settings tree: groups, definitions and the sub-groups
// made from them, and the feature blocks with their options.
//
//   *OpenGroup: Main/Main<20>settings<TAB>main         group: name '/' label, tag = rest of line
//   *%Definition: Finish/Finishing options: fin-tag    definition: name, label, value
//   *%SubGroup: Finish/Paper: kindB                    sub-group of Paper from definition Finish
//   *%Feature: *Duplex duplexTag                       feature block: name, tag on the same line
//   *%InGroup: group Main/Main settings                the group it goes to
//   *OpenUI *Duplex/Two-sided printing: PickOne        list feature: label, kind
//   *OrderDependency: 50 AnySetup *Duplex              optional, then exactly one more line
//   *DefaultDuplex: None
//   *Duplex None/Off: ""                               options: name '/' label ':' value
//   *CloseUI: *Duplex
//
// A handler that misses a token stops; what it read stays consumed and the keyword loop goes on.

#include <windows.h>

#include <cwchar>
#include <memory>
#include <string>
#include <typeinfo>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/CoreTexts.h"
#include "base/Tokenizer.h"
#include "description/DescriptionKeywords.h"
#include "description/DescriptionModel.h"
#include "description/DescriptionText.h"
#include "description/DescriptionTokens.h"
#include "description/LineWords.h"
#include "description/NamedDefinition.h"
#include "description/OwnedAppend.h"
#include "model/Feature.h"
#include "model/FeatureGroup.h"
#include "model/FeatureLink.h"
#include "model/FeatureModel.h"
#include "model/ModelNames.h"
#include "model/NamedOption.h"
#include "model/NodeKeyRecord.h"
#include "model/NodeTypes.h"
#include "model/OptionConstraint.h"
#include "model/OptionItem.h"
#include "model/StaticFeature.h"
#include "model/TextFeature.h"

namespace {

// A token copied before the next read moves the tokenizer on (which ends the token's life).
std::wstring Kept(const wchar_t* token) { return token ? std::wstring(token) : std::wstring(); }

constexpr size_t KeptNameLength = 63;

const wchar_t* OrNone(const std::wstring& text, bool present) { return present ? text.c_str() : nullptr; }

// A label up to its delimiter, without trailing blanks and with its escapes decoded.
bool ReadLabel(DescriptionTokens& tokens, std::wstring& label)
{
    wchar_t* token = tokens.Next(LabelDelimiters);
    if (token == nullptr) return false;
    TrimTrailingBlanks(token);
    DecodeHexEscapes(token);
    label = Kept(token);
    return true;
}

// "name/label", as definitions and the sub-groups made from them begin.
bool ReadNameAndLabel(DescriptionTokens& tokens, std::wstring& name, std::wstring& label)
{
    wchar_t* token = tokens.Next(NameDelimiters);
    if (token == nullptr) return false;
    name = Kept(token);
    return ReadLabel(tokens, label);
}

} // namespace

int DescriptionModel::GetSettingC() const { return model_ ? model_->GetModelSettingC() : 0; }

void DescriptionModel::DeleteKeyRecord() { DeleteOwned(keyRecord_); }

// Groups.

SettingNode* DescriptionModel::FindGroup(const wchar_t* name) const
{
    if (name == nullptr || groups_ == nullptr) return nullptr;
    for (ListPosition pos = groups_->ListGetHeadPosition(); pos != nullptr;) {
        auto* group = static_cast<FeatureGroup*>(groups_->ListGetNextConst(pos));
        SettingNode* node = group->FindByName(name);
        if (node != nullptr && IsGroupType(node->GetNodeType())) return node;
    }
    return nullptr;
}

SettingNode* DescriptionModel::FindFeatureInGroups(const wchar_t* name) const
{
    if (!CHECK_ARG(name != nullptr) || groups_ == nullptr) return nullptr;
    if (featureNamesIndexed_) {
        const IndexedNode* found = featureNames_.Find(nullptr, name);
        return found != nullptr ? found->node : nullptr;
    }
    for (ListPosition pos = groups_->ListGetHeadPosition(); pos != nullptr;) {
        auto* group = static_cast<FeatureGroup*>(groups_->ListGetNextConst(pos));
        if (SettingNode* node = group->FindByName(name)) return node;
    }
    return nullptr;
}

void DescriptionModel::IndexFeatureNames()
{
    featureNames_.Clear();
    optionNames_.Clear();
    indexedOptions_ = 0;
    if (groups_ != nullptr) {
        for (ListPosition pos = groups_->ListGetHeadPosition(); pos != nullptr;)
            IndexFeatureNamesBelow(static_cast<SettingNode*>(groups_->ListGetNextConst(pos)));
    }
    featureNames_.Seal();
    optionNames_.Seal();
    featureNamesIndexed_ = true;
}

// The same order as the walk of FindByName: a group before its children, the children in list
// order, and a group without a child list not at all. The first node of a name keeps it.
void DescriptionModel::IndexFeatureNamesBelow(SettingNode* node)
{
    if (node == nullptr) return;
    auto* group = dynamic_cast<FeatureGroup*>(node);
    if (group == nullptr) {
        auto* feature = dynamic_cast<Feature*>(node);
        const uint32_t firstOption = IndexOptionNames(feature);
        featureNames_.Add(nullptr, node->GetNodeName(), IndexedNode{node, feature, firstOption});
        return;
    }
    PtrList* children = group->GetGroupChildren();
    if (children == nullptr) return;
    featureNames_.Add(nullptr, group->GetNodeName(), IndexedNode{group, nullptr, NoOrdinal});
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;)
        IndexFeatureNamesBelow(children->ListGetNextAs<SettingNode>(pos));
}

// Only a feature whose options all compare their names by their text, as named options do, has
// its options indexed; the options of any other feature are found by the walk. The kind is
// tested exactly (one compare, where a cast searches the class tree for every option): a kind
// made from named options might compare its names in its own way.
uint32_t DescriptionModel::IndexOptionNames(Feature* feature)
{
    PtrList* options = feature != nullptr ? feature->GetOptionList() : nullptr;
    if (options == nullptr) return NoOrdinal;
    for (ListPosition pos = options->ListGetHeadPosition(); pos != nullptr;) {
        OptionItem* option = options->ListGetNextAs<OptionItem>(pos);
        if (option == nullptr || typeid(*option) != typeid(NamedOption)) return NoOrdinal;
    }
    const uint32_t firstOption = indexedOptions_;
    for (ListPosition pos = options->ListGetHeadPosition(); pos != nullptr;) {
        ListPosition at = pos;
        auto* option = options->ListGetNextAs<NamedOption>(pos);
        optionNames_.Add(feature, option->GetOptionName(), IndexedOption{option, at, indexedOptions_++});
    }
    return firstOption;
}

void DescriptionModel::ForgetFeatureNames()
{
    featureNamesIndexed_ = false;
    featureNames_.Clear();
    optionNames_.Clear();
    indexedOptions_ = 0;
}

const DescriptionModel::IndexedNode* DescriptionModel::FindIndexedFeature(const wchar_t* name) const
{
    return featureNamesIndexed_ && name != nullptr ? featureNames_.Find(nullptr, name) : nullptr;
}

bool DescriptionModel::FindIndexedOption(Feature* feature, const wchar_t* name, OptionItem** out,
                                         ListPosition* position, uint32_t* ordinal) const
{
    if (!featureNamesIndexed_ || feature == nullptr || name == nullptr) return false;
    const IndexedOption* found = optionNames_.Find(feature, name);
    if (found == nullptr) return false;
    *out = found->option;
    *position = found->position;
    if (ordinal != nullptr) *ordinal = found->ordinal;
    return true;
}

Result DescriptionModel::FindModelFeature(const wchar_t* name, SettingNode** out) const
{
    if (!CHECK_ARG(out != nullptr)) return ResultFailure;
    *out = name ? FindFeatureInGroups(name) : nullptr;
    return *out ? ResultOk : ResultFailure;
}

Feature* DescriptionModel::FindModelFeatureNode(const wchar_t* name) const
{
    if (name == nullptr) return nullptr;
    if (featureNamesIndexed_) {
        const IndexedNode* found = featureNames_.Find(nullptr, name);
        return found != nullptr ? found->feature : nullptr;
    }
    return dynamic_cast<Feature*>(FindFeatureInGroups(name));
}

Result DescriptionModel::FindModelOption(Feature* feature, const wchar_t* name, OptionItem** out) const
{
    if (!CHECK_ARG(feature != nullptr) || !CHECK_ARG(name != nullptr) || !CHECK_ARG(out != nullptr))
        return ResultFailure;
    *out = feature->LookUpOptionByName(name);
    return *out ? ResultOk : ResultFailure;
}

Result DescriptionModel::FindModelOptionAt(Feature* feature, const wchar_t* name, OptionItem** out,
                                           ListPosition* position) const
{
    if (!CHECK_ARG(position != nullptr)) return ResultFailure;
    *position = nullptr;
    if (out != nullptr && FindIndexedOption(feature, name, out, position)) return ResultOk;
    if (Failed(FindModelOption(feature, name, out))) return ResultFailure;
    return OptionConstraint::FindOptionPosition(feature, *out, position);
}

FeatureGroup* DescriptionModel::CreateSubGroupNode(const wchar_t* name, const wchar_t* label, const wchar_t* tag,
                                                   const wchar_t* keyText)
{
    // The key text decides the kind (exact containment); a key of neither kind makes no group.
    NodeTypeCode type = 0;
    if (keyText != nullptr && wcsstr(keyText, GroupKindTextB) != nullptr)
        type = NodeTypeGroupB;
    else if (keyText != nullptr && wcsstr(keyText, GroupKindTextA) != nullptr)
        type = NodeTypeGroupA;
    if (type == 0) return nullptr;
    return new FeatureGroup(name, label, type, tag, model_, nullptr, nullptr);
}

void DescriptionModel::ShowMissingGroup(const wchar_t* text)
{
    if (text == nullptr) text = EmptyText;
    if (notifyMissingGroup_ != nullptr)
        notifyMissingGroup_(notifyContext_, text);
    else
        MessageBoxW(nullptr, text, MissingGroupCaption, MB_OK);
}

void DescriptionModel::PopulateNewGroup(FeatureGroup* group)
{
    // The built-in features of the group's name come first in it.
    if (populateGroup_ != nullptr) populateGroup_(populateContext_, group);
}

Result DescriptionModel::ParseGroup(DescriptionTokens& tokens)
{
    wchar_t* token = tokens.Next(NameDelimiters);
    if (token == nullptr || tokens.Delimiter() != L'/') return ResultFailure;
    std::wstring name = Kept(token);
    token = tokens.Next(LabelDelimiters);
    if (token == nullptr) return ResultFailure;
    DecodeHexEscapes(token);
    std::wstring label = Kept(token);
    // A group line without a tag is a group without a tag, never one that takes the next line.
    token = tokens.RestOfLine();
    std::wstring tag = Kept(token);
    auto* group = new FeatureGroup(name.c_str(), label.c_str(), NodeTypeGroupA, OrNone(tag, token != nullptr), model_,
                                   nullptr, nullptr);
    AppendOwned(*groups_, group);
    PopulateNewGroup(group);
    return ResultOk;
}

Result DescriptionModel::ParseDefinition(DescriptionTokens& tokens)
{
    std::wstring name;
    std::wstring label;
    if (!ReadNameAndLabel(tokens, name, label)) return ResultFailure;
    wchar_t* token = tokens.RestOfLine();
    std::wstring value = Kept(token);
    AppendOwned(definitions_, new NamedDefinition(name.c_str(), label.c_str(), OrNone(value, token != nullptr)));
    return ResultOk;
}

Result DescriptionModel::ParseDefinedFeature(DescriptionTokens& tokens)
{
    std::wstring name;
    std::wstring groupName;
    if (!ReadNameAndLabel(tokens, name, groupName)) return ResultFailure;
    wchar_t* token = tokens.RestOfLine();
    if (token == nullptr) return ResultFailure;
    std::wstring keyText = Kept(token);

    NamedDefinition* definition = FindDefinition(name.c_str());
    auto* parent = static_cast<FeatureGroup*>(FindGroup(groupName.c_str()));
    if (definition == nullptr || parent == nullptr) return ResultFailure;
    FeatureGroup* group = CreateSubGroupNode(definition->GetDefinitionName(), definition->GetDefinitionLabel(),
                                             definition->GetDefinitionValue(), keyText.c_str());
    if (group == nullptr) return ResultFailure;
    // A sub-group knows its enclosing group like every other node below the top.
    group->SetNodeParent(parent);
    if (Failed(parent->AddGroupChild(group))) {
        delete group;
        throw std::bad_alloc();
    }
    PopulateNewGroup(group);
    return ResultOk;
}

// Feature blocks.

Result DescriptionModel::ParseFeatureBlock(DescriptionTokens& tokens)
{
    wchar_t* token = tokens.Next(KeywordDelimiters);
    if (token == nullptr) return ResultFailure;
    std::wstring name = Kept(token);

    token = tokens.Next(KeywordDelimiters);
    if (token == nullptr) return ResultFailure;
    bool hasTag = !tokens.TokenStartsLine();
    std::wstring tag;
    if (hasTag) {
        tag = Kept(token);
        if ((token = tokens.Next(KeywordDelimiters)) == nullptr) return ResultFailure;
    }

    bool hasGroupClause = TextEquals(token, GroupClauseWord);
    std::wstring groupName;
    if (hasGroupClause) {
        if (tokens.Next(KeywordDelimiters) == nullptr) return ResultFailure;
        if ((token = tokens.Next(NameDelimiters)) == nullptr) return ResultFailure;
        groupName = Kept(token);
        (void)tokens.RestOfLine();
        if ((token = tokens.Next(KeywordDelimiters)) == nullptr) return ResultFailure;
    }

    const wchar_t* tagText = OrNone(tag, hasTag);
    const wchar_t* group = OrNone(groupName, hasGroupClause);
    if (TextEquals(token, TextFeatureKeyword)) return ParseTextFeature(tokens, group, tagText);
    if (TextEquals(token, NumericKindWordA) || TextEquals(token, NumericKindWordB))
        return ParseNumericFeature(tokens, name.c_str(), tagText, group);
    if (TextEquals(token, StaticKindWord)) return ParseNoValueFeature(tokens, name.c_str(), tagText, group);
    if (!hasGroupClause) return ResultFailure;
    return ParseListFeature(tokens, token, name.c_str(), tagText, group);
}

Result DescriptionModel::ParseListFeature(DescriptionTokens& tokens, const wchar_t* openWord, const wchar_t* name,
                                          const wchar_t* tag, const wchar_t* groupName)
{
    if (ContainsNoCase(tag, SkipFeatureTag)) return ResultFailure;
    if (!TextEquals(openWord, ListOpenWordA) && !TextEquals(openWord, ListOpenWordB)) return ResultFailure;
    if (tokens.Next(NameDelimiters) == nullptr) return ResultFailure;
    std::wstring label;
    if (!ReadLabel(tokens, label)) return ResultFailure;

    wchar_t* token = tokens.Next(KeywordDelimiters);
    NodeTypeCode type = 0;
    if (TextEquals(token, ListKindWordA))
        type = NodeTypeListB;
    else if (TextEquals(token, ListKindWordB))
        type = NodeTypePickOne;
    else if (TextEquals(token, ListKindWordC))
        type = NodeTypeListA;
    if (type == 0) return ResultFailure;

    // An optional default line, then exactly one more line, stand before the options.
    if ((token = tokens.Next(KeywordDelimiters)) == nullptr) return ResultFailure;
    if (TextEquals(token, DefaultLineWord)) {
        (void)tokens.RestOfLine();
        if (tokens.Next(KeywordDelimiters) == nullptr) return ResultFailure;
    }
    (void)tokens.RestOfLine();
    if (tokens.Next(KeywordDelimiters) == nullptr) return ResultFailure;

    std::unique_ptr<Feature> feature(new Feature(name, label.c_str(), type, tag, model_, nullptr, keyRecord_));
    if (Failed(ParseOptionLines(tokens, feature.get()))) return ResultFailure;
    return AddToGroup(feature.release(), groupName, groupName);
}

Result DescriptionModel::AddToGroup(SettingNode* node, const wchar_t* groupName, const wchar_t* missingText)
{
    auto* group = static_cast<FeatureGroup*>(FindGroup(groupName));
    if (group == nullptr) {
        // The node is not kept anywhere else, so it goes now.
        delete node;
        if (missingText != nullptr) ShowMissingGroup(missingText);
        return ResultFailure;
    }
    node->SetNodeParent(group);
    if (Succeeded(group->AddGroupChild(node))) return ResultOk;
    delete node;
    throw std::bad_alloc();
}

Result DescriptionModel::ParseOptionLines(DescriptionTokens& tokens, Feature* feature)
{
    int index = 0;
    // The option keeps no more of its name and label than these hold, so they are cut here
    // already, into room of the reading instead of strings.
    wchar_t name[NamedOption::NameSize];
    wchar_t label[NamedOption::NameSize];
    for (wchar_t* token = tokens.Next(NameDelimiters); token != nullptr; token = tokens.Next(NameDelimiters)) {
        CopyText(name, NamedOption::NameSize, token);
        if ((token = tokens.Next(LabelDelimiters)) == nullptr) break;
        DecodeHexEscapes(token);
        CopyText(label, NamedOption::NameSize, token);
        // The value is read over (quoted, it may span lines) and not kept.
        token = tokens.QuoteBeforeLineEnd() ? tokens.Next(QuoteDelimiters) : tokens.Next(LabelDelimiters);
        if (token == nullptr) break;
        if ((token = tokens.Next(KeywordDelimiters)) == nullptr) break;
        if (TokenIs(token, OptionSkipWord) && (token = tokens.Next(KeywordDelimiters)) == nullptr) break;
        // token stays valid: creating the option reads nothing.
        AddOwnedOption(*feature, new NamedOption(name, label, index));
        ++index;

        if (TokenHolds(token, L'?')) {
            (void)tokens.Next(QuoteDelimiters);
            if ((token = tokens.Next(NameDelimiters)) == nullptr) break;
        }
        if (TokenIs(token, OptionSkipWord) && (token = tokens.Next(NameDelimiters)) == nullptr) break;
        if (TokenIs(token, OptionsEndWordA) || TokenIs(token, OptionsEndWordB)) break;
    }
    return index > 0 ? ResultOk : ResultFailure;
}

Result DescriptionModel::ParseTopLevelTextFeature(DescriptionTokens& tokens)
{
    return ParseTextFeature(tokens, nullptr, nullptr);
}

Result DescriptionModel::ParseTextFeature(DescriptionTokens& tokens, const wchar_t* groupName, const wchar_t* tag)
{
    if (ContainsNoCase(tag, SkipFeatureTag)) return ResultFailure;
    wchar_t* token = tokens.Next(NameDelimiters);
    if (token == nullptr) return ResultFailure;
    std::wstring name = Kept(token);
    if ((token = tokens.Next(LabelDelimiters)) == nullptr) return ResultFailure;
    DecodeHexEscapes(token);
    std::wstring label = Kept(token);
    if ((token = tokens.Next(LabelDelimiters)) == nullptr) return ResultFailure;
    int minimumLength = ReadDecimal(token);

    // Words after the length on its own line are tags, joined with the block's tag; the line
    // break is the token's own delimiter, whatever the file's line-end convention.
    std::wstring tagText;
    bool hasTagText = false;
    if ((token = tokens.RestOfLine()) != nullptr) {
        tagText = token;
        hasTagText = true;
        if (tag != nullptr) tagText += std::wstring(TagSeparatorText) + tag;
    } else if (tag != nullptr) {
        tagText = tag;
        hasTagText = true;
    }

    std::wstring defaultText;
    bool hasDefault = false;
    if ((token = tokens.Next(NameDelimiters)) != nullptr) {
        if (ContainsNoCase(token, DefaultWord)) {
            token = tokens.Next(QuoteDelimiters);
            hasDefault = token != nullptr;
            defaultText = Kept(token);
        } else {
            tokens.PutBack(token);
        }
    }

    std::unique_ptr<TextFeature> feature(new TextFeature(name.c_str(), label.c_str(), NodeTypeText, minimumLength,
                                                         OrNone(tagText, hasTagText), model_, nullptr, keyRecord_));
    if (hasDefault) feature->SetDefaultText(defaultText.c_str());
    if (FindGroup(groupName) == nullptr) groupName = TextFallbackGroupName;
    return AddToGroup(feature.release(), groupName, TextFallbackGroupName);
}

Result DescriptionModel::ParseNumericFeature(DescriptionTokens& tokens, const wchar_t* name, const wchar_t* tag,
                                             const wchar_t* groupName)
{
    if (ContainsNoCase(tag, SkipFeatureTag)) return ResultFailure;
    if (tokens.Next(NameDelimiters) == nullptr) return ResultFailure;
    std::wstring label;
    if (!ReadLabel(tokens, label)) return ResultFailure;
    int numbers[4] = {};
    for (int& number : numbers) {
        wchar_t* token = tokens.Next(NumberDelimiters);
        if (token == nullptr) return ResultFailure;
        number = ReadDecimal(token);
    }
    std::unique_ptr<Feature> feature(
        new Feature(name, label.c_str(), NodeTypeEngineNumber, tag, model_, nullptr, keyRecord_));
    feature->SetFeatureExtraNumber(numbers[2]);
    AddOwnedOption(*feature, new OptionItem(numbers[0]));
    AddOwnedOption(*feature, new OptionItem(numbers[1]));
    feature->SetFeatureDefaultValue(numbers[3]);
    return AddToGroup(feature.release(), groupName, groupName ? groupName : EmptyText);
}

Result DescriptionModel::ParseNoValueFeature(DescriptionTokens& tokens, const wchar_t* name, const wchar_t* tag,
                                             const wchar_t* groupName)
{
    if (tokens.Next(NameDelimiters) == nullptr) return ResultFailure;
    wchar_t* token = tokens.Next(NameDelimiters);
    if (token == nullptr) return ResultFailure;
    auto* feature = new StaticFeature(name, EmptyText, NodeTypeStatic, tag, model_, nullptr, token, keyRecord_);
    // A static feature without its group goes silently.
    return AddToGroup(feature, groupName, nullptr);
}

// Key records.

Result DescriptionModel::ParseKeyRecord(DescriptionTokens& tokens)
{
    wchar_t* token = tokens.Next(NameDelimiters);
    if (token == nullptr) return ResultFailure;
    std::wstring key = Kept(token);
    if ((token = tokens.RestOfLine()) == nullptr) return ResultFailure;
    DeleteKeyRecord();
    keyRecord_ = new NodeKeyRecord(key.c_str(), token);
    return ResultOk;
}

Result DescriptionModel::ParseKeyRecordEnd(DescriptionTokens& tokens)
{
    if (tokens.Next(NameDelimiters) == nullptr) return ResultFailure;
    DeleteKeyRecord();
    return ResultOk;
}

// Constraint and link records: names only; they are tied to nodes after the whole load.

namespace {

// The words of a constraint line in the order of the line: feature B, option B (may be missing),
// feature A, option A (may be missing). False when a word that must be there is not.
bool ReadConstraintWords(LineWords& words, const wchar_t* (&word)[4], size_t (&length)[4])
{
    static const Tokenizer::DelimiterMask KeywordMask(KeywordDelimiters);
    static const Tokenizer::DelimiterMask NameMask(NameDelimiters);
    if (!words.Next(KeywordMask, &word[0], &length[0])) return false;
    const wchar_t* second = nullptr;
    size_t secondLength = 0;
    if (!words.Next(NameMask, &second, &secondLength)) return false;
    if (second[0] == L'*') {
        word[2] = second;
        length[2] = secondLength;
    } else {
        word[1] = second;
        length[1] = secondLength;
        if (!words.Next(NameMask, &word[2], &length[2])) return false;
    }
    (void)words.Next(NameMask, &word[3], &length[3]);
    return true;
}

} // namespace

Result DescriptionModel::ParseConstraint(DescriptionTokens& tokens)
{
    wchar_t* rest = tokens.RestOfLineInPlace();
    if (rest == nullptr) return ResultFailure;
    // The words are read in place, in one pass over the line, and go straight to the reading's
    // store of names: a line costs no allocation but its record's.
    LineWords words(rest);
    const wchar_t* word[4] = {};
    size_t length[4] = {};
    const bool complete = ReadConstraintWords(words, word, length);
    tokens.PassRestOfLine(rest, rest + (words.Position() - rest));
    if (!complete) return ResultFailure;

    // The record borrows its names, feature A first, each cut to the length a name keeps.
    constexpr int RecordOrder[] = {2, 3, 0, 1};
    size_t total = 0;
    for (size_t& n : length) {
        if (n > KeptNameLength) n = KeptNameLength;
        total += n + 1;
    }
    wchar_t* names = constraintNames_.Reserve(total);
    wchar_t* at = names;
    for (int i : RecordOrder) {
        // Names are a few characters: a loop costs less than a call of the library's copy.
        for (size_t k = 0; k < length[i]; ++k) at[k] = word[i][k];
        at[length[i]] = 0;
        at += length[i] + 1;
    }
    OptionConstraint* record = OptionConstraint::BorrowNames(names);
    if (record == nullptr) throw std::bad_alloc();
    AppendOwned(*constraints_, record);
    return ResultOk;
}

Result DescriptionModel::ParseFeatureLink(DescriptionTokens& tokens)
{
    wchar_t* token = tokens.Next(KeywordDelimiters);
    if (token == nullptr) return ResultFailure;
    std::wstring target = Kept(token);
    if ((token = tokens.Next(KeywordDelimiters)) == nullptr) return ResultFailure;
    AppendOwned(*links_, new FeatureLink(target.c_str(), token));
    return ResultOk;
}
