/*
 * Turns the text of a description file into lists, tables and a tree that the feature model later
 * takes over. A keyword loop cuts the text into tokens and hands each known keyword to its
 * handler, which reads the rest of its entry from the same token stream. The XML description is
 * read after that, and then come post-processing, constraint resolution and the link check, which
 * work on what both readings left. Whatever is not taken is deleted with the model. Parsing must
 * come before the Take calls: the lists, table reader and tree made in the constructor are not
 * made again, and the handlers use them unchecked.
 */
#include "description/DescriptionModel.h"

#include <string>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/GlobalBuffers.h"
#include "base/TextFile.h"
#include "base/Tokenizer.h"
#include "base/TraceLog.h"
#include "description/DescriptionKeywords.h"
#include "description/DescriptionText.h"
#include "description/DescriptionTokens.h"
#include "description/DescriptionTree.h"
#include "description/NamedDefinition.h"
#include "description/SectionTableReader.h"
#include "description/XmlOverlay.h"
#include "description/XmlReader.h"
#include "description/OwnedAppend.h"
#include "model/ComponentFiles.h"
#include "model/ModelNames.h"
#include "model/NameValueItem.h"

// Compared in this order, exactly (case-sensitive); the first equal keyword wins.
const DescriptionModel::KeywordEntry DescriptionModel::KeywordTable[] = {
    {GroupKeyword, &DescriptionModel::ParseGroup},
    {DefinitionKeyword, &DescriptionModel::ParseDefinition},
    {DefinedGroupKeyword, &DescriptionModel::ParseDefinedFeature},
    {FeatureKeyword, &DescriptionModel::ParseFeatureBlock},
    {TextFeatureKeyword, &DescriptionModel::ParseTopLevelTextFeature},
    {ConstraintKeywordA, &DescriptionModel::ParseConstraint},
    {ConstraintKeywordB, &DescriptionModel::ParseConstraint},
    {ConstraintKeywordC, &DescriptionModel::ParseConstraint},
    {ConstraintKeywordD, &DescriptionModel::ParseConstraint},
    {LinkKeyword, &DescriptionModel::ParseFeatureLink},
    {ValueKeyword, &DescriptionModel::ParseValueItem},
    {TableKeyword, &DescriptionModel::ParseTableLine},
    {SwitchKeyword, &DescriptionModel::ParseSwitch},
    {AttributeKeyword, &DescriptionModel::ParseAttribute},
    {SecondNameKeyword, &DescriptionModel::ParseSecondName},
    {KeyRecordKeyword, &DescriptionModel::ParseKeyRecord},
    {KeyRecordEndKeyword, &DescriptionModel::ParseKeyRecordEnd},
    {TreeElementKeyword, &DescriptionModel::ParseTreeElement},
    {TreePropertyKeyword, &DescriptionModel::ParseTreeProperty},
    {TreeReservedKeywordA, &DescriptionModel::ParseReserved},
    {TreePairKeyword, &DescriptionModel::ParseTreePair},
    {TreePropertyPairKeyword, &DescriptionModel::ParseTreePropertyPair},
    {TreeReservedKeywordB, &DescriptionModel::ParseReserved},
    {TreeReservedKeywordC, &DescriptionModel::ParseReserved},
    {TreeReservedKeywordD, &DescriptionModel::ParseReserved},
    {ModelNameKeyword, &DescriptionModel::ParseModelName},
};

// Each part is made in turn; when memory runs out half way, those made so far go again.
DescriptionModel::DescriptionModel(FeatureModel* model) : model_(model)
{
    // The destructor does not run for an object whose constructor throws, so the parts are
    // released here. ReleaseParts therefore has to cope with parts that are still null.
    try {
        attributes_ = new PtrList;
        valueItems_ = new PtrList;
        tableReader_ = new SectionTableReader;
        overlay_ = new XmlOverlay(this);
        tree_ = new DescriptionTree;
    } catch (...) {
        ReleaseParts();
        throw;
    }
}

