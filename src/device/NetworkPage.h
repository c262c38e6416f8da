#pragma once
// The network panel: the device connection switched on or off, the printer's host typed and
// tested, the second host flag. Every change is written through at once by the host settings,
// and the sheet is told that the page changed. A successful test that brings the device's
// information block applies the options the device reports to the page that holds the panel.

#include <windows.h>

INT_PTR CALLBACK NetworkPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
