#pragma once
// Reads, writes and checks the page-exception list: ranges of pages that get other values of a
// few features than the rest of the job. The engine library keeps the list as one text, handed
// over in pieces of at most PieceSize characters and read back whole:
//
//   list mode:   #*:*Duplex\None<TAB>*MediaType\Plain;3-5:*Duplex\DuplexTumble<TAB>*MediaType\Heavy;
//   paper form:  *:Letter<TAB>Tray1<TAB>Off<TAB>single;2,7-9^:A4<TAB>Tray2<TAB>On<TAB>double;
//
// The first record holds the values of every page no range names. In list mode each value is
// "feature\option" of one list feature (the features tagged PageExceptionFeatureTag), or the
// label itself when the feature has no option of that label. Which form the description
// chooses, and which fields the paper form has, the capability tests answer.
//
// A helper lives for one question (or for one editor session); it keeps no state of the list.

#include <cstdint>
#include <string>
#include <vector>

#include "base/ResultCodes.h"
#include "model/ConflictHandler.h"

class Feature;
class OptionItem;
class PageExceptionSource;

// The list's key in the engine library.
constexpr int PageExceptionEngineKey = 0;

// Page modes of a line of the paper form.
enum PageExceptionPageMode : int {
    PageModeA = 0,
    PageModeB = 1,
    PageModeC = 2,
};

// One line of the list as the editor shows it.
struct PageExceptionLine {
    std::wstring range;               // normalised range text; ignored for the first line
    std::vector<std::wstring> labels; // list mode: one shown label per list feature;
                                      // paper form: feature B's, then feature A's or the value map's
    bool on = false;                  // paper form: the line's on/off field
    int pageMode = PageModeC;         // paper form
};

// The optional header of the first record.
struct PageExceptionHeader {
    std::wstring text;
    bool switchOn = false; // the header's switch box is checked
};

// One record of the stored text, with the character offsets of its parts.
struct PageExceptionRecord {
    size_t rangeOffset = 0;
    std::wstring range;
    size_t valueOffset = 0;
    std::wstring values;
};

class PageExceptionHelper : public PageExceptionCheck {
public:
    static constexpr int MaxListFeatures = 7;
    static constexpr size_t PieceSize = 256;        // characters of one piece handed to the engine
    static constexpr size_t RecordRoom = 2;         // kept free in every piece
    static constexpr size_t TextSize = 64 * 1024;   // characters of the whole text read back

    // The helper made for the context (or for the description model while it post-processes).
    explicit PageExceptionHelper(PageExceptionSource* source);
    virtual ~PageExceptionHelper() = default;
    PageExceptionHelper(const PageExceptionHelper&) = delete;
    PageExceptionHelper& operator=(const PageExceptionHelper&) = delete;

    // Capability tests: 1 or 0, and 0 without a description tree, element or attribute.
    int IsPageExceptionListMode() const;
    int IsPageExceptionConflictCheckOn() const;
    int HasListHeader() const;
    int HasHeaderSwitch() const;
    int HasNoOnOffField() const;
    int HasLegacyPaperFields() const;
    int HasHeaderField() const;
    int HasValueMapField() const;

    // The features whose values a record carries.
    int GetListFeatures(Feature** out, int n) const;
    bool IsListFeature(const Feature* feature) const;
    Feature* GetValueFeatureB() const;
    Feature* GetValueFeatureA() const;

    // The stored text in a new wide buffer (FreeGlobalBuffer), none when the engine has none.
    wchar_t* LoadPageExceptionText() const;
    // Formats the lines (the first is the default-pages line) and hands the text to the engine.
    Result SavePageExceptionLines(const std::vector<PageExceptionLine>& lines, const PageExceptionHeader& header);
    // The record texts in pieces: records stay whole where they fit, a record too long for one
    // piece is cut, and the last piece is always written.
    Result WritePageExceptionPieces(const std::vector<std::wstring>& records);
    std::wstring FormatPageExceptionRecord(const PageExceptionLine& line, bool first,
                                           const PageExceptionHeader& header) const;

    // Whether choosing the option clashes with a value a stored range gives (1 or 0). The pairs
    // (offset of the record's range, offset of the option name) are kept for the editor.
    int FindPageExceptionConflicts(Feature* feature, OptionItem* option);
    const std::vector<int32_t>& GetPageExceptionConflicts() const { return conflicts_; }

    // The model's selection check.
    bool ClashesWithPageExceptions(Feature* feature, OptionItem* option) override;

private:
    const wchar_t* FindAttributeValue(const wchar_t* name) const;
    bool AttributeIs(const wchar_t* name, const wchar_t* value) const;
    int ElementIsEnabled(const wchar_t* elementName) const;
    std::wstring FormatListRecord(const PageExceptionLine& line, bool first, const PageExceptionHeader& header) const;
    std::wstring FormatPaperRecord(const PageExceptionLine& line, bool first, const PageExceptionHeader& header) const;
    void CheckRecordValues(const PageExceptionRecord& record, Feature* const* features, int count,
                           OptionItem* option);

    PageExceptionSource* source_;
    std::vector<int32_t> conflicts_;
};

// Splits a stored text into its records; a trailing part without its record end is a record too.
std::vector<PageExceptionRecord> SplitPageExceptionText(const wchar_t* text);
// The header of the first record: list mode reads its range part, the paper form its values.
bool ReadListHeader(const PageExceptionRecord& first, PageExceptionHeader* header);
bool ReadPaperHeader(const PageExceptionRecord& first, PageExceptionHeader* header);
