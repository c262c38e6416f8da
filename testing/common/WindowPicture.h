#pragma once
// A picture of a window as it stands on the screen, written as a 24-bit BMP file: the demo's
// page pictures and the pictures tests leave for review.

#include <windows.h>

bool WriteWindowPicture(HWND window, const wchar_t* path);
