#pragma once
// Input into an edit control as a user gives it: keystrokes, and a paste through the clipboard.

#include <windows.h>

#include <string>

// Types the characters one by one at the edit's caret.
void TypeInto(HWND edit, const std::wstring& text);
// Pastes the text through the clipboard at the edit's selection.
void PasteInto(HWND edit, const std::wstring& text);
std::wstring WindowText(HWND window);
