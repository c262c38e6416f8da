#pragma once
// A named set of feature settings that the user saves, applies, exports and imports: one
// PresetEntry per feature, a comment that the engine library keeps, and four numbers that are
// stored with it (B: the user may delete it; D: a preset of the second kind).
//
// The preset text file (several presets may follow one another; every line ends in one line
// feed, carriage returns are dropped on reading):
//
//   [PrinterUi Preset]
//   V0200
//   Office
//   *PageSize A4
//   *Copies 2
//   [Comment]
//   ...the comment in pieces of 128 characters...
//   [End Comment]
//   [End Preset]
//
// A reader that meets a bad header, an early end of the file or an entry line without a blank
// gives no preset; entries of features the tree lacks are dropped on reading and skipped on
// writing. A file without a version line, or with the old one, stores the first orientation
// switch inverted.

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "base/ObjectBase.h"
#include "base/PtrList.h"
#include "base/ResultCodes.h"

class PresetEntry;
class SettingNode;

class Preset : public ObjectBase {
public:
    static constexpr size_t NameSize = 33; // at most 32 characters
    // Lines of the text file (bytes, terminator included). Longer than any line the writer
    // makes, so whole option names, literals and comment pieces come back; the rest of a longer
    // line is read as the next line.
    static constexpr size_t FileLineSize = 2048;
    // The comment goes into the file in pieces of at most this many characters.
    static constexpr size_t CommentPieceLength = 128;
    // What a reader that keeps to the file's form holds of a line (bytes, line end not counted):
    // 256 of an entry line and 128 of a comment line. The writer stays within both, so that every
    // file it writes reads back whole there too.
    static constexpr size_t WrittenLineBytes = 256;
    static constexpr size_t WrittenCommentBytes = 128;

    Preset(const wchar_t* name, uint16_t numberA, int32_t numberB, int32_t numberC, int32_t numberD);
    ~Preset() override;

    Result AddPresetEntry(const wchar_t* featureName, int32_t value, int mark);
    Result AddPresetTextEntry(const wchar_t* featureName, const wchar_t* text, int mark);
    // Takes the entry over.
    Result AppendPresetEntry(PresetEntry* entry);

    const wchar_t* PresetName() const { return name_; }
    Result GetPresetName(wchar_t* buffer, size_t bufferSize) const;
    Result SetPresetName(const wchar_t* name);
    PresetEntry* FindPresetEntry(const wchar_t* featureName);
    bool PresetHasEntryFor(const wchar_t* featureName) { return FindPresetEntry(featureName) != nullptr; }
    bool FirstEntryFeatureExists(SettingNode* root);
    PtrList* GetPresetEntries() { return entries_; }
    uint16_t GetPresetNumberA() const { return numberA_; }
    int32_t GetPresetNumberB() const { return numberB_; }
    int32_t GetPresetNumberC() const { return numberC_; }
    int32_t GetPresetNumberD() const { return numberD_; }

    // The comment is a global-memory text or none.
    const wchar_t* GetPresetComment() const { return comment_; }
    // Where the engine puts a new comment; free the old one first.
    wchar_t** GetPresetCommentAddress() { return &comment_; }
    void FreePresetComment();
    // Replaces the comment by a copy; none or an empty text leaves none.
    Result SetPresetComment(const wchar_t* text);

    // Selects the stored values below root, in an order that avoids conflicts where it can.
    Result ApplyPreset(SettingNode* root);

    // The text file, through a file that the caller opened (OpenFile) and closes.
    Result WritePresetText(SettingNode* root, HFILE file);
    // The next preset from the file's position whose name can be a key name, or none;
    // nameBuffer (NameSize characters) receives its name.
    static Preset* ReadPresetText(SettingNode* root, HFILE file, wchar_t* nameBuffer);

private:
    static Preset* ReadOnePresetText(SettingNode* root, HFILE file, wchar_t* nameBuffer);
    bool RunTrialPass(SettingNode* root);
    void RunFinalPass(SettingNode* root);
    Result WriteEntryLines(SettingNode* root, HFILE file);
    Result WriteCommentBlock(HFILE file);
    Result ReadEntryLines(SettingNode* root, HFILE file, bool oldFormat);
    Result ReadComment(HFILE file);

    wchar_t* comment_ = nullptr;
    wchar_t name_[NameSize] = {};
    uint16_t numberA_ = 0;
    int32_t numberB_ = 1;
    int32_t numberC_ = 1;
    int32_t numberD_ = 0;
    PtrList* entries_ = nullptr;
};

// Why a preset name cannot be its own key below the presets key (a text of PresetTexts.h), or
// none when it can.
const wchar_t* PresetKeyNameProblem(const wchar_t* name);
