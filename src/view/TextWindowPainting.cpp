/*
 * Registers, sizes and paints small windows whose only content is their window text. Sizing and
 * painting each read that text from the window, so a changed text needs a new fit and a repaint.
 * Both need the same font, or the text may not fit the measured size.
 */
#include "view/TextWindowPainting.h"

bool RegisterTextWindowClass(const WNDCLASSW& windowClass)
{
    // The result is ignored because the class may not exist yet. If windows of the class are still
    // open it stays registered, and RegisterClassW then fails.
    UnregisterClassW(windowClass.lpszClassName, windowClass.hInstance);
    return RegisterClassW(&windowClass) != 0;
}

void FitTextWindowToText(HWND window, HFONT font, int paddingWidth, int paddingHeight)
{
    wchar_t text[TextWindowTextSize] = {};
    GetWindowTextW(window, text, TextWindowTextSize);
    HDC dc = GetDC(window);
    if (dc == nullptr)
        return;
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT textRect = {};
    // No DT_VCENTER: it shifts a measured rectangle by half its height on some systems.
    DrawTextW(dc, text, -1, &textRect, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, oldFont);
    ReleaseDC(window, dc);
    // The size given is the outer one: a text of 80 by 13 with padding 6 and 4 makes a window of
    // 86 by 17, borders included.
    SetWindowPos(window, nullptr, 0, 0, textRect.right - textRect.left + paddingWidth,
                 textRect.bottom - textRect.top + paddingHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PaintTextWindow(HWND window, HFONT font, COLORREF textColour, COLORREF backgroundColour, bool framed)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (dc == nullptr)
        return;
    RECT client;
    GetClientRect(window, &client);
    HBRUSH background = CreateSolidBrush(backgroundColour);
    FillRect(dc, &client, background);
    DeleteObject(background);

    wchar_t text[TextWindowTextSize] = {};
    GetWindowTextW(window, text, TextWindowTextSize);
    HGDIOBJ oldFont = SelectObject(dc, font);
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColour = SetTextColor(dc, textColour);
    // Single line, or DT_VCENTER would leave the text at the top of the padded window.
    DrawTextW(dc, text, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);

    if (framed) {
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
        // The hollow brush keeps Rectangle from filling over the text just drawn.
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
        Rectangle(dc, client.left, client.top, client.right, client.bottom);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
    }
    EndPaint(window, &paint);
}
