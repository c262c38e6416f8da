/*
 * Turns raw pointers from extension calls into typed ones, or into a reported refusal. ApiArgument
 * handles the null case and is the only check here that shows a box. The ApiLive functions look
 * the address up among the live contexts and cast it only once it is found there; a miss leaves a
 * trace line and answers null.
 */
#include "core/ExtensionApiChecks.h"

#include <windows.h>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/TraceLog.h"
#include "core/ContextTexts.h"
#include "core/LiveContexts.h"
#include "core/PrinterUiContext.h"

namespace {

constexpr size_t ApiMessageSize = 128;

} // namespace

bool ApiArgument(bool present, const char* exportName)
{
    if (present) return true;
    wchar_t name[ApiMessageSize] = {};
    AnsiToWide(name, ApiMessageSize, exportName);
    wchar_t text[ApiMessageSize] = {};
    // The box has no owner window, and the calling thread waits in it until it is closed.
    FormatText(text, ApiMessageSize, ApiNullArgumentFormat, name);
    MessageBoxW(nullptr, text, name, 0);
    return ReportFailedCheck(__FILE_NAME__, __LINE__, exportName);
}

PrinterUiContext* ApiLiveContext(void* pointer, const char* exportName)
{
    if (IsLiveContext(pointer)) return static_cast<PrinterUiContext*>(pointer);
    TRACE_HERE();
    Trace(TraceLevelWarning, L"%hs: not a live context", exportName);
    return nullptr;
}

UiElement* ApiLiveElement(void* pointer, const char* exportName)
{
    if (FindContextOfElement(pointer) != nullptr) return static_cast<UiElement*>(pointer);
    TRACE_HERE();
    Trace(TraceLevelWarning, L"%hs: not an element of a live page", exportName);
    return nullptr;
}

HostSettings* ApiLiveHostSettings(void* pointer, const char* exportName)
{
    // An owner alone is not enough: a context's device link passed here may find its owner too,
    // but differs from GetHostSettings() and is refused.
    PrinterUiContext* owner = FindContextOwning(pointer);
    if (owner != nullptr && owner->GetHostSettings() == pointer) return static_cast<HostSettings*>(pointer);
    TRACE_HERE();
    Trace(TraceLevelWarning, L"%hs: not the host settings of a live context", exportName);
    return nullptr;
}

DeviceLink* ApiLiveDeviceLink(void* pointer, const char* exportName)
{
    PrinterUiContext* owner = FindContextOwning(pointer);
    if (owner != nullptr && owner->GetDeviceLink() == pointer) return static_cast<DeviceLink*>(pointer);
    TRACE_HERE();
    Trace(TraceLevelWarning, L"%hs: not the device link of a live context", exportName);
    return nullptr;
}
