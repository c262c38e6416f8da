#pragma once
// The one-shot check that the configured network host answers: the driver's query library asks
// the host once on its query port for one fixed item. Failures are shown to the user in a
// message box owned by owner; success is silent.

#include <windows.h>

#include "base/ResultCodes.h"

class DeviceContext;
class HostSettings;

// context: the context of the element that asks (its main object).
Result QueryNetworkDevice(HWND owner, DeviceContext* context, HostSettings* hostSettings);
