#pragma once
// The option-tool panel: one feature in an owner-drawn combo box, a picture of the chosen option
// that steps the combo while it is held, and for one option a button that runs the driver's
// tool library (beside the description file) with the panel, the printer's key path and the
// session number.

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "base/ResultCodes.h"

class ViewContext;

INT_PTR CALLBACK OptionToolPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Loads the tool library by its whole path, calls its entry once and frees it. A library that
// cannot be loaded disables the tool button; a failure without a library or its entry.
Result RunOptionTool(HWND panel, ViewContext* context);

// The icon id of the option's picture; 0 for an option without one.
uint16_t ToolIconForOption(const wchar_t* optionName);

// The key path as the tool receives it: ANSI in a buffer of ToolKeyPathBytes, always ending in
// two zero bytes (a longer path is cut). A failure without a path.
Result ConvertToolKeyPath(const wchar_t* keyPath, char* out, size_t outSize);
