/*
 * Wraps one child window that draws a short text and resizes itself whenever that text changes.
 * The constructor makes the font, then the window class, then the window, and passes itself along
 * so that the window procedure can route later messages to the object. Setting the text goes
 * through WM_SETTEXT, which stores, measures and repaints in one pass. The window handle is shared
 * state: creation fills it in and WM_NCDESTROY clears it, whichever side ends the window.
 */
#include "view/BalloonWindow.h"

#include <windowsx.h>
#include "base/CoreTexts.h"
#include "base/TraceLog.h"
#include "view/TextWindowPainting.h"
#include "view/ViewNames.h"

BalloonWindow::BalloonWindow(HWND parent) : parent_(parent)
{
    if (parent != nullptr)
        module_ = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    font_ = CreateFontW(BalloonFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                        BalloonFont);
    RegisterBalloonClass();
    balloonWindow_ = CreateWindowExW(WS_EX_TOOLWINDOW, BalloonClassName, EmptyText, WS_CHILD, 0, 0, InitialWidth,
                                     InitialHeight, parent, nullptr, module_, this);
    if (balloonWindow_ == nullptr) {
        TRACE_HERE();
        Trace(TraceLevelWarning, L"balloon window not created (error %lu)", GetLastError());
    }
}

BalloonWindow::~BalloonWindow()
{
    // The window goes first, since a class cannot be unregistered while a window of it exists and
    // the painting uses the font. If the parent has already destroyed its child, WM_NCDESTROY has
    // cleared the handle and this step is skipped.
    if (balloonWindow_ != nullptr)
        DestroyWindow(balloonWindow_);
    if (classRegistered_)
        UnregisterClassW(BalloonClassName, module_);
    if (font_ != nullptr)
        DeleteObject(font_);
}

bool BalloonWindow::RegisterBalloonClass()
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = BalloonWindowProc;
    windowClass.hInstance = module_;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = BalloonClassName;
    if (!RegisterTextWindowClass(windowClass))
        return false;
    classRegistered_ = 1;
    return true;
}

void BalloonWindow::SetBalloonText(const wchar_t* text)
{
    // The call sends WM_SETTEXT to HandleMessage, so the new size is applied before it returns.
    SetWindowTextW(balloonWindow_, text != nullptr ? text : EmptyText);
}

void BalloonWindow::FitBalloonToText()
{
    FitTextWindowToText(balloonWindow_, font_, PaddingWidth, PaddingHeight);
    InvalidateRect(balloonWindow_, nullptr, TRUE);
    UpdateWindow(balloonWindow_);
}

void BalloonWindow::PaintBalloon()
{
    PaintTextWindow(balloonWindow_, font_, RGB(0, 0, 0), BalloonBackground, true);
}

// A left click lands on the parent at the same screen point, in the parent's coordinates.
LRESULT BalloonWindow::ForwardToParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (parent_ == nullptr)
        return DefWindowProcW(balloonWindow_, message, wParam, lParam);
    if (message == WM_LBUTTONDOWN) {
        // The signed macros matter because client coordinates can be negative. With the balloon's
        // client area at (40, 30) in the parent's, a click at (5, 6) is passed on as (45, 36).
        POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        MapWindowPoints(balloonWindow_, parent_, &point, 1);
        lParam = MAKELPARAM(point.x, point.y);
    }
    return SendMessageW(parent_, message, wParam, lParam);
}

LRESULT BalloonWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT: {
        // The default handler must store the text first, because the fitting works on the window's
        // current text.
        LRESULT stored = DefWindowProcW(balloonWindow_, message, wParam, lParam);
        FitBalloonToText();
        return stored;
    }
    case WM_PAINT:
        PaintBalloon();
        return 0;
    case WM_SETCURSOR:
    case WM_LBUTTONDOWN:
        return ForwardToParent(message, wParam, lParam);
    case WM_NCDESTROY: {
        // The handle is kept in a local because the member is cleared before the default handler
        // runs.
        HWND window = balloonWindow_;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        balloonWindow_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    default:
        return DefWindowProcW(balloonWindow_, message, wParam, lParam);
    }
}

LRESULT CALLBACK BalloonWindow::BalloonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        if (message == WM_CREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            auto* balloon = static_cast<BalloonWindow*>(create->lpCreateParams);
            // Messages that arrive before this, such as WM_NCCREATE, find no object and get
            // default handling.
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(balloon));
            if (balloon != nullptr)
                balloon->balloonWindow_ = window;
            DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(EmptyText));
            return 0;
        }
        auto* balloon = reinterpret_cast<BalloonWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (balloon == nullptr)
            return DefWindowProcW(window, message, wParam, lParam);
        return balloon->HandleMessage(message, wParam, lParam);
    } catch (...) {
        // An exception must not leave a window procedure and unwind through the system's calling
        // code.
        return 0;
    }
}
