/*
 * Holds the icon rows and splits scripted texts at their bars for the doubles that share it. The
 * rows and the name list live in static storage, so callers get pointers into it rather than
 * copies.
 */
#include "DriverLibraryDouble.h"

#include <windows.h>

#include <cwchar>
#include <string>

#include "DoubleKit.h"

namespace {

constexpr int MaxListNames = 32;

} // namespace

std::vector<ExtensionIconEntry>& IconRows()
{
    static std::vector<ExtensionIconEntry> rows;
    return rows;
}

extern "C" __declspec(dllexport) void WINAPI DoubleSetIconRows(const ExtensionIconEntry* rows, int count)
{
    // A null pointer or a count of zero or less makes an empty range, which clears the rows.
    IconRows().assign(rows, rows + (rows != nullptr && count > 0 ? count : 0));
}

int32_t AnswerIconTable(int32_t answer, ExtensionIconEntry** table, uint16_t* count)
{
    // Both outputs stay untouched on this path.
    if (answer < 0) {
        return answer;
    }
    *table = IconRows().empty() ? nullptr : IconRows().data();
    *count = static_cast<uint16_t>(IconRows().size());
    return answer;
}

const wchar_t* NameList(const wchar_t* text)
{
    // The next call overwrites these names; the extra row holds the ending empty name.
    static wchar_t names[MaxListNames + 1][ExtensionNameSize];
    int count = 0;
    // "a||b" stores an empty name second, which a reader takes for the end.
    while (text != nullptr && *text != 0 && count < MaxListNames) {
        const wchar_t* bar = wcschr(text, L'|');
        size_t length = bar != nullptr ? static_cast<size_t>(bar - text) : wcslen(text);
        size_t used = length < ExtensionNameSize - 1 ? length : ExtensionNameSize - 1;
        wmemcpy(names[count], text, used);
        names[count][used] = 0;
        ++count;
        text = bar != nullptr ? bar + 1 : nullptr;
    }
    names[count][0] = 0;
    return names[0];
}

void FillKeyAndOption(const wchar_t* text, wchar_t* key, wchar_t* option, int size)
{
    const wchar_t* bar = wcschr(text, L'|');
    std::wstring first = bar != nullptr ? std::wstring(text, static_cast<size_t>(bar - text)) : std::wstring(text);
    DoubleKit::FillBuffer(key, size, first.c_str());
    DoubleKit::FillBuffer(option, size, bar != nullptr ? bar + 1 : L"");
}
