#pragma once
// The two modal option dialogs of the mode panel: A sets three features in combo boxes, B three
// rows of a combo box and an on/off radio pair. Each runs inside a change set of its own, so
// Cancel undoes every change made while it was open, those of conflict resolutions included.
// The parameter of DialogBoxParamW is the mode panel's element, whose nodes they set.

#include <windows.h>

#include "base/ResultCodes.h"

INT_PTR CALLBACK OptionDialogAProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK OptionDialogBProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Dialog B's defaults button: each present feature of its rows back at its default.
Result ResetOptionDefaults(HWND dialog);
