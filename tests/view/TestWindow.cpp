/*
 * Implements the window that hosts the views in these tests. The constructor passes the object
 * along with the window creation; Proc stores it in the window's user data and finds it there for
 * each later message. Clicks and cursor queries are recorded and answered at once, and everything
 * else takes the default path.
 */
#include "TestWindow.h"

#include <windowsx.h>

namespace {
constexpr wchar_t TestWindowClass[] = L"ViewTestWindow";
}

TestWindow::TestWindow(int x, int y, int width, int height)
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = TestWindowClass;
    RegisterClassW(&windowClass); // already registered by an earlier window: fine
    window_ = CreateWindowExW(0, TestWindowClass, L"view test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, width,
                              height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
}

TestWindow::~TestWindow()
{
    if (IsWindow(window_))
        DestroyWindow(window_);
}

HWND TestWindow::AddChild(const wchar_t* className, DWORD style, int id, int x, int y, int width, int height)
{
    return CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, x, y, width, height, window_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

LRESULT CALLBACK TestWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE carries the object pointer given to CreateWindowExW. Messages sent before it
    // find no object and get default handling.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr) {
        switch (message) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            self->messages_.push_back({message, wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return ClickAnswer;
        case WM_SETCURSOR:
            self->messages_.push_back({message, wParam, 0, 0});
            return TRUE;
        // The window may be destroyed before its object. Clearing the handle keeps the destructor
        // from using it afterwards.
        case WM_NCDESTROY:
            self->window_ = nullptr;
            break;
        default:
            break;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

RECT RectIn(HWND window, HWND reference)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    // A RECT is laid out as two points, so both corners are converted in one call.
    MapWindowPoints(HWND_DESKTOP, reference, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}
