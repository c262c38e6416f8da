#pragma once
// Reads a printer description file into groups, features, options, constraint and link records,
// attributes, value items, a table section and a description tree. One model serves one load:
// the loader of the feature model creates it, loads it, hands what it built to the model and
// deletes it.
//
// The file is a keyword text in the manner of a PPD file (see DescriptionKeywords.h):
//
//   *%Model: Sample Laser 100<TAB>True
//   *OpenGroup: Main/Main settings<TAB>main
//   *%Feature: *Duplex duplexTag
//   *%InGroup: group Main/Main settings
//   *OpenUI *Duplex/Two-sided printing: PickOne
//   ...
//
// Recovery: a token that is no keyword is skipped; a handler that misses a token or a name
// leaves what it read consumed and the loop goes on with the next token. Any text gives the
// tree of what could be read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/PtrList.h"
#include "base/ResultCodes.h"
#include "description/ConstraintNameStore.h"
#include "description/NameTable.h"

class DescriptionTokens;
class DescriptionTree;
class Feature;
class FeatureGroup;
class FeatureModel;
class NamedDefinition;
class NodeKeyRecord;
class OptionConstraint;
class OptionItem;
class SectionTableReader;
class SettingNode;
class XmlOverlay;

// Fills a group that the reader has just made with the built-in features of its name, so that
// they come first in it. The feature model sets it for its loads.
using GroupPopulator = void (*)(void* context, FeatureGroup* group);
// Tells the user that a feature's group is missing; without one a message box does.
using MissingGroupNotifier = void (*)(void* context, const wchar_t* text);

class DescriptionModel {
public:
    static constexpr size_t ModelNameSize = 64; // at most 63 characters are kept
    static constexpr size_t XmlPathSize = 260;
    // The records that the constraint list may hold once empty options are expanded (about
    // 80 bytes each with their list entries); a description that would make more fails to load.
    static constexpr int MaxConstraintRecords = 500000;

    // The owner that receives the result; it may be none in tests that only read text.
    explicit DescriptionModel(FeatureModel* model);
    virtual ~DescriptionModel();
    DescriptionModel(const DescriptionModel&) = delete;
    DescriptionModel& operator=(const DescriptionModel&) = delete;

    // Reads the whole description file and parses it.
    Result LoadDescription(const wchar_t* path);
    // Parses text of length characters (text[length] must be 0); the text is cut in place.
    // Then the XML description beside the file that LoadDescription read (if any) adjusts the
    // result, and post-processing ties constraints and links to the nodes.
    Result ParseDescription(wchar_t* text, size_t length);
    // Adjusts the tree to the host and to the user's stored data: custom paper sizes, the
    // orientation options, the stored paper order, classification by label fragments, the
    // page-exception feature and the host's option list. Runs before ResolveConstraints.
    Result PostProcessDescription();
    Result AddCustomSizeOptions(Feature* paperSize);
    // Classifies the node by the fragments in its label and, below it, its children or options.
    Result ClassifyFeature(SettingNode* node);
    // Ties constraint records to their nodes (expanding empty options) and resolves the links.
    Result ResolveConstraints();
    Result ExpandConstraint(OptionConstraint* record);
    Result ValidateLinks();
    // Parses an XML description and applies it through the overlay, also when the parse fails.
    Result ParseXmlDescription(const wchar_t* text, size_t length);

    // What the feature model looks at. Every Get leaves the object with this model; every Take
    // hands it over (the model forgets it), so whatever is not taken goes with this model.
    DescriptionTree* GetDescriptionTree() const { return tree_; }
    Result GetDescriptionGroups(PtrList** out) const;
    Result GetDescriptionConstraints(PtrList** out) const;
    PtrList* GetDescriptionLinks() const { return links_; }
    PtrList* GetDescriptionValueItems() const { return valueItems_; }
    PtrList* GetDescriptionAttributes() const { return attributes_; }
    SectionTableReader* GetSectionTableReader() const { return tableReader_; }
    DescriptionTree* TakeDescriptionTree();
    PtrList* TakeDescriptionGroups();
    PtrList* TakeDescriptionConstraints();
    PtrList* TakeDescriptionValueItems();
    PtrList* TakeDescriptionAttributes();
    SectionTableReader* TakeSectionTableReader();

    int GetKeywordSwitchFlag() const { return keywordSwitch_; }
    // Copies the model name into buffer of bufferSize characters (cut and terminated).
    void CopyDescriptionModelName(wchar_t* buffer, size_t bufferSize) const;
    const wchar_t* GetDescriptionModelName() const { return modelName_; }
    const wchar_t* GetSecondModelName() const { return secondModelName_; }
    int GetModelNameSwitch() const { return modelNameSwitch_; }
    int GetOverlayFlag() const { return overlayFlag_; }
    void SetOverlayFlag(int value) { overlayFlag_ = value; }
    // Replaces the value items (the old ones are deleted); the model owns the given list.
    void SetValueItems(PtrList* items);

