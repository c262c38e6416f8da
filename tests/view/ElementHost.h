#pragma once
// A host window for control elements that does what a section body does for them: it hands
// WM_COMMAND to the element of the control (EN_KILLFOCUS as a lost focus), draws owner-drawn
// option entries with the shared painter and paints the elements' icons.

#include <windows.h>

#include <string>
#include <vector>

class UiElement;
class ViewContext;

class ElementHost {
public:
    ElementHost(ViewContext* context, int width, int height);
    ~ElementHost();
    ElementHost(const ElementHost&) = delete;
    ElementHost& operator=(const ElementHost&) = delete;

    HWND Handle() const { return window_; }
    void Add(UiElement* element) { elements_.push_back(element); }
    // Shows the window, lets it paint and writes its picture to name.bmp beside the tests.
    void WritePicture(const wchar_t* name);
    // Sends the notification as the control would.
    static void Notify(HWND control, WORD code);

    int drawnItems = 0;
    int droppedClicks = 0;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);

    ViewContext* context_;
    HWND window_ = nullptr;
    std::vector<UiElement*> elements_;
};
