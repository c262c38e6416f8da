#pragma once
// The options page: a check box and four combo boxes for five built-in features, and a button
// that returns all five to their defaults. Every change goes straight into its feature; the
// sheet's Apply commits them and Cancel discards them.

#include <windows.h>

INT_PTR CALLBACK OptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
