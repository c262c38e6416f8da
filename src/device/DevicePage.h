#pragma once
// The device page: the panel of its group's features (the installed options), the printer's
// picture, a button that resets the page to its defaults, buttons that set and test the network
// host, and an extra panel when the driver asks for one. The options the device reported in its
// information block are applied when the page is made.

#include <windows.h>

INT_PTR CALLBACK DevicePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
