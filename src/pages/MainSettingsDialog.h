#pragma once
// The main settings dialog: the printer's paper path as a diagram of combo boxes, check boxes
// and radio buttons joined by connectors drawn active or inactive from the current choices.
// The dialog parameter is the opening panel's element; its features are found among that
// element's nodes. When the device link holds device-reported option lists, four combos list
// the device's values and the on/off and choice features become check boxes and radios. The
// dialog runs inside its own change set: OK keeps what changed, Cancel undoes it.
//
// Device texts are outside input: every one is a bounded, terminated copy, and a device choice
// selects only an option the feature has, by name, through the constraint check.

#include <windows.h>

#include <string>

struct DeviceOptionList;

INT_PTR CALLBACK MainSettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Key and display text of a device list's current value (the halves of its second text) and of
// its value n; false past the values.
bool DeviceCurrentTexts(const DeviceOptionList& list, std::wstring* key, std::wstring* display);
bool DeviceValueTexts(const DeviceOptionList& list, int n, std::wstring* key, std::wstring* display);
// The key text of a display text; the display text itself when the list has no such value.
std::wstring DeviceKeyForDisplayText(const DeviceOptionList& list, const std::wstring& display);
// Where a vertical caption stands below its anchor's top: texts of 5 characters and more move
// down by 3 per character less 12.
int VerticalCaptionShift(size_t length);
