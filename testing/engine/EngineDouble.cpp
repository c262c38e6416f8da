// The sample driver's engine library: every entry records its call and answers from a table
// that a test sets through the exported control functions. Texts the engine holds are kept by
// entry and key.

#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <string>

#include "DoubleKit.h"
#include "base/EntryPointNames.h"

namespace {

// Answered by EngineOpen unless a test scripts another value. The entries log the handle they
// receive but do not compare it with this one.
constexpr int32_t SampleHandle = 7;
// Ends an enumeration in EngineNextNameValue; a delivered pair answers 0.
constexpr int32_t NoMorePairs = -1;

DoubleKit& Kit()
{
    static DoubleKit kit;
    return kit;
}

// The position of the pair enumeration. There is one for the whole module, not one per handle, so
// two enumerations running at once would take pairs from each other.
size_t& NextPair()
{
    static size_t next = 0;
    return next;
}

// The position lies outside the kit and needs its own reset, or a test that stopped halfway would
// make the next one start in the middle.
void ResetDouble() { NextPair() = 0; }

// The kit is keyed by texts, so id 12 becomes the name "12".
std::wstring KeyText(int key) { return std::to_wstring(key); }

// The i-th "name=value" of "n1=v1|n2=v2", or false after the last.
bool PairAt(const wchar_t* text, size_t index, std::wstring* name, std::wstring* value)
{
    std::wstring all = text != nullptr ? text : L"";
    size_t start = 0;
    // Each pass steps over one bar. For "a=1|b=2" and index 1 the bar is at 3, start becomes 4 and
    // the pair is "b=2".
    for (size_t i = 0; i < index; ++i) {
        size_t bar = all.find(L'|', start);
        if (bar == std::wstring::npos) {
            return false;
        }
        start = bar + 1;
    }
    // Covers an empty text and a bar at the very end: "a=1|" has one pair, not two.
    if (start >= all.size()) {
        return false;
    }
    // For the last pair find returns npos; the length is then far too large and substr cuts it to
    // what is left.
    std::wstring pair = all.substr(start, all.find(L'|', start) - start);
    // Without an equals sign the whole piece is the name and the value is empty.
    size_t equals = pair.find(L'=');
    *name = pair.substr(0, equals);
    *value = equals != std::wstring::npos ? pair.substr(equals + 1) : L"";
    return true;
}

// For entries whose answer depends on no argument: the script must leave both names null or empty.
int32_t Answer(const char* entry, int32_t fallback = 0) { return Kit().Answer(entry, nullptr, nullptr, fallback); }

} // namespace

#include "DoubleControl.inc"

