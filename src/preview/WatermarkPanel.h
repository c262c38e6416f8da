#pragma once
// The watermark panel (a list of the watermarks with the no-watermark entry first, buttons to
// make, edit and delete one, three print options and a preview of the chosen one) and the
// modal edit-watermark dialog.

#include <windows.h>

class WatermarkPageController;

INT_PTR CALLBACK WatermarkPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// lParam of WM_INITDIALOG: the WatermarkEditorBase of the watermark being edited.
INT_PTR CALLBACK EditWatermarkDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The controller of a watermark panel's window; none before WM_INITDIALOG or in a mode
// without watermarks.
WatermarkPageController* GetWatermarkController(HWND panel);
