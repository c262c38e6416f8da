// The preset text file: writing one preset and reading the next one, byte by byte, through a
// file that the caller opened.

#include <windows.h>

#include <cstring>

#include "base/Assert.h"
#include "base/BoundaryGuard.h"
#include "base/BoundedText.h"
#include "base/GlobalBuffers.h"
#include "base/TraceLog.h"
#include "model/Feature.h"
#include "model/ModelNames.h"
#include "model/Preset.h"
#include "model/PresetEntry.h"
#include "model/PresetTexts.h"
#include "model/SettingNode.h"
#include "model/TextFeature.h"

namespace {

constexpr size_t LineSize = Preset::FileLineSize;
// Room for a feature name or a comment piece in any ANSI code page (at most four bytes a
// character).
constexpr size_t AnsiBytesPerChar = 4;
constexpr size_t AnsiNameSize = PresetEntry::FeatureNameLength * AnsiBytesPerChar + 1;
constexpr size_t AnsiPieceSize = Preset::CommentPieceLength * AnsiBytesPerChar + 1;
constexpr size_t EntryValueSize = 64;
// The comment buffer starts with this many characters and grows by it.
constexpr size_t CommentGrowth = 256;

bool WriteBytes(HFILE file, const char* bytes, size_t count)
{
    if (count == 0) return true;
    UINT written = _lwrite(file, bytes, static_cast<UINT>(count));
    return written == count;
}

bool WriteLine(HFILE file, const char* text)
{
    return WriteBytes(file, text, strlen(text)) && WriteBytes(file, &PresetFileLineEnd, 1);
}

// Bytes the text needs in the ANSI code page, terminator not counted.
size_t AnsiLength(const wchar_t* text)
{
    if (TextLength(text) == 0) return 0;
    int needed = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    return needed > 0 ? static_cast<size_t>(needed - 1) : 0;
}

// Bytes the first count characters need in the ANSI code page.
size_t AnsiLengthOf(const wchar_t* text, size_t count)
{
    if (count == 0) return 0;
    int needed = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(count), nullptr, 0, nullptr, nullptr);
    return needed > 0 ? static_cast<size_t>(needed) : 0;
}

// The characters of the next comment piece: at most CommentPieceLength, and fewer where
// double-byte characters would make the line longer than a reader keeps.
size_t CommentPieceCharacters(const wchar_t* text, size_t remaining)
{
    size_t count = remaining < Preset::CommentPieceLength ? remaining : Preset::CommentPieceLength;
    while (count > 1 && AnsiLengthOf(text, count) > Preset::WrittenCommentBytes) --count;
    return count;
}

// Reads one line without its line end. False at the end of the file: a last line without a
// line feed is not read. A line longer than the buffer goes on as the next line.
bool ReadLine(HFILE file, char* buffer, size_t bufferSize)
{
    size_t length = 0;
    for (;;) {
        char c = 0;
        if (_lread(file, &c, 1) != 1) {
            buffer[length] = 0;
            return false;
        }
        if (c == PresetFileCarriageReturn) continue;
        if (c == PresetFileLineEnd) break;
        buffer[length++] = c;
        if (length + 1 >= bufferSize) break;
    }
    buffer[length] = 0;
    return true;
}

bool LineIs(const char* line, const char* marker) { return strcmp(line, marker) == 0; }

// The value text of an entry: its option's name, its number, or its literal.
void EntryValueText(SettingNode* root, const PresetEntry* entry, wchar_t* number, const wchar_t** value)
{
    if (!entry->IsEntryNumeric()) {
        *value = entry->GetEntryText() != nullptr ? entry->GetEntryText() : L"";
        return;
    }
    auto* feature = dynamic_cast<Feature*>(root->FindByName(entry->EntryFeatureName()));
    const wchar_t* option = feature != nullptr ? feature->GetOptionNameByValue(entry->GetEntryValue()) : nullptr;
    if (option != nullptr) {
        *value = option;
        return;
    }
    char narrow[EntryValueSize] = {};
    FormatText(narrow, EntryValueSize, PresetFileNumberFormat, entry->GetEntryValue());
    AnsiToWide(number, EntryValueSize, narrow);
    *value = number;
}

// Old files store the first orientation switch inverted; an empty value stays empty.
void InvertOldSwitch(const wchar_t* name, char* value)
{
    if (!TextEquals(name, OrientationSwitch1FeatureName) || value[0] == 0) return;
    value[0] = value[0] == OldFormatDigitZero ? OldFormatDigitOne : OldFormatDigitZero;
}

} // namespace

Result Preset::WritePresetText(SettingNode* root, HFILE file)
{
    if (!CHECK_ARG(root != nullptr && file != HFILE_ERROR)) return ResultFailure;
    char name[NameSize * AnsiBytesPerChar] = {};
    WideToAnsi(name, sizeof(name), name_);
    if (!WriteLine(file, PresetFileHeader) || !WriteLine(file, PresetFileVersionText) || !WriteLine(file, name))
        return ResultFailure;
    Result result = WriteEntryLines(root, file);
    if (comment_ != nullptr && Failed(WriteCommentBlock(file))) result = ResultFailure;
    if (!WriteLine(file, PresetFileFooter)) result = ResultFailure;
    return result;
}

