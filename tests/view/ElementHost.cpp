/*
 * Puts control elements into a popup window and routes the window's messages to them. The object
 * pointer is stored in the window's user data on WM_NCCREATE, and Proc finds the host through it;
 * commands go on to OnCommand, which looks for the element that knows the control. The elements
 * are borrowed pointers and have to live as long as the window can still get messages. The command
 * gate in the view context is shared state that OnCommand both reads and changes.
 */
#include "ElementHost.h"

#include "common/WindowPicture.h"
#include "support/MessagePump.h"
#include "model/NodeTypes.h"
#include "model/SettingNode.h"
#include "view/OptionItemPainter.h"
#include "view/UiElement.h"
#include "view/ViewContext.h"

namespace {
constexpr wchar_t HostClass[] = L"ViewElementHost";
constexpr DWORD PaintMilliseconds = 150;
}

ElementHost::ElementHost(ViewContext* context, int width, int height) : context_(context)
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = HostClass;
    RegisterClassW(&windowClass); // already registered by an earlier host: fine
    window_ = CreateWindowExW(0, HostClass, L"elements", WS_POPUP | WS_BORDER | WS_VISIBLE, 0, 0, width, height,
                              nullptr, nullptr, GetModuleHandleW(nullptr), this);
}

ElementHost::~ElementHost()
{
    // The window may have been destroyed already; WM_NCDESTROY has then set window_ to null, and
    // IsWindow answers false.
    if (IsWindow(window_)) DestroyWindow(window_);
}

void ElementHost::WritePicture(const wchar_t* name)
{
    InvalidateRect(window_, nullptr, TRUE);
    UpdateWindow(window_);
    // UpdateWindow paints only the host itself at once, so the pump gives the child controls time
    // to draw before the picture is taken.
    PumpMessages(PaintMilliseconds);
    std::wstring path = std::wstring(name) + L".bmp";
    WriteWindowPicture(window_, path.c_str());
}

void ElementHost::Notify(HWND control, WORD code)
{
    // Sent, not posted, so the element has reacted by the time Notify returns.
    SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                 reinterpret_cast<LPARAM>(control));
}

LRESULT ElementHost::OnCommand(WPARAM wParam, LPARAM lParam)
{
    auto control = reinterpret_cast<HWND>(lParam);
    WORD code = HIWORD(wParam);
    // As in a section body: clicks, selections and edit updates are commands, and an edit that
    // loses the focus says so.
    if (code != BN_CLICKED && code != CBN_SELCHANGE && code != EN_UPDATE && code != EN_KILLFOCUS) return 0;
    // The first element that knows the control gets the notification and ends the search, so the
    // order of the Add calls decides if two would claim it.
    for (UiElement* element : elements_) {
        if (element->FindElementByWindow(control) == nullptr) continue;
        if (code == EN_KILLFOCUS) {
            element->OnFocusLost(window_, control, LOWORD(wParam));
            break;
        }
        // A click on a pick-one control passes only through the open gate: the click that a
        // radio button reports when it gets the focus after a refused choice is dropped.
        SettingNode* node = element->GetElementFeature();
        if (code == BN_CLICKED && node != nullptr && node->GetNodeType() == NodeTypePickOne) {
            // A gate of 0 drops the click but opens the gate for the next one, and a click that
            // passes closes it. If nothing else touches the gate, three clicks starting from 1 are
            // passed, dropped and passed.
            if (context_->GetCommandGate() == 0) {
                context_->SetCommandGate(1);
                ++droppedClicks;
                return 0;
            }
            // Closed before the element runs, so a click sent from within OnControlCommand finds
            // the gate at 0 unless the element has opened it by then.
            context_->SetCommandGate(0);
        }
        element->OnControlCommand(window_, control, LOWORD(wParam));
        break;
    }
    return 0;
}

LRESULT CALLBACK ElementHost::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<ElementHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages that arrive before WM_NCCREATE has stored the pointer get the default handling.
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
        return self->OnCommand(wParam, lParam);
    case WM_DRAWITEM:
        self->drawnItems += DrawOptionComboItem(self->context_, reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint also validates the update region; without it WM_PAINT would keep coming.
        HDC dc = BeginPaint(window, &paint);
        for (UiElement* element : self->elements_) element->PaintIcons(dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_NCDESTROY:
        self->window_ = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
