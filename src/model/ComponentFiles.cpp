/*
 * Turns the host's base file name into a component file's path by overwriting its last three
 * characters with the type's extension, and loads libraries by full path. Building and loading
 * share one check of the path's shape, so a bare name never reaches LoadLibraryExW.
 */
#include "model/ComponentFiles.h"

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/TraceLog.h"
#include "model/HostCallbacks.h"

namespace {

// Each extension below must have exactly this length, since it is written over the old one in
// place.
constexpr size_t ExtensionLength = 3;

// Indexed by type; none where a type has no file.
constexpr const wchar_t* ComponentExtensions[] = {
    L"ppd", L"cmm", L"uim", L"ccm", L"dev", L"lan", L"oem", L"par", L"pim", L"usm", L"uss",
    L"fax", L"mbx", L"hlp", L"fin", L"ext", L"chm", L"bdi", L"cin", L"rpc", L"dll", nullptr,
    L"xml",
};
constexpr wchar_t AlternateDescriptionExtension[] = L"pdd";

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

} // namespace

const wchar_t* ComponentFileExtension(int type, int settingC)
{
    constexpr int typeCount = static_cast<int>(sizeof(ComponentExtensions) / sizeof(ComponentExtensions[0]));
    if (type < 0 || type >= typeCount) {
        return nullptr;
    }
    if (type == DescriptionFile && settingC != 0) {
        return AlternateDescriptionExtension;
    }
    return ComponentExtensions[type];
}

bool IsAbsolutePathWithExtension(const wchar_t* path)
{
    if (path == nullptr) {
        return false;
    }
    // Short-circuiting keeps the reads inside short strings: for "C", path[1] is the terminator
    // and path[2] is not read.
    bool drivePath = IsDriveLetter(path[0]) && path[1] == L':' && IsSeparator(path[2]);
    bool uncPath = IsSeparator(path[0]) && IsSeparator(path[1]) && path[2] != 0;
    if (!drivePath && !uncPath) {
        return false;
    }
    size_t length = TextLength(path);
    // The minimum of 5 keeps the indexes from wrapping: at length 5 the final return reads
    // path[0].
    if (length < ExtensionLength + 2 || path[length - ExtensionLength - 1] != L'.') {
        return false;
    }
    // In "C:\a.b\c" the fourth character from the end is a dot, but a folder's; the separator in
    // "b\c" rejects it.
    for (size_t i = length - ExtensionLength; i < length; ++i) {
        if (IsSeparator(path[i]) || path[i] == L'.') {
            return false;
        }
    }
    // The dot must not be the whole last part ("C:\dir\.abc" names no file).
    return !IsSeparator(path[length - ExtensionLength - 2]);
}

Result BuildComponentFileName(HostCallbacks* host, int settingC, wchar_t* buffer, size_t* size,
                              int type)
{
    if (!CHECK_ARG(host != nullptr) || !CHECK_ARG(buffer != nullptr) || !CHECK_ARG(size != nullptr)
        || !CHECK_ARG(*size > 0)) {
        return ResultFailure;
    }
    size_t bufferSize = *size;
    buffer[0] = 0;
    Result result = host->HostGetBaseFileName(buffer, bufferSize);
    if (Failed(result)) {
        buffer[0] = 0;
        return result;
    }
    *size = TextLength(buffer);
    const wchar_t* extension = ComponentFileExtension(type, settingC);
    if (extension == nullptr) {
        return ResultFailure;
    }
    if (!IsAbsolutePathWithExtension(buffer)) {
        TRACE_HERE();
        Trace(TraceLevelWarning, L"base file name is not an absolute path with an extension: %ls", buffer);
        buffer[0] = 0;
        *size = 0;
        return ResultFailure;
    }
    // For "C:\d\base.abc", length 13, this writes three letters and the terminator from index 10.
    // The length stays the same, so the path still fits and *size stays right.
    CopyText(buffer + *size - ExtensionLength, ExtensionLength + 1, extension);
    return ResultOk;
}

HMODULE LoadDriverLibrary(const wchar_t* path)
{
    if (!IsAbsolutePathWithExtension(path)) {
        return nullptr;
    }
    return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