namespace {

// The text of a file, freed however its reading ends (a reader that runs out of memory throws).
class FileText {
public:
    FileText() = default;
    // Text() only borrows the buffer, so parsing must end before this object leaves its scope.
    ~FileText() { FreeGlobalBuffer(buffer_); }
    // A copy would free the same buffer a second time.
    FileText(const FileText&) = delete;
    FileText& operator=(const FileText&) = delete;
    Result Read(TextFile& file)
    {
        // The call insists on a size, but only the character count is needed afterwards.
        int32_t size = 0;
        return file.TextFileReadAllCounted(buffer_, size, length_);
    }
    wchar_t* Text() const { return buffer_; }
    // The characters before the text's terminator.
    size_t Length() const { return length_; }

private:
    wchar_t* buffer_ = nullptr;
    size_t length_ = 0;
};

// Takes the pointer by reference so that the owner's own member is released, not a copy of it. A
// list that was never made or was already taken is null and is passed over.
void DeleteListWithElements(PtrList*& list)
{
    if (list == nullptr) return;
    // The elements must go while the list can still reach them.
    list->ListDeleteAll();
    DeleteOwned(list);
}

} // namespace

DescriptionModel::~DescriptionModel() { ReleaseParts(); }

void DescriptionModel::ReleaseParts()
{
    // What the feature model took is none here; everything else goes with this model, so a
    // load that is abandoned half-way leaks nothing.
    DeleteListWithElements(attributes_);
    DeleteListWithElements(valueItems_);
    DeleteListWithElements(groups_);
    DeleteListWithElements(constraints_);
    DeleteListWithElements(links_);
    definitions_.ListDeleteAll();
    DeleteOwned(tableReader_);
    delete overlay_;
    overlay_ = nullptr;
    DeleteKeyRecord();
    delete tree_;
    tree_ = nullptr;
}

// Makes only the lists that are missing, so calling it twice in one load is harmless. Both
// LoadDescription and ParseDescription call it, since a text may also be parsed without a file.
void DescriptionModel::CreateLoadLists()
{
    if (groups_ == nullptr) groups_ = new PtrList;
    if (constraints_ == nullptr) constraints_ = new PtrList;
    if (links_ == nullptr) links_ = new PtrList;
}

Result DescriptionModel::LoadDescription(const wchar_t* path)
{
    TRACE_HERE();
    // Made before the path is checked, so the three lists exist, though empty, even when the load
    // fails.
    CreateLoadLists();
    if (!CHECK_ARG(path != nullptr)) return ResultFailure;
    // Set before parsing, because ParseDescription reads the XML description from this path at its
    // end.
    SetXmlPathBeside(path);
    TextFile file(path);
    FileText text;
    Result result = text.Read(file);
    // A read that succeeds without giving a text skips the parsing, the XML description included,
    // and still answers the read's success.
    if (Succeeded(result) && text.Text() != nullptr) {
        result = ParseDescription(text.Text(), text.Length());
    }
    return result;
}

// Failures of single entries or of the later steps do not fail the parse; they leave out only what
// they could not build. Only a null text or too many constraint records answer failure.
Result DescriptionModel::ParseDescription(wchar_t* text, size_t length)
{
    TRACE_HERE();
    CreateLoadLists();
    if (text == nullptr) return ResultFailure;
    Tokenizer tokenizer(text, text + length);
    DescriptionTokens tokens(tokenizer);
    RunKeywordLoop(tokens);
    ReadXmlDescription();
    (void)PostProcessDescription();
    (void)ResolveConstraints();
    (void)ValidateLinks();
    // A description whose constraints expand past the limit is refused as a whole.
    return tooManyRecords_ ? ResultFailure : ResultOk;
}

// The XML description is the component of its own type beside the description file: the same
// path with the last three characters replaced.
void DescriptionModel::SetXmlPathBeside(const wchar_t* path)
{
    // Cleared first, so that every early return below leaves an empty path, which
    // ReadXmlDescription takes as nothing to read.
    xmlPath_[0] = 0;
    const wchar_t* extension = ComponentFileExtension(XmlDescription, GetSettingC());
    size_t length = TextLength(path);
    size_t extensionLength = TextLength(extension);
    if (extensionLength == 0 || length < extensionLength || length >= XmlPathSize) return;
    // The size counts the terminator: with a path of 12 characters and an extension of 3 it is 10,
    // which keeps the first 9 characters. The dot before the extension stays in place.
    CopyText(xmlPath_, length - extensionLength + 1, path);
    AppendText(xmlPath_, XmlPathSize, extension);
}

