#pragma once
// The checks every export of the extension API makes before it touches what it is given: a
// required pointer that is null is shown in a message box naming the export and traced, and a
// context, element, host-settings or device-link pointer must be one this library handed out
// and still holds. A refused call answers the export's own failure value and changes nothing.

#include <cstdint>

#include "base/ResultCodes.h"

class DeviceLink;
class HostSettings;
class PrinterUiContext;
class UiElement;

// Shows the box for a null argument of the export and records the failed check; answers false
// so that it stands in a condition: if (!ApiArgument(p != nullptr, Name)) return failure;
bool ApiArgument(bool present, const char* exportName);

// The context when the pointer is a live context; none (and a trace line) otherwise.
PrinterUiContext* ApiLiveContext(void* pointer, const char* exportName);
// The element when a live context's pages hold it; none (and a trace line) otherwise.
UiElement* ApiLiveElement(void* pointer, const char* exportName);
HostSettings* ApiLiveHostSettings(void* pointer, const char* exportName);
DeviceLink* ApiLiveDeviceLink(void* pointer, const char* exportName);

// The general failure in the exports that answer a pointer.
template <class T>
T* ApiFailurePointer()
{
    return reinterpret_cast<T*>(static_cast<uintptr_t>(static_cast<uint32_t>(ResultFailure)));
}