// An entry whose line would not come back whole is left out and makes the write fail, rather
// than being cut into another value.
Result Preset::WriteEntryLines(SettingNode* root, HFILE file)
{
    Result result = ResultOk;
    char line[LineSize] = {};
    for (ListPosition pos = entries_->ListGetHeadPosition(); pos != nullptr;) {
        PresetEntry* entry = entries_->ListGetNextAs<PresetEntry>(pos);
        if (entry == nullptr) continue;
        // A masked text never leaves the tree, whatever put it into the preset.
        SettingNode* node = root->FindByName(entry->EntryFeatureName());
        if (node == nullptr || IsSecretText(node)) continue;
        wchar_t number[EntryValueSize] = {};
        const wchar_t* value = nullptr;
        EntryValueText(root, entry, number, &value);
        size_t nameLength = AnsiLength(entry->EntryFeatureName());
        size_t valueLength = AnsiLength(value);
        if (nameLength + 1 + valueLength > Preset::WrittenLineBytes) {
            TRACE_HERE();
            Trace(TraceLevelWarning, L"preset entry %ls too long for the file", entry->EntryFeatureName());
            result = ResultFailure;
            continue;
        }
        size_t length = WideToAnsi(line, LineSize, entry->EntryFeatureName());
        line[length++] = PresetFileSeparator;
        WideToAnsi(line + length, LineSize - length, value);
        if (!WriteLine(file, line)) return ResultFailure;
    }
    return result;
}

Result Preset::WriteCommentBlock(HFILE file)
{
    if (!WriteLine(file, PresetCommentBegin)) return ResultFailure;
    size_t length = TextLength(comment_);
    for (size_t start = 0, count = 0; start < length; start += count) {
        count = CommentPieceCharacters(comment_ + start, length - start);
        wchar_t piece[CommentPieceLength + 1] = {};
        CopyText(piece, count + 1, comment_ + start);
        char narrow[AnsiPieceSize] = {};
        WideToAnsi(narrow, AnsiPieceSize, piece);
        if (!WriteLine(file, narrow)) return ResultFailure;
    }
    return WriteLine(file, PresetCommentEnd) ? ResultOk : ResultFailure;
}

// A preset whose name is no key name of its own could never be stored: it is passed over, and
// the next one of the file is read.
Preset* Preset::ReadPresetText(SettingNode* root, HFILE file, wchar_t* nameBuffer)
{
    if (!CHECK_ARG(root != nullptr && nameBuffer != nullptr && file != HFILE_ERROR)) return nullptr;
    for (;;) {
        Preset* preset = ReadOnePresetText(root, file, nameBuffer);
        if (preset == nullptr || PresetKeyNameProblem(preset->PresetName()) == nullptr) return preset;
        TRACE_HERE();
        Trace(TraceLevelWarning, L"preset \"%ls\" of the file passed over: %ls", preset->PresetName(),
              PresetKeyNameProblem(preset->PresetName()));
        delete preset;
    }
}

Preset* Preset::ReadOnePresetText(SettingNode* root, HFILE file, wchar_t* nameBuffer)
{
    char line[LineSize] = {};
    if (!ReadLine(file, line, LineSize) || !LineIs(line, PresetFileHeader)) return nullptr;
    if (!ReadLine(file, line, LineSize)) return nullptr;
    bool oldFormat = !LineIs(line, PresetFileVersionText);
    if (LineIs(line, PresetFileVersionText) || LineIs(line, PresetFileOldVersionText)) {
        if (!ReadLine(file, line, LineSize)) return nullptr;
    }
    // Names keep at most 32 characters: the name is a key name of the registry form.
    AnsiToWide(nameBuffer, NameSize, line);
    auto* preset = NewOrNull<Preset>(nameBuffer, 0, 1, 1, 0);
    if (preset == nullptr) return nullptr;
    if (Failed(preset->ReadEntryLines(root, file, oldFormat))) {
        delete preset;
        return nullptr;
    }
    return preset;
}

Result Preset::ReadEntryLines(SettingNode* root, HFILE file, bool oldFormat)
{
    char line[LineSize] = {};
    wchar_t name[PresetEntry::FeatureNameLength + 1] = {};
    wchar_t value[LineSize] = {};
    while (ReadLine(file, line, LineSize)) {
        if (LineIs(line, PresetFileFooter)) return ResultOk;
        if (LineIs(line, PresetCommentBegin)) {
            if (Failed(ReadComment(file))) return ResultFailure;
            continue;
        }
        char* blank = strchr(line, PresetFileSeparator);
        if (blank == nullptr) return ResultFailure;
        *blank = 0;
        AnsiToWide(name, PresetEntry::FeatureNameLength + 1, line);
        if (oldFormat) InvertOldSwitch(name, blank + 1);
        AnsiToWide(value, LineSize, blank + 1);
        // A name that no node knows adds nothing.
        root->SaveNamedValueToPreset(this, name, value);
    }
    return ResultOk;
}

// The pieces are joined without separators, as they were cut.
Result Preset::ReadComment(HFILE file)
{
    size_t capacity = CommentGrowth;
    size_t length = 0;
    wchar_t* buffer = AllocWideBuffer(capacity);
    if (buffer == nullptr) return ResultFailure;
    char line[LineSize] = {};
    wchar_t piece[LineSize] = {};
    while (ReadLine(file, line, LineSize) && !LineIs(line, PresetCommentEnd)) {
        size_t pieceLength = AnsiToWide(piece, LineSize, line);
        if (length + pieceLength + 1 > capacity) {
            size_t grown = length + pieceLength + CommentGrowth;
            wchar_t* larger = AllocWideBuffer(grown);
            if (larger == nullptr) {
                FreeGlobalBuffer(buffer);
                return ResultFailure;
            }
            CopyText(larger, grown, buffer);
            FreeGlobalBuffer(buffer);
            buffer = larger;
            capacity = grown;
        }
        length = AppendText(buffer, capacity, piece);
    }
    FreePresetComment();
    comment_ = buffer;
    return ResultOk;
}
