#pragma once
// The composite-value panel: four values the engine library keeps as one text (its status text
// of key 0), shown as a list choice, a number from 0 to 5, and a choice between two lists of
// which one is active. The panel takes no room unless the description has its attribute.

#include <windows.h>

#include <cstddef>

#include "base/ResultCodes.h"

struct CompositeValue {
    int first = 0;     // entry of the first list
    int number = 0;    // 0 to 5
    int secondOn = 1;  // 1: the second list is active, 0: the third
    int entry = 0;     // entry of the active list
};

INT_PTR CALLBACK CompositeValuePanelProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The fields of the engine's text in order; a field that is missing, not a plain decimal number
// or out of its range keeps its default, fields past the fourth are ignored.
CompositeValue ParseCompositeValue(const wchar_t* text);
// The engine's text of the four values; a failure when it does not fit.
Result FormatCompositeValue(const CompositeValue& value, wchar_t* buffer, size_t size);
