/*
 * Finds windows below a parent by running a caller's test over EnumChildWindows, and sends a
 * control's parent the click notification. The searches by id and by text are lambdas handed to
 * FindDescendantWhere, which passes the test and the result slot through the enumeration's LPARAM.
 */
#include "ChildWindows.h"

#include <cwchar>

namespace {

struct DescendantSearch {
    const std::function<bool(HWND)>* accepts;
    HWND found;
};

BOOL CALLBACK MatchDescendant(HWND child, LPARAM data)
{
    auto* search = reinterpret_cast<DescendantSearch*>(data);
    // TRUE goes on to the next window; the FALSE below ends the enumeration, so the first match
    // stays.
    if (!(*search->accepts)(child)) return TRUE;
    search->found = child;
    return FALSE;
}

} // namespace

HWND FindDescendantWhere(HWND parent, const std::function<bool(HWND)>& accepts)
{
    // A null parent would search the top-level windows.
    if (parent == nullptr) return nullptr;
    DescendantSearch search = {&accepts, nullptr};
    EnumChildWindows(parent, MatchDescendant, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindDescendant(HWND parent, int controlId)
{
    return FindDescendantWhere(parent, [controlId](HWND child) { return GetDlgCtrlID(child) == controlId; });
}

HWND FindDescendantWithText(HWND parent, const wchar_t* text)
{
    return FindDescendantWhere(parent, [text](HWND child) {
        // Room for 63 characters and the terminator: longer window texts are compared cut off.
        wchar_t buffer[64] = {};
        GetWindowTextW(child, buffer, 64);
        return wcscmp(buffer, text) == 0;
    });
}

void ClickControl(HWND control)
{
    SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), BN_CLICKED),
                 reinterpret_cast<LPARAM>(control));
}