    const PtrList& GetDefinitions() const { return definitions_; }
    NamedDefinition* FindDefinition(const wchar_t* name) const;

    void SetGroupPopulator(GroupPopulator populate, void* context)
    {
        populateGroup_ = populate;
        populateContext_ = context;
    }

    void SetMissingGroupNotifier(MissingGroupNotifier notify, void* context)
    {
        notifyMissingGroup_ = notify;
        notifyContext_ = context;
    }

    // Lookups over the groups read so far, in file order.
    // The first group (also a sub-group) of that name; none for none.
    SettingNode* FindGroup(const wchar_t* name) const;
    // The first node of that name that a top-level group finds (the names compared exactly).
    SettingNode* FindFeatureInGroups(const wchar_t* name) const;
    Result FindModelFeature(const wchar_t* name, SettingNode** out) const;
    // The node FindModelFeature finds, when it is a feature; else none.
    Feature* FindModelFeatureNode(const wchar_t* name) const;
    Result FindModelOption(Feature* feature, const wchar_t* name, OptionItem** out) const;
    // The option as FindModelOption finds it, with its position in the feature's option list.
    Result FindModelOptionAt(Feature* feature, const wchar_t* name, OptionItem** out, ListPosition* position) const;

private:
    using KeywordHandler = Result (DescriptionModel::*)(DescriptionTokens&);
    struct KeywordEntry {
        const wchar_t* keyword;
        KeywordHandler handler;
    };
    static const KeywordEntry KeywordTable[];

    void CreateLoadLists();
    void ReleaseParts();
    // The constraint records look up two features each, and the tree does not change while
    // they are resolved: between these two calls the lookups go through a map of what the walk
    // would find first instead of walking the tree.
    void IndexFeatureNames();
    void IndexFeatureNamesBelow(SettingNode* node);
    // The ordinal of the feature's first option, or NoOrdinal when its options are not indexed.
    uint32_t IndexOptionNames(Feature* feature);
    void ForgetFeatureNames();
    struct IndexedNode;
    const IndexedNode* FindIndexedFeature(const wchar_t* name) const;
    // The option through the index of the feature's options only (exactly by name); false when
    // the feature's options are not indexed or none has that name.
    bool FindIndexedOption(Feature* feature, const wchar_t* name, OptionItem** out, ListPosition* position,
                           uint32_t* ordinal = nullptr) const;
    void SetXmlPathBeside(const wchar_t* path);

    // Post-processing (DescriptionPostProcess.cpp).
    Feature* FindDescriptionFeature(const wchar_t* name) const;
    void AddHostCustomSizes();
    void TrimOrientationOptions();
    void ApplyStoredOrder();
    bool IsClassificationOn() const;
    void AddPageExceptionFeature();
    void ReplaceHostListOptions();
    void RenameCustomSizeSide(OptionConstraint* record);
    // Where the options of each side stand among the indexed options (NoOrdinal: not indexed).
    struct SideOrdinals {
        uint32_t a;
        uint32_t b;
    };
    // A record to register at its option A once the walk is done, by the option's ordinal.
    struct PendingRecord {
        uint32_t ordinal;
        OptionItem* option;
        OptionConstraint* record;
    };
    bool ResolveConstraint(OptionConstraint* record, const OptionConstraint* previous, SideOrdinals* ordinals);
    bool LookUpConstraintSide(OptionConstraint* record, bool sideA, bool* matched, uint32_t* firstOption,
                              uint32_t* ordinal);
    void ExpandResolved(OptionConstraint* record, uint32_t firstA, uint32_t firstB, SideOrdinals* ordinals);
    bool ExpandConstraintSide(OptionConstraint* record, bool sideA, uint32_t firstOption, uint32_t* ordinal);
    // Whether the list has room for that many more records; past the limit the load fails.
    bool HasRoomForRecords(size_t more);
    bool IsRegisteredRecord(const OptionConstraint* record) const;
    void LinkConstraint(OptionConstraint* record);
    void RegisterPendingRecords(const std::vector<PendingRecord>& pending, uint32_t ordinalCount);
    void KeepUnsettledNames();
    Result AddBuiltInLinks();
    void ReadXmlDescription();
    void RunKeywordLoop(DescriptionTokens& tokens);
    bool DispatchKeyword(DescriptionTokens& tokens, const wchar_t* token);
    bool SkipModeOrValueKeyword(DescriptionTokens& tokens, const wchar_t* token);
    int GetSettingC() const;
    void DeleteKeyRecord();

