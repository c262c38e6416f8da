#include "device/NetworkQuery.h"

#include <cstring>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/EntryPointNames.h"
#include "base/TraceLog.h"
#include "device/DeviceContext.h"
#include "device/DeviceRecords.h"
#include "device/DeviceTexts.h"
#include "device/HostSettings.h"
#include "model/ComponentFiles.h"

namespace {

constexpr size_t PathSize = 260;
// ResolveHostToDottedText refuses a buffer below DottedAddressSize (16), so this must not shrink
// under that.
constexpr size_t AddressSize = 32;
constexpr size_t AccessSize = QueryAccessTextMaxLength + 1;

// The query library sits in the driver's own folder, beside the description file: it is never
// looked for along the search order, where a planted file could stand in for it.
bool QueryLibraryPath(DeviceContext* context, wchar_t* path, size_t pathSize)
{
    size_t size = pathSize;
    if (Failed(context->GetComponentFilePath(path, &size, DescriptionFile))) {
        return false;
    }
    wchar_t* lastSeparator = nullptr;
    for (wchar_t* c = path; *c != 0; ++c) {
        if (*c == L'\\' || *c == L'/') {
            lastSeparator = c;
        }
    }
    // Without a folder only the bare file name would remain, and loading that would bring the
    // search order back.
    if (lastSeparator == nullptr) {
        return false;
    }
    // Cutting after the separator keeps it: C:\drv\a.xml becomes C:\drv\, and the library name can
    // follow directly.
    lastSeparator[1] = 0;
    size_t wanted = TextLength(path) + TextLength(QueryLibraryName);
    return AppendText(path, pathSize, QueryLibraryName) == wanted;
}

Result ShowQueryFailure(DeviceContext* context, HWND owner, UINT textId)
{
    context->ShowResMessageBox(owner, textId, QueryCaptionStringId, MB_ICONERROR);
    return ResultFailure;
}

} // namespace

Result QueryNetworkDevice(HWND owner, DeviceContext* context, HostSettings* hostSettings)
{
    TRACE_HERE();
    if (!CHECK_ARG(context != nullptr) || !CHECK_ARG(hostSettings != nullptr)) {
        return ResultFailure;
    }
    wchar_t path[PathSize] = {};
    HMODULE module = QueryLibraryPath(context, path, PathSize) ? LoadDriverLibrary(path) : nullptr;
    if (module == nullptr) {
        return ShowQueryFailure(context, owner, QueryLibraryMissingStringId);
    }
    auto open = reinterpret_cast<QueryOpenEntry>(reinterpret_cast<void*>(GetProcAddress(module, QueryEntryOpen)));
    auto request =
        reinterpret_cast<QueryRequestEntry>(reinterpret_cast<void*>(GetProcAddress(module, QueryEntryRequest)));
    auto close = reinterpret_cast<QueryCloseEntry>(reinterpret_cast<void*>(GetProcAddress(module, QueryEntryClose)));
    if (open == nullptr || request == nullptr || close == nullptr) {
        FreeLibrary(module);
        return ShowQueryFailure(context, owner, QueryEntryMissingStringId);
    }

    // An unresolvable host leaves the address empty: the library refuses to open it.
    char address[AddressSize] = {};
    (void)hostSettings->ResolveHostToDottedText(address, AddressSize);
    char access[AccessSize] = {};
    bool haveAccess = hostSettings->QueryAccessText(access, AccessSize) != 0;

    Result result = ResultOk;
    int32_t handle = 0;
    if (!haveAccess || open(&handle, address, access, QueryPort) == 0) {
        result = ShowQueryFailure(context, owner, DeviceOpenFailedStringId);
    } else {
        const char* items[1] = {QueryItemId};
        char output1[QueryOutputSize] = {};
        char output2[QueryOutputSize] = {};
        char output3[QueryOutputSize] = {};
        if (request(&handle, items, 1, output1, output2, output3) == 0) {
            result = ShowQueryFailure(context, owner, DeviceRequestFailedStringId);
        }
        (void)close(&handle);
    }
    SecureZeroMemory(access, sizeof access);
    FreeLibrary(module);
    return result;
}