extern "C" {

__declspec(dllexport) int32_t WINAPI EngineOpen(const wchar_t* name, int b, int c, int32_t session)
{
    Kit().Record(L"EngineOpen(%ls,%d,%d,%d)", name != nullptr ? name : L"(none)", b, c, session);
    // To play a failed open, a test scripts the value it wants in place of the handle.
    return Answer(EngineOpenEntryName, SampleHandle);
}

__declspec(dllexport) int32_t WINAPI EngineClose(int32_t handle)
{
    Kit().Record(L"EngineClose(%d)", handle);
    return Answer(EngineCloseEntryName);
}

__declspec(dllexport) int32_t WINAPI EngineSetNumber(int32_t handle, int id, int32_t value)
{
    Kit().Record(L"EngineSetNumber(%d,%d,%d)", handle, id, value);
    // Stored under the get entry's name, so EngineGetNumber reads it back. This replaces a value a
    // test scripted for that id, applies to every handle, and happens even when this entry is
    // scripted to answer a failure.
    Kit().SetAnswer(EngineGetNumberEntryName, KeyText(id).c_str(), nullptr, value);
    return Answer(EngineSetNumberEntryName);
}

__declspec(dllexport) int32_t WINAPI EngineGetNumber(int32_t handle, int id)
{
    Kit().Record(L"EngineGetNumber(%d,%d)", handle, id);
    // An id neither set nor scripted reads as 0.
    return Kit().Answer(EngineGetNumberEntryName, KeyText(id).c_str(), nullptr, 0);
}

__declspec(dllexport) int32_t WINAPI EngineCommit(int32_t handle)
{
    Kit().Record(L"EngineCommit(%d)", handle);
    return Answer(EngineCommitEntryName);
}

// Without a text the engine has no pairs; the answer "endless" = 1 makes it never stop.
__declspec(dllexport) int32_t WINAPI EngineNextNameValue(int32_t handle, wchar_t* name, wchar_t* value, int32_t* unused)
{
    constexpr int nameSize = static_cast<int>(EngineNameTextSize);
    constexpr int valueSize = static_cast<int>(EngineValueTextSize);
    Kit().Record(L"EngineNextNameValue(%d)", handle);
    // Tested before the text and without moving the position, so a caller's own limit on the
    // number of pairs can be tried.
    if (Kit().Answer(EngineNextNameValueEntryName, L"endless", nullptr, 0) != 0) {
        DoubleKit::FillBuffer(name, nameSize, L"Endless");
        DoubleKit::FillBuffer(value, valueSize, L"1");
        return 0;
    }
    std::wstring pairName;
    std::wstring pairValue;
    if (!PairAt(Kit().Text(EngineNextNameValueEntryName, nullptr), NextPair(), &pairName, &pairValue)) {
        // Rewinds, so the call after the end starts over: two pairs give 0, 0, -1 and then the
        // first pair again.
        NextPair() = 0;
        return NoMorePairs;
    }
    // Moved on only after a pair was found, so the position stays within the scripted text.
    ++NextPair();
    DoubleKit::FillBuffer(name, nameSize, pairName.c_str());
    DoubleKit::FillBuffer(value, valueSize, pairValue.c_str());
    return 0;
}

__declspec(dllexport) int32_t WINAPI EngineSetNamedText(int32_t handle, const wchar_t* name, const wchar_t* text, int size)
{
    Kit().Record(L"EngineSetNamedText(%d,%ls,%ls,%d)", handle, name, text, size);
    // The named text goes into the log alone; no get entry here reads it back.
    return Answer(EngineSetNamedTextEntryName);
}

__declspec(dllexport) int32_t WINAPI EngineSetIdText(int32_t handle, int id, const wchar_t* text)
{
    Kit().Record(L"EngineSetIdText(%d,%d,%ls)", handle, id, text);
    // Kept where EngineGetList looks. A null text erases the entry, after which the list reads as
    // empty with a count of 0.
    Kit().SetText(EngineGetListEntryName, KeyText(id).c_str(), text);
    return Answer(EngineSetIdTextEntryName);
}

__declspec(dllexport) int32_t WINAPI EngineGetList(int32_t handle, int id, wchar_t* buffer, int32_t* count)
{
    Kit().Record(L"EngineGetList(%d,%d)", handle, id);
    const wchar_t* text = Kit().Text(EngineGetListEntryName, KeyText(id).c_str());
    DoubleKit::FillBuffer(buffer, static_cast<int>(EngineListTextSize), text != nullptr ? text : L"");
    // The count tells whether a text is stored, not how many items it has: even an empty stored
    // text counts as 1.
    if (count != nullptr) {
        *count = text != nullptr ? 1 : 0;
    }
    return Answer(EngineGetListEntryName);
}

__declspec(dllexport) int32_t WINAPI EngineWritePageExceptions(int32_t handle, int key, const wchar_t* text, int count)
{
    Kit().Record(L"EngineWritePageExceptions(%d,%d,%ls,%d)", handle, key, text, count);
    // Piece 0 starts the list again; later pieces are appended.
    const wchar_t* before = Kit().Text(EngineReadPageExceptionsEntryName, KeyText(key).c_str());
    // Pieces 0 "1-3," and 1 "5" under one key leave "1-3,5". The old text is copied first because
    // SetText assigns over the string that before points into.
    std::wstring stored = count == 0 || before == nullptr ? L"" : before;
    stored += text != nullptr ? text : L"";
    Kit().SetText(EngineReadPageExceptionsEntryName, KeyText(key).c_str(), stored.c_str());
    return Answer(EngineWritePageExceptionsEntryName);
}

__declspec(dllexport) int32_t WINAPI EngineReadPageExceptions(int32_t handle, int key, wchar_t* text)
{
    Kit().Record(L"EngineReadPageExceptions(%d,%d)", handle, key);
    const wchar_t* stored = Kit().Text(EngineReadPageExceptionsEntryName, KeyText(key).c_str());
    // A stored text that reaches the buffer size arrives cut and without a terminator.
    DoubleKit::FillBuffer(text, static_cast<int>(EnginePageExceptionTextSize), stored != nullptr ? stored : L"");
    return Answer(EngineReadPageExceptionsEntryName);
}

__declspec(dllexport) int32_t WINAPI EngineSavePreset(int32_t handle, HKEY key, const wchar_t* data)
{
    // The registry key is logged as a word, as its handle value can vary between runs. The data is
    // not kept: EngineLoadPreset delivers its own scripted text, not what was saved here.
    Kit().Record(L"EngineSavePreset(%d,%ls,%ls)", handle, key != nullptr ? L"key" : L"none", data != nullptr ? data : L"(none)");
    return Answer(EngineSavePresetEntryName);
}

// The comment comes in global memory, which the caller frees.
__declspec(dllexport) int32_t WINAPI EngineLoadPreset(int32_t handle, HKEY key, wchar_t** data)
{
    Kit().Record(L"EngineLoadPreset(%d,%ls)", handle, key != nullptr ? L"key" : L"none");
    const wchar_t* comment = Kit().Text(EngineLoadPresetEntryName, nullptr);
    *data = nullptr;
    if (comment != nullptr) {
        // Counts the terminator, so wmemcpy brings it along.
        size_t size = wcslen(comment) + 1;
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size * sizeof(wchar_t));
        // If the allocation fails, the lock fails too and the caller gets null. Otherwise the
        // block is handed out still locked, as the pointer is valid only while the lock holds.
        auto* text = static_cast<wchar_t*>(GlobalLock(memory));
        if (text != nullptr) {
            wmemcpy(text, comment, size);
        }
        *data = text;
    }
    // Independent of the comment: a failing answer can still come with memory to free.
    return Answer(EngineLoadPresetEntryName);
}

