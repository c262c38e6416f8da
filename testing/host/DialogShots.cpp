#include "DialogShots.h"

#include "WindowPicture.h"
#include "device/DeviceIds.h"
#include "pages/MainPageIds.h"
#include "pages/PresetIds.h"
#include "pages/SummaryIds.h"
#include "pages/SettingsPanelIds.h"
#include "pages/PaperPageIds.h"
#include "pages/FontPageIds.h"
#include "preview/WatermarkIds.h"
#include "view/DatePanelIds.h"
#include "support/ChildWindows.h"
#include "support/MessagePump.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int MaxChain = 4;

// One dialog of the demo. The first control is clicked on the page; each further one is clicked
// in the dialog the one before it opened; the last dialog that opens is pictured. Every page
// or panel that opens a dialog adds its row here.
struct DialogShot {
    const wchar_t* pageTitle;     // the page's title as the sheet shows it on its tab
    int controlIds[MaxChain];     // 0 ends the chain
    const wchar_t* pictureName;   // file name without folder and extension
};

constexpr DialogShot DialogShotTable[] = {
    // {L"Main settings", {button id on the page, button id in the dialog it opens}, L"picture-name"},
    // The device page: its host-address dialog, and the notice after the network panel's test.
    {L"Device", {DEVICE_HOST_BUTTON}, L"host-address"},
    {L"Device", {NETWORK_TEST_BUTTON}, L"once-notice"},
    // The preset selector's manager, its name dialog (the manager's New button) and the
    // summary's chooser (its link).
    {L"Main settings", {MAINPAGE_PRESET_MANAGER_BUTTON}, L"preset-manager"},
    {L"Main settings", {MAINPAGE_PRESET_MANAGER_BUTTON, PRESET_MANAGER_NEW}, L"preset-name"},
    {L"Main settings", {SUMMARY_CHOOSER_LINK}, L"summary-chooser"},
    // The font page's substitution dialog.
    {L"Fonts", {FONTPAGE_SUBSTITUTION_BUTTON}, L"font-substitution"},
    // The schedule page's calendar (the host switches the later time on first).
    {L"Schedule", {DATEPANEL_DROP_BUTTON}, L"calendar"},
    // The print-modes page: the option dialog of the mode panel's button.
    {L"Print modes", {MODE_OPTIONS_BUTTON}, L"quality-options"},
    // The paper panel's page-exception editor.
    {L"Paper", {PAPER_EXCEPTION_BUTTON}, L"page-exceptions"},
    // The watermark section (in the mode with watermarks): New opens the edit dialog, whose
    // colour button opens the colour chooser.
    {L"Main settings", {WATERMARK_NEW_BUTTON}, L"watermark-edit"},
    {L"Main settings", {WATERMARK_NEW_BUTTON, WATERMARK_COLOUR_BUTTON}, L"watermark-colours"},
    {nullptr, {0}, nullptr},
};

// A dialog is given this long to draw itself before it is pictured (milliseconds).
constexpr UINT SettleMs = 400;

struct ShotRun {
    const DialogShot* shot = nullptr;
    std::wstring path;
    int level = 0;                  // index of the control that opened the newest dialog
    std::vector<HWND> seen;
    HWND pending = nullptr;
    bool pictured = false;
};

ShotRun* activeRun = nullptr;

void CloseDialog(HWND dialog)
{
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

void CALLBACK OnDialogSettled(HWND, UINT, UINT_PTR timerId, DWORD)
{
    KillTimer(nullptr, timerId);
    ShotRun* run = activeRun;
    if (run == nullptr || run->pending == nullptr || !IsWindow(run->pending)) {
        return;
    }
    HWND dialog = run->pending;
    run->pending = nullptr;
    int next = run->level + 1;
    int nextId = next < MaxChain ? run->shot->controlIds[next] : 0;
    if (nextId != 0) {
        HWND control = FindDescendant(dialog, nextId);
        if (control != nullptr) {
            run->level = next;
            ClickControl(control);
        } else {
            fwprintf(stderr, L"demo: %ls: no control %d in the dialog\n", run->shot->pictureName, nextId);
        }
    } else if (!run->pictured) {
        run->pictured = WriteWindowPicture(dialog, run->path.c_str());
    }
    CloseDialog(dialog);
}

LRESULT CALLBACK ShotHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && activeRun != nullptr) {
        HWND window = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(window, className, 16);
        bool dialog = lstrcmpW(className, L"#32770") == 0 && (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) == 0;
        bool known = false;
        for (HWND w : activeRun->seen) known = known || w == window;
        if (dialog && !known && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
            activeRun->seen.push_back(window);
            activeRun->pending = window;
            SetTimer(nullptr, 0, SettleMs, OnDialogSettled);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void RunShot(HWND page, const DialogShot& shot, const std::wstring& path)
{
    HWND control = FindDescendant(page, shot.controlIds[0]);
    if (control == nullptr || !IsWindowEnabled(control)) {
        fwprintf(stderr, L"demo: %ls: no enabled control %d on the page\n", shot.pictureName, shot.controlIds[0]);
        return;
    }
    ShotRun run;
    run.shot = &shot;
    run.path = path;
    // The sheet itself is active already: only windows that open from now on count.
    run.seen.push_back(GetAncestor(page, GA_ROOT));
    activeRun = &run;
    HHOOK hook = SetWindowsHookExW(WH_CBT, ShotHook, nullptr, GetCurrentThreadId());
    ClickControl(control);
    PumpMessages(SettleMs);
    UnhookWindowsHookEx(hook);
    activeRun = nullptr;
    if (!run.pictured) {
        fwprintf(stderr, L"demo: %ls: no dialog opened\n", shot.pictureName);
    }
}

} // namespace

void PictureDialogsOfPage(HWND page, const wchar_t* pageTitle, const wchar_t* folder, const wchar_t* prefix)
{
    if (page == nullptr || pageTitle == nullptr) {
        return;
    }
    for (const DialogShot& shot : DialogShotTable) {
        if (shot.pageTitle == nullptr || lstrcmpW(shot.pageTitle, pageTitle) != 0) {
            continue;
        }
        RunShot(page, shot, std::wstring(folder) + L"\\" + prefix + L"-" + shot.pictureName + L".bmp");
    }
}
