// The sample driver's customisation library: every entry records its call; the lookups answer
// from a table that a test sets through the exported control functions.

#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <vector>

#include "CustomApiPage.h"
#include "DoubleKit.h"
#include "DriverLibraryDouble.h"
#include "PictureTables.h"
#include "core/ExtensionRecords.h"
#include "base/EntryPointNames.h"

namespace {

// The dialog-procedure answers: 0 none, 2 the page that works through the library's extension
// exports, any other an empty procedure.
constexpr int32_t ApiPageProcedureAnswer = 2;
constexpr int32_t CustomApiPageIcon = 700; // custom.rc

// What the sample driver answers before a test scripts anything: its own page.
void SetSampleAnswers(DoubleKit& kit)
{
    // The second key follows how each entry asks: the resource and procedure entries pass on the
    // caller's second name, here an empty text, while the icon entry knows only a page name and
    // asks with null.
    kit.SetAnswer(CustomGetResourceIdEntryName, CustomApiGroupName, L"", CUSTOM_API_PAGE_TEMPLATE);
    kit.SetAnswer(CustomGetDialogProcEntryName, CustomApiGroupName, L"", ApiPageProcedureAnswer);
    kit.SetAnswer(CustomGetIconIdEntryName, CustomApiGroupName, nullptr, CustomApiPageIcon);
}

// The one call record and answer table that the entries of this library share. The lambda runs
// once, on the first call, so an entry called before a test sets anything already answers with the
// sample page.
DoubleKit& Kit()
{
    static DoubleKit kit = [] {
        DoubleKit sample;
        SetSampleAnswers(sample);
        return sample;
    }();
    return kit;
}

// The rows live here, and CustomGetAttributeTable hands out a pointer into this vector. That
// pointer holds only until the rows are set again or reset.
std::vector<NamePairRecord>& Attributes()
{
    static std::vector<NamePairRecord> attributes;
    return attributes;
}

// Covers the tables kept outside Kit(), which it leaves alone. Icon and attribute rows end up
// empty, but the picture layout is filled with the sample's tables again.
void ResetDouble()
{
    IconRows().clear();
    Attributes().clear();
    ResetPictureLayout();
}

// FALSE for every message tells the dialog manager that nothing was handled, so its default
// processing applies.
INT_PTR CALLBACK SampleDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

} // namespace

#include "DoubleControl.inc"

// The attribute table the library delivers.
extern "C" __declspec(dllexport) void WINAPI DoubleSetAttributes(const NamePairRecord* rows, int count)
{
    // Null rows or a count of zero or less give an empty range: null with a count of 3 becomes
    // rows + 0, which clears the table without reading anything.
    Attributes().assign(rows, rows + (rows != nullptr && count > 0 ? count : 0));
}

