/*
 * Drives an edit control by sent messages, so each call returns only after the edit has handled
 * the input. Pasting replaces what the clipboard held, and without memory or an open clipboard it
 * ends before anything is pasted.
 */
#include "EditInput.h"

#include <cstring>
#include <vector>

void TypeInto(HWND edit, const std::wstring& text)
{
    for (wchar_t c : text) SendMessageW(edit, WM_CHAR, c, 1);
}

void PasteInto(HWND edit, const std::wstring& text)
{
    size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) return;
    memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    if (!OpenClipboard(GetParent(edit))) {
        GlobalFree(memory);
        return;
    }
    EmptyClipboard();
    // After a successful call the system owns the memory, so it is freed here only on failure.
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    CloseClipboard();
    SendMessageW(edit, WM_PASTE, 0, 0);
}

std::wstring WindowText(HWND window)
{
    int length = GetWindowTextLengthW(window);
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1);
    GetWindowTextW(window, text.data(), length + 1);
    return text.data();
}
