#include "support/DialogDriver.h"

#include "support/FailingAllocator.h"

#include <algorithm>

namespace {

// The one driver of this thread; tests run on one thread.
DialogDriver* activeDriver = nullptr;

// The static that holds a message box's text, in the system's message box template.
constexpr int MessageBoxTextId = 0xFFFF;
constexpr UINT_PTR ScriptTimerId = 0x5C17;
// How often the driver looks for dialogs that were made but never activated, and how long such a
// dialog has to be there first (an activated one is answered long before).
constexpr UINT WatchMs = 250;

// Text beyond 1023 characters is cut, and the zeroed buffer turns a failed read into an empty
// string.
std::wstring WindowText(HWND window)
{
    wchar_t buffer[1024] = {};
    GetWindowTextW(window, buffer, 1024);
    return buffer;
}

// The class name #32770 belongs to the system's dialog boxes, message boxes included.
bool IsDialogWindow(HWND window)
{
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    return lstrcmpW(className, L"#32770") == 0;
}

// The dialog whose script is due. OnActivate sets it and RunScript empties it, because a timer
// callback has no argument that could carry the window.
HWND pendingDialog = nullptr;

} // namespace

DialogDriver::DialogDriver()
{
    activeDriver = this;
    hook_ = SetWindowsHookExW(WH_CBT, HookProc, nullptr, GetCurrentThreadId());
    watchTimer_ = SetTimer(nullptr, 0, WatchMs, Watch);
}

DialogDriver::~DialogDriver()
{
    if (watchTimer_ != 0) {
        KillTimer(nullptr, watchTimer_);
    }
    if (hook_ != nullptr) {
        UnhookWindowsHookEx(hook_);
    }
    if (activeDriver == this) {
        activeDriver = nullptr;
    }
}

void DialogDriver::ScriptNextDialog(std::function<void(HWND)> action)
{
    scripts_.push_back({std::move(action), madeCount_});
}

std::vector<std::wstring> DialogDriver::BoxTexts() const
{
    std::vector<std::wstring> texts;
    for (const RecordedBox& box : boxes_) texts.push_back(box.text);
    return texts;
}

void DialogDriver::Clear()
{
    boxes_.clear();
    dialogCaptions_.clear();
    scripts_.clear();
    seen_.clear();
    made_.clear();
}

LRESULT CALLBACK DialogDriver::HookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && activeDriver != nullptr) {
        AllocationFailuresPaused driverBookkeeping;
        activeDriver->OnCreate(reinterpret_cast<HWND>(wParam), reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs);
    } else if (code == HCBT_ACTIVATE && activeDriver != nullptr) {
        AllocationFailuresPaused driverBookkeeping;
        activeDriver->OnActivate(reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void DialogDriver::OnCreate(HWND window, const CREATESTRUCTW* create)
{
    if (create != nullptr && (create->style & WS_CHILD) != 0) {
        return; // property pages are dialogs too, inside their sheet
    }
    if (!IsDialogWindow(window)) {
        return;
    }
    made_.erase(std::remove_if(made_.begin(), made_.end(), [](const MadeDialog& made) { return IsWindow(made.window) == FALSE; }),
                made_.end());
    made_.push_back({window, ++madeCount_, GetTickCount()});
}

unsigned DialogDriver::NumberOf(HWND window) const
{
    for (const MadeDialog& made : made_) {
        if (made.window == window) return made.number;
    }
    return 0;
}

void CALLBACK DialogDriver::Watch(HWND, UINT, UINT_PTR, DWORD)
{
    if (activeDriver != nullptr) {
        AllocationFailuresPaused driverBookkeeping;
        activeDriver->OnWatch();
    }
}

// A message box, or the dialog the next script waits for, that is there and can take input but
// was never activated is treated as activated now.
void DialogDriver::OnWatch()
{
    DWORD now = GetTickCount();
    std::vector<HWND> waiting;
    for (const MadeDialog& made : made_) {
        if (IsWindow(made.window) == FALSE || IsWindowEnabled(made.window) == FALSE || now - made.madeAt < WatchMs) continue;
        if (std::find(seen_.begin(), seen_.end(), made.window) != seen_.end()) continue;
        bool box = GetDlgItem(made.window, MessageBoxTextId) != nullptr;
        bool scripted = !scripts_.empty() && made.number > scripts_.front().madeBefore;
        if (box || scripted) waiting.push_back(made.window);
    }
    for (HWND window : waiting) {
        OnActivate(window);
    }
}

void DialogDriver::OnActivate(HWND window)
{
    if (!IsDialogWindow(window)) {
        return;
    }
    // Wine may call this thread's hook for another program's window that becomes active when
    // one of ours goes away: never record or answer a box that is not this thread's own.
    if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
        return;
    }
    // A window is activated again whenever focus comes back to it: act once per window. The
    // handles of windows that are gone come back for new ones, so those are forgotten first.
    seen_.erase(std::remove_if(seen_.begin(), seen_.end(), [](HWND seen) { return IsWindow(seen) == FALSE; }),
                seen_.end());
    if (std::find(seen_.begin(), seen_.end(), window) != seen_.end()) {
        return;
    }
    seen_.push_back(window);

    HWND textControl = GetDlgItem(window, MessageBoxTextId);
    if (textControl != nullptr) {
        RecordedBox box;
        box.caption = WindowText(window);
        box.text = WindowText(textControl);
        static const int candidates[] = {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO, IDTRYAGAIN, IDCONTINUE};
        for (int id : candidates) {
            if (GetDlgItem(window, id) != nullptr) {
                box.buttons.push_back(id);
            }
        }
        int answer = boxAnswer_;
        if (std::find(box.buttons.begin(), box.buttons.end(), answer) == box.buttons.end() && !box.buttons.empty()) {
            answer = box.buttons.front();
        }
        boxes_.push_back(std::move(box));
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
        return;
    }

    dialogCaptions_.push_back(WindowText(window));
    // A window that was there before the script was given (the sheet, activated again when
    // another program's window goes) is not the dialog the script waits for.
    if (!scripts_.empty() && NumberOf(window) > scripts_.front().madeBefore) {
        pendingDialog = window;
        SetTimer(nullptr, ScriptTimerId, 10, RunScript);
    }
}

void CALLBACK DialogDriver::RunScript(HWND, UINT, UINT_PTR timerId, DWORD)
{
    KillTimer(nullptr, timerId);
    AllocationFailuresPaused driverBookkeeping;
    DialogDriver* driver = activeDriver;
    HWND dialog = pendingDialog;
    pendingDialog = nullptr;
    if (driver == nullptr || dialog == nullptr || driver->scripts_.empty() || !IsWindow(dialog)) {
        return;
    }
    auto action = std::move(driver->scripts_.front().action);
    driver->scripts_.erase(driver->scripts_.begin());
    action(dialog);
}

void DialogDriver::Press(HWND dialog, int buttonId)
{
    HWND button = GetDlgItem(dialog, buttonId);
    // Posted so that the script returns before the dialog handles the button.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void DialogDriver::SetText(HWND dialog, int controlId, const wchar_t* text)
{
    SetDlgItemTextW(dialog, controlId, text);
}

void DialogDriver::SetCheck(HWND dialog, int controlId, bool checked)
{
    CheckDlgButton(dialog, controlId, checked ? BST_CHECKED : BST_UNCHECKED);
}

std::wstring DialogDriver::GetText(HWND dialog, int controlId)
{
    wchar_t buffer[1024] = {};
    GetDlgItemTextW(dialog, controlId, buffer, 1024);
    return buffer;
}