// A missing or unreadable XML description is skipped without a message.
void DescriptionModel::ReadXmlDescription()
{
    if (xmlPath_[0] == 0) return;
    TextFile file(xmlPath_);
    FileText text;
    if (Succeeded(text.Read(file)) && text.Text() != nullptr) (void)ParseXmlDescription(text.Text(), text.Length());
}

// The overlay is applied even when the parser reports a failure, so whatever it did read still
// counts. The answer is the parser's result alone.
Result DescriptionModel::ParseXmlDescription(const wchar_t* text, size_t length)
{
    if (!CHECK_ARG(text != nullptr) || overlay_ == nullptr) return ResultFailure;
    XmlParser parser;
    Result result = parser.XmlParseDocument(text, length);
    (void)overlay_->ApplyXmlOverlay(parser);
    return result;
}

// For "*%Switch: On" the loop reads "*%Switch", the handler takes "On", and the loop goes on with
// the token after it. A token that matches nothing is dropped, and the next one is tried as a
// keyword.
void DescriptionModel::RunKeywordLoop(DescriptionTokens& tokens)
{
    for (wchar_t* token = tokens.Next(KeywordDelimiters); token != nullptr; token = tokens.Next(KeywordDelimiters)) {
        if (DispatchKeyword(tokens, token)) continue;
        SkipModeOrValueKeyword(tokens, token);
    }
}

// Answers whether the keyword was known, not whether its handler succeeded. After a failed handler
// the loop simply goes on from where that handler stopped reading.
bool DescriptionModel::DispatchKeyword(DescriptionTokens& tokens, const wchar_t* token)
{
    for (const KeywordEntry& entry : KeywordTable) {
        if (TokenIs(token, entry.keyword)) {
            (void)(this->*entry.handler)(tokens);
            return true;
        }
    }
    return false;
}

// Swallowing the value keeps it from being taken for a keyword: in "*%SkipA *%Feature" the second
// word starts no feature block. In other setting-C modes the two mode keywords are dropped like
// unknown words, and their values are tried as keywords.
bool DescriptionModel::SkipModeOrValueKeyword(DescriptionTokens& tokens, const wchar_t* token)
{
    int settingC = GetSettingC();
    bool modeKeyword = (settingC == 1 || settingC == 2) &&
                       (TokenIs(token, ModeSkipKeyword) || TokenIs(token, CustomSizeKeyword));
    if (modeKeyword || TokenIs(token, SkipValueKeywordA) || TokenIs(token, SkipValueKeywordB)) {
        (void)tokens.Next(NameDelimiters);
        return true;
    }
    return false;
}

Result DescriptionModel::ParseSwitch(DescriptionTokens& tokens)
{
    wchar_t* word = tokens.Next(KeywordDelimiters);
    if (word == nullptr) return ResultFailure;
    // Any other word leaves the flag as it is, so a later line cannot switch it off again.
    if (TextEquals(word, OnWord)) keywordSwitch_ = 1;
    return ResultOk;
}

Result DescriptionModel::ParseAttribute(DescriptionTokens& tokens)
{
    wchar_t* name = tokens.Next(KeywordDelimiters);
    if (name == nullptr) return ResultFailure;
    // Copied before the next read, so the name does not depend on what that read does to the
    // token. The item is made only once both words are there; a name without a value adds nothing.
    std::wstring kept(name);
    wchar_t* value = tokens.Next(KeywordDelimiters);
    if (value == nullptr) return ResultFailure;
    AppendOwned(*attributes_, new NameValueItem(kept.c_str(), value));
    return ResultOk;
}

Result DescriptionModel::ParseSecondName(DescriptionTokens& tokens)
{
    // Only a quote ends this token, so blanks and colons inside the name are kept.
    wchar_t* name = tokens.Next(QuoteDelimiters);
    if (name == nullptr) return ResultFailure;
    CopyText(secondModelName_, ModelNameSize, name);
    return ResultOk;
}

