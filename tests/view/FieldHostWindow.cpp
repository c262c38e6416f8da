/*
 * Hosts field elements in an overlapped window and passes their controls' notifications on, so
 * that text entered by messages reaches the element behind an edit. Proc finds the host through
 * the window's user data, asks the routed elements for the owner of the control and calls that
 * owner according to the notification code. The routed elements are borrowed pointers, so routing
 * has to stop before one of them is deleted while the window lives on.
 */
#include "FieldHostWindow.h"

#include <vector>

#include "common/WindowPicture.h"
#include "support/MessagePump.h"
#include "view/UiElement.h"

namespace {
constexpr wchar_t FieldHostClass[] = L"FieldTestHost";
constexpr WORD CodeClicked = 0;
constexpr WORD CodeAccelerator = 1;
}

FieldHostWindow::FieldHostWindow(int width, int height)
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = FieldHostClass;
    RegisterClassW(&windowClass); // already registered by an earlier window: fine
    window_ = CreateWindowExW(0, FieldHostClass, L"field test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, width,
                              height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    SetForegroundWindow(window_);
    SetActiveWindow(window_);
}

FieldHostWindow::~FieldHostWindow()
{
    // Emptied first, because destroying the window can make an edit report a lost focus, and the
    // elements may be gone by then.
    elements_.clear();
    if (IsWindow(window_)) DestroyWindow(window_);
}

void FieldHostWindow::Route(UiElement* element)
{
    if (element != nullptr) elements_.push_back(element);
}

UiElement* FieldHostWindow::FindOwner(HWND control)
{
    for (UiElement* element : elements_)
        if (UiElement* owner = element->FindElementByWindow(control)) return owner;
    return nullptr;
}

void FieldHostWindow::Type(HWND edit, const std::wstring& text)
{
    for (wchar_t c : text) SendMessageW(edit, WM_CHAR, c, 1);
}

void FieldHostWindow::Paste(HWND edit, const std::wstring& text)
{
    size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) return;
    memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    // EmptyClipboard gives the clipboard to the window named here, and SetClipboardData needs such
    // an owner, so a null window would not do.
    if (!OpenClipboard(window_)) {
        GlobalFree(memory);
        return;
    }
    EmptyClipboard();
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    CloseClipboard();
    SendMessageW(edit, WM_PASTE, 0, 0);
}

std::wstring FieldHostWindow::Text(HWND window)
{
    int length = GetWindowTextLengthW(window);
    // One place more than the length, for the terminator that GetWindowTextW writes.
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1);
    GetWindowTextW(window, text.data(), length + 1);
    return text.data();
}

void FieldHostWindow::Picture(const wchar_t* fileName)
{
    // RDW_ALLCHILDREN with RDW_UPDATENOW paints the edits as well as the host before the call
    // returns.
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages(100);
    WriteWindowPicture(window_, fileName);
}

LRESULT CALLBACK FieldHostWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<FieldHostWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Commands from menus and accelerators carry no control in lParam, so they fall through to the
    // default handling.
    if (message == WM_COMMAND && self != nullptr && lParam != 0) {
        HWND control = reinterpret_cast<HWND>(lParam);
        UiElement* owner = self->FindOwner(control);
        int id = LOWORD(wParam);
        WORD code = HIWORD(wParam);
        // Notifications of controls that no routed element owns end here, as do all of them after
        // StopRouting.
        if (owner == nullptr) return 0;
        // EN_CHANGE follows EN_UPDATE for the same edit of the text and is dropped with the other
        // codes, so the owner does not hear of one change twice.
        if (code == CodeClicked || code == CodeAccelerator || code == EN_UPDATE)
            owner->OnControlCommand(window, control, id);
        else if (code == EN_KILLFOCUS)
            owner->OnFocusLost(window, control, id);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
