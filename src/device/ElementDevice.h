#pragma once
// What the device's pages and panels reach through their element: the device context of the
// element's context, and the description's on/off attributes that shape those pages.

class DeviceContext;
class UiElement;

// None when the element, its context or the context's device part is missing.
DeviceContext* DeviceOfElement(UiElement* element);
// The description's attribute of that name is there and reads "on".
bool IsDeviceAttributeOn(DeviceContext* device, const wchar_t* name);
