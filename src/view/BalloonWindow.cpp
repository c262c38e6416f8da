#include "view/BalloonWindow.h"

#include <windowsx.h>
#include "core/base/CoreTexts.h"
#include "core/base/TraceLog.h"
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
    if (balloonWindow_ != nullptr)
        DestroyWindow(balloonWindow_);
    if (classRegistered_)
        UnregisterClassW(BalloonClassName, module_);
    if (font_ != nullptr)
        DeleteObject(font_);
}

// As for the floating label: a class left registered before is replaced, not reused.
bool BalloonWindow::RegisterBalloonClass()
{
    UnregisterClassW(BalloonClassName, module_);
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = BalloonWindowProc;
    windowClass.hInstance = module_;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = BalloonClassName;
    if (RegisterClassW(&windowClass) == 0)
        return false;
    classRegistered_ = 1;
    return true;
}

void BalloonWindow::SetBalloonText(const wchar_t* text)
{
    SetWindowTextW(balloonWindow_, text != nullptr ? text : EmptyText);
}

void BalloonWindow::FitBalloonToText()
{
    wchar_t text[TextSize] = {};
    GetWindowTextW(balloonWindow_, text, TextSize);
    HDC dc = GetDC(balloonWindow_);
    if (dc == nullptr)
        return;
    HGDIOBJ oldFont = SelectObject(dc, font_);
    RECT textRect = {};
    DrawTextW(dc, text, -1, &textRect, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, oldFont);
    ReleaseDC(balloonWindow_, dc);
    SetWindowPos(balloonWindow_, nullptr, 0, 0, textRect.right - textRect.left + PaddingWidth,
                 textRect.bottom - textRect.top + PaddingHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(balloonWindow_, nullptr, TRUE);
    UpdateWindow(balloonWindow_);
}

void BalloonWindow::PaintBalloon()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(balloonWindow_, &paint);
    if (dc == nullptr)
        return;
    RECT client;
    GetClientRect(balloonWindow_, &client);
    HBRUSH background = CreateSolidBrush(BalloonBackground);
    FillRect(dc, &client, background);
    DeleteObject(background);

    wchar_t text[TextSize] = {};
    GetWindowTextW(balloonWindow_, text, TextSize);
    HGDIOBJ oldFont = SelectObject(dc, font_);
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColour = SetTextColor(dc, RGB(0, 0, 0));
    // Single line, or DT_VCENTER would leave the text at the top of the padded window.
    DrawTextW(dc, text, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);

    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    EndPaint(balloonWindow_, &paint);
}

// A left click lands on the parent at the same screen point, in the parent's coordinates.
LRESULT BalloonWindow::ForwardToParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (parent_ == nullptr)
        return DefWindowProcW(balloonWindow_, message, wParam, lParam);
    if (message == WM_LBUTTONDOWN) {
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
        return 0;
    }
}
