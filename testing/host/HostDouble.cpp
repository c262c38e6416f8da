/*
 * Plays the host for tests: the Host entries record each call as text and work on one state shared
 * by the whole module, while the HostDouble functions let a test fill, inspect and reset that
 * state. What a set entry stores goes into the same maps the get entries read, so a written value
 * comes back on the next read. Most entries pass their result through Answer, which lets a test
 * force a return code without changing the data. Fonts come from a static sample table until a
 * test scripts its own. The state has no lock, so calls must not overlap between threads.
 */
#include "HostDouble.h"

#include <array>
#include <cwchar>
#include <functional>
#include <map>
#include <utility>

#include "DoubleKit.h"
#include "base/EntryPointNames.h"

namespace {

// The smallest int32_t, negative, and the result of a lookup that finds nothing unless a test has
// set another answer for the entry.
constexpr int32_t HostFailure = static_cast<int32_t>(0x80000000u);
constexpr wchar_t SampleDescriptionName[] = L"sample.ppd";
constexpr wchar_t DriverFolderName[] = L"driver";

struct ListOption {
    std::wstring name;
    std::wstring label;
};

// Maps keyed by name are searched with the caller's text as it is (std::less<>): a host answers
// a value without a copy of its name.
struct HostState {
    DoubleKit kit;
    // Empty means that the sample description's path is answered.
    std::wstring baseFileName;
    // Current value first, default value second.
    std::map<std::wstring, std::pair<int32_t, int32_t>, std::less<>> values;
    std::map<std::wstring, std::wstring, std::less<>> texts;
    // Also supplies the number that HostGetNumberedText returns beside a text of the same id.
    std::map<int, int32_t> numbers;
    std::map<int, std::wstring> numberedTexts;
    std::map<int, int32_t> codedNumbers;
    // Options keep the order in which they were added; that position is the index the list entries
    // take.
    std::map<std::wstring, std::vector<ListOption>, std::less<>> lists;
    // Only names a test has set are here; a feature that is missing counts as supported.
    std::map<std::wstring, int, std::less<>> supported;
    // The font-substitution table, in the host's own layout: names of HostFontNameSize
    // characters, a terminator only when the name is shorter.
    std::vector<std::array<wchar_t, HostFontNameSize>> fontNames;
    // One entry for each row of fontNames: the index of its substitute in deviceFonts, or -1 for
    // none.
    std::vector<int32_t> mapping;
    // The mapping as the test scripted it, kept so that HostResetFontTable can undo later changes.
    std::vector<int32_t> defaultMapping;
    std::vector<std::array<wchar_t, HostFontNameSize>> deviceFonts;
    // While true, the two reported counts below are answered in place of the real numbers of rows.
    bool countsSet = false;
    // While false, the static sample table is served and the vectors above are not looked at.
    bool fontTableScripted = false;
    void* lastFontCookie = nullptr;
    int32_t reportedFontCount = 0;
    int32_t reportedDeviceFontCount = 0;
};

// Builds a row in the host's layout. A name as long as the row fills it without a terminator, a
// longer one is cut, and null gives a row of zeros. The zero fill matters: it lets two rows be
// compared whole.
std::array<wchar_t, HostFontNameSize> FontName(const wchar_t* name)
{
    std::array<wchar_t, HostFontNameSize> row = {};
    for (size_t i = 0; name != nullptr && i < HostFontNameSize && name[i] != L'\0'; ++i) row[i] = name[i];
    return row;
}

// The row may have no terminator, so it is first copied with its fixed length into a string, which
// adds one. Both sides then go through FontName: names are compared exactly, case included, but
// only up to HostFontNameSize characters. A null name matches no row.
bool SameFontName(const wchar_t* row, const wchar_t* name)
{
    return name != nullptr && FontName(name) == FontName(std::wstring(row, HostFontNameSize).c_str());
}

// The sample host's table until a test scripts one: three document fonts, two of them with a
// substitute, and the printer's three fonts (faces that the test bench's system has, so the
// samples are drawn). It is static, so that a reset allocates nothing.
constexpr int SampleFontCount = 3;
const wchar_t SampleFontNames[SampleFontCount][HostFontNameSize] = {
    L"DejaVu Sans Condensed", L"DejaVu Serif Condensed", L"DejaVu Sans Mono"};
const wchar_t SampleDeviceFonts[SampleFontCount][HostFontNameSize] = {L"DejaVu Sans", L"DejaVu Serif", L"DejaVu Sans Mono"};
// The first font maps to device font 0 (DejaVu Sans), the second has no substitute, the third maps
// to device font 2 (DejaVu Sans Mono).
constexpr int32_t SampleDefaultMapping[SampleFontCount] = {0, -1, 2};
// This working copy lies outside HostState, so replacing the state does not restore it; both reset
// functions copy the defaults back themselves.
int32_t SampleMapping[SampleFontCount] = {0, -1, 2};

HostState& State()
{
    static HostState state;
    return state;
}

// Only the address is used, as a non-null cookie. The entries do not check which cookie they are
// given.
int Cookie = 0;

std::wstring SampleBaseFileName() { return HostDoubleDriverFolder() + L"\\" + SampleDescriptionName; }

// Answers are kept by entry name alone, matching HostDoubleSetAnswer, so one set answer applies to
// the entry whatever its arguments. The fallback is used when none is set.
int32_t Answer(const char* entry, int32_t fallback)
{
    return State().kit.Answer(entry, nullptr, nullptr, fallback);
}

// The recorded formats print names with %ls, which needs a real string, so null is shown as a
// word.
const wchar_t* Text(const wchar_t* text) { return text != nullptr ? text : L"(none)"; }

} // namespace

