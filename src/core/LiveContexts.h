#pragma once
// The contexts this library handed out and has not destroyed yet. The host and the driver's
// libraries pass contexts back as plain pointers: the extension API refuses one that is not in
// this register, so a stale or foreign pointer is answered with a failure and never followed.

class PrinterUiContext;
class UiElement;

void RegisterLiveContext(PrinterUiContext* context);
// Answers how many contexts remain.
int UnregisterLiveContext(PrinterUiContext* context);
bool IsLiveContext(const void* pointer);
// The live context whose pages hold this element (a page or an element inside one); none for a
// pointer that no live page holds.
PrinterUiContext* FindContextOfElement(const void* element);
// The live context that owns this host-settings or device-link object; none otherwise.
PrinterUiContext* FindContextOwning(const void* object);