namespace {

// The status and date texts are kept per key under their get entry, so a set is read back.
void StoreKeyText(const char* getEntry, int key, const wchar_t* text)
{
    Kit().SetText(getEntry, KeyText(key).c_str(), text);
}

void FillKeyText(const char* getEntry, int key, wchar_t* text)
{
    const wchar_t* stored = Kit().Text(getEntry, KeyText(key).c_str());
    // With nothing stored the caller's buffer is left as it was, unlike in EngineGetList, which
    // writes an empty text.
    if (stored != nullptr) {
        DoubleKit::FillBuffer(text, static_cast<int>(EngineKeyTextSize), stored);
    }
}

} // namespace

__declspec(dllexport) int32_t WINAPI EngineSetStatusText(int32_t handle, int key, const wchar_t* text)
{
    Kit().Record(L"EngineSetStatusText(%d,%d,%ls)", handle, key, text);
    // A null text removes the stored one.
    StoreKeyText(EngineGetStatusTextEntryName, key, text);
    return Answer(EngineSetStatusTextEntryName);
}

__declspec(dllexport) int32_t WINAPI EngineGetStatusText(int32_t handle, int key, wchar_t* text)
{
    Kit().Record(L"EngineGetStatusText(%d,%d)", handle, key);
    FillKeyText(EngineGetStatusTextEntryName, key, text);
    return Answer(EngineGetStatusTextEntryName);
}

__declspec(dllexport) int32_t WINAPI EngineSetDateText(int32_t handle, int key, const wchar_t* text)
{
    Kit().Record(L"EngineSetDateText(%d,%d,%ls)", handle, key, text);
    // Filed under the date entry's name, so a status and a date with the same key do not overwrite
    // each other.
    StoreKeyText(EngineGetDateTextEntryName, key, text);
    return Answer(EngineSetDateTextEntryName);
}

__declspec(dllexport) int32_t WINAPI EngineGetDateText(int32_t handle, int key, wchar_t* text)
{
    Kit().Record(L"EngineGetDateText(%d,%d)", handle, key);
    FillKeyText(EngineGetDateTextEntryName, key, text);
    return Answer(EngineGetDateTextEntryName);
}

__declspec(dllexport) int32_t WINAPI EngineGetValueByName(int32_t handle, const wchar_t* featureName, int which)
{
    Kit().Record(L"EngineGetValueByName(%d,%ls,%d)", handle, featureName, which);
    // Any nonzero which shares the slot "1", so a script must use the texts "0" and "1" as the
    // second name.
    return Kit().Answer(EngineGetValueByNameEntryName, featureName, which == 0 ? L"0" : L"1", 0);
}

__declspec(dllexport) int32_t WINAPI EngineSetValueByName(int32_t handle, const wchar_t* featureName, int32_t value)
{
    Kit().Record(L"EngineSetValueByName(%d,%ls,%d)", handle, featureName, value);
    // Changes the value for which 0 alone; the one for 1 stays as scripted.
    Kit().SetAnswer(EngineGetValueByNameEntryName, featureName, L"0", value);
    return Answer(EngineSetValueByNameEntryName);
}

__declspec(dllexport) int32_t WINAPI EngineCallEntry20(int32_t handle, int32_t a, int32_t b, int32_t c)
{
    Kit().Record(L"EngineCallEntry20(%d,%d,%d,%d)", handle, a, b, c);
    // The arguments reach the log but do not select the answer; entries 22 and 23 work the same
    // way.
    return Answer(EngineCallEntry20EntryName);
}

__declspec(dllexport) int32_t WINAPI EngineSetFeatureOption(int32_t handle, const wchar_t* featureName, const wchar_t* optionName)
{
    Kit().Record(L"EngineSetFeatureOption(%d,%ls,%ls)", handle, featureName, optionName);
    // The option is logged but not stored, so EngineGetValueByName does not change after this
    // call.
    return Answer(EngineSetFeatureOptionEntryName);
}

__declspec(dllexport) int32_t WINAPI EngineCallEntry22(int32_t handle, int32_t a, int32_t b, int32_t c)
{
    Kit().Record(L"EngineCallEntry22(%d,%d,%d,%d)", handle, a, b, c);
    return Answer(EngineCallEntry22EntryName);
}

__declspec(dllexport) int32_t WINAPI EngineCallEntry23(int32_t handle, int32_t a, int32_t b)
{
    Kit().Record(L"EngineCallEntry23(%d,%d,%d)", handle, a, b);
    return Answer(EngineCallEntry23EntryName);
}

} // extern "C"
