/*
 * Wraps one child window that shows a short text and fits itself to it. The window's user data
 * points to the label object, and the static window procedure uses it to hand messages to
 * HandleMessage. Setting a text goes through WM_SETTEXT, which stores, refits and repaints. The
 * object and its window may end in either order: WM_NCDESTROY cuts the link on both sides, and the
 * destructor destroys the window only if it is still there.
 */
#include "view/FloatingLabel.h"

#include <windowsx.h>
#include "base/Assert.h"
#include "base/CoreTexts.h"
#include "base/TraceLog.h"
#include "view/TextWindowPainting.h"
#include "view/ViewNames.h"

namespace {

// The label's window lives in the click target's module, or in its parent's without one.
HINSTANCE InstanceOfWindow(HWND window)
{
    if (window == nullptr)
        return nullptr;
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
}

} // namespace

FloatingLabel::FloatingLabel(HWND parent, HWND clickTarget, HFONT font, COLORREF textColour,
                             COLORREF backgroundColour, bool framed, HCURSOR cursor)
    : textColour_(textColour), backgroundColour_(backgroundColour), framed_(framed ? 1 : 0),
      clickTarget_(clickTarget), cursor_(cursor),
      font_(font != nullptr ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))),
      parent_(parent)
{
    // Set before the class is registered, because registration, window creation and the later
    // unregistering must all name the same module.
    module_ = InstanceOfWindow(clickTarget != nullptr ? clickTarget : parent);
    RegisterLabelClass();
    // Created without WS_VISIBLE, so nothing shows until ShowFloatingLabel. The last argument
    // hands this object to WM_CREATE.
    labelWindow_ = CreateWindowExW(WS_EX_TOOLWINDOW, LabelClassName, EmptyText, WS_CHILD, 0, 0,
                                   InitialWidth, InitialHeight, parent, reinterpret_cast<HMENU>(FloatingLabelWindowId),
                                   module_, this);
    if (labelWindow_ == nullptr) {
        TRACE_HERE();
        Trace(TraceLevelWarning, L"floating label window not created (error %lu)", GetLastError());
    }
}

FloatingLabel::~FloatingLabel()
{
    // The window goes first, since a class cannot be unregistered while a window of it exists.
    // DestroyWindow must run on the thread that created the window.
    if (labelWindow_ != nullptr)
        DestroyWindow(labelWindow_);
    // Fails harmlessly while another label's window of the class still exists.
    if (classRegistered_)
        UnregisterClassW(LabelClassName, module_);
}

// A class left registered by an earlier label (or an earlier load of the library) may carry a
// window procedure that is gone: it is replaced, not reused.
bool FloatingLabel::RegisterLabelClass()
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = LabelWindowProc;
    windowClass.cbClsExtra = ClassExtraBytes;
    windowClass.cbWndExtra = WindowExtraBytes;
    windowClass.hInstance = module_;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Windows expects a system colour index plus one when it stands in for a brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = LabelClassName;
    if (!RegisterTextWindowClass(windowClass))
        return false;
    classRegistered_ = 1;
    return true;
}

// Null clears the text. The call sends WM_SETTEXT to the label's own procedure, so size and
// picture are up to date on return.
int FloatingLabel::SetFloatingLabelText(const wchar_t* text)
{
    SetWindowTextW(labelWindow_, text != nullptr ? text : EmptyText);
    return 0;
}

int FloatingLabel::GetFloatingLabelText(wchar_t* buffer, int size) const
{
    if (!CHECK_ARG(buffer != nullptr && size > 0))
        return 0;
    // Terminated beforehand, so the buffer holds an empty string if there is no window to read
    // from.
    buffer[0] = L'\0';
    return GetWindowTextW(labelWindow_, buffer, size);
}

// The rectangle is in screen coordinates, while MoveFloatingLabel takes the parent's client
// coordinates. On failure it stays empty.
bool FloatingLabel::GetFloatingLabelRect(RECT* rect) const
{
    if (!CHECK_ARG(rect != nullptr))
        return false;
    SetRectEmpty(rect);
    return GetWindowRect(labelWindow_, rect) != FALSE;
}

void FloatingLabel::ShowFloatingLabel(int showCommand)
{
    ShowWindow(labelWindow_, showCommand);
}

// No SWP_NOZORDER here, so insertAfter takes effect: null is HWND_TOP and lifts the label above
// its siblings.
void FloatingLabel::MoveFloatingLabel(int x, int y, HWND insertAfter)
{
    SetWindowPos(labelWindow_, insertAfter, x, y, 0, 0, SWP_NOSIZE);
}

// Windows also checks the parents, so a label that was shown inside a hidden parent answers false.
bool FloatingLabel::IsFloatingLabelVisible() const
{
    return IsWindowVisible(labelWindow_) != FALSE;
}

void FloatingLabel::FitLabelToText()
{
    FitTextWindowToText(labelWindow_, font_, PaddingWidth, PaddingHeight);
}

void FloatingLabel::PaintLabel()
{
    PaintTextWindow(labelWindow_, font_, textColour_, backgroundColour_, framed_ != 0);
}

// The click reaches the target as if it had been made on the target itself.
LRESULT FloatingLabel::ForwardClick(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The signed macros keep negative coordinates intact. For a label lying at (100, 50) in the
    // target, a click at (5, 3) arrives there as (105, 53).
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    MapWindowPoints(labelWindow_, clickTarget_, &point, 1);
    return SendMessageW(clickTarget_, message, wParam, MAKELPARAM(point.x, point.y));
}

LRESULT FloatingLabel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT: {
        // Stored first, because the fitting gets only the window and the font and must find the
        // new text in the window.
        LRESULT stored = DefWindowProcW(labelWindow_, message, wParam, lParam);
        FitLabelToText();
        InvalidateRect(labelWindow_, nullptr, TRUE);
        return stored;
    }
    case WM_PAINT:
        PaintLabel();
        return 0;
    case WM_MOUSEMOVE:
        // Set again on each move, since the default WM_SETCURSOR handling puts the class's arrow
        // back.
        if (cursor_ != nullptr)
            SetCursor(cursor_);
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (clickTarget_ != nullptr)
            return ForwardClick(message, wParam, lParam);
        break;
    case WM_NCDESTROY: {
        // The parent may take the window with it before the owner deletes the label.
        HWND window = labelWindow_;
        // Later messages for this handle then find no label and get default handling, instead of
        // reaching an object that may be gone.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        labelWindow_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    default:
        break;
    }
    return DefWindowProcW(labelWindow_, message, wParam, lParam);
}

LRESULT CALLBACK FloatingLabel::LabelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        if (message == WM_CREATE) {
            ReleaseCapture();
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            auto* label = static_cast<FloatingLabel*>(create->lpCreateParams);
            // Messages sent before this point, such as WM_NCCREATE, find no label and take the
            // default path below. The window handle is stored here as well because messages can
            // arrive before CreateWindowExW has returned it to the constructor.
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(label));
            if (label != nullptr)
                label->labelWindow_ = window;
            // Straight to the default handling: an empty label keeps its creation size.
            DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(EmptyText));
            return 0;
        }
        auto* label = reinterpret_cast<FloatingLabel*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (label == nullptr)
            return DefWindowProcW(window, message, wParam, lParam);
        return label->HandleMessage(message, wParam, lParam);
    } catch (...) {
        // An exception must not pass through the system's frames that called this procedure, so it
        // ends here and the message counts as handled.
        return 0;
    }
}
