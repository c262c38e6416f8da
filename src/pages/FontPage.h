#pragma once
// The font page: the font choice (four radio buttons) and the font switch (two), a defaults
// button, and the button that opens the font substitution dialog over the host's font table.
// Its template and the dialog's come from the page's module.

#include <windows.h>

INT_PTR CALLBACK FontPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
