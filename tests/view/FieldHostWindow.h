#pragma once
// A host window for field elements that hands their edits' notifications to the element that
// owns the control, as a section body does: EN_UPDATE (and codes 0 and 1) to OnControlCommand, EN_KILLFOCUS to
// OnFocusLost. Typing, pasting and setting texts therefore reach the element as on a page.

#include <windows.h>

#include <string>
#include <vector>

class UiElement;

class FieldHostWindow {
public:
    FieldHostWindow(int width, int height);
    ~FieldHostWindow();
    FieldHostWindow(const FieldHostWindow&) = delete;
    FieldHostWindow& operator=(const FieldHostWindow&) = delete;

    HWND Handle() const { return window_; }
    // The elements whose controls' notifications the window hands on; none stops it.
    void Route(UiElement* element);
    void StopRouting() { elements_.clear(); }

    // Types the characters one by one into the edit, as keystrokes do.
    static void Type(HWND edit, const std::wstring& text);
    // Pastes the text through the clipboard at the edit's selection.
    void Paste(HWND edit, const std::wstring& text);
    static std::wstring Text(HWND window);
    // Writes a picture of the window to the file in the build tree, after painting it.
    void Picture(const wchar_t* fileName);

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    UiElement* FindOwner(HWND control);

    HWND window_ = nullptr;
    std::vector<UiElement*> elements_;
};