extern "C" {

__declspec(dllexport) void* WINAPI HostDoubleCookie() { return &Cookie; }

__declspec(dllexport) void WINAPI HostDoubleReset()
{
    // Drops values, recorded calls, answers and scripted fonts together. Pointers that
    // HostGetFontTable gave into the scripted vectors are invalid afterwards.
    State() = HostState();
    for (int i = 0; i < SampleFontCount; ++i) SampleMapping[i] = SampleDefaultMapping[i];
}

__declspec(dllexport) void WINAPI HostDoubleForgetCalls() { State().kit.ForgetCalls(); }

__declspec(dllexport) void WINAPI HostDoubleKeepCalls(BOOL keep) { State().kit.KeepCalls(keep != FALSE); }

__declspec(dllexport) void WINAPI HostDoubleSetBaseFileName(const wchar_t* path)
{
    State().baseFileName = path != nullptr ? path : L"";
}

// Sets both halves of the pair and replaces an earlier one. The name becomes a map key and must
// not be null.
__declspec(dllexport) void WINAPI HostDoubleSetValue(const wchar_t* name, int32_t current, int32_t defaultValue)
{
    State().values[name] = {current, defaultValue};
}

// Reads the state without recording a call or using a set answer, so a test can check a value
// without changing what it observes.
__declspec(dllexport) BOOL WINAPI HostDoubleGetValue(const wchar_t* name, int32_t* current, int32_t* defaultValue)
{
    auto found = State().values.find(name);
    if (found == State().values.end()) {
        return FALSE;
    }
    if (current != nullptr) {
        *current = found->second.first;
    }
    if (defaultValue != nullptr) {
        *defaultValue = found->second.second;
    }
    return TRUE;
}

__declspec(dllexport) void WINAPI HostDoubleSetText(const wchar_t* name, const wchar_t* text)
{
    // Null is stored as an empty text, which HostReadText still finds; a name that was not set at
    // all makes it fail.
    State().texts[name] = text != nullptr ? text : L"";
}

__declspec(dllexport) void WINAPI HostDoubleGetText(const wchar_t* name, wchar_t* buffer, int size)
{
    auto found = State().texts.find(name);
    std::wstring text = found != State().texts.end() ? found->second : std::wstring();
    if (buffer != nullptr && size > 0) {
        // The size is in characters and includes the terminator: with size 4, "Upper" is cut to
        // "Upp". An unknown name gives an empty text.
        size_t length = text.size() < static_cast<size_t>(size) - 1 ? text.size() : static_cast<size_t>(size) - 1;
        wmemcpy(buffer, text.c_str(), length);
        buffer[length] = 0;
    }
}

__declspec(dllexport) void WINAPI HostDoubleSetNumber(int id, int32_t value) { State().numbers[id] = value; }

__declspec(dllexport) void WINAPI HostDoubleSetNumberedText(int id, const wchar_t* text)
{
    State().numberedTexts[id] = text != nullptr ? text : L"";
}

__declspec(dllexport) void WINAPI HostDoubleSetCodedNumber(int code, int32_t value) { State().codedNumbers[code] = value; }

__declspec(dllexport) void WINAPI HostDoubleAddListOption(const wchar_t* listName, const wchar_t* name, const wchar_t* label)
{
    // A repeated name is added as a further option and does not replace the first. Both name and
    // label must be non-null.
    State().lists[listName].push_back({name, label});
}

__declspec(dllexport) void WINAPI HostDoubleSetSupported(const wchar_t* featureName, int supported)
{
    State().supported[featureName] = supported;
}

// Forces only the return value. An entry that finds its data still fills the caller's buffers, and
// a set entry still stores, even when the forced answer is a failure.
__declspec(dllexport) void WINAPI HostDoubleSetAnswer(const char* entryName, int32_t answer)
{
    State().kit.SetAnswer(entryName, nullptr, nullptr, answer);
}

__declspec(dllexport) int WINAPI HostDoubleCallCount() { return static_cast<int>(State().kit.Calls().size()); }

__declspec(dllexport) int WINAPI HostDoubleGetCall(int index, wchar_t* buffer, int size)
{
    // Returns 0 and leaves the buffer alone for an index outside the record; a call that is found
    // is cut to the buffer and returns 1.
    if (index < 0 || index >= HostDoubleCallCount() || buffer == nullptr || size <= 0) {
        return 0;
    }
    const std::wstring& call = State().kit.Calls()[static_cast<size_t>(index)];
    size_t length = call.size() < static_cast<size_t>(size) - 1 ? call.size() : static_cast<size_t>(size) - 1;
    wmemcpy(buffer, call.c_str(), length);
    buffer[length] = 0;
    return 1;
}

// The host entries.

__declspec(dllexport) int32_t WINAPI HostGetValue(void* cookie, const wchar_t* name, int32_t* value, int which)
{
    State().kit.Record(L"HostGetValue(%ls,%d)", Text(name), which);
    // A null name is treated as unknown. For a known one, which selects the current value when 0
    // and the default otherwise.
    auto found = name != nullptr ? State().values.find(name) : State().values.end();
    if (found == State().values.end()) {
        // The caller's value is left untouched here, even if a set answer turns the failure into a
        // success.
        return Answer(HostGetValueEntryName, HostFailure);
    }
    *value = which == 0 ? found->second.first : found->second.second;
    return Answer(HostGetValueEntryName, 0);
}

__declspec(dllexport) int32_t WINAPI HostSetValue(void* cookie, const wchar_t* name, int32_t value)
{
    State().kit.Record(L"HostSetValue(%ls,%d)", Text(name), value);
    if (name != nullptr) {
        auto found = State().values.find(name);
        // Writing changes the current value only, so the default has to be read first and put
        // back. A name not seen before gets 0 as its default.
        int32_t defaultValue = found != State().values.end() ? found->second.second : 0;
        State().values[name] = {value, defaultValue};
    }
    return Answer(HostSetValueEntryName, 0);
}

__declspec(dllexport) int32_t WINAPI HostCommit(void* cookie, int flag, int reserved1, int reserved2)
{
    State().kit.Record(L"HostCommit(%d,%d,%d)", flag, reserved1, reserved2);
    // Set entries store at once, so a commit has nothing to carry out and is only recorded.
    return Answer(HostCommitEntryName, 0);
}

__declspec(dllexport) int32_t WINAPI HostGetBaseFileName(void* cookie, wchar_t* buffer, int bufferBytes)
{
    State().kit.Record(L"HostGetBaseFileName(%d)", bufferBytes);
    std::wstring name = State().baseFileName.empty() ? SampleBaseFileName() : State().baseFileName;
    // The caller gives the size in bytes but FillBuffer takes characters: 520 bytes become 260.
    DoubleKit::FillBuffer(buffer, bufferBytes / static_cast<int>(sizeof(wchar_t)), name.c_str());
    return Answer(HostGetBaseFileNameEntryName, 0);
}

__declspec(dllexport) int32_t WINAPI HostWriteText(void* cookie, const wchar_t* name, const wchar_t* text, int flag)
{
    State().kit.Record(L"HostWriteText(%ls,%ls,%d)", Text(name), Text(text), flag);
    // A null name stores nothing, yet the entry still answers 0 by default.
    if (name != nullptr) {
        State().texts[name] = text != nullptr ? text : L"";
    }
    return Answer(HostWriteTextEntryName, 0);
}

__declspec(dllexport) int32_t WINAPI HostReadText(void* cookie, const wchar_t* name, wchar_t* buffer, int flag)
{
    State().kit.Record(L"HostReadText(%ls,%d)", Text(name), flag);
    auto found = name != nullptr ? State().texts.find(name) : State().texts.end();
    if (found == State().texts.end()) {
        return Answer(HostReadTextEntryName, HostFailure);
    }
    // The entry has no size parameter, so the caller's buffer must hold HostReadTextSize
    // characters.
    DoubleKit::FillBuffer(buffer, static_cast<int>(HostReadTextSize), found->second.c_str());
    return Answer(HostReadTextEntryName, 0);
}

__declspec(dllexport) int32_t WINAPI HostGetNumber(void* cookie, int id, int32_t* value, int flag)
{
    State().kit.Record(L"HostGetNumber(%d,%d)", id, flag);
    auto found = State().numbers.find(id);
    if (found == State().numbers.end()) {
        // An id that was not set fails and leaves the caller's value as it was; the flag has no
        // influence.
        return Answer(HostGetNumberEntryName, HostFailure);
    }
    *value = found->second;
    return Answer(HostGetNumberEntryName, 0);
}

__declspec(dllexport) int32_t WINAPI HostSetNumber(void* cookie, int id, int32_t value)
{
    State().kit.Record(L"HostSetNumber(%d,%d)", id, value);
    State().numbers[id] = value;
    return Answer(HostSetNumberEntryName, 0);
}

__declspec(dllexport) int32_t WINAPI HostGetNumberedText(void* cookie, int id, wchar_t* text, int32_t* value, int flag)
{
    State().kit.Record(L"HostGetNumberedText(%d,%d)", id, flag);
    auto found = State().numberedTexts.find(id);
    if (found == State().numberedTexts.end()) {
        return Answer(HostGetNumberedTextEntryName, HostFailure);
    }
    DoubleKit::FillBuffer(text, static_cast<int>(HostNumberedTextSize), found->second.c_str());
    // The number is optional and comes from the separate numbers map. A text whose id has no
    // number gives 0, not a failure.
    if (value != nullptr) {
        auto number = State().numbers.find(id);
        *value = number != State().numbers.end() ? number->second : 0;
    }
    return Answer(HostGetNumberedTextEntryName, 0);
}

__declspec(dllexport) int32_t WINAPI HostCallNumberEntry4(void* cookie, int32_t a, int32_t b, int32_t c)
{
    State().kit.Record(L"HostCallNumberEntry4(%d,%d,%d)", a, b, c);
    return Answer(HostCallNumberEntry4EntryName, 0);
}

__declspec(dllexport) int32_t WINAPI HostGetCodedNumber(void* cookie, int code, int32_t* value, int flag)
{
    // The code is recorded as a character, so 65 appears as A.
    State().kit.Record(L"HostGetCodedNumber(%lc,%d)", static_cast<wchar_t>(code), flag);
    // Codes have their own map: number id 65 and code 65 hold separate values.
    auto found = State().codedNumbers.find(code);
    if (found == State().codedNumbers.end()) {
        return Answer(HostGetCodedNumberEntryName, HostFailure);
    }
    *value = found->second;
    return Answer(HostGetCodedNumberEntryName, 0);
}

__declspec(dllexport) int32_t WINAPI HostSetCodedNumber(void* cookie, int code, int32_t value)
{
    State().kit.Record(L"HostSetCodedNumber(%lc,%d)", static_cast<wchar_t>(code), value);
    State().codedNumbers[code] = value;
    return Answer(HostSetCodedNumberEntryName, 0);
}

__declspec(dllexport) int32_t WINAPI HostCallCodedEntry3(void* cookie, int32_t a, int32_t b)
{
    State().kit.Record(L"HostCallCodedEntry3(%d,%d)", a, b);
    return Answer(HostCallCodedEntry3EntryName, 0);
}

__declspec(dllexport) int32_t WINAPI HostCallCodedEntry4(void* cookie, int32_t a, int32_t b)
{
    State().kit.Record(L"HostCallCodedEntry4(%d,%d)", a, b);
    return Answer(HostCallCodedEntry4EntryName, 0);
}

__declspec(dllexport) int WINAPI HostSupportsFeature(void* cookie, const wchar_t* featureName)
{
    State().kit.Record(L"HostSupportsFeature(%ls)", Text(featureName));
    auto found = featureName != nullptr ? State().supported.find(featureName) : State().supported.end();
    // Returns the stored number itself; a null or unknown name gives 1, so a test has to set 0 to
    // take a feature away. A set answer is not consulted here.
    return found != State().supported.end() ? found->second : 1;
}

__declspec(dllexport) int WINAPI HostGetListOptionCount(void* cookie, const wchar_t* listName)
{
    State().kit.Record(L"HostGetListOptionCount(%ls)", Text(listName));
    auto found = listName != nullptr ? State().lists.find(listName) : State().lists.end();
    return found != State().lists.end() ? static_cast<int>(found->second.size()) : 0;
}

// Shared by the name and label entries. On entry size holds the buffer's capacity in characters;
// on return it holds the full length of the text without terminator, even if the buffer was
// shorter. An unknown list or an index out of range leaves buffer and size unchanged.
static int32_t ListOptionText(const wchar_t* listName, int index, wchar_t* buffer, int* size, bool label)
{
    auto found = listName != nullptr ? State().lists.find(listName) : State().lists.end();
    if (found == State().lists.end() || index < 0 || index >= static_cast<int>(found->second.size())) {
        return HostFailure;
    }
    const std::wstring& text = label ? found->second[static_cast<size_t>(index)].label : found->second[static_cast<size_t>(index)].name;
    DoubleKit::FillBuffer(buffer, *size, text.c_str());
    *size = static_cast<int>(text.size());
    return 0;
}

__declspec(dllexport) int32_t WINAPI HostGetListOptionName(void* cookie, const wchar_t* listName, int index, wchar_t* buffer, int* size)
{
    // Recorded before the lookup, because ListOptionText overwrites the size and the record should
    // show the capacity passed in.
    State().kit.Record(L"HostGetListOptionName(%ls,%d,%d)", Text(listName), index, *size);
    // The lookup runs first, as an argument, so buffer and size are filled even when a set answer
    // replaces its result.
    return Answer(HostGetListOptionNameEntryName, ListOptionText(listName, index, buffer, size, false));
}

__declspec(dllexport) int32_t WINAPI HostGetListOptionLabel(void* cookie, const wchar_t* listName, int index, wchar_t* buffer, int* size)
{
    State().kit.Record(L"HostGetListOptionLabel(%ls,%d,%d)", Text(listName), index, *size);
    return Answer(HostGetListOptionLabelEntryName, ListOptionText(listName, index, buffer, size, true));
}

// Font substitution over the scripted table.

__declspec(dllexport) int32_t WINAPI HostGetFontTable(void* cookie, void** fontNames, void** mapping, void** deviceFonts,
                                                      int32_t* deviceFontCount, int32_t* fontCount)
{
    // The cookie is not part of the recorded text; it is kept apart so that
    // HostDoubleLastFontCookie can return it.
    State().lastFontCookie = cookie;
    State().kit.Record(L"HostGetFontTable()");
    HostState& state = State();
    bool own = !state.fontTableScripted;
    if (fontNames != nullptr)
        *fontNames = own ? const_cast<wchar_t(*)[HostFontNameSize]>(SampleFontNames)
                         : (state.fontNames.empty() ? nullptr : static_cast<void*>(state.fontNames.data()));
    // This is the live table, not a copy: later HostSetFontMapping calls show through the pointer.
    // For a scripted table it holds only until fonts are added, cleared or reset. Each out
    // parameter may be null.
    if (mapping != nullptr) *mapping = own ? SampleMapping : (state.mapping.empty() ? nullptr : state.mapping.data());
    if (deviceFonts != nullptr)
        *deviceFonts = own ? const_cast<wchar_t(*)[HostFontNameSize]>(SampleDeviceFonts)
                           : (state.deviceFonts.empty() ? nullptr : static_cast<void*>(state.deviceFonts.data()));
    int32_t fonts = own ? SampleFontCount : static_cast<int32_t>(state.fontNames.size());
    int32_t devices = own ? SampleFontCount : static_cast<int32_t>(state.deviceFonts.size());
    // Counts set by a test replace the row counts for both the sample and the scripted table; the
    // table pointers stay the same.
    if (deviceFontCount != nullptr) *deviceFontCount = state.countsSet ? state.reportedDeviceFontCount : devices;
    if (fontCount != nullptr) *fontCount = state.countsSet ? state.reportedFontCount : fonts;
    return Answer(HostFontTableEntryName, 0);
}

// An empty or unknown substitute is no substitute.
__declspec(dllexport) int32_t WINAPI HostSetFontMapping(void* cookie, const wchar_t* fontName, const wchar_t* substitute)
{
    State().lastFontCookie = cookie;
    State().kit.Record(L"HostSetFontMapping(%ls,%ls)", Text(fontName), Text(substitute));
    HostState& state = State();
    bool own = !state.fontTableScripted;
    int devices = own ? SampleFontCount : static_cast<int>(state.deviceFonts.size());
    int fonts = own ? SampleFontCount : static_cast<int>(state.fontNames.size());
    // Stays -1 when the substitute is null, empty or not among the device fonts, which removes an
    // existing substitute.
    int32_t device = -1;
    for (int i = 0; i < devices; ++i) {
        const wchar_t* row = own ? SampleDeviceFonts[i] : state.deviceFonts[i].data();
        // The empty text is excluded explicitly, since it would match a device font row with an
        // empty name. With duplicate device fonts the last match wins.
        if (substitute != nullptr && substitute[0] != L'\0' && SameFontName(row, substitute)) device = i;
    }
    for (int i = 0; i < fonts; ++i) {
        const wchar_t* row = own ? SampleFontNames[i] : state.fontNames[i].data();
        // Each row with this font name is changed; an unknown name changes nothing. Mapping DejaVu
        // Serif Condensed to DejaVu Serif turns the sample's 0, -1, 2 into 0, 1, 2.
        if (SameFontName(row, fontName)) (own ? SampleMapping[i] : state.mapping[i]) = device;
    }
    return Answer(HostFontMappingEntryName, 0);
}

__declspec(dllexport) int32_t WINAPI HostEndFontDialog(void* cookie, int cancelled)
{
    State().lastFontCookie = cookie;
    // Cancelling is only recorded; mappings changed before it stay as they are.
    State().kit.Record(L"HostEndFontDialog(%d)", cancelled);
    return Answer(HostEndFontDialogEntryName, 0);
}

__declspec(dllexport) int32_t WINAPI HostResetFontTable(void* cookie)
{
    State().lastFontCookie = cookie;
    State().kit.Record(L"HostResetFontTable()");
    // Both tables go back to their defaults, whichever is being served.
    State().mapping = State().defaultMapping;
    for (int i = 0; i < SampleFontCount; ++i) SampleMapping[i] = SampleDefaultMapping[i];
    return Answer(HostResetFontTableEntryName, 0);
}

__declspec(dllexport) void WINAPI HostDoubleClearFontTable()
{
    HostState& state = State();
    state.fontNames.clear();
    state.mapping.clear();
    state.defaultMapping.clear();
    state.deviceFonts.clear();
    state.countsSet = false;
    // Keeps the cleared table from falling back to the sample: HostGetFontTable now gives null
    // tables and counts of 0.
    state.fontTableScripted = true;
}

__declspec(dllexport) void WINAPI HostDoubleAddFont(const wchar_t* name, int32_t mapping)
{
    // The first font added, of either kind, switches the whole sample table off, device fonts
    // included.
    State().fontTableScripted = true;
    State().fontNames.push_back(FontName(name));
    // Names, mapping and defaults must grow together, because one index addresses all three. The
    // mapping is stored as given, without a check against the device fonts.
    State().mapping.push_back(mapping);
    State().defaultMapping.push_back(mapping);
}

__declspec(dllexport) void WINAPI HostDoubleAddDeviceFont(const wchar_t* name)
{
    State().fontTableScripted = true;
    State().deviceFonts.push_back(FontName(name));
}

__declspec(dllexport) void WINAPI HostDoubleSetFontCounts(int32_t fontCount, int32_t deviceFontCount)
{
    // Stays in force when fonts are added later, until the font table is cleared or the double is
    // reset.
    State().countsSet = true;
    State().reportedFontCount = fontCount;
    State().reportedDeviceFontCount = deviceFontCount;
}

__declspec(dllexport) void* WINAPI HostDoubleLastFontCookie() { return State().lastFontCookie; }

__declspec(dllexport) int32_t WINAPI HostDoubleGetFontMapping(int index)
{
    // An index outside the table gives -2, which keeps it apart from -1, a font without a
    // substitute.
    if (!State().fontTableScripted) return index >= 0 && index < SampleFontCount ? SampleMapping[index] : -2;
    const auto& mapping = State().mapping;
    return index >= 0 && static_cast<size_t>(index) < mapping.size() ? mapping[index] : -2;
}

} // extern "C"

// Returns a copy, so the list a test holds does not change with later calls or a reset.
std::vector<std::wstring> HostDoubleCalls() { return State().kit.Calls(); }

std::wstring HostDoubleDriverFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    // The first pass removes the program's file name, the second its folder: C:\out\bin\host.exe
    // becomes C:\out, and the result is C:\out\driver. A path that runs out of separators becomes
    // empty.
    for (int up = 0; up < 2; ++up) {
        size_t slash = folder.find_last_of(L"\\/");
        folder = slash != std::wstring::npos ? folder.substr(0, slash) : std::wstring();
    }
    return folder + L"\\" + DriverFolderName;
}