Result DescriptionModel::ParseModelName(DescriptionTokens& tokens)
{
    // The name is stored before the switch word is looked for, so it is kept even when the missing
    // word makes this answer failure.
    wchar_t* name = tokens.Next(LabelDelimiters);
    if (name == nullptr) return ResultFailure;
    CopyText(modelName_, ModelNameSize, name);
    // The switch word belongs to the name's line; a name that ends its line has none.
    wchar_t* word = tokens.NextOnLine(LabelDelimiters);
    if (word == nullptr) {
        modelNameSwitch_ = 0;
        return ResultFailure;
    }
    // Blanks do not end a label token, so "On " would otherwise not equal the switch word.
    TrimTrailingBlanks(word);
    modelNameSwitch_ = TextEquals(word, OnWord) ? 1 : 0;
    return ResultOk;
}

Result DescriptionModel::ParseValueItem(DescriptionTokens& tokens)
{
    wchar_t* name = tokens.Next(KeywordDelimiters);
    if (name == nullptr) return ResultFailure;
    // All value items carry the same name; the word from the line is the item's value.
    AppendOwned(*valueItems_, new NameValueItem(ValueItemName, name));
    return ResultOk;
}

Result DescriptionModel::ParseTableLine(DescriptionTokens& tokens) { return tableReader_->ParseTableLine(tokens); }

Result DescriptionModel::ParseTreeElement(DescriptionTokens& tokens) { return tree_->ParseTreeElement(tokens); }

Result DescriptionModel::ParseTreeProperty(DescriptionTokens& tokens) { return tree_->ParseTreeProperty(tokens); }

Result DescriptionModel::ParseTreePair(DescriptionTokens& tokens) { return tree_->ParseTreePair(tokens); }

Result DescriptionModel::ParseTreePropertyPair(DescriptionTokens& tokens)
{
    return tree_->ParseTreePropertyPair(tokens);
}

// Reads nothing, so the words after a reserved keyword go back to the loop and are tried as
// keywords themselves.
Result DescriptionModel::ParseReserved(DescriptionTokens&) { return ResultOk; }

// Lends the list; this model still owns it. Failure means that there is no list, either not made
// yet or already taken.
Result DescriptionModel::GetDescriptionGroups(PtrList** out) const
{
    if (!CHECK_ARG(out != nullptr)) return ResultFailure;
    *out = groups_;
    return groups_ != nullptr ? ResultOk : ResultFailure;
}

// Unlike the groups, a missing list is no failure here: the caller gets ResultOk with a null
// pointer and must check it.
Result DescriptionModel::GetDescriptionConstraints(PtrList** out) const
{
    if (!CHECK_ARG(out != nullptr)) return ResultFailure;
    *out = constraints_;
    return ResultOk;
}

namespace {

// Moves the ownership to the caller. The member becomes null, so the destructor passes over it and
// a second take answers null.
template <class T>
T* TakeOwned(T*& owned)
{
    T* taken = owned;
    owned = nullptr;
    return taken;
}

} // namespace

DescriptionTree* DescriptionModel::TakeDescriptionTree() { return TakeOwned(tree_); }
PtrList* DescriptionModel::TakeDescriptionGroups() { return TakeOwned(groups_); }
PtrList* DescriptionModel::TakeDescriptionConstraints() { return TakeOwned(constraints_); }
PtrList* DescriptionModel::TakeDescriptionValueItems() { return TakeOwned(valueItems_); }
PtrList* DescriptionModel::TakeDescriptionAttributes() { return TakeOwned(attributes_); }
SectionTableReader* DescriptionModel::TakeSectionTableReader() { return TakeOwned(tableReader_); }

void DescriptionModel::CopyDescriptionModelName(wchar_t* buffer, size_t bufferSize) const
{
    if (!CHECK_ARG(buffer != nullptr)) return;
    CopyText(buffer, bufferSize, modelName_);
}

// Takes ownership of the new list. It must not be the list already held, since that one is deleted
// first.
void DescriptionModel::SetValueItems(PtrList* items)
{
    DeleteListWithElements(valueItems_);
    valueItems_ = items;
}

// The definition stays owned by this model. When a name was defined twice, the first in the list
// wins; an unknown name answers null.
NamedDefinition* DescriptionModel::FindDefinition(const wchar_t* name) const
{
    if (!CHECK_ARG(name != nullptr)) return nullptr;
    for (ListPosition pos = definitions_.ListGetHeadPosition(); pos != nullptr;) {
        auto* definition = static_cast<NamedDefinition*>(definitions_.ListGetNextConst(pos));
        if (TextEquals(definition->GetDefinitionName(), name)) return definition;
    }
    return nullptr;
}
