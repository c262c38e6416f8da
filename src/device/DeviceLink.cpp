#include "device/DeviceLink.h"

#include "base/TraceLog.h"

Result DeviceLink::InitDeviceLink(const wchar_t* descriptionPath, int, const wchar_t*, const wchar_t*, const wchar_t*)
{
    TRACE_HERE();
    Trace(TraceLevelInfo, L"no communication library binding: device link for %ls not initialised",
          descriptionPath != nullptr ? descriptionPath : L"");
    return ResultFailure;
}

Result DeviceLink::FreeLinkLibrary()
{
    return ResultOk;
}
