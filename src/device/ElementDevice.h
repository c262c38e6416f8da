#pragma once
// What the device's pages and panels reach through their element: the device context of the
// element's context, and the description's on/off attributes that shape those pages.

class DeviceContext;
class UiElement;

// None when the element, its context or the context's device part is missing.
DeviceContext* DeviceOfElement(UiElement* element);
// The description's attribute of that name is there and reads "on".
bool IsDeviceAttributeOn(DeviceContext* device, const wchar_t* name);
// The context shows the device's own page set (its setting B and C): there the device page
// keeps no defaults button and a network test that brings the device's options shows the once
// notice.
bool IsDeviceOwnPageSet(DeviceContext* device);
