#include "pages/PresetFiles.h"

#include <cwchar>

#include "base/BoundedText.h"
#include "base/TraceLog.h"
#include "pages/PresetPageTexts.h"

namespace {

bool StartsWith(const wchar_t* text, const wchar_t* prefix)
{
    return wcsncmp(text, prefix, wcslen(prefix)) == 0;
}

} // namespace

Result ReplaceFileExtension(wchar_t* path, size_t pathSize, const wchar_t* suffix)
{
    if (path == nullptr || suffix == nullptr || pathSize == 0)
        return ResultFailure;
    size_t length = TextLength(path);
    size_t nameStart = 0;
    for (size_t i = 0; i < length; ++i) {
        if (path[i] == L'\\' || path[i] == L'/')
            nameStart = i + 1;
    }
    size_t cut = length;
    for (size_t i = nameStart; i < length; ++i) {
        if (path[i] == L'.')
            cut = i;
    }
    if (cut + TextLength(suffix) + 1 > pathSize)
        return ResultFailure;
    path[cut] = 0;
    AppendText(path, pathSize, suffix);
    return ResultOk;
}

// _lopen and _lcreat take paths of any length; OpenFile would cut them at 128 bytes.
HFILE OpenPresetFile(const wchar_t* path, bool forWriting)
{
    if (path == nullptr || path[0] == 0)
        return HFILE_ERROR;
    char narrow[PresetPathSize * 2] = {};
    BOOL lossy = FALSE;
    int written = WideCharToMultiByte(CP_ACP, 0, path, -1, narrow, static_cast<int>(sizeof(narrow)), nullptr, &lossy);
    if (written <= 0 || lossy) {
        TRACE_HERE();
        Trace(TraceLevelWarning, L"preset file path has no ANSI form: %ls", path);
        return HFILE_ERROR;
    }
    return forWriting ? _lcreat(narrow, 0) : _lopen(narrow, OF_READ | OF_SHARE_DENY_WRITE);
}

void InsertMessageArgument(const wchar_t* format, const wchar_t* argument, wchar_t* out, size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return;
    out[0] = 0;
    if (format == nullptr)
        return;
    size_t length = 0;
    bool inserted = false;
    auto put = [&](wchar_t c) {
        if (length + 1 < outSize)
            out[length++] = c;
    };
    for (const wchar_t* c = format; *c != 0;) {
        if (StartsWith(c, MessagePercentText)) {
            put(L'%');
            c += wcslen(MessagePercentText);
            continue;
        }
        const wchar_t* marker = StartsWith(c, MessageWideArgumentText) ? MessageWideArgumentText
                                : StartsWith(c, MessageArgumentText)   ? MessageArgumentText
                                                                       : nullptr;
        if (marker != nullptr && !inserted) {
            for (const wchar_t* a = argument != nullptr ? argument : L""; *a != 0; ++a)
                put(*a);
            inserted = true;
            c += wcslen(marker);
            continue;
        }
        put(*c++);
    }
    out[length] = 0;
}