    // Keywords handled by the model itself.
    Result ParseSwitch(DescriptionTokens& tokens);
    Result ParseAttribute(DescriptionTokens& tokens);
    Result ParseSecondName(DescriptionTokens& tokens);
    Result ParseKeyRecord(DescriptionTokens& tokens);
    Result ParseKeyRecordEnd(DescriptionTokens& tokens);
    Result ParseModelName(DescriptionTokens& tokens);
    Result ParseValueItem(DescriptionTokens& tokens);
    Result ParseTableLine(DescriptionTokens& tokens);
    Result ParseTreeElement(DescriptionTokens& tokens);
    Result ParseTreeProperty(DescriptionTokens& tokens);
    Result ParseTreePair(DescriptionTokens& tokens);
    Result ParseTreePropertyPair(DescriptionTokens& tokens);
    Result ParseReserved(DescriptionTokens& tokens);

    // Feature blocks and definitions (FeatureBlocks.cpp).
    Result ParseGroup(DescriptionTokens& tokens);
    Result ParseDefinition(DescriptionTokens& tokens);
    Result ParseDefinedFeature(DescriptionTokens& tokens);
    Result ParseFeatureBlock(DescriptionTokens& tokens);
    Result ParseTopLevelTextFeature(DescriptionTokens& tokens);
    Result ParseListFeature(DescriptionTokens& tokens, const wchar_t* openWord, const wchar_t* name,
                            const wchar_t* tag, const wchar_t* groupName);
    Result ParseOptionLines(DescriptionTokens& tokens, Feature* feature);
    Result ParseTextFeature(DescriptionTokens& tokens, const wchar_t* groupName, const wchar_t* tag);
    Result ParseNumericFeature(DescriptionTokens& tokens, const wchar_t* name, const wchar_t* tag,
                               const wchar_t* groupName);
    Result ParseNoValueFeature(DescriptionTokens& tokens, const wchar_t* name, const wchar_t* tag,
                               const wchar_t* groupName);
    // Places the node into the named group; without the group the node is deleted and, when
    // missingText is given, a message box names it.
    Result AddToGroup(SettingNode* node, const wchar_t* groupName, const wchar_t* missingText);
    FeatureGroup* CreateSubGroupNode(const wchar_t* name, const wchar_t* label, const wchar_t* tag,
                                     const wchar_t* keyText);
    void PopulateNewGroup(FeatureGroup* group);
    void ShowMissingGroup(const wchar_t* text);
    Result ParseConstraint(DescriptionTokens& tokens);
    Result ParseFeatureLink(DescriptionTokens& tokens);

    PtrList* attributes_ = nullptr;
    PtrList* valueItems_ = nullptr;
    int keywordSwitch_ = 0;
    FeatureModel* model_;
    PtrList* groups_ = nullptr;
    PtrList* constraints_ = nullptr;
    PtrList* links_ = nullptr;
    PtrList definitions_;
    int modelNameSwitch_ = 0;
    wchar_t modelName_[ModelNameSize] = {};
    wchar_t secondModelName_[ModelNameSize] = {};
    SectionTableReader* tableReader_ = nullptr;
    XmlOverlay* overlay_ = nullptr;
    wchar_t xmlPath_[XmlPathSize] = {}; // the XML description beside the description file
    int overlayFlag_ = 0;
    NodeKeyRecord* keyRecord_ = nullptr;
    DescriptionTree* tree_ = nullptr;
    // Each node by its name, with what it is as a feature (none for a group), so that a lookup
    // need not ask. Indexed options are numbered in tree order, each feature's in list order
    // from the ordinal of its first (firstOption; NoOrdinal for a feature whose options are not
    // indexed).
    static constexpr uint32_t NoOrdinal = UINT32_MAX;
    struct IndexedNode {
        SettingNode* node;
        Feature* feature;
        uint32_t firstOption;
    };
    NameTable<IndexedNode> featureNames_; // owner: none
    // Every option of the indexed features by feature and name, with its list position.
    struct IndexedOption {
        OptionItem* option;
        ListPosition position;
        uint32_t ordinal;
    };
    NameTable<IndexedOption> optionNames_;
    uint32_t indexedOptions_ = 0; // ordinals handed out
    bool featureNamesIndexed_ = false;
    bool tooManyRecords_ = false; // expansion stopped at MaxConstraintRecords
    // Where the records of the constraint lines find their names until they are resolved.
    ConstraintNameStore constraintNames_;
    GroupPopulator populateGroup_ = nullptr;
    void* populateContext_ = nullptr;
    MissingGroupNotifier notifyMissingGroup_ = nullptr;
    void* notifyContext_ = nullptr;
};
