/*
 * Measures texts through a briefly borrowed window DC and does two small placing steps for
 * dialogs. No state is kept between calls, so the functions can be used in any order.
 */
#include "view/ControlPlacing.h"

#include <climits>

#include "base/BoundedText.h"

namespace {

// Room beside the widest entry of a drop-down list, besides its scroll bar.
constexpr int DroppedWidthMargin = 10;

SIZE MeasureText(HWND window, const wchar_t* text, HFONT font)
{
    SIZE size = {0, 0};
    HDC dc = GetDC(window);
    if (dc == nullptr)
        return size;
    HGDIOBJ used = font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT);
    HGDIOBJ old = SelectObject(dc, used);
    size_t length = TextLength(text);
    // GDI takes the count as a signed int, so a longer length is capped instead of turning
    // negative.
    int count = length > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(length);
    if (!GetTextExtentPoint32W(dc, text != nullptr ? text : L"", count, &size))
        size = {0, 0};
    // The earlier font goes back before the release, so the DC is not returned with the caller's
    // font still selected.
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return size;
}

} // namespace

int MeasureTextWidth(HWND window, const wchar_t* text, HFONT font)
{
    return MeasureText(window, text, font).cx;
}

int MeasureTextHeight(HWND window, const wchar_t* text, HFONT font)
{
    return MeasureText(window, text, font).cy;
}

// With a text of 120 and a scroll bar of 17 the list wants 147: a combo box 140 wide gives 1 and
// 147, one 200 wide gives 0 and 200.
int FitComboDroppedWidth(HWND combo, int* width)
{
    if (width == nullptr)
        return 0;
    int wanted = *width + GetSystemMetrics(SM_CXVSCROLL) + DroppedWidthMargin;
    RECT rect = {};
    GetWindowRect(combo, &rect);
    int comboWidth = rect.right - rect.left;
    if (wanted > comboWidth) {
        *width = wanted;
        return 1;
    }
    *width = comboWidth;
    return 0;
}

void MoveControlToPlaceOf(HWND dialog, int controlId, int placeholderId)
{
    HWND control = GetDlgItem(dialog, controlId);
    HWND placeholder = GetDlgItem(dialog, placeholderId);
    if (control == nullptr || placeholder == nullptr)
        return;
    // Hidden only once both windows are found, so a missing control leaves the placeholder as it
    // was.
    ShowWindow(placeholder, SW_HIDE);
    RECT place = {};
    GetWindowRect(placeholder, &place);
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&place), 2);
    SetWindowPos(control, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