extern "C" {

// The numbers c and b are only recorded; the answer is chosen by the two names. With none set the
// result is 0, and the cast keeps the low 16 bits of what a test set.
__declspec(dllexport) uint16_t WINAPI CustomGetResourceId(int c, int b, const wchar_t* name, const wchar_t* second)
{
    Kit().Record(L"CustomGetResourceId(%d,%d,%ls,%ls)", c, b, name, second);
    return static_cast<uint16_t>(Kit().Answer(CustomGetResourceIdEntryName, name, second, 0));
}

__declspec(dllexport) int32_t WINAPI CustomGetFlags(int c, int b, const wchar_t* name, const wchar_t* second)
{
    Kit().Record(L"CustomGetFlags(%d,%d,%ls,%ls)", c, b, name, second);
    return Kit().Answer(CustomGetFlagsEntryName, name, second, 0);
}

// Narrowed like the resource id: a set answer of 65537 comes back as 1. CustomGetFlags returns all
// 32 bits.
__declspec(dllexport) uint16_t WINAPI CustomGetValue16(int c, int b, const wchar_t* name, const wchar_t* second)
{
    Kit().Record(L"CustomGetValue16(%d,%d,%ls,%ls)", c, b, name, second);
    return static_cast<uint16_t>(Kit().Answer(CustomGetValue16EntryName, name, second, 0));
}

__declspec(dllexport) const wchar_t* WINAPI CustomGetNameList(int c, int b, const wchar_t* container)
{
    Kit().Record(L"CustomGetNameList(%d,%d,%ls)", c, b, container);
    // A container without a text gets null, which a caller can tell from a list that was set.
    const wchar_t* text = Kit().Text(CustomGetNameListEntryName, container);
    return text != nullptr ? NameList(text) : nullptr;
}

__declspec(dllexport) int32_t WINAPI CustomGetPanelLayout(void** a, void** b, void** c, void** d, void** e, void** f)
{
    Kit().Record(L"CustomGetPanelLayout()");
    // Cleared before the answer is known, so a failing answer leaves null tables and, as counts
    // travel in pointer slots, counts of 0. Each slot may be null.
    for (void** out : {a, b, c, d, e, f}) {
        if (out != nullptr) {
            *out = nullptr;
        }
    }
    // The fallback 0 counts as success, so the picture is delivered unless a test sets a negative
    // answer.
    int32_t answer = Kit().Answer(CustomGetPanelLayoutEntryName, nullptr, nullptr, 0);
    // A failing answer hands out no tables; the sample printer's picture otherwise.
    if (answer >= 0 && a != nullptr && b != nullptr && c != nullptr && d != nullptr && e != nullptr && f != nullptr) {
        // Writes through all six slots without testing them, hence the condition above. With one
        // slot missing the others stay null.
        AnswerPictureLayout(a, b, c, d, e, f);
    }
    // The set answer is returned, not the result of AnswerPictureLayout, so a positive answer
    // reaches the caller together with the tables.
    return answer;
}

__declspec(dllexport) int32_t WINAPI CustomGetIconTable(int c, int b, ExtensionIconEntry** table, uint16_t* count)
{
    Kit().Record(L"CustomGetIconTable(%d,%d)", c, b);
    return AnswerIconTable(Kit().Answer(CustomGetIconTableEntryName, nullptr, nullptr, 0), table, count);
}

__declspec(dllexport) int WINAPI CustomTranslateDeviceValue(const wchar_t* slot, wchar_t* key, wchar_t* option)
{
    Kit().Record(L"CustomTranslateDeviceValue(%ls)", slot);
    const wchar_t* text = Kit().Text(CustomTranslateDeviceValueEntryName, slot);
    // Without a text for the slot, key and option keep what the caller had in them.
    if (text == nullptr) {
        return 0;
    }
    // The entry receives no buffer size, so the caller must provide key and option with the agreed
    // DeviceValueTextSize.
    FillKeyAndOption(text, key, option, static_cast<int>(DeviceValueTextSize));
    return 1;
}

__declspec(dllexport) uint16_t WINAPI CustomGetIconId(const wchar_t* pageName)
{
    Kit().Record(L"CustomGetIconId(%ls)", pageName);
    return static_cast<uint16_t>(Kit().Answer(CustomGetIconIdEntryName, pageName, nullptr, 0));
}

__declspec(dllexport) int32_t WINAPI CustomGetAttributeTable(NamePairRecord** table, int32_t* count)
{
    Kit().Record(L"CustomGetAttributeTable()");
    *table = Attributes().empty() ? nullptr : Attributes().data();
    *count = static_cast<int32_t>(Attributes().size());
    // The answer does not affect the table: a failure set by a test still comes with the rows and
    // their count.
    return Kit().Answer(CustomGetAttributeTableEntryName, nullptr, nullptr, 0);
}

__declspec(dllexport) DLGPROC WINAPI CustomGetDialogProc(int c, int b, const wchar_t* name, const wchar_t* second)
{
    Kit().Record(L"CustomGetDialogProc(%d,%d,%ls,%ls)", c, b, name, second);
    // The sample's own group has 2 set and gets the working page. A name without an answer falls
    // back to 0, so no procedure; a 1, for example, gives the empty one.
    switch (Kit().Answer(CustomGetDialogProcEntryName, name, second, 0)) {
    case 0: return nullptr;
    case ApiPageProcedureAnswer: return CustomApiPageProc;
    default: return SampleDialogProc;
    }
}

__declspec(dllexport) int32_t WINAPI CustomInit(HMODULE libraryModule, int32_t reserved)
{
    // The module is recorded as a word instead of its address, so the text is the same wherever
    // the library is loaded.
    Kit().Record(L"CustomInit(%ls,%d)", libraryModule != nullptr ? L"module" : L"none", reserved);
    // The library's exports are found by name through the module it hands over.
    (void)BindLibraryExports(libraryModule);
    // Init reports success even when few or none of the exports were found.
    return 0;
}

__declspec(dllexport) int32_t WINAPI CustomAttach(void* context)
{
    Kit().Record(L"CustomAttach(%p)", context);
    return 0;
}

__declspec(dllexport) int32_t WINAPI CustomDetach(void* context)
{
    Kit().Record(L"CustomDetach(%p)", context);
    return 0;
}

__declspec(dllexport) int32_t WINAPI CustomExtendGroup(void* context, int c, int b, const wchar_t* groupName, void* group)
{
    // The group pointer is neither recorded nor followed; only the return value can be set, by
    // group name.
    Kit().Record(L"CustomExtendGroup(%p,%d,%d,%ls)", context, c, b, groupName);
    return Kit().Answer(CustomExtendGroupEntryName, groupName, nullptr, 0);
}

__declspec(dllexport) int32_t WINAPI CustomPagesBuilt(void* context)
{
    Kit().Record(L"CustomPagesBuilt(%p)", context);
    return Kit().Answer(CustomPagesBuiltEntryName, nullptr, nullptr, 0);
}

__declspec(dllexport) int WINAPI CustomTranslateDeviceSlot(const wchar_t* slot, const wchar_t* const** keys,
                                                           const wchar_t* const** options, int32_t* count)
{
    Kit().Record(L"CustomTranslateDeviceSlot(%ls)", slot);
    *keys = nullptr;
    *options = nullptr;
    *count = 0;
    // Only the return value can be set. Even a nonzero answer comes with null tables and a count
    // of 0.
    return Kit().Answer(CustomTranslateDeviceSlotEntryName, slot, nullptr, 0);
}

__declspec(dllexport) int WINAPI CustomHasDeviceTranslation()
{
    Kit().Record(L"CustomHasDeviceTranslation()");
    return Kit().Answer(CustomHasDeviceTranslationEntryName, nullptr, nullptr, 0);
}

__declspec(dllexport) int WINAPI CustomGetHelpReference(wchar_t* helpFile, void* data, int32_t count, int32_t* topic)
{
    Kit().Record(L"CustomGetHelpReference(%d)", count);
    // Two settings share this entry's name: the text is the help file and the number is the topic.
    // The text alone decides between the results 0 and 1.
    const wchar_t* file = Kit().Text(CustomGetHelpReferenceEntryName, nullptr);
    if (file == nullptr) {
        return 0;
    }
    // The limit is the fixed HelpFileTextSize; count is recorded but does not bound the copy, and
    // data is not touched.
    DoubleKit::FillBuffer(helpFile, static_cast<int>(HelpFileTextSize), file);
    if (topic != nullptr) {
        *topic = Kit().Answer(CustomGetHelpReferenceEntryName, nullptr, nullptr, 0);
    }
    return 1;
}

} // extern "C"
